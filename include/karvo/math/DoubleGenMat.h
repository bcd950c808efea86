// DoubleGenMat.h - general dense matrix of doubles over a shared DoubleVec.
//
// Storage and sharing
// -------------------
// A matrix is an element vector (DoubleVec) holding the m x n elements in
// column-major order, plus its shape: element (i, j) is element j * m + i of
// the element vector, honouring that vector's stride. The element vector
// follows the sharing rules of DoubleVec.h:
// - copy construction, reference(), dataVec(), the matrix made from a vector
//   and the views row(), col(), diagonal() share storage; writes through one
//   are seen by all;
// - copy(), deepCopy(), the arithmetic, the products, transpose() and the
//   conversions return new matrices of their own contiguous storage;
//   deepenShallowCopy() detaches a shared matrix;
// - on a const matrix the view operations return copies;
// - assignment copies elements into the existing storage and needs equal
//   shapes; a source that overlaps the target is copied first.
//
// Checked operations (bc*, assignment, arithmetic, products) raise the
// messages of catalogue 4 (RWMatrixError.h), which end the process. The
// unchecked access (val, set, ref, operator(), sub, row, col, diagonal)
// validates nothing: the caller keeps indices in range or uses the checked
// forms.
//
// IntGenMat is the same class over IntVec; its header lists the differences.
#ifndef KARVO_MATH_DOUBLEGENMAT_H
#define KARVO_MATH_DOUBLEGENMAT_H

#include <cstddef>
#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

class IntGenMat;
class DoubleGenMatPick;
class DoubleLowerTriMat;
class DoubleUpperTriMat;
class DoubleSymMat;
namespace karvo {
namespace detail {
template <class M>
struct MatAccess;
} // namespace detail
} // namespace karvo

/// A column-major m x n matrix of doubles; see the file comment for the
/// sharing rules.
class KARVO_API DoubleGenMat {
  public:
    // ---- Construction -----------------------------------------------------
    /// 0 x 0.
    DoubleGenMat();
    /// View: shares a's storage and shape.
    DoubleGenMat(const DoubleGenMat& a);
    /// m x n uninitialised elements.
    DoubleGenMat(unsigned m, unsigned n);
    /// m x n elements, all value.
    DoubleGenMat(unsigned m, unsigned n, double value);
    /// View: shares v's storage, read column-major. v's length must be m * n,
    /// else "Wrong number of points" (terminating).
    DoubleGenMat(const DoubleVec& v, unsigned m, unsigned n);
    /// Copies m * n values given column-major.
    DoubleGenMat(const double* values, unsigned m, unsigned n);
    /// Copy: n x n, zero outside the triangle.
    DoubleGenMat(const DoubleLowerTriMat& a);
    DoubleGenMat(const DoubleUpperTriMat& a);
    /// Copy: n x n with both (i, j) and (j, i) filled.
    DoubleGenMat(const DoubleSymMat& a);
    /// Copy of the converted elements.
    DoubleGenMat(const IntGenMat& a);
    /// Copy of the picked elements.
    DoubleGenMat(const DoubleGenMatPick& p);
    ~DoubleGenMat();

    // ---- Element access ---------------------------------------------------
    /// Element (i, j), honouring the element vector's stride; unchecked.
    double val(int i, int j) const { return fElements.data()[offset(i, j)]; }
    /// Stores x at (i, j) and returns x; unchecked.
    double set(int i, int j, double x) { return fElements.data()[offset(i, j)] = x; }
    double& ref(int i, int j) { return fElements.data()[offset(i, j)]; }
    double& operator()(int i, int j) { return fElements.data()[offset(i, j)]; }
    double operator()(int i, int j) const { return fElements.data()[offset(i, j)]; }
    /// data()[j * rows() + i], ignoring the stride (for contiguous storage).
    double& sub(int i, int j) { return fElements.data()[std::ptrdiff_t(j) * fNrows + i]; }
    double sub(int i, int j) const { return fElements.data()[std::ptrdiff_t(j) * fNrows + i]; }
    /// Checked forms: "Element (%dx%d) not in matrix of size (%ux%u)" unless
    /// 0 <= i < rows() and 0 <= j < cols().
    double bcval(int i, int j) const;
    double bcset(int i, int j, double x);
    double& bcref(int i, int j);

