# The library keeps its numeric kernels hidden, so the targets that exercise
# them directly (the math tests, the factorisation benchmark) compile them in.
# karvo_add_kernels(target) adds the kernel sources, with the flags of their
# instruction-set paths, and, where it is installed, reference LAPACK as an
# oracle and peer (KARVO_HAVE_LAPACK=1); elsewhere, e.g. for the mingw target,
# the LAPACK parts are left out.
include(${PROJECT_SOURCE_DIR}/cmake/KarvoKernels.cmake)
function(karvo_add_kernels target)
  set(dir ${PROJECT_SOURCE_DIR}/src/math/kernels)
  target_sources(${target} PRIVATE
    ${dir}/nrm2.cpp
    ${dir}/blas1.cpp
    ${dir}/dispatch.cpp
    ${dir}/gemm.cpp
    ${dir}/gemm_sse2.cpp
    ${dir}/gemm_avx2.cpp
    ${dir}/gemm_avx512.cpp
    ${dir}/mat_product.cpp
    ${dir}/linpack_lu.cpp
    ${dir}/linpack_lu_blocked.cpp
    ${dir}/linpack_chol.cpp
    ${dir}/linpack_chol_blocked.cpp
    ${dir}/linpack_qr.cpp
    ${dir}/linpack_svd.cpp)
  karvo_kernel_isa_flags()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  karvo_link_reference_lapack(${target})
endfunction()
