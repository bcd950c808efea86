// IntVec.h - vector of 32-bit signed ints over shared, reference-counted
// storage.
//
// IntVec is the DoubleVec family with int elements: construction, access,
// copy semantics, slices, picks, checks and streams behave exactly as
// documented in DoubleVec.h (message name "IntVec"). The differences:
// - arithmetic is integer arithmetic that wraps on overflow; v / s, s / v,
//   v / w and /= divide with truncation (a zero divisor is the caller's
//   fault and is not checked; INT_MIN / -1 wraps to INT_MIN);
// - the elementwise functions are abs, cumsum, delta and reverse;
// - the reductions are sum, prod and dot (wrapping), maxIndex, minIndex,
//   maxValue and minValue; there is no mean or variance;
// - the queries compare exactly: isEqual, countValue, valueIndex,
//   nonValueIndex and lessIndex take an int and no tolerance;
// - it converts exactly to DoubleVec, and toChar keeps the low 8 bits.
#ifndef KARVO_MATH_INTVEC_H
#define KARVO_MATH_INTVEC_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/RWBlock.h"

class DoubleVec;
class SCharVec;
class IntVecPick;
namespace karvo {
namespace detail {
template <class Vec>
struct VecFamily;
} // namespace detail
} // namespace karvo

/// A vector of ints viewing shared storage; see DoubleVec.h for the sharing
/// rules and this file's comment for the differences.
class KARVO_API IntVec {
  public:
    // ---- Construction (as DoubleVec) --------------------------------------
    IntVec();
    explicit IntVec(unsigned n);
    IntVec(unsigned n, int value);
    /// start, then each element the previous plus increment (wrapping).
    IntVec(unsigned n, int start, int increment);
    IntVec(const int* values, unsigned n);
    IntVec(const IntVec& v);
    IntVec(const IntVecPick& p);
    ~IntVec() { fBlock->removeReference(); }

    // ---- Access (as DoubleVec) --------------------------------------------
    int& operator[](int i);
    int operator[](int i) const;
    int& operator()(int i) { return fBegin[i * fStride]; }
    int operator()(int i) const { return fBegin[i * fStride]; }
    int& sub(int i) { return fBegin[i]; }
    int sub(int i) const { return fBegin[i]; }
    int* data() { return fBegin; }
    const int* data() const { return fBegin; }
    unsigned length() const { return fLength; }
    int stride() const { return fStride; }
    IntVec slice(int start, unsigned n, int stride = 1) const;

    // ---- Copy semantics (as DoubleVec; resize fills with 0) ---------------
    IntVec& operator=(const IntVec& v);
    IntVec& operator=(const IntVecPick& p);
    IntVec& operator=(int value);
    IntVec& reference(const IntVec& v);
    IntVec deepCopy() const;
    IntVec copy() const;
    void deepenShallowCopy();
    void resize(unsigned n);
    void reshape(unsigned n);
    IntVecPick vecPick(const IntVec& indices);

    // ---- In-place arithmetic (wrapping; / truncates) ----------------------
    IntVec& operator++();
    IntVec& operator--();
    IntVec& operator+=(const IntVec& v);
    IntVec& operator-=(const IntVec& v);
    IntVec& operator*=(const IntVec& v);
    IntVec& operator/=(const IntVec& v);
    IntVec& operator+=(int s);
    /// Computed as += with -s.
    IntVec& operator-=(int s);
    IntVec& operator*=(int s);
    IntVec& operator/=(int s);
    bool operator==(const IntVec& v) const;
    bool operator!=(const IntVec& v) const { return !(*this == v); }

    // ---- Exact queries ----------------------------------------------------
    /// 1 if every element equals value (empty gives 1), else 0.
    int isEqual(int value) const;
    /// Number of elements equal to value.
    unsigned countValue(int value) const;
    /// Ascending indices of the elements equal to value (a length-k slice of
    /// a block as long as this vector).
    IntVec valueIndex(int value) const;
    /// Indices of the elements not equal to value.
    IntVec nonValueIndex(int value) const;
    /// Indices of the elements strictly less than value.
    IntVec lessIndex(int value) const;

    /// Exact copy as doubles.
    operator DoubleVec() const;

    // ---- Checks (as DoubleVec) --------------------------------------------
    void boundsCheck(int i) const;
    void lengthCheck(unsigned n) const;
    void sliceCheck(int start, unsigned n, int stride) const;
    void strideCheck() const;
    void emptyErr(const char* fname) const;

    // ---- Streams (as DoubleVec, int elements) -----------------------------
    void printOn(std::ostream& s) const;
    void scanFrom(std::istream& s);
    static int setFormatting(int n);
    /// Elements per line of printOn; initially 5.
    static int numberPerLine;

  private:
    IntVec(const IntVec& v, int start, unsigned n, int stride);
    IntVec(RWBlock* block, int* data, unsigned n, int stride);

    friend struct karvo::detail::VecFamily<IntVec>;
    friend class IntVecPick;
    friend class IntGenMat;
    friend class IntGenMatPick;

    RWBlock* fBlock;
    int* fBegin;
    unsigned fLength;
    int fStride;
};

// ---- Arithmetic: new contiguous vectors, wrapping; / truncates ------------
KARVO_API IntVec operator-(const IntVec& v);
/// View: shares v's storage.
KARVO_API IntVec operator+(const IntVec& v);
KARVO_API IntVec operator+(const IntVec& u, const IntVec& v);
KARVO_API IntVec operator-(const IntVec& u, const IntVec& v);
KARVO_API IntVec operator*(const IntVec& u, const IntVec& v);
KARVO_API IntVec operator/(const IntVec& u, const IntVec& v);
KARVO_API IntVec operator+(const IntVec& v, int s);
/// Computed as v + (-s).
KARVO_API IntVec operator-(const IntVec& v, int s);
KARVO_API IntVec operator*(const IntVec& v, int s);
KARVO_API IntVec operator/(const IntVec& v, int s);
KARVO_API IntVec operator+(int s, const IntVec& v);
KARVO_API IntVec operator*(int s, const IntVec& v);
KARVO_API IntVec operator-(int s, const IntVec& v);
KARVO_API IntVec operator/(int s, const IntVec& v);

// ---- Elementwise functions ------------------------------------------------
/// Copy of the absolute values (INT_MIN stays INT_MIN).
KARVO_API IntVec abs(const IntVec& v);
KARVO_API IntVec cumsum(const IntVec& v);
KARVO_API IntVec delta(const IntVec& v);
/// View in reverse order.
KARVO_API IntVec reverse(const IntVec& v);

// ---- Reductions (int arithmetic, wrapping, index order) -------------------
KARVO_API int sum(const IntVec& v);
KARVO_API int prod(const IntVec& v);
KARVO_API int dot(const IntVec& a, const IntVec& b);
KARVO_API int maxIndex(const IntVec& v);
KARVO_API int minIndex(const IntVec& v);
/// The element at maxIndex(v); an empty vector reports ZEROVEC and ends the
/// process (no element exists to return).
KARVO_API int maxValue(const IntVec& v);
/// The element at minIndex(v); empty: as maxValue.
KARVO_API int minValue(const IntVec& v);

/// Copy holding the low 8 bits of each element.
KARVO_API SCharVec toChar(const IntVec& v);

KARVO_API std::ostream& operator<<(std::ostream& s, const IntVec& v);
KARVO_API std::istream& operator>>(std::istream& s, IntVec& v);

#include "karvo/math/DoubleVec.h"
#include "karvo/math/SCharVec.h"
#include "karvo/math/IntVecPick.h"

#endif // KARVO_MATH_INTVEC_H
