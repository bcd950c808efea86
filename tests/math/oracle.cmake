# The math tests compile the hidden kernels in, with reference LAPACK as the
# oracle of the differential tests where it is installed.
if(TARGET karvo_test_math)
  include(${PROJECT_SOURCE_DIR}/src/math/kernels/kernels.cmake)
  karvo_add_kernels(karvo_test_math)
endif()
