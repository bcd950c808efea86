# The factorisation classes against reference LAPACK where it is installed,
# linked by the reference implementation's files.
include(${PROJECT_SOURCE_DIR}/cmake/KarvoKernels.cmake)
karvo_link_reference_lapack(karvo_bench_factorisations)
