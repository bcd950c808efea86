# The factorisation kernels are hidden inside the shared library: compile them
# in, and measure them against reference LAPACK where it is installed.
set(KARVO_KERNEL_DIR ${PROJECT_SOURCE_DIR}/src/math/kernels)
target_sources(karvo_bench_factor_kernels PRIVATE
  ${KARVO_KERNEL_DIR}/nrm2.cpp
  ${KARVO_KERNEL_DIR}/blas1.cpp
  ${KARVO_KERNEL_DIR}/linpack_lu.cpp
  ${KARVO_KERNEL_DIR}/linpack_chol.cpp
  ${KARVO_KERNEL_DIR}/linpack_qr.cpp
  ${KARVO_KERNEL_DIR}/linpack_svd.cpp)
find_package(LAPACK QUIET)
if(LAPACK_FOUND)
  target_link_libraries(karvo_bench_factor_kernels PRIVATE ${LAPACK_LIBRARIES})
  target_compile_definitions(karvo_bench_factor_kernels PRIVATE KARVO_HAVE_LAPACK=1)
endif()
