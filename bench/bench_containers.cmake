# Eigen as the peer of the sparse-matrix benchmarks, where it is installed.
include(${PROJECT_SOURCE_DIR}/tests/auto/containers/eigen.cmake)
karvo_use_eigen(karvo_bench_containers)
