// DoubleLowerTriMat.cpp - the packed lower triangular matrix: the shared definitions only.
#include "karvo/math/DoubleLowerTriMat.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_COMMON(DoubleLowerTriMat)
KARVO_DEFINE_PACKED(DoubleLowerTriMat)
KARVO_DEFINE_TRIANGLE(DoubleLowerTriMat)
