// elimination_sse2.cpp - the panel-rows kernel on the SSE2 path, the
// baseline of every x86 target.
#define KARVO_ELIMINATE_NS sse2
#define KARVO_ELIMINATE_LANES 2
#include "elimination_body.h"