    // ---- Views ------------------------------------------------------------
    /// Row i: view of n elements with stride m; unchecked.
    DoubleVec row(int i);
    /// Column j: view of m contiguous elements; unchecked.
    DoubleVec col(int j);
    /// Diagonal k (0 the main one, k < 0 below, k > 0 above): view with
    /// stride m + 1; unchecked (a diagonal outside the matrix is empty).
    DoubleVec diagonal(int k = 0);
    /// Copies of the same elements (a const matrix gives no views).
    DoubleVec row(int i) const;
    DoubleVec col(int j) const;
    DoubleVec diagonal(int k = 0) const;
    /// Checked views: "Row (%d) not in matrix with %u rows", "Column (%d) not
    /// in matrix with %u columns", "Diagonal %d not in %s matrix of size
    /// (%ux%u)" (showing -k; valid is -rows() < k < cols()).
    DoubleVec bcrow(int i);
    DoubleVec bccol(int j);
    DoubleVec bcdiagonal(int k = 0);

    /// View of the elements at rows rowIndices and columns colIndices;
    /// every index is checked ("Matrix pick out of range", terminating).
    DoubleGenMatPick matPick(const IntVec& rowIndices, const IntVec& colIndices);
    DoubleGenMatPick operator()(const IntVec& rowIndices, const IntVec& colIndices);

    // ---- Whole matrix -----------------------------------------------------
    unsigned rows() const { return fNrows; }
    unsigned cols() const { return fNcols; }
    /// Address of element (0, 0).
    double* data() { return fElements.data(); }
    const double* data() const { return fElements.data(); }
    /// View of the element vector (non-const) or the element vector itself.
    DoubleVec dataVec() { return fElements; }
    const DoubleVec& dataVec() const { return fElements; }
    /// Sets every element to 0.
    void zero();
    /// Writes value into every element.
    DoubleGenMat& operator=(double value);
    /// Copies a's elements into this storage; the shapes must be equal, else
    /// "Matrix sizes don't match" with a's shape first (terminating).
    DoubleGenMat& operator=(const DoubleGenMat& a);
    /// Copies the picked elements; the shapes must be equal.
    DoubleGenMat& operator=(const DoubleGenMatPick& p);
    /// Becomes a view of a's storage with a's shape.
    DoubleGenMat& reference(DoubleGenMat& a);
    /// Copy: own contiguous storage.
    DoubleGenMat copy() const;
    DoubleGenMat deepCopy() const;
    /// Gives this matrix storage of its own unless it already has it.
    void deepenShallowCopy();
    /// Changes the shape to m x n: the top-left block of min(old, new) rows
    /// and columns keeps its values by position and every other element is 0.
    /// A shape with the same number of rows keeps the storage order (and, for
    /// the same shape, the sharing).
    void resize(unsigned m, unsigned n);

    /// Equal shapes and equal elements (no tolerance).
    bool operator==(const DoubleGenMat& a) const;
    bool operator!=(const DoubleGenMat& a) const { return !(*this == a); }

    // ---- In-place arithmetic (writes through shared storage) --------------
    /// Elementwise with a; the shapes must be equal ("Matrix sizes don't
    /// match" with this shape first).
    DoubleGenMat& operator+=(const DoubleGenMat& a);
    DoubleGenMat& operator-=(const DoubleGenMat& a);
    DoubleGenMat& operator*=(const DoubleGenMat& a);
    DoubleGenMat& operator/=(const DoubleGenMat& a);
    DoubleGenMat& operator+=(double s);
    DoubleGenMat& operator-=(double s);
    DoubleGenMat& operator*=(double s);
    /// Multiplies by 1 / s.
    DoubleGenMat& operator/=(double s);
    DoubleGenMat& operator++();
    DoubleGenMat& operator--();
    /// Copy: f applied to every element (in storage order).
    DoubleGenMat apply(double (*f)(double)) const;

    // ---- Streams ----------------------------------------------------------
    /// Writes "m" "x" "n" " [\n", then each row as its elements, each in the
    /// stream's field width (reset to 0 first) and followed by a space, with
    /// a line break after each row, and "]".
    void printOn(std::ostream& s) const;
    /// Reads the text of printOn: skips everything up to the first digit,
    /// reads m, one optional separator character and n, then the values row
    /// by row in the vector text of DoubleVec. Text that fails to read leaves
    /// the matrix unchanged with the stream failed: a missing or signed count,
    /// a letter among the values, a missing closing bracket, and bare values
    /// (which end only with a failed read). A value count other than m * n
    /// raises "wrong number of elements" (terminating). Otherwise the matrix
    /// is resized to m x n and each element that differs from the value read
    /// is set with bcset (equal elements are not written).
    void scanFrom(std::istream& s);

    /// "DoubleGenMat".
    static const char* const className;

