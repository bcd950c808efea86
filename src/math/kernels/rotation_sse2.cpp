// rotation_sse2.cpp - the rotation kernel on the SSE2 path, the baseline of
// every x86 target.
#define KARVO_ROTATE_NS sse2
#define KARVO_ROTATE_LANES 2
#include "rotation_body.h"
