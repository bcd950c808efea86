// T4dDblPoint.cpp - the shared origin of weighted points.
#include "karvo/geometry/T4dDblPoint.h"

const T4dDblPoint T4dDblPoint::origin;
