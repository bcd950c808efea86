// T3dDblPoint.cpp - the shared origin of three-component points.
#include "karvo/geometry/T3dDblPoint.h"

const T3dDblPoint T3dDblPoint::origin;
