# Imath as the peer of the differential geometry tests, where it is installed
# for the target being built (its package refuses other pointer widths, so the
# 32-bit and Windows builds go without it and skip those tests).
if(TARGET karvo_test_geometry)
  find_package(Imath CONFIG QUIET)
  if(Imath_FOUND)
    target_link_libraries(karvo_test_geometry PRIVATE Imath::Imath)
    target_compile_definitions(karvo_test_geometry PRIVATE KARVO_HAVE_IMATH=1)
  endif()
endif()