  private:
    std::ptrdiff_t offset(int i, int j) const {
        return (std::ptrdiff_t(j) * fNrows + i) * fElements.stride();
    }

    friend struct karvo::detail::MatAccess<DoubleGenMat>;

    DoubleVec fElements; // column-major elements; may be a strided view
    unsigned fNcols;
    unsigned fNrows; // also the leading dimension
};

// ---- Elementwise arithmetic: new matrices ---------------------------------
// Two-matrix forms need equal shapes ("Matrix sizes don't match", the left
// operand's shape first); * and / are elementwise, not the matrix product.
KARVO_API DoubleGenMat operator-(const DoubleGenMat& a);
KARVO_API DoubleGenMat operator+(const DoubleGenMat& a);
KARVO_API DoubleGenMat operator+(const DoubleGenMat& a, const DoubleGenMat& b);
KARVO_API DoubleGenMat operator-(const DoubleGenMat& a, const DoubleGenMat& b);
KARVO_API DoubleGenMat operator*(const DoubleGenMat& a, const DoubleGenMat& b);
KARVO_API DoubleGenMat operator/(const DoubleGenMat& a, const DoubleGenMat& b);
KARVO_API DoubleGenMat operator+(const DoubleGenMat& a, double s);
KARVO_API DoubleGenMat operator+(double s, const DoubleGenMat& a);
KARVO_API DoubleGenMat operator-(const DoubleGenMat& a, double s);
KARVO_API DoubleGenMat operator-(double s, const DoubleGenMat& a);
KARVO_API DoubleGenMat operator*(const DoubleGenMat& a, double s);
KARVO_API DoubleGenMat operator*(double s, const DoubleGenMat& a);
/// Multiplication by 1 / s.
KARVO_API DoubleGenMat operator/(const DoubleGenMat& a, double s);
/// Elementwise s / x.
KARVO_API DoubleGenMat operator/(double s, const DoubleGenMat& a);
KARVO_API DoubleGenMat abs(const DoubleGenMat& a);

// ---- Products: new results; each element sums its products in index order,
// exactly as dot() of the row and column would --------------------------------
/// a x: element i is dot(a.row(i), x); x's length must be a.cols(), else
/// "inner product not possible between ..." (terminating).
KARVO_API DoubleVec product(const DoubleGenMat& a, const DoubleVec& x);
/// x a: element j is dot(x, a.col(j)); x's length must be a.rows(), else
/// "inner product not possible vector(...) and ..." (terminating).
KARVO_API DoubleVec product(const DoubleVec& x, const DoubleGenMat& a);
/// a b: element (i, j) is dot(a.row(i), b.col(j)); a.cols() must equal
/// b.rows(), else "inner product not possible ... matrices" (terminating).
KARVO_API DoubleGenMat product(const DoubleGenMat& a, const DoubleGenMat& b);
/// a' b: element (i, j) is dot(a.col(i), b.col(j)); a.rows() must equal
/// b.rows() (the same message).
KARVO_API DoubleGenMat transposeProduct(const DoubleGenMat& a, const DoubleGenMat& b);
/// Copy: the n x m transpose.
KARVO_API DoubleGenMat transpose(const DoubleGenMat& a);
/// The (a.rows * b.rows) x (a.cols * b.cols) matrix whose block (i, j) is
/// a(i, j) * b.
KARVO_API DoubleGenMat kronecker(const DoubleGenMat& a, const DoubleGenMat& b);

// ---- Conversions ----------------------------------------------------------
/// The lower (upper) triangle of a square matrix; other elements are ignored.
/// A matrix that is not square raises "%dx%d matrix not square".
KARVO_API DoubleLowerTriMat toLowerTriMat(const DoubleGenMat& a);
KARVO_API DoubleUpperTriMat toUpperTriMat(const DoubleGenMat& a);
/// The symmetric matrix with element (i, j) = (a(i, j) + a(j, i)) / 2; a
/// matrix that is not square raises "%dx%d matrix not square".
KARVO_API DoubleSymMat toSymMat(const DoubleGenMat& a);
/// The elements truncated toward zero (saturating as toInt of DoubleVec).
KARVO_API IntGenMat toInt(const DoubleGenMat& a);

KARVO_API std::ostream& operator<<(std::ostream& s, const DoubleGenMat& a);
KARVO_API std::istream& operator>>(std::istream& s, DoubleGenMat& a);

#include "karvo/math/DoubleGenMatPick.h"
#include "karvo/math/IntGenMat.h"

#endif // KARVO_MATH_DOUBLEGENMAT_H
