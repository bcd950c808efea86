// SCharVec.h - vector of signed 8-bit chars over shared, reference-counted
// storage.
//
// SCharVec is the DoubleVec family with signed char elements: construction,
// access, copy semantics, slices, picks, checks and streams behave as
// documented in DoubleVec.h (message name "SCharVec"). The differences:
// - there are no free arithmetic operators, only the members ++, --, +=, -=,
//   *=, /= (vector and scalar; / truncates, a zero divisor is the caller's
//   fault), == and !=; results wrap modulo 256;
// - the elementwise functions are abs, cumsum, delta and reverse;
// - sum, prod and dot accumulate and return signed char (wrapping modulo
//   256); maxIndex, minIndex, maxValue, minValue as for IntVec;
// - the exact queries isEqual, countValue, valueIndex, nonValueIndex and
//   lessIndex take a signed char;
// - elements are written and read as ints (the low 8 bits are stored);
// - it converts to IntVec by sign extension.
#ifndef KARVO_MATH_SCHARVEC_H
#define KARVO_MATH_SCHARVEC_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/RWBlock.h"

class IntVec;
class SCharVecPick;
namespace karvo {
namespace detail {
template <class Vec>
struct VecFamily;
} // namespace detail
} // namespace karvo

/// A vector of signed chars viewing shared storage; see DoubleVec.h for the
/// sharing rules and this file's comment for the differences.
class KARVO_API SCharVec {
  public:
    // ---- Construction (as DoubleVec) --------------------------------------
    SCharVec();
    explicit SCharVec(unsigned n);
    SCharVec(unsigned n, signed char value);
    SCharVec(unsigned n, signed char start, signed char increment);
    SCharVec(const signed char* values, unsigned n);
    SCharVec(const SCharVec& v);
    SCharVec(const SCharVecPick& p);
    ~SCharVec() { fBlock->removeReference(); }

    // ---- Access (as DoubleVec) --------------------------------------------
    signed char& operator[](int i);
    signed char operator[](int i) const;
    signed char& operator()(int i) { return fBegin[i * fStride]; }
    signed char operator()(int i) const { return fBegin[i * fStride]; }
    signed char& sub(int i) { return fBegin[i]; }
    signed char sub(int i) const { return fBegin[i]; }
    signed char* data() { return fBegin; }
    const signed char* data() const { return fBegin; }
    unsigned length() const { return fLength; }
    int stride() const { return fStride; }
    SCharVec slice(int start, unsigned n, int stride = 1) const;

    // ---- Copy semantics (as DoubleVec; resize fills with 0) ---------------
    SCharVec& operator=(const SCharVec& v);
    SCharVec& operator=(const SCharVecPick& p);
    SCharVec& operator=(signed char value);
    SCharVec& reference(const SCharVec& v);
    SCharVec deepCopy() const;
    SCharVec copy() const;
    void deepenShallowCopy();
    void resize(unsigned n);
    void reshape(unsigned n);
    SCharVecPick vecPick(const IntVec& indices);

    // ---- In-place arithmetic (wrapping modulo 256; / truncates) -----------
    SCharVec& operator++();
    SCharVec& operator--();
    SCharVec& operator+=(const SCharVec& v);
    SCharVec& operator-=(const SCharVec& v);
    SCharVec& operator*=(const SCharVec& v);
    SCharVec& operator/=(const SCharVec& v);
    SCharVec& operator+=(signed char s);
    /// Computed as += with -s.
    SCharVec& operator-=(signed char s);
    SCharVec& operator*=(signed char s);
    SCharVec& operator/=(signed char s);
    bool operator==(const SCharVec& v) const;
    bool operator!=(const SCharVec& v) const { return !(*this == v); }

    // ---- Exact queries (as IntVec) ----------------------------------------
    int isEqual(signed char value) const;
    unsigned countValue(signed char value) const;
    IntVec valueIndex(signed char value) const;
    IntVec nonValueIndex(signed char value) const;
    IntVec lessIndex(signed char value) const;

    /// Copy as ints, sign-extended.
    operator IntVec() const;

    // ---- Checks (as DoubleVec) --------------------------------------------
    void boundsCheck(int i) const;
    void lengthCheck(unsigned n) const;
    void sliceCheck(int start, unsigned n, int stride) const;
    void strideCheck() const;
    void emptyErr(const char* fname) const;

    // ---- Streams (elements as ints) ---------------------------------------
    void printOn(std::ostream& s) const;
    void scanFrom(std::istream& s);
    static int setFormatting(int n);
    /// Elements per line of printOn; initially 5.
    static int numberPerLine;

  private:
    SCharVec(const SCharVec& v, int start, unsigned n, int stride);
    SCharVec(RWBlock* block, signed char* data, unsigned n, int stride);

    friend struct karvo::detail::VecFamily<SCharVec>;
    friend class SCharVecPick;

    RWBlock* fBlock;
    signed char* fBegin;
    unsigned fLength;
    int fStride;
};

// ---- Elementwise functions ------------------------------------------------
/// Copy of the absolute values (-128 stays -128).
KARVO_API SCharVec abs(const SCharVec& v);
KARVO_API SCharVec cumsum(const SCharVec& v);
KARVO_API SCharVec delta(const SCharVec& v);
/// View in reverse order.
KARVO_API SCharVec reverse(const SCharVec& v);

// ---- Reductions (signed char arithmetic, wrapping, index order) -----------
KARVO_API signed char sum(const SCharVec& v);
KARVO_API signed char prod(const SCharVec& v);
KARVO_API signed char dot(const SCharVec& a, const SCharVec& b);
KARVO_API int maxIndex(const SCharVec& v);
KARVO_API int minIndex(const SCharVec& v);
/// Empty: ZEROVEC, then the process ends (as IntVec).
KARVO_API signed char maxValue(const SCharVec& v);
KARVO_API signed char minValue(const SCharVec& v);

KARVO_API std::ostream& operator<<(std::ostream& s, const SCharVec& v);
KARVO_API std::istream& operator>>(std::istream& s, SCharVec& v);

#include "karvo/math/IntVec.h"
#include "karvo/math/SCharVecPick.h"

#endif // KARVO_MATH_SCHARVEC_H
