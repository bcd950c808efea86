# Eigen, header-only, as the oracle of the sparse-matrix differential tests:
# the same headers serve all three targets, so they are taken from the host's
# include folder even when cross-compiling.
if(TARGET karvo_test_containers)
  find_path(KARVO_EIGEN_INCLUDE_DIR Eigen/SparseCore
            PATHS /usr/include/eigen3 /usr/local/include/eigen3
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(KARVO_EIGEN_INCLUDE_DIR)
    target_include_directories(karvo_test_containers SYSTEM PRIVATE ${KARVO_EIGEN_INCLUDE_DIR})
    target_compile_definitions(karvo_test_containers PRIVATE KARVO_HAVE_EIGEN=1)
  endif()
endif()
