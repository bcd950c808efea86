// Tscale.cpp - the scale's destructor and its identity constant.
#include "karvo/geometry/Tscale.h"

// The constexpr default constructor makes this a constant initialisation:
// the value is in place before any other library's initialiser can read it.
const Tscale Tscale::identity;

Tscale::~Tscale() = default;
