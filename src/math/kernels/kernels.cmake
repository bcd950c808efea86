# The library keeps its numeric kernels hidden, so the targets that exercise
# them directly (the math tests, the factorisation benchmark) compile them in.
# karvo_add_kernels(target) adds the kernel sources and, where it is
# installed, reference LAPACK as an oracle and peer (KARVO_HAVE_LAPACK=1);
# elsewhere, e.g. for the mingw target, the LAPACK parts are left out.
function(karvo_add_kernels target)
  set(dir ${PROJECT_SOURCE_DIR}/src/math/kernels)
  target_sources(${target} PRIVATE
    ${dir}/nrm2.cpp
    ${dir}/blas1.cpp
    ${dir}/linpack_lu.cpp
    ${dir}/linpack_chol.cpp
    ${dir}/linpack_qr.cpp
    ${dir}/linpack_svd.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  find_package(LAPACK QUIET)
  if(LAPACK_FOUND)
    target_link_libraries(${target} PRIVATE ${LAPACK_LIBRARIES})
    target_compile_definitions(${target} PRIVATE KARVO_HAVE_LAPACK=1)
  endif()
endfunction()
