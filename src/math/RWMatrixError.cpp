// RWMatrixError.cpp - catalogue 4 and its counted initialiser.
#include "karvo/math/RWMatrixError.h"

namespace {

// Severities for the entries below; with RW_DEFAULT, nonzero terminates and zero continues.
constexpr std::int32_t kContinue = 0;
constexpr std::int32_t kTerminate = 1;

// An entry's position is its index within catalogue 4: the constant-reference message is index 2,
// code 4 * 4096 + 2 = 16386, and its two %g take the old value and the refused new one that
// RODoubleRef::refuse passes.
const RWMessageEntry kMatrixMessages[] = {
    {kContinue, "Internal error, you've found a bug"},
    {kTerminate, "Matrix pick out of range: index %d not in 0->%d"},
    {kTerminate, "Constant reference was changed from %g to %g"},
    {kTerminate, "Complex constant reference was changed from %g+i%g to %g+i%g"},
    {kTerminate, "Matrix sizes don't match (%dx%d) vs (%dx%d)"},
    {kTerminate, "Element (%dx%d) not in matrix of size (%ux%u)"},
    {kTerminate, "Row (%d) not in matrix with %u rows"},
    {kTerminate, "Column (%d) not in matrix with %u columns"},
    {kTerminate, "Diagonal %d not in %s matrix of size (%ux%u)"},
    {kTerminate, "Can't change element (%d,%d) of %s"},
    {kTerminate, "Wrong number of points (%u) for %ux%u %s"},
    {kTerminate, "Wrong number of points (%u) for %ux%u %s with bandwidth %u"},
    {kTerminate, "Bandwidths don't match: lower: %u & %u, upper: %u & %u"},
    {kTerminate, "%dx%d matrix not square"},
    {kContinue, "matrix not symmetric"},
    {kContinue, "matrix not anti-symmetric"},
    {kContinue, "matrix not hermetian"},
    {kContinue, "matrix not banded"},
    {kContinue, "matrix not triangular"},
    {kContinue, "matrix not tri-diagonal"},
    {kTerminate, "inner product not possible between %s (%ux%u) and vector (%u)"},
    {kTerminate, "inner product not possible vector(%u) and %s (%ux%u)"},
    {kTerminate, "inner product not possible %s matrices (%u,%u) and (%ux%u)"},
    {kTerminate, "wrong number of elements (%u) for %s (%ux%u)"},
    {kTerminate, "cant build order %u leading submatrix of order %u matrix"},
    {kTerminate, "Restoring %s, data vector len %d, expected %u"},
};

// The count follows the array size; next is filled in when the record is registered.
RWMessageCatalogue gMatrixCatalogue = {
    4, kMatrixMessages, sizeof(kMatrixMessages) / sizeof(kMatrixMessages[0]), nullptr};

// Shared by every RWMATXInit instance; zero before any constructor runs.
std::uint16_t gMatxInitCount = 0;

} // namespace

// Only the first live instance registers catalogue 4, so modules such as RODoubleRef.cpp can each
// hold one.
RWMATXInit::RWMATXInit() {
    if (gMatxInitCount++ == 0)
        RWRegisterCatalogue(&gMatrixCatalogue);
}

// A copy counts as a further instance so that destruction stays balanced.
RWMATXInit::RWMATXInit(const RWMATXInit&) : RWMATXInit() {}

RWMATXInit::~RWMATXInit() {
    // The last instance gone removes catalogue 4; matrix codes then reach the handler as unknown
    // and terminate.
    if (--gMatxInitCount == 0)
        RWRemoveCatalogue(4);
}
