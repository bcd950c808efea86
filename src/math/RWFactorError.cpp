// RWFactorError.cpp - catalogue 5 and its counted initialiser.
#include "karvo/math/RWFactorError.h"

namespace {

// Severities stored in the message entries; when a raise passes RW_DEFAULT, the default handler
// treats any nonzero entry severity as terminate and zero as continue.
constexpr std::int32_t kContinue = 0;
constexpr std::int32_t kTerminate = 1;

// An entry's position is its index within catalogue 5, so a code splits as 5 * 4096 + index: "b
// vector length wrong" at index 2 is code 20482; inserting an entry shifts the code of every entry
// after it.
const RWMessageEntry kFactorMessages[] = {
    {kContinue, "Internal error, you've found a bug"},
    {kContinue, "Condition number not calculated"},
    {kTerminate, "b vector length wrong (%u!=%u)"},
    {kContinue, "diagonal of Hermetian matrix being factorized is non-real"},
    {kTerminate, "vector wrong length to permute (%u!=%u)"},
    {kTerminate, "Invalid Cholesky shift direction"},
    {kTerminate, "Invalid Cholesky shift columns (%d,%d)"},
    {kTerminate, "Data matrix wrong height (%u!=%u)"},
    {kTerminate, "Vector to hold sines or cosines wrong length (%u!=%u)"},
    {kTerminate, "Different number of residuals than data columns (%u!=%u)"},
    {kTerminate, "Internal error: The normal equations are not positive definite"},
    {kTerminate, "Data %d doesn't exist, only %d data columns"},
    {kTerminate, "vec pointers must have stride == 1"},
    {kTerminate, "Can't factorize, %ux%u matrix not square"},
    {kTerminate, "Can't factorize, bandwidth %d too big for %dx%d matrix"},
    {kContinue, "Called factor, but a factorization has already been computed"},
    {kTerminate, "Matrix must have more rows than cols to be factorizable, but %d<%d"},
    {kTerminate, "Can't solve system of equations, matrix not successfully factorized"},
    {kTerminate, "Pivoting position specifier must be INITIAL,FREE, or FINAL, not %d"},
};

// The count comes from the array size, so adding an entry needs no other edit; next stays null
// until registration links the record in.
RWMessageCatalogue gFactorCatalogue = {
    5, kFactorMessages, sizeof(kFactorMessages) / sizeof(kFactorMessages[0]), nullptr};

// Shared by every RWFACTInit instance; zero before any constructor runs.
std::uint16_t gFactInitCount = 0;

// This module's own instance, like every factorisation module's.
const RWFACTInit gFactInit;

} // namespace

// Only the first live instance registers the catalogue; later ones only raise the count, so any
// number of modules may each hold an instance.
RWFACTInit::RWFACTInit() {
    if (gFactInitCount++ == 0)
        RWRegisterCatalogue(&gFactorCatalogue);
}

// A copy counts as one more instance, so its destructor keeps the count balanced.
RWFACTInit::RWFACTInit(const RWFACTInit&) : RWFACTInit() {}

RWFACTInit::~RWFACTInit() {
    // The last instance destroyed removes catalogue 5, taking its messages out of lookup.
    if (--gFactInitCount == 0)
        RWRemoveCatalogue(5);
}
