# The fast kernels, compiled in, against OpenBLAS and reference LAPACK loaded
# privately at run time (no link-time LAPACK here).
include(${PROJECT_SOURCE_DIR}/cmake/KarvoKernels.cmake)
target_sources(karvo_bench_kernel_peers PRIVATE
  ${PROJECT_SOURCE_DIR}/src/math/kernels/nrm2.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/blas1.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/dispatch.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/gemm.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/gemm_sse2.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/gemm_avx2.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/gemm_avx512.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/mat_product.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/linpack_lu.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/linpack_lu_blocked.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/linpack_chol.cpp
  ${PROJECT_SOURCE_DIR}/src/math/kernels/linpack_chol_blocked.cpp)
karvo_kernel_isa_flags()
target_compile_definitions(karvo_bench_kernel_peers PRIVATE
  KARVO_MULTIARCH_DIR="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
target_link_libraries(karvo_bench_kernel_peers PRIVATE ${CMAKE_DL_LIBS})
