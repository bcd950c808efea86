// SCharVecPick.cpp - the pick of SCharVec.
#include "karvo/math/SCharVecPick.h"

#include "vec_family.h"

KARVO_DEFINE_VEC_PICK(SCharVecPick, SCharVec)
