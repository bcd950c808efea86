// DoubleSymMat.h - packed symmetric matrix of doubles.
//
// Elements (i, j) and (j, i) are one stored element, at the index the upper
// triangular matrix gives it (j(j + 1)/2 + i for i <= j). The packed storage
// rule of the three packed matrices and their sharing are stated once, in
// DoubleLowerTriMat.h.
//
// Checks raise the messages of catalogue 4 (RWMatrixError.h), which end the
// process.
#ifndef KARVO_MATH_DOUBLESYMMAT_H
#define KARVO_MATH_DOUBLESYMMAT_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"

namespace karvo {
namespace detail {
template <class M>
struct MatAccess;
} // namespace detail
} // namespace karvo

/// An order-n symmetric matrix in packed storage; see the file comment.
class KARVO_API DoubleSymMat {
  public:
    // ---- Construction -----------------------------------------------------
    /// Order 0.
    DoubleSymMat();
    /// View: shares a's storage.
    DoubleSymMat(const DoubleSymMat& a);
    /// Order n with uninitialised elements; m must equal n, else "%dx%d
    /// matrix not square" (terminating).
    DoubleSymMat(unsigned m, unsigned n);
    /// Order n, every element value; m must equal n.
    DoubleSymMat(unsigned m, unsigned n, double value);
    /// View: shares v's storage as the stored elements of an order-n matrix;
    /// m must equal n and v's length must be n(n + 1)/2, else "Wrong number
    /// of points (%u) for %ux%u DoubleSymMat" (terminating).
    DoubleSymMat(const DoubleVec& v, unsigned m, unsigned n);
    ~DoubleSymMat();

    // ---- Element access ---------------------------------------------------
    /// Element (i, j), the same as (j, i). Unchecked.
    double val(int i, int j) const;
    double operator()(int i, int j) const { return val(i, j); }
    /// Checked store of (i, j) and (j, i): the same as bcset.
    double set(int i, int j, double x);
    /// The one stored element of (i, j) and (j, i). Unchecked.
    double& ref(int i, int j);
    double& operator()(int i, int j) { return ref(i, j); }
    /// Checked forms: "Element (%dx%d) not in matrix of size (%ux%u)" outside
    /// the matrix.
    double bcval(int i, int j) const;
    double bcset(int i, int j, double x);
    double& bcref(int i, int j);

    // ---- Whole matrix -----------------------------------------------------
    /// Both return the order n.
    unsigned rows() const { return fOrder; }
    unsigned cols() const { return fOrder; }
    /// Address of stored element 0.
    double* data() { return fElements.data(); }
    const double* data() const { return fElements.data(); }
    /// View of the stored elements (non-const) or the element vector itself.
    DoubleVec dataVec() { return fElements; }
    const DoubleVec& dataVec() const { return fElements; }
    /// Sets every stored element to 0.
    void zero();
    /// Copies a's stored elements; the orders must be equal, else "Matrix
    /// sizes don't match" with a's shape first (terminating).
    DoubleSymMat& operator=(const DoubleSymMat& a);
    /// Writes value into every element.
    DoubleSymMat& operator=(double value);
    /// Becomes a view of a's storage with a's order.
    DoubleSymMat& reference(DoubleSymMat& a);
    /// Copy: own contiguous storage.
    DoubleSymMat copy() const;
    DoubleSymMat deepCopy() const;
    /// Gives this matrix storage of its own unless it already has it.
    void deepenShallowCopy();
    /// Changes the order to n (m must equal n, else "%dx%d matrix not
    /// square"): the stored elements are kept as a prefix and new ones are 0,
    /// so the leading submatrix survives.
    void resize(unsigned m, unsigned n);
    /// View of the leading k x k submatrix: the first k(k + 1)/2 stored
    /// elements; 0 <= k <= n, else "cant build order %u leading submatrix of
    /// order %u matrix" (terminating).
    DoubleSymMat leadingSubmatrix(int k);
    /// Copy of the leading k x k submatrix (a const matrix gives no views).
    DoubleSymMat leadingSubmatrix(int k) const;
    /// Equal orders and equal stored elements.
    bool operator==(const DoubleSymMat& a) const;
    bool operator!=(const DoubleSymMat& a) const { return !(*this == a); }

