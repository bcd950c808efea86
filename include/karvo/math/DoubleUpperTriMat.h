// DoubleUpperTriMat.h - packed upper triangular matrix of doubles.
//
// Element (i, j) with i <= j is stored column by column, at index
// j(j + 1)/2 + i of the element vector. The packed storage rule of the three
// packed matrices, their sharing, the zeros outside a triangle and the
// read-only references to them are stated once, in DoubleLowerTriMat.h.
// Checks raise the messages of catalogue 4 (RWMatrixError.h), which end the
// process.
#ifndef KARVO_MATH_DOUBLEUPPERTRIMAT_H
#define KARVO_MATH_DOUBLEUPPERTRIMAT_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/RODoubleRef.h"

class DoubleLowerTriMat;
namespace karvo {
namespace detail {
template <class M>
struct MatAccess;
} // namespace detail
} // namespace karvo

/// An order-n upper triangular matrix in packed storage; see the file comment.
class KARVO_API DoubleUpperTriMat {
  public:
    // ---- Construction -----------------------------------------------------
    /// Order 0.
    DoubleUpperTriMat();
    /// View: shares a's storage.
    DoubleUpperTriMat(const DoubleUpperTriMat& a);
    /// Order n with uninitialised elements; m must equal n, else "%dx%d
    /// matrix not square" (terminating).
    DoubleUpperTriMat(unsigned m, unsigned n);
    /// View: shares v's storage as the stored elements of an order-n matrix;
    /// m must equal n and v's length must be n(n + 1)/2, else "Wrong number
    /// of points (%u) for %ux%u DoubleUpperTriMat" (terminating).
    DoubleUpperTriMat(const DoubleVec& v, unsigned m, unsigned n);
    ~DoubleUpperTriMat();

    // ---- Element access ---------------------------------------------------
    /// Element (i, j); 0 outside the triangle. Unchecked.
    double val(int i, int j) const;
    double operator()(int i, int j) const { return val(i, j); }
    /// Stores x at the packed index of (i, j) and returns x. Unchecked: (i, j)
    /// must lie inside the triangle.
    double set(int i, int j, double x);
    /// Reference to element (i, j), checked as bcref.
    RODoubleRef ref(int i, int j);
    RODoubleRef operator()(int i, int j) { return ref(i, j); }
    /// Checked forms: "Element (%dx%d) not in matrix of size (%ux%u)" outside
    /// the matrix; bcset outside the triangle raises "Can't change element
    /// (%d,%d) of DoubleUpperTriMat"; bcref outside the triangle gives a read-only
    /// reference to 0.
    double bcval(int i, int j) const;
    double bcset(int i, int j, double x);
    RODoubleRef bcref(int i, int j);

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
    DoubleUpperTriMat& operator=(const DoubleUpperTriMat& a);
    /// Becomes a view of a's storage with a's order.
    DoubleUpperTriMat& reference(DoubleUpperTriMat& a);
    /// Copy: own contiguous storage.
    DoubleUpperTriMat copy() const;
    DoubleUpperTriMat deepCopy() const;
    /// Gives this matrix storage of its own unless it already has it.
    void deepenShallowCopy();
    /// Changes the order to n (m must equal n, else "%dx%d matrix not
    /// square"): the stored elements are kept as a prefix and new ones are 0,
    /// so the leading submatrix survives.
    void resize(unsigned m, unsigned n);
    /// View of the leading k x k submatrix: the first k(k + 1)/2 stored
    /// elements; 0 <= k <= n, else "cant build order %u leading submatrix of
    /// order %u matrix" (terminating).
    DoubleUpperTriMat leadingSubmatrix(int k);
    /// Copy of the leading k x k submatrix (a const matrix gives no views).
    DoubleUpperTriMat leadingSubmatrix(int k) const;
    /// Equal orders and equal stored elements.
    bool operator==(const DoubleUpperTriMat& a) const;
    bool operator!=(const DoubleUpperTriMat& a) const { return !(*this == a); }

    // ---- In-place arithmetic on the stored elements -----------------------
    /// Elementwise with a; the orders must be equal ("Matrix sizes don't
    /// match", this shape first).
    DoubleUpperTriMat& operator+=(const DoubleUpperTriMat& a);
    DoubleUpperTriMat& operator-=(const DoubleUpperTriMat& a);
    DoubleUpperTriMat& operator*=(const DoubleUpperTriMat& a);
    DoubleUpperTriMat& operator/=(const DoubleUpperTriMat& a);
    DoubleUpperTriMat& operator*=(double s);
    /// Multiplies by 1 / s.
    DoubleUpperTriMat& operator/=(double s);

    // ---- Streams ----------------------------------------------------------
    /// Writes the class name and ", ", then the full n x n matrix in the text
    /// of DoubleGenMat::printOn.
    void printOn(std::ostream& s) const;
    /// Reads the text of printOn (the class name is skipped) as
    /// DoubleGenMat::scanFrom does; the text must describe a square matrix
    /// ("%dx%d matrix not square"). A non-zero value outside the triangle ends
    /// with "Can't change element (%d,%d) of DoubleUpperTriMat"; zeros there are accepted.
    void scanFrom(std::istream& s);

    /// "DoubleUpperTriMat".
    static const char* const className;

  private:
    friend struct karvo::detail::MatAccess<DoubleUpperTriMat>;

    DoubleVec fElements; // the n(n + 1)/2 stored elements
    unsigned fOrder;
};

// ---- Arithmetic: new matrices, elementwise on the stored elements ---------
KARVO_API DoubleUpperTriMat operator-(const DoubleUpperTriMat& a);
KARVO_API DoubleUpperTriMat operator+(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b);
KARVO_API DoubleUpperTriMat operator-(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b);
KARVO_API DoubleUpperTriMat operator*(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b);
KARVO_API DoubleUpperTriMat operator/(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b);
KARVO_API DoubleUpperTriMat operator*(const DoubleUpperTriMat& a, double s);
KARVO_API DoubleUpperTriMat operator*(double s, const DoubleUpperTriMat& a);
/// Multiplication by 1 / s.
KARVO_API DoubleUpperTriMat operator/(const DoubleUpperTriMat& a, double s);
KARVO_API DoubleUpperTriMat abs(const DoubleUpperTriMat& a);

/// View: the transpose shares this matrix's element vector (no copy).
KARVO_API DoubleLowerTriMat transpose(const DoubleUpperTriMat& a);
/// a x over the full matrix (the zeros of the other triangle take part); x's length must be the
/// order, else "inner product not possible between DoubleUpperTriMat ..." (terminating).
KARVO_API DoubleVec product(const DoubleUpperTriMat& a, const DoubleVec& x);
/// x' a over the full matrix; "inner product not possible vector(...) and
/// DoubleUpperTriMat ..." on a length mismatch.
KARVO_API DoubleVec product(const DoubleVec& x, const DoubleUpperTriMat& a);

KARVO_API std::ostream& operator<<(std::ostream& s, const DoubleUpperTriMat& a);
KARVO_API std::istream& operator>>(std::istream& s, DoubleUpperTriMat& a);

#include "karvo/math/DoubleLowerTriMat.h"

#endif // KARVO_MATH_DOUBLEUPPERTRIMAT_H
