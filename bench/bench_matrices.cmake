# The reference BLAS dgemm as the peer of the matrix products, when present,
# linked by the reference implementation's file (reference LAPACK comes with
# it and is not called).
include(${PROJECT_SOURCE_DIR}/cmake/KarvoKernels.cmake)
karvo_link_reference_lapack(karvo_bench_matrices)
get_target_property(defs karvo_bench_matrices COMPILE_DEFINITIONS)
if("KARVO_HAVE_LAPACK=1" IN_LIST defs)
  target_compile_definitions(karvo_bench_matrices PRIVATE KARVO_HAVE_BLAS)
endif()
