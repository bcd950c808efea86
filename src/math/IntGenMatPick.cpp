// IntGenMatPick.cpp - the pick of IntGenMat.
#include "karvo/math/IntGenMatPick.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_PICK(IntGenMatPick, IntGenMat)
