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
#   karvo_peer_eigen     Eigen, on every target (KARVO_HAVE_EIGEN=1)
#   karvo_peer_boost     Boost's header libraries (KARVO_HAVE_BOOST=1)
#
# The packaged libraries exist for 64-bit Linux only (Imath's package refuses
# other pointer widths), so the 32-bit and Windows builds go without them and
# skip those comparisons.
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

# Reference LAPACK and BLAS by the files of the reference implementation:
# installing OpenBLAS switches the system's liblapack.so.3 and libblas.so.3
# to it, and the bitwise oracles must not follow. An old-style RPATH to their
# folders makes the run-time search find them first, for the BLAS that LAPACK
# loads as well. Elsewhere, the generic LAPACK and BLAS.
set(KARVO_MULTIARCH_LIBDIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
find_library(KARVO_REFERENCE_LAPACK_LIB NAMES liblapack.so.3
             PATHS ${KARVO_MULTIARCH_LIBDIR}/lapack NO_DEFAULT_PATH)
find_library(KARVO_REFERENCE_BLAS_LIB NAMES libblas.so.3
             PATHS ${KARVO_MULTIARCH_LIBDIR}/blas NO_DEFAULT_PATH)
if(KARVO_REFERENCE_LAPACK_LIB AND KARVO_REFERENCE_BLAS_LIB)
  karvo_peer_found(lapack KARVO_HAVE_LAPACK ${KARVO_REFERENCE_LAPACK_LIB}
                   ${KARVO_REFERENCE_BLAS_LIB})
  karvo_peer_found(blas KARVO_HAVE_BLAS ${KARVO_REFERENCE_BLAS_LIB})
  foreach(peer lapack blas)
    target_link_options(karvo_peer_${peer} INTERFACE
                        "LINKER:-rpath,${KARVO_MULTIARCH_LIBDIR}/lapack"
                        "LINKER:-rpath,${KARVO_MULTIARCH_LIBDIR}/blas" "LINKER:--disable-new-dtags")
  endforeach()
else()
  set(BLA_VENDOR Generic)
  find_package(LAPACK QUIET)
  if(LAPACK_FOUND)
    karvo_peer_found(lapack KARVO_HAVE_LAPACK ${LAPACK_LIBRARIES})
  endif()
  find_library(KARVO_REFERENCE_BLAS NAMES blas)
  if(KARVO_REFERENCE_BLAS)
    karvo_peer_found(blas KARVO_HAVE_BLAS ${KARVO_REFERENCE_BLAS})
  endif()
endif()
find_library(KARVO_OPENBLAS NAMES openblas)
if(KARVO_OPENBLAS)
  karvo_peer_found(openblas KARVO_HAVE_OPENBLAS ${KARVO_OPENBLAS})
endif()
find_package(Imath CONFIG QUIET)
if(Imath_FOUND)
  karvo_peer_found(imath KARVO_HAVE_IMATH Imath::Imath)
endif()
# Eigen is header-only and the same headers serve all three targets, so they
# are taken from the host's include folder even when cross-compiling.
find_path(KARVO_EIGEN_INCLUDE_DIR Eigen/SparseCore PATHS /usr/include/eigen3
          /usr/local/include/eigen3 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(KARVO_EIGEN_INCLUDE_DIR)
  target_include_directories(karvo_peer_eigen SYSTEM INTERFACE ${KARVO_EIGEN_INCLUDE_DIR})
  karvo_peer_found(eigen KARVO_HAVE_EIGEN)
endif()
# Boost (the intrusive lists) on the 64-bit Linux build, where libboost-dev
# provides it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND NOT WIN32)
  find_path(KARVO_BOOST_INTRUSIVE_DIR boost/intrusive/list.hpp)
  if(KARVO_BOOST_INTRUSIVE_DIR)
    target_include_directories(karvo_peer_boost SYSTEM INTERFACE ${KARVO_BOOST_INTRUSIVE_DIR})
    karvo_peer_found(boost KARVO_HAVE_BOOST)
  endif()
endif()