    // ---- In-place arithmetic on the stored elements -----------------------
    /// Elementwise with a; the orders must be equal ("Matrix sizes don't
    /// match", this shape first).
    DoubleSymMat& operator+=(const DoubleSymMat& a);
    DoubleSymMat& operator-=(const DoubleSymMat& a);
    DoubleSymMat& operator*=(const DoubleSymMat& a);
    DoubleSymMat& operator/=(const DoubleSymMat& a);
    DoubleSymMat& operator*=(double s);
    /// Multiplies by 1 / s.
    DoubleSymMat& operator/=(double s);
    DoubleSymMat& operator+=(double s);
    DoubleSymMat& operator-=(double s);
    DoubleSymMat& operator++();
    DoubleSymMat& operator--();
    /// Copy: f applied to every stored element.
    DoubleSymMat apply(double (*f)(double)) const;

    // ---- Streams ----------------------------------------------------------
    /// Writes the class name and ", ", then the full n x n matrix in the text
    /// of DoubleGenMat::printOn.
    void printOn(std::ostream& s) const;
    /// Reads the text of printOn (the class name is skipped) as
    /// DoubleGenMat::scanFrom does; the text must describe a square matrix
    /// ("%dx%d matrix not square"). For each pair (i, j), (j, i) the value
    /// read last is kept.
    void scanFrom(std::istream& s);

    /// "DoubleSymMat".
    static const char* const className;

  private:
    friend struct karvo::detail::MatAccess<DoubleSymMat>;

    DoubleVec fElements; // the n(n + 1)/2 stored elements
    unsigned fOrder;
};

// ---- Arithmetic: new matrices, elementwise on the stored elements ---------
KARVO_API DoubleSymMat operator-(const DoubleSymMat& a);
KARVO_API DoubleSymMat operator+(const DoubleSymMat& a, const DoubleSymMat& b);
KARVO_API DoubleSymMat operator-(const DoubleSymMat& a, const DoubleSymMat& b);
KARVO_API DoubleSymMat operator*(const DoubleSymMat& a, const DoubleSymMat& b);
KARVO_API DoubleSymMat operator/(const DoubleSymMat& a, const DoubleSymMat& b);
KARVO_API DoubleSymMat operator*(const DoubleSymMat& a, double s);
KARVO_API DoubleSymMat operator*(double s, const DoubleSymMat& a);
/// Multiplication by 1 / s.
KARVO_API DoubleSymMat operator/(const DoubleSymMat& a, double s);
KARVO_API DoubleSymMat abs(const DoubleSymMat& a);
KARVO_API DoubleSymMat operator+(const DoubleSymMat& a, double s);
KARVO_API DoubleSymMat operator+(double s, const DoubleSymMat& a);
KARVO_API DoubleSymMat operator-(const DoubleSymMat& a, double s);
/// Elementwise s - x.
KARVO_API DoubleSymMat operator-(double s, const DoubleSymMat& a);
/// Elementwise s / x.
KARVO_API DoubleSymMat operator/(double s, const DoubleSymMat& a);

/// View: a symmetric matrix is its own transpose (a shallow copy).
KARVO_API DoubleSymMat transpose(const DoubleSymMat& a);
/// a x over the full matrix (both mirrored elements take part); x's length must be the
/// order, else "inner product not possible between DoubleSymMat ..." (terminating).
KARVO_API DoubleVec product(const DoubleSymMat& a, const DoubleVec& x);
/// x' a over the full matrix; "inner product not possible vector(...) and
/// DoubleSymMat ..." on a length mismatch.
KARVO_API DoubleVec product(const DoubleVec& x, const DoubleSymMat& a);

KARVO_API std::ostream& operator<<(std::ostream& s, const DoubleSymMat& a);
KARVO_API std::istream& operator>>(std::istream& s, DoubleSymMat& a);

#endif // KARVO_MATH_DOUBLESYMMAT_H
