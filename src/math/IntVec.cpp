// IntVec.cpp - the int member of the vector family.
#include "karvo/math/IntVec.h"

#include "vec_family.h"

KARVO_DEFINE_VEC_FAMILY(IntVec)
KARVO_DEFINE_VEC_OPERATORS(IntVec)
KARVO_DEFINE_VEC_EXACT_QUERIES(IntVec)

IntVec::operator DoubleVec() const {
    return Family::convert<DoubleVec>(*this, [](int x) { return double(x); });
}

SCharVec toChar(const IntVec& v) {
    return Family::convert<SCharVec>(v, [](int x) { return static_cast<signed char>(x); });
}
