// gemm_avx2.cpp - the blocked accumulation for the AVX2 (compiled with -mavx2, never -mfma) path.
#include "math/kernels/dispatch.h"

#if KARVO_KERNELS_WIDE
#if !defined(__AVX2__) || defined(__FMA__)
#error "this file is compiled for its path only, without fused multiply-add"
#endif

#define KARVO_GEMM_NS avx2
#define KARVO_GEMM_LANES 4
#include "math/kernels/gemm_body.h"

#endif
