// IntGenMat.h - general dense matrix of 32-bit ints over a shared IntVec.
//
// IntGenMat is DoubleGenMat (see DoubleGenMat.h for storage, sharing and
// checks) with int elements and IntVec views and results. The differences:
// - arithmetic is integer arithmetic that wraps on overflow; the divisions
//   truncate (a zero divisor is the caller's fault and is not checked);
// - there is no apply() and there are no triangular or symmetric
//   conversions;
// - products sum in int arithmetic (wrapping), in index order.
#ifndef KARVO_MATH_INTGENMAT_H
#define KARVO_MATH_INTGENMAT_H

#include <cstddef>
#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/IntVec.h"

class IntGenMatPick;
namespace karvo {
namespace detail {
template <class M>
struct MatAccess;
} // namespace detail
} // namespace karvo

/// A column-major m x n matrix of ints; see DoubleGenMat.h.
class KARVO_API IntGenMat {
  public:
    // ---- Construction (as DoubleGenMat) -----------------------------------
    IntGenMat();
    IntGenMat(const IntGenMat& a);
    IntGenMat(unsigned m, unsigned n);
    IntGenMat(unsigned m, unsigned n, int value);
    IntGenMat(const IntVec& v, unsigned m, unsigned n);
    IntGenMat(const int* values, unsigned m, unsigned n);
    IntGenMat(const IntGenMatPick& p);
    ~IntGenMat();

    // ---- Element access (as DoubleGenMat) ---------------------------------
    int val(int i, int j) const { return fElements.data()[offset(i, j)]; }
    int set(int i, int j, int x) { return fElements.data()[offset(i, j)] = x; }
    int& ref(int i, int j) { return fElements.data()[offset(i, j)]; }
    int& operator()(int i, int j) { return fElements.data()[offset(i, j)]; }
    int operator()(int i, int j) const { return fElements.data()[offset(i, j)]; }
    int& sub(int i, int j) { return fElements.data()[std::ptrdiff_t(j) * fNrows + i]; }
    int sub(int i, int j) const { return fElements.data()[std::ptrdiff_t(j) * fNrows + i]; }
    int bcval(int i, int j) const;
    int bcset(int i, int j, int x);
    int& bcref(int i, int j);

    // ---- Views (as DoubleGenMat) ------------------------------------------
    IntVec row(int i);
    IntVec col(int j);
    IntVec diagonal(int k = 0);
    IntVec row(int i) const;
    IntVec col(int j) const;
    IntVec diagonal(int k = 0) const;
    IntVec bcrow(int i);
    IntVec bccol(int j);
    IntVec bcdiagonal(int k = 0);
    IntGenMatPick matPick(const IntVec& rowIndices, const IntVec& colIndices);
    IntGenMatPick operator()(const IntVec& rowIndices, const IntVec& colIndices);

    // ---- Whole matrix (as DoubleGenMat) -----------------------------------
    unsigned rows() const { return fNrows; }
    unsigned cols() const { return fNcols; }
    int* data() { return fElements.data(); }
    const int* data() const { return fElements.data(); }
    IntVec dataVec() { return fElements; }
    const IntVec& dataVec() const { return fElements; }
    void zero();
    IntGenMat& operator=(int value);
    IntGenMat& operator=(const IntGenMat& a);
    IntGenMat& operator=(const IntGenMatPick& p);
    IntGenMat& reference(IntGenMat& a);
    IntGenMat copy() const;
    IntGenMat deepCopy() const;
    void deepenShallowCopy();
    void resize(unsigned m, unsigned n);
    bool operator==(const IntGenMat& a) const;
    bool operator!=(const IntGenMat& a) const { return !(*this == a); }

    // ---- In-place arithmetic (wrapping; / truncates) ----------------------
    IntGenMat& operator+=(const IntGenMat& a);
    IntGenMat& operator-=(const IntGenMat& a);
    IntGenMat& operator*=(const IntGenMat& a);
    IntGenMat& operator/=(const IntGenMat& a);
    IntGenMat& operator+=(int s);
    IntGenMat& operator-=(int s);
    IntGenMat& operator*=(int s);
    IntGenMat& operator/=(int s);
    IntGenMat& operator++();
    IntGenMat& operator--();

    // ---- Streams (as DoubleGenMat, int elements) --------------------------
    void printOn(std::ostream& s) const;
    void scanFrom(std::istream& s);

    /// "IntGenMat".
    static const char* const className;

  private:
    std::ptrdiff_t offset(int i, int j) const {
        return (std::ptrdiff_t(j) * fNrows + i) * fElements.stride();
    }

    friend struct karvo::detail::MatAccess<IntGenMat>;

    IntVec fElements;
    unsigned fNcols;
    unsigned fNrows;
};

// ---- Elementwise arithmetic (as DoubleGenMat; wrapping, / truncates) -------
KARVO_API IntGenMat operator-(const IntGenMat& a);
KARVO_API IntGenMat operator+(const IntGenMat& a);
KARVO_API IntGenMat operator+(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat operator-(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat operator*(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat operator/(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat operator+(const IntGenMat& a, int s);
KARVO_API IntGenMat operator+(int s, const IntGenMat& a);
KARVO_API IntGenMat operator-(const IntGenMat& a, int s);
KARVO_API IntGenMat operator-(int s, const IntGenMat& a);
KARVO_API IntGenMat operator*(const IntGenMat& a, int s);
KARVO_API IntGenMat operator*(int s, const IntGenMat& a);
KARVO_API IntGenMat operator/(const IntGenMat& a, int s);
KARVO_API IntGenMat operator/(int s, const IntGenMat& a);
KARVO_API IntGenMat abs(const IntGenMat& a);

// ---- Products (as DoubleGenMat, int arithmetic) ---------------------------
KARVO_API IntVec product(const IntGenMat& a, const IntVec& x);
KARVO_API IntVec product(const IntVec& x, const IntGenMat& a);
KARVO_API IntGenMat product(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat transposeProduct(const IntGenMat& a, const IntGenMat& b);
KARVO_API IntGenMat transpose(const IntGenMat& a);
KARVO_API IntGenMat kronecker(const IntGenMat& a, const IntGenMat& b);

KARVO_API std::ostream& operator<<(std::ostream& s, const IntGenMat& a);
KARVO_API std::istream& operator>>(std::istream& s, IntGenMat& a);

#include "karvo/math/IntGenMatPick.h"

#endif // KARVO_MATH_INTGENMAT_H
