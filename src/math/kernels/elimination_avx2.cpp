// elimination_avx2.cpp - the panel-rows kernel on the AVX2 path: compiled
// with -mavx2 and never -mfma, so each term stays a rounded multiply and add.
#include "dispatch.h"

#if KARVO_KERNELS_WIDE
#if !defined(__AVX2__) || defined(__FMA__)
#error "this file is compiled for its path only, without fused multiply-add"
#endif

#define KARVO_ELIMINATE_NS avx2
#define KARVO_ELIMINATE_LANES 4
#include "elimination_body.h"

#endif
