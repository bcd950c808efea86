// RWMatrixError.h - catalogue 4 of the numeric error mechanism (the matrix
// messages) and its counted initialiser RWMATXInit.
//
// The matrix classes raise these codes through RWRaise (RWMathError.h) with
// severity RW_DEFAULT and the class tag RWTAG_MATRIX. Unlike catalogue 3, the
// formats take no class name first; the arguments each one expects are listed
// beside its code.
#ifndef KARVO_MATH_RWMATRIXERROR_H
#define KARVO_MATH_RWMATRIXERROR_H

#include <cstdint>

#include "karvo/export.h"
#include "karvo/math/RWMathError.h"

/// The codes of catalogue 4 (matrices). Entries marked "continues" print and
/// return; every other entry ends the process by default.
enum : std::uint16_t {
    RWMATX_INTERNAL = 0x4000,      ///< (); continues
    RWMATX_BADPICK = 0x4001,       ///< (int index, int limit - 1)
    RWMATX_CONSTREF = 0x4002,      ///< (double old, double new)
    RWMATX_CCONSTREF = 0x4003,     ///< (double, double, double, double)
    RWMATX_MATSIZE = 0x4004,       ///< (int rows, int cols, int rows, int cols)
    RWMATX_BOUNDS = 0x4005,        ///< (int i, int j, unsigned rows, unsigned cols)
    RWMATX_ROWBOUNDS = 0x4006,     ///< (int i, unsigned rows)
    RWMATX_COLBOUNDS = 0x4007,     ///< (int j, unsigned cols)
    RWMATX_DIAGBOUNDS = 0x4008,    ///< (int -k, const char* class, unsigned rows, unsigned cols)
    RWMATX_CHANGEELEMENT = 0x4009, ///< (int i, int j, const char* class)
    RWMATX_NPOINTS = 0x400A,       ///< (unsigned length, unsigned rows, unsigned cols, const char*)
    RWMATX_NPOINTSBAND = 0x400B,   ///< (unsigned, unsigned, unsigned, const char*, unsigned)
    RWMATX_BANDSIZE = 0x400C,      ///< (unsigned x4)
    RWMATX_SQUARE = 0x400D,        ///< (int rows, int cols)
    RWMATX_NOTSYM = 0x400E,        ///< (); continues
    RWMATX_NOTANTISYM = 0x400F,    ///< (); continues
    RWMATX_NOTHERM = 0x4010,       ///< (); continues
    RWMATX_NOTBANDED = 0x4011,     ///< (); continues
    RWMATX_NOTTRI = 0x4012,        ///< (); continues
    RWMATX_NOTTRIDIAG = 0x4013,    ///< (); continues
    RWMATX_MATVECPROD = 0x4014,  ///< (const char* class, unsigned rows, unsigned cols, unsigned n)
    RWMATX_VECMATPROD = 0x4015,  ///< (unsigned n, const char* class, unsigned rows, unsigned cols)
    RWMATX_MATMATPROD = 0x4016,  ///< (const char* class, unsigned x4)
    RWMATX_NUMELEMENTS = 0x4017, ///< (unsigned length, const char* class, unsigned, unsigned)
    RWMATX_LEADSUBMAT = 0x4018,  ///< (unsigned k, unsigned order)
    RWMATX_RESTORESIZE = 0x4019, ///< (const char* class, int length, unsigned expected)
};

/// The counted initialiser of catalogue 4. Every module of the matrix classes
/// holds one static instance; the first construction registers the
/// catalogue, the destruction of the last one removes it. The instances share
/// one 16-bit counter of their own. Assignment does nothing.
struct KARVO_API RWMATXInit {
    RWMATXInit();
    ~RWMATXInit();
    RWMATXInit(const RWMATXInit&);
    RWMATXInit& operator=(const RWMATXInit&) { return *this; }
};

#endif // KARVO_MATH_RWMATRIXERROR_H
