# The numeric kernels' instruction-set paths and the reference LAPACK they are
# tested and measured against.
#
# The fast kernels are compiled once per path: src/math/kernels/*_avx2.cpp
# with -mavx2 and *_avx512.cpp with -mavx512f, both without fused
# multiply-add, beside the baseline files; the choice is made at run time
# (src/math/kernels/dispatch.h). The wider paths exist on x86 targets other
# than Windows (whose 32-bit stack is not kept aligned for 32-byte values);
# there the files compile to nothing.
set(KARVO_KERNELS_WIDE OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$" AND NOT WIN32)
  set(KARVO_KERNELS_WIDE ON)
endif()

# Sets the path flags on the kernel sources as the targets of the calling
# directory compile them (source properties are per directory).
function(karvo_kernel_isa_flags)
  if(NOT KARVO_KERNELS_WIDE)
    return()
  endif()
  set(dir ${PROJECT_SOURCE_DIR}/src/math/kernels)
  file(GLOB avx2 ${dir}/*_avx2.cpp)
  file(GLOB avx512 ${dir}/*_avx512.cpp)
  set_source_files_properties(${avx2} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_OPTIONS "-mavx2;-mno-fma")
  set_source_files_properties(${avx512} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_OPTIONS "-mavx512f;-mno-fma")
endfunction()

# Links reference LAPACK and BLAS to a target (KARVO_HAVE_LAPACK=1) where they
# are installed, by the files of the reference implementation, so that an
# optimised library installed as the system's default cannot take their place.
function(karvo_link_reference_lapack target)
  set(multiarch /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
  find_library(KARVO_REFERENCE_LAPACK_LIB NAMES liblapack.so.3 PATHS ${multiarch}/lapack
               NO_DEFAULT_PATH)
  find_library(KARVO_REFERENCE_BLAS_LIB NAMES libblas.so.3 PATHS ${multiarch}/blas NO_DEFAULT_PATH)
  if(KARVO_REFERENCE_LAPACK_LIB AND KARVO_REFERENCE_BLAS_LIB)
    set(libs ${KARVO_REFERENCE_LAPACK_LIB} ${KARVO_REFERENCE_BLAS_LIB})
  else()
    set(BLA_VENDOR Generic)
    find_package(LAPACK QUIET)
    if(NOT LAPACK_FOUND)
      return()
    endif()
    set(libs ${LAPACK_LIBRARIES})
  endif()
  target_link_libraries(${target} PRIVATE ${libs})
  target_compile_definitions(${target} PRIVATE KARVO_HAVE_LAPACK=1)
  # The run-time search finds the reference files first, for the BLAS that
  # LAPACK loads too (an old-style RPATH applies to dependencies as well).
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${multiarch}/lapack ${multiarch}/blas)
  target_link_options(${target} PRIVATE -Wl,--disable-new-dtags)
endfunction()
