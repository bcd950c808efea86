// IntGenMat.cpp - the int general matrix: the shared definitions only.
#include "karvo/math/IntGenMat.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_COMMON(IntGenMat)
KARVO_DEFINE_MAT_SCALAR(IntGenMat)
KARVO_DEFINE_GENMAT(IntGenMat, IntGenMatPick)
