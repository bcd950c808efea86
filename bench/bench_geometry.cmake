# Imath as the peer library of the geometry benchmark, where it is installed.
find_package(Imath CONFIG QUIET)
if(Imath_FOUND)
  target_link_libraries(karvo_bench_geometry PRIVATE Imath::Imath)
  target_compile_definitions(karvo_bench_geometry PRIVATE KARVO_HAVE_IMATH=1)
endif()
