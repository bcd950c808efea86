// DoubleVecPick.cpp - the pick of DoubleVec.
#include "karvo/math/DoubleVecPick.h"

#include "vec_family.h"

KARVO_DEFINE_VEC_PICK(DoubleVecPick, DoubleVec)
