# The peer libraries of the tests and benchmarks, found once. Each is an
# interface target that exists whether or not the library was found: linking
# it adds the library and defines its KARVO_HAVE_* macro only where present,
# so a test or benchmark links its peers unconditionally and compiles its
# comparisons under the macro.
#
#   karvo_peer_lapack    reference LAPACK, with peers/lapack_prototypes.h (KARVO_HAVE_LAPACK=1)
#   karvo_peer_blas      reference BLAS (KARVO_HAVE_BLAS=1)
#   karvo_peer_openblas  OpenBLAS (KARVO_HAVE_OPENBLAS=1)
#   karvo_peer_imath     Imath (KARVO_HAVE_IMATH=1)
#   karvo_peer_eigen     Eigen (KARVO_HAVE_EIGEN=1)
#   karvo_peer_boost     Boost's header libraries (KARVO_HAVE_BOOST=1)
#
# The packaged peers exist for 64-bit Linux only (Imath's package refuses
# other pointer widths), so the 32-bit and Windows builds go without them and
# skip the comparisons.
if(TARGET karvo_peer_lapack)
  return()
endif()

foreach(peer lapack blas openblas imath eigen boost)
  add_library(karvo_peer_${peer} INTERFACE)
endforeach()
target_include_directories(karvo_peer_lapack INTERFACE ${PROJECT_SOURCE_DIR}/peers)

find_package(LAPACK QUIET)
if(LAPACK_FOUND)
  target_link_libraries(karvo_peer_lapack INTERFACE ${LAPACK_LIBRARIES})
  target_compile_definitions(karvo_peer_lapack INTERFACE KARVO_HAVE_LAPACK=1)
endif()

find_library(KARVO_REFERENCE_BLAS NAMES blas)
if(KARVO_REFERENCE_BLAS)
  target_link_libraries(karvo_peer_blas INTERFACE ${KARVO_REFERENCE_BLAS})
  target_compile_definitions(karvo_peer_blas INTERFACE KARVO_HAVE_BLAS=1)
endif()

find_library(KARVO_OPENBLAS NAMES openblas)
if(KARVO_OPENBLAS)
  target_link_libraries(karvo_peer_openblas INTERFACE ${KARVO_OPENBLAS})
  target_compile_definitions(karvo_peer_openblas INTERFACE KARVO_HAVE_OPENBLAS=1)
endif()

find_package(Imath CONFIG QUIET)
if(Imath_FOUND)
  target_link_libraries(karvo_peer_imath INTERFACE Imath::Imath)
  target_compile_definitions(karvo_peer_imath INTERFACE KARVO_HAVE_IMATH=1)
endif()

find_package(Eigen3 CONFIG QUIET)
if(TARGET Eigen3::Eigen)
  target_link_libraries(karvo_peer_eigen INTERFACE Eigen3::Eigen)
  target_compile_definitions(karvo_peer_eigen INTERFACE KARVO_HAVE_EIGEN=1)
endif()

find_package(Boost QUIET)
if(Boost_FOUND)
  if(TARGET Boost::headers)
    target_link_libraries(karvo_peer_boost INTERFACE Boost::headers)
  else()
    target_include_directories(karvo_peer_boost INTERFACE ${Boost_INCLUDE_DIRS})
  endif()
  target_compile_definitions(karvo_peer_boost INTERFACE KARVO_HAVE_BOOST=1)
endif()
