// RWMathError.h - the numeric layer's error mechanism: numbered message
// catalogues, the error descriptor, the raise path, the default handler and
// the counted initialiser of catalogue 3.
//
// Every error of the numeric layer is a 16-bit code: catalogue number * 4096 +
// entry index. A check builds an RWErrorDescriptor and calls RWRaise with the
// message arguments; RWRaise hands both to the current handler, which is the
// default handler for the life of the process. The default handler prints
//   ** <the entry's message>.
// through the reporting service and then either prints
// "** Processing continues.\n" and returns to the raising operation, or prints
// "** Processing terminated.\n" and aborts the process.
//
// Catalogues are registered by counted initialisers (RWMATHInit here for
// catalogue 3; the matrix and factorisation modules register catalogues 4
// and 5 the same way through RWRegisterCatalogue and RWRemoveCatalogue).
#ifndef KARVO_MATH_RWMATHERROR_H
#define KARVO_MATH_RWMATHERROR_H

#include <cstdarg>
#include <cstdint>

#include "karvo/export.h"

/// Severity of an error descriptor.
enum : std::uint32_t {
    RW_CONTINUE = 0,  ///< print and return to the raising operation
    RW_DEFAULT = 1,   ///< take the catalogue entry's default severity
    RW_TERMINATE = 2, ///< print and abort the process
};

/// Class tags carried by error descriptors (informational only).
enum : std::uint16_t {
    RWTAG_DOUBLEVECPICK = 0x900D,
    RWTAG_DOUBLEVEC = 0x900E,
    RWTAG_INTVECPICK = 0x9017,
    RWTAG_INTVEC = 0x9018,
    RWTAG_RWBLOCK = 0x901A,
    RWTAG_SCHARVECPICK = 0x9023,
    RWTAG_SCHARVEC = 0x9024,
    RWTAG_MATRIX = 0xF000, ///< matrices, factorisations and `variance`
};

/// The codes of catalogue 3 (vectors). Each message begins with the tag in
/// brackets and takes the raising class's message name as its first argument.
enum : std::uint16_t {
    RWMATH_BADORDER = 0x3000,  ///< (name, unsigned, unsigned)
    RWMATH_BADPARITY = 0x3001, ///< (name, unsigned, const char*)
    RWMATH_BADVERNO = 0x3002,  ///< (name, int, int)
    RWMATH_DIVZERO = 0x3003,   ///< (name)
    RWMATH_GENERIC = 0x3004,   ///< (name, int, const char*)
    RWMATH_INDEX = 0x3005,     ///< (name, int index, unsigned last valid index)
    RWMATH_LUNDEF = 0x3006,    ///< (name)
    RWMATH_MNMATCH = 0x3007,   ///< (name, unsigned x4)
    RWMATH_NOMEM = 0x3008,     ///< (name)
    RWMATH_NPOINTS = 0x3009,   ///< (name, unsigned length, const char*, int)
    RWMATH_NSQUARE = 0x300A,   ///< (name, unsigned, unsigned)
    RWMATH_RWBREQ = 0x300B,    ///< (name, int, int)
    RWMATH_SLICE = 0x300C,     ///< (name, int start, unsigned n, int stride, unsigned length)
    RWMATH_STRIDE = 0x300D,    ///< (name)
    RWMATH_VMNMATCH = 0x300E,  ///< (name, const char*, unsigned x3)
    RWMATH_VNMATCH = 0x300F,   ///< (name, unsigned length, unsigned expected)
    RWMATH_ZEROSD = 0x3010,    ///< (name); continues by default
    RWMATH_ZEROVEC = 0x3011,   ///< (name, const char* operation); continues by default
    RWMATH_ZPIVOT = 0x3012,    ///< (name, int)
    RWMATH_BADROOT = 0x3013,   ///< (name)
};

/// One entry of a message catalogue.
struct RWMessageEntry {
    std::int32_t severity; ///< default severity: 0 continue, non-zero terminate
    const char* format;    ///< printf-style format of the message
};

/// A registered message catalogue; the registered ones form a singly linked
/// list in registration order.
struct RWMessageCatalogue {
    std::uint32_t number;          ///< the catalogue number (code / 4096)
    const RWMessageEntry* entries; ///< the entry table
    std::uint32_t count;           ///< number of entries
    RWMessageCatalogue* next;      ///< next registered catalogue; null at the tail
};

/// The description of one error, passed by value to the handler.
struct RWErrorDescriptor {
    std::uint16_t code;     ///< catalogue number * 4096 + entry index; 0 means no error
    std::uint32_t severity; ///< RW_CONTINUE, RW_DEFAULT or RW_TERMINATE
    std::uint16_t classTag; ///< the raising class's tag (RWTAG_*); not used by the handler
};

/// An error handler: receives the descriptor and the message arguments.
typedef void (*RWErrorHandler)(RWErrorDescriptor error, std::va_list args);

/// Raises an error: passes the descriptor and the arguments that follow it
/// (those the entry's format expects) to the current handler. Returns only
/// when the handler decides that processing continues.
KARVO_API void RWRaise(RWErrorDescriptor error, ...);

/// RWRaise for a forwarded argument list.
KARVO_API void RWVRaise(RWErrorDescriptor error, std::va_list args);

/// The default handler. A code of 0 prints nothing and returns. Otherwise it
/// prints "** ", then the catalogue entry's message with the arguments and
/// ".\n"; a code found in no registered catalogue prints
/// "Error number 0x%hx." and is treated as terminating. Severity RW_DEFAULT
/// takes the entry's default. A terminating error prints
/// "** Processing terminated.\n" and aborts the process; otherwise
/// "** Processing continues.\n" is printed and the handler returns.
KARVO_API void RWDefaultErrorHandler(RWErrorDescriptor error, std::va_list args);

/// Appends a catalogue at the tail of the registered list. The record must
/// stay valid until it is removed; registering a record twice is ignored.
KARVO_API void RWRegisterCatalogue(RWMessageCatalogue* catalogue);

/// Unlinks the first registered catalogue with this number; nothing happens
/// when there is none.
KARVO_API void RWRemoveCatalogue(std::uint32_t number);

/// Finds the entry of a code: the first registered catalogue whose number is
/// code / 4096, entry code % 4096. Null when no catalogue or entry matches.
KARVO_API const RWMessageEntry* RWFindMessage(std::uint16_t code);

/// The counted initialiser of catalogue 3. Every module of the vector classes
/// holds one static instance; the first construction registers the
/// catalogue, the destruction of the last one removes it. The instances
/// share one 16-bit counter. Assignment does nothing.
struct KARVO_API RWMATHInit {
    RWMATHInit();
    ~RWMATHInit();
    RWMATHInit(const RWMATHInit&);
    RWMATHInit& operator=(const RWMATHInit&) { return *this; }
};

#endif // KARVO_MATH_RWMATHERROR_H
