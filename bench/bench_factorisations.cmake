# The factorisation classes against reference LAPACK where it is installed.
find_package(LAPACK QUIET)
if(LAPACK_FOUND)
  target_link_libraries(karvo_bench_factorisations PRIVATE ${LAPACK_LIBRARIES})
  target_compile_definitions(karvo_bench_factorisations PRIVATE KARVO_HAVE_LAPACK=1)
endif()
