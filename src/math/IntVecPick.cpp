// IntVecPick.cpp - the pick of IntVec.
#include "karvo/math/IntVecPick.h"

#include "vec_family.h"

KARVO_DEFINE_VEC_PICK(IntVecPick, IntVec)
