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

# karvo_peer_found(peer MACRO links...): the peer was found; linking
# karvo_peer_<peer> links `links` and defines MACRO=1.
function(karvo_peer_found peer macro)
  target_link_libraries(karvo_peer_${peer} INTERFACE ${ARGN})
  target_compile_definitions(karvo_peer_${peer} INTERFACE ${macro}=1)
endfunction()

foreach(peer lapack blas openblas imath eigen boost)
  add_library(karvo_peer_${peer} INTERFACE)
endforeach()
target_include_directories(karvo_peer_lapack INTERFACE ${PROJECT_SOURCE_DIR}/peers)

find_package(LAPACK QUIET)
if(LAPACK_FOUND)
  karvo_peer_found(lapack KARVO_HAVE_LAPACK ${LAPACK_LIBRARIES})
endif()
find_library(KARVO_REFERENCE_BLAS NAMES blas)
if(KARVO_REFERENCE_BLAS)
  karvo_peer_found(blas KARVO_HAVE_BLAS ${KARVO_REFERENCE_BLAS})
endif()
find_library(KARVO_OPENBLAS NAMES openblas)
if(KARVO_OPENBLAS)
  karvo_peer_found(openblas KARVO_HAVE_OPENBLAS ${KARVO_OPENBLAS})
endif()
find_package(Imath CONFIG QUIET)
if(Imath_FOUND)
  karvo_peer_found(imath KARVO_HAVE_IMATH Imath::Imath)
endif()
find_package(Eigen3 CONFIG QUIET)
if(TARGET Eigen3::Eigen)
  karvo_peer_found(eigen KARVO_HAVE_EIGEN Eigen3::Eigen)
endif()
find_package(Boost QUIET)
if(TARGET Boost::headers)
  karvo_peer_found(boost KARVO_HAVE_BOOST Boost::headers)
elseif(Boost_FOUND)
  target_include_directories(karvo_peer_boost INTERFACE ${Boost_INCLUDE_DIRS})
  karvo_peer_found(boost KARVO_HAVE_BOOST)
endif()
