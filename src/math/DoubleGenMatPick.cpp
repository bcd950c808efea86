// DoubleGenMatPick.cpp - the pick of DoubleGenMat.
#include "karvo/math/DoubleGenMatPick.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_PICK(DoubleGenMatPick, DoubleGenMat)
