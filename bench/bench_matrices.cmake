# The reference BLAS dgemm as the peer of the matrix products, when present.
find_library(KARVO_REFERENCE_BLAS NAMES blas)
if(KARVO_REFERENCE_BLAS)
  target_link_libraries(karvo_bench_matrices PRIVATE ${KARVO_REFERENCE_BLAS})
  target_compile_definitions(karvo_bench_matrices PRIVATE KARVO_HAVE_BLAS)
endif()
