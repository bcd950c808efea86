# The numeric kernels are hidden inside the shared library: the math tests
# compile them in directly. Reference LAPACK, where it is installed, is the
# oracle of the differential tests (KARVO_HAVE_LAPACK); elsewhere, e.g. for
# the mingw target, those tests are left out.
if(TARGET karvo_test_math)
  set(KARVO_KERNEL_DIR ${PROJECT_SOURCE_DIR}/src/math/kernels)
  target_sources(karvo_test_math PRIVATE
    ${KARVO_KERNEL_DIR}/nrm2.cpp
    ${KARVO_KERNEL_DIR}/blas1.cpp
    ${KARVO_KERNEL_DIR}/linpack_lu.cpp
    ${KARVO_KERNEL_DIR}/linpack_chol.cpp
    ${KARVO_KERNEL_DIR}/linpack_qr.cpp
    ${KARVO_KERNEL_DIR}/linpack_svd.cpp)
  target_include_directories(karvo_test_math PRIVATE ${PROJECT_SOURCE_DIR}/src)
  find_package(LAPACK QUIET)
  if(LAPACK_FOUND)
    target_link_libraries(karvo_test_math PRIVATE ${LAPACK_LIBRARIES})
    target_compile_definitions(karvo_test_math PRIVATE KARVO_HAVE_LAPACK=1)
  endif()
endif()
