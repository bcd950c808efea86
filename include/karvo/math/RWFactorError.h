// RWFactorError.h - catalogue 5 of the numeric error mechanism (the messages
// of the factorisations) and its counted initialiser RWFACTInit.
//
// The factorisation classes raise these codes through RWRaise (RWMathError.h)
// with severity RW_DEFAULT and the class tag RWTAG_MATRIX. The formats take no
// class name first; the arguments each one expects are listed beside its code.
// Entries 3, 10, 11, 14 and 15 belong to the catalogue for callers and are not
// raised by this library.
#ifndef KARVO_MATH_RWFACTORERROR_H
#define KARVO_MATH_RWFACTORERROR_H

#include <cstdint>

#include "karvo/export.h"
#include "karvo/math/RWMathError.h"

/// The codes of catalogue 5 (factorisations). Entries marked "continues"
/// print and return; every other entry ends the process by default.
enum : std::uint16_t {
    RWFACT_INTERNAL = 0x5000,    ///< (); continues
    RWFACT_NOCONDITION = 0x5001, ///< (); continues
    RWFACT_BVECLEN = 0x5002,     ///< (unsigned length, unsigned expected)
    RWFACT_NONREALDIAG = 0x5003, ///< (); continues
    RWFACT_PERMLEN = 0x5004,     ///< (unsigned length, unsigned pivot count)
    RWFACT_SHIFTDIR = 0x5005,    ///< ()
    RWFACT_SHIFTCOLS = 0x5006,   ///< (int k, int l)
    RWFACT_ZROWS = 0x5007,       ///< (unsigned data rows, unsigned factor order)
    RWFACT_CSLEN = 0x5008,       ///< (unsigned length, unsigned expected)
    RWFACT_RHOLEN = 0x5009,      ///< (unsigned length, unsigned data columns)
    RWFACT_NOTPD = 0x500A,       ///< ()
    RWFACT_NODATA = 0x500B,      ///< (int data index, int data columns)
    RWFACT_STRIDE = 0x500C,      ///< ()
    RWFACT_NOTSQUARE = 0x500D,   ///< (unsigned rows, unsigned cols)
    RWFACT_BANDWIDTH = 0x500E,   ///< (int bandwidth, int rows, int cols)
    RWFACT_REFACTOR = 0x500F,    ///< (); continues
    RWFACT_FEWROWS = 0x5010,     ///< (int rows, int cols)
    RWFACT_CANTSOLVE = 0x5011,   ///< ()
    RWFACT_PIVPOS = 0x5012,      ///< (int position)
};

/// The counted initialiser of catalogue 5. Every module of the factorisation
/// classes holds one static instance; the first construction registers the
/// catalogue, the destruction of the last one removes it. The instances share
/// one 16-bit counter of their own. Assignment does nothing.
struct KARVO_API RWFACTInit {
    RWFACTInit();
    ~RWFACTInit();
    RWFACTInit(const RWFACTInit&);
    RWFACTInit& operator=(const RWFACTInit&) { return *this; }
};

#endif // KARVO_MATH_RWFACTORERROR_H
