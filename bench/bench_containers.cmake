# Eigen (header-only) as the peer of the sparse-matrix benchmarks, where its
# headers are installed.
find_path(KARVO_EIGEN_INCLUDE_DIR Eigen/SparseCore
          PATHS /usr/include/eigen3 /usr/local/include/eigen3
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(KARVO_EIGEN_INCLUDE_DIR)
  target_include_directories(karvo_bench_containers SYSTEM PRIVATE ${KARVO_EIGEN_INCLUDE_DIR})
  target_compile_definitions(karvo_bench_containers PRIVATE KARVO_HAVE_EIGEN=1)
endif()
