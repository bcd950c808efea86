# Compiler settings shared by every target of the tree.

set(KARVO_WARNINGS -Wall -Wextra -Wpedantic)
if(KARVO_WERROR)
  list(APPEND KARVO_WARNINGS -Werror)
endif()

# The same floating-point results on every target: no fused multiply-add
# contraction, and SSE2 arithmetic on 32-bit x86 (never the x87 unit).
# Without errno from the math functions, the compiler computes sqrt with the
# SSE2 instruction (correctly rounded) everywhere; otherwise it may call the
# runtime's sqrt, which on 32-bit Windows uses the x87 unit and can differ in
# the last bit.
set(KARVO_FP_FLAGS -ffp-contract=off -fno-math-errno)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND KARVO_FP_FLAGS -msse2 -mfpmath=sse)
endif()

if(KARVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MINGW)
  # C99-conforming printf family in the runtime, the same formatting as elsewhere.
  add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
endif()

# Applies the project's warnings and floating-point flags to one target.
function(karvo_target_flags target)
  target_compile_options(${target} PRIVATE ${KARVO_WARNINGS} ${KARVO_FP_FLAGS})
endfunction()
