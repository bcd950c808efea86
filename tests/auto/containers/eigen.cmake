# karvo_use_eigen(target): compiles target against Eigen's headers, with
# KARVO_HAVE_EIGEN defined, where they are installed. Eigen is header-only and
# the same headers serve all three targets, so they are taken from the host's
# include folder even when cross-compiling.
function(karvo_use_eigen target)
  find_path(KARVO_EIGEN_INCLUDE_DIR Eigen/SparseCore
            PATHS /usr/include/eigen3 /usr/local/include/eigen3
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(KARVO_EIGEN_INCLUDE_DIR)
    target_include_directories(${target} SYSTEM PRIVATE ${KARVO_EIGEN_INCLUDE_DIR})
    target_compile_definitions(${target} PRIVATE KARVO_HAVE_EIGEN=1)
  endif()
endfunction()
