// gemm_sse2.cpp - the blocked accumulation for the SSE2 (the baseline of every x86 target) path.

#define KARVO_GEMM_NS sse2
#define KARVO_GEMM_LANES 2
#include "math/kernels/gemm_body.h"
