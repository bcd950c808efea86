// SCharVec.cpp - the signed char member of the vector family.
#include "karvo/math/SCharVec.h"

#include "vec_family.h"

KARVO_DEFINE_VEC_FAMILY(SCharVec)
KARVO_DEFINE_VEC_EXACT_QUERIES(SCharVec)

SCharVec::operator IntVec() const {
    return Family::convert<IntVec>(*this, [](signed char x) { return int(x); });
}
