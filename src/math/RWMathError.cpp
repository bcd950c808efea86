// RWMathError.cpp - the catalogue list, catalogue 3, the raise path and the
// default handler.
#include "karvo/math/RWMathError.h"

#include <cstdlib>

#include "karvo/platform/rpt_report.h"

namespace {

// Registered catalogues, in registration order. Constant-initialised, so the
// counted initialisers of other modules may register during static
// initialisation in any order.
RWMessageCatalogue* gCatalogues = nullptr;

// The handler every raise goes to; no operation replaces it.
RWErrorHandler gHandler = &RWDefaultErrorHandler;

// Severities stored in the message entries; RW_DEFAULT raises read a nonzero one as terminate,
// zero as continue.
constexpr std::int32_t kContinue = 0;
constexpr std::int32_t kTerminate = 1;

// An entry's position is its index within catalogue 3: NOMEM is the ninth entry, index 8, so code
// 3 * 4096 + 8 = 12296 finds it; reordering entries changes every later code.
const RWMessageEntry kVectorMessages[] = {
    {kTerminate, "[BADORDER: %s]: Mismatch of function (%u) and rhs (%u) order"},
    {kTerminate, "[BADPARITY: %s]: Length (%u) of a real series must be %s"},
    {kTerminate, "[BADVERNO: %s]: Bad formatting version number.  Expected %d; got %d"},
    {kTerminate, "[DIVZERO: %s]: Divide by zero."},
    {kTerminate, "[GENERIC: %s]: Generic error number %d; %s"},
    {kTerminate, "[INDEX: %s]: Index (%d) out of range [0->%u]"},
    {kTerminate, "[LUNDEF: %s]: Undefined LU factorization"},
    {kTerminate, "[MNMATCH: %s]: Rows or columns do not match: (%u, %u) vs (%u, %u)"},
    {kTerminate, "[NOMEM: %s]: Out of memory"},
    {kTerminate, "[NPOINTS: %s]: Vector (%u) %s %d"},
    {kTerminate, "[NSQUARE: %s]: Matrix (%u, %u) is not square"},
    {kTerminate, "[RWBREQ: %s]: RWBlock new request of size %d != correct: %d"},
    {kTerminate, "[SLICE: %s]: slice (%d, %u, %d) cannot be made from vector (%u)"},
    {kTerminate, "[STRIDE: %s]: Stride must be 1"},
    {kTerminate, "[VMNMATCH: %s]: %s Vector (%u) does not match matrix: (%u, %u)"},
    {kTerminate, "[VNMATCH: %s]: Vector lengths do not match (%u vs %u)"},
    {kContinue, "[ZEROSD: %s]: Series has zero standard deviation"},
    {kContinue, "[ZEROVEC: %s]: %s: vector is empty"},
    {kTerminate, "[ZPIVOT: %s]: Pivot number %d is zero"},
    {kTerminate, "[BADROOT: %s]: Zero'th root of 1 requested"},
};

// The count follows the array size; next is set when the record is linked into gCatalogues.
RWMessageCatalogue gVectorCatalogue = {
    3, kVectorMessages, sizeof(kVectorMessages) / sizeof(kVectorMessages[0]), nullptr};

// Shared by every RWMATHInit instance.
std::uint16_t gMathInitCount = 0;

} // namespace

// Packs the variable arguments that match the message's format and passes them on; va_end runs
// only if the handler returns, that is for a continuing error.
void RWRaise(RWErrorDescriptor error, ...) {
    std::va_list args;
    va_start(args, error);
    RWVRaise(error, args);
    va_end(args);
}

// Every raise goes through this one handler pointer.
void RWVRaise(RWErrorDescriptor error, std::va_list args) {
    gHandler(error, args);
}

// Code 0 is no error: nothing is printed and processing goes on.
void RWDefaultErrorHandler(RWErrorDescriptor error, std::va_list args) {
    if (error.code == 0)
        return;
    // Every report line of the handler starts with this marker.
    rptError("** ");
    // A copy of the requested severity, which a catalogued RW_DEFAULT may still resolve.
    std::uint32_t severity = error.severity;
    // The va_list is consumed by the message's format, so the arguments must match its
    // conversions.
    if (const RWMessageEntry* entry = RWFindMessage(error.code)) {
        rptVError(entry->format, args);
        rptError(".\n");
        // Only RW_DEFAULT defers to the catalogue: ZEROVEC has entry severity 0, so a default
        // raise of it prints and continues, while an explicit RW_TERMINATE still aborts.
        if (severity == RW_DEFAULT)
            severity = entry->severity != 0 ? RW_TERMINATE : RW_CONTINUE;
    } else {
        // The line break keeps the termination notice on a line of its own.
        rptError("Error number 0x%hx.\n", static_cast<unsigned short>(error.code));
        // A code with no catalogue or an index past its count always terminates, whatever severity
        // was asked for.
        severity = RW_TERMINATE;
    }
    // Any severity other than RW_CONTINUE aborts.
    if (severity != RW_CONTINUE) {
        rptError("** Processing terminated.\n");
        std::abort();
    }
    rptError("** Processing continues.\n");
}

// Null is ignored, and so is a record already in the list.
void RWRegisterCatalogue(RWMessageCatalogue* catalogue) {
    if (catalogue == nullptr)
        return;
    // Walks to the end so that the list stays in registration order; RWFindMessage then takes the
    // earliest catalogue with a given number.
    RWMessageCatalogue** tail = &gCatalogues;
    for (; *tail != nullptr; tail = &(*tail)->next) {
        // Linking a record twice would make the list a cycle.
        if (*tail == catalogue)
            return;
    }
    // The record becomes the new tail, so its link must end the list.
    catalogue->next = nullptr;
    *tail = catalogue;
}

// Unlinks only the first catalogue with this number; an absent number is a no-op.
void RWRemoveCatalogue(std::uint32_t number) {
    for (RWMessageCatalogue** link = &gCatalogues; *link != nullptr; link = &(*link)->next) {
        if ((*link)->number == number) {
            RWMessageCatalogue* removed = *link;
            *link = removed->next;
            // Cleared so that the record can be registered again later.
            removed->next = nullptr;
            return;
        }
    }
}

// The code is split by 4096 into a catalogue number and an index: 16386 gives catalogue 4, index
// 2.
const RWMessageEntry* RWFindMessage(std::uint16_t code) {
    const std::uint32_t number = code / 4096u;
    const std::uint32_t index = code % 4096u;
    // The first catalogue with the number decides; an index at or past its count gives null,
    // without trying later catalogues.
    for (const RWMessageCatalogue* c = gCatalogues; c != nullptr; c = c->next) {
        if (c->number == number)
            return index < c->count ? &c->entries[index] : nullptr;
    }
    return nullptr;
}

// Only the first live instance registers catalogue 3; later ones just count.
RWMATHInit::RWMATHInit() {
    if (gMathInitCount++ == 0)
        RWRegisterCatalogue(&gVectorCatalogue);
}

// A copy is one more instance, keeping the destructor balanced.
RWMATHInit::RWMATHInit(const RWMATHInit&) : RWMATHInit() {}

RWMATHInit::~RWMATHInit() {
    // The last instance destroyed takes catalogue 3 out of lookup.
    if (--gMathInitCount == 0)
        RWRemoveCatalogue(3);
}
