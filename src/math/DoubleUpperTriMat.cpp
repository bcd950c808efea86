// DoubleUpperTriMat.cpp - the packed upper triangular matrix: the shared definitions only.
#include "karvo/math/DoubleUpperTriMat.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_COMMON(DoubleUpperTriMat)
KARVO_DEFINE_PACKED(DoubleUpperTriMat)
KARVO_DEFINE_TRIANGLE(DoubleUpperTriMat)
