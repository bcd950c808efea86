# The factorisation kernels, compiled in, against reference LAPACK where it is
# installed.
include(${PROJECT_SOURCE_DIR}/src/math/kernels/kernels.cmake)
karvo_add_kernels(karvo_bench_factor_kernels)
