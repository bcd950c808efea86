# The numeric kernels' instruction-set paths.
#
# The fast kernels are compiled once per path: src/math/kernels/*_avx2.cpp
# with -mavx2 and *_avx512.cpp with -mavx512f, both without fused
# multiply-add, beside the baseline files; the choice is made at run time
# (src/math/kernels/dispatch.h). The wider paths exist on x86 targets other
# than Windows (whose 32-bit stack is not kept aligned for 32-byte values),
# built with GCC (Clang cannot turn fused multiply-add off while AVX-512F is
# on); elsewhere the files compile to nothing.
set(KARVO_KERNELS_WIDE OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$" AND NOT WIN32
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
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
