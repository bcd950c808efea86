// DoubleLowerTriMat.h - packed lower triangular matrix of doubles.
//
// Storage and sharing (the rule of all three packed matrices)
// -------------------------------------------------------------
// An order-n triangular or symmetric matrix keeps n(n + 1)/2 elements in a
// DoubleVec (which may be a strided view):
//   DoubleLowerTriMat  (i, j) with j <= i, row by row:       index i(i + 1)/2 + j
//   DoubleUpperTriMat  (i, j) with i <= j, column by column: index j(j + 1)/2 + i
//   DoubleSymMat       (i, j) and (j, i) are one element, at the index of the
//                      upper matrix
// The lower triangle row by row and the upper one column by column are the
// same sequence, so a lower matrix and its transpose share one element
// vector, and the leading k x k submatrix is the first k(k + 1)/2 stored
// elements. The element vector follows DoubleVec's sharing rules: copies,
// reference(), dataVec(), leadingSubmatrix() and transpose() of a triangle
// share storage; copy() and the arithmetic make new storage.
//
// Elements outside a triangle read as 0. The element references (ref,
// bcref, operator() of a non-const matrix) are RODoubleRef values: read-only
// outside the triangle, where writing ends the process with "Constant
// reference was changed from %g to %g".
// Checks raise the messages of catalogue 4 (RWMatrixError.h), which end the
// process.
#ifndef KARVO_MATH_DOUBLELOWERTRIMAT_H
#define KARVO_MATH_DOUBLELOWERTRIMAT_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/RODoubleRef.h"

class DoubleUpperTriMat;
namespace karvo {
namespace detail {
template <class M>
struct MatAccess;
} // namespace detail
} // namespace karvo

/// An order-n lower triangular matrix in packed storage; see the file comment.
class KARVO_API DoubleLowerTriMat {
  public:
    // ---- Construction -----------------------------------------------------
    /// Order 0.
    DoubleLowerTriMat();
    /// View: shares a's storage.
    DoubleLowerTriMat(const DoubleLowerTriMat& a);
    /// Order n with uninitialised elements; m must equal n, else "%dx%d
    /// matrix not square" (terminating).
    DoubleLowerTriMat(unsigned m, unsigned n);
    /// View: shares v's storage as the stored elements of an order-n matrix;
    /// m must equal n and v's length must be n(n + 1)/2, else "Wrong number
    /// of points (%u) for %ux%u DoubleLowerTriMat" (terminating).
    DoubleLowerTriMat(const DoubleVec& v, unsigned m, unsigned n);
    ~DoubleLowerTriMat();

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
    /// (%d,%d) of DoubleLowerTriMat"; bcref outside the triangle gives a read-only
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
    DoubleLowerTriMat& operator=(const DoubleLowerTriMat& a);
    /// Becomes a view of a's storage with a's order.
    DoubleLowerTriMat& reference(DoubleLowerTriMat& a);
    /// Copy: own contiguous storage.
    DoubleLowerTriMat copy() const;
    DoubleLowerTriMat deepCopy() const;
    /// Gives this matrix storage of its own unless it already has it.
    void deepenShallowCopy();
    /// Changes the order to n (m must equal n, else "%dx%d matrix not
    /// square"): the stored elements are kept as a prefix and new ones are 0,
    /// so the leading submatrix survives.
    void resize(unsigned m, unsigned n);
    /// View of the leading k x k submatrix: the first k(k + 1)/2 stored
    /// elements; 0 <= k <= n, else "cant build order %u leading submatrix of
    /// order %u matrix" (terminating).
    DoubleLowerTriMat leadingSubmatrix(int k);
    /// Copy of the leading k x k submatrix (a const matrix gives no views).
    DoubleLowerTriMat leadingSubmatrix(int k) const;
    /// Equal orders and equal stored elements.
    bool operator==(const DoubleLowerTriMat& a) const;
    bool operator!=(const DoubleLowerTriMat& a) const { return !(*this == a); }

    // ---- In-place arithmetic on the stored elements -----------------------
    /// Elementwise with a; the orders must be equal ("Matrix sizes don't
    /// match", this shape first).
    DoubleLowerTriMat& operator+=(const DoubleLowerTriMat& a);
    DoubleLowerTriMat& operator-=(const DoubleLowerTriMat& a);
    DoubleLowerTriMat& operator*=(const DoubleLowerTriMat& a);
    DoubleLowerTriMat& operator/=(const DoubleLowerTriMat& a);
    DoubleLowerTriMat& operator*=(double s);
    /// Multiplies by 1 / s.
    DoubleLowerTriMat& operator/=(double s);

    // ---- Streams ----------------------------------------------------------
    /// Writes the class name and ", ", then the full n x n matrix in the text
    /// of DoubleGenMat::printOn.
    void printOn(std::ostream& s) const;
    /// Reads the text of printOn (the class name is skipped) as
    /// DoubleGenMat::scanFrom does; the text must describe a square matrix
    /// ("%dx%d matrix not square"). A non-zero value outside the triangle ends
    /// with "Can't change element (%d,%d) of DoubleLowerTriMat"; zeros there are accepted.
    void scanFrom(std::istream& s);

    /// "DoubleLowerTriMat".
    static const char* const className;

  private:
    friend struct karvo::detail::MatAccess<DoubleLowerTriMat>;

    DoubleVec fElements; // the n(n + 1)/2 stored elements
    unsigned fOrder;
};

// ---- Arithmetic: new matrices, elementwise on the stored elements ---------
KARVO_API DoubleLowerTriMat operator-(const DoubleLowerTriMat& a);
KARVO_API DoubleLowerTriMat operator+(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b);
KARVO_API DoubleLowerTriMat operator-(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b);
KARVO_API DoubleLowerTriMat operator*(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b);
KARVO_API DoubleLowerTriMat operator/(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b);
KARVO_API DoubleLowerTriMat operator*(const DoubleLowerTriMat& a, double s);
KARVO_API DoubleLowerTriMat operator*(double s, const DoubleLowerTriMat& a);
/// Multiplication by 1 / s.
KARVO_API DoubleLowerTriMat operator/(const DoubleLowerTriMat& a, double s);
KARVO_API DoubleLowerTriMat abs(const DoubleLowerTriMat& a);

/// View: the transpose shares this matrix's element vector (no copy).
KARVO_API DoubleUpperTriMat transpose(const DoubleLowerTriMat& a);
/// a x over the full matrix (the zeros of the other triangle take part); x's length must be the
/// order, else "inner product not possible between DoubleLowerTriMat ..." (terminating).
KARVO_API DoubleVec product(const DoubleLowerTriMat& a, const DoubleVec& x);
/// x' a over the full matrix; "inner product not possible vector(...) and
/// DoubleLowerTriMat ..." on a length mismatch.
KARVO_API DoubleVec product(const DoubleVec& x, const DoubleLowerTriMat& a);

KARVO_API std::ostream& operator<<(std::ostream& s, const DoubleLowerTriMat& a);
KARVO_API std::istream& operator>>(std::istream& s, DoubleLowerTriMat& a);

#include "karvo/math/DoubleUpperTriMat.h"

#endif // KARVO_MATH_DOUBLELOWERTRIMAT_H
