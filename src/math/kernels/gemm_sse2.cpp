// gemm_sse2.cpp - the blocked accumulation on the SSE2 path, the baseline of
// every x86 target (and the only path where the wider ones are not built).
#define KARVO_GEMM_NS sse2
#define KARVO_GEMM_LANES 2
#include "gemm_body.h"
