// elimination_avx512.cpp - the panel-rows kernel on the AVX-512 path: compiled
// with -mavx512f and never -mfma, so each term stays a rounded multiply and add.
#include "dispatch.h"

#if KARVO_KERNELS_WIDE
#if !defined(__AVX512F__) || defined(__FMA__)
#error "this file is compiled for its path only, without fused multiply-add"
#endif

#define KARVO_ELIMINATE_NS avx512
#define KARVO_ELIMINATE_LANES 8
#include "elimination_body.h"

#endif
