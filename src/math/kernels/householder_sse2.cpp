// householder_sse2.cpp - the reflector kernel on the SSE2 path, the baseline
// of every x86 target.
#define KARVO_REFLECT_NS sse2
#define KARVO_REFLECT_LANES 2
#include "householder_body.h"
