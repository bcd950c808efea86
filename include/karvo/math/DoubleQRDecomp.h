// DoubleQRDecomp.h - Householder QR factorisation with optional column
// pivoting, and the products and least-squares solutions its compact form
// gives.
#ifndef KARVO_MATH_DOUBLEQRDECOMP_H
#define KARVO_MATH_DOUBLEQRDECOMP_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// Householder QR factorisation A P = Q R of an n x p matrix, any shape
/// (kernels dqrdc, dqrsl). R is upper triangular with the leading
/// min(n, p) rows; Q (n x n) is kept as the product of min(n, p) reflectors.
///
/// Pivoting (on initially) brings the remaining column of largest norm to the
/// front at each step, so R's diagonal decreases in magnitude. The pivot
/// vector is the constraints before factor() and the 0-based permutation
/// after it (entry k is the input column at position k), exactly as for
/// DoubleChDecomp: a second factor() with pivoting reads the previous
/// permutation as constraints (entries above 0 INITIAL, the 0 FREE). Without
/// pivoting P is the identity and the pivot vector is left as it is.
///
/// A rank-deficient matrix is not an error: R has zero diagonal elements
/// (exactly zero for columns that are exactly dependent), rank() counts the
/// others, and the solvers that divide by R's diagonal refuse with "Can't
/// solve system of equations, matrix not successfully factorized"
/// (terminating); DoubleLeastSqQR solves on the columns above a tolerance.
///
/// Copies follow the numeric layer's sharing rules: the copy constructor
/// shares storage, assignment copies elements and needs equal shapes
/// (terminating otherwise); factor() gives this object fresh storage and
/// detaches a shared pivot vector before the routine writes it.
class KARVO_API DoubleQRDecomp {
  public:
    /// Empty: 0 x 0, no constraints, pivoting on.
    DoubleQRDecomp();
    /// Factors a at once (pivoting on); see factor().
    explicit DoubleQRDecomp(const DoubleGenMat& a);
    DoubleQRDecomp(const DoubleQRDecomp&) = default;
    DoubleQRDecomp& operator=(const DoubleQRDecomp&) = default;
    ~DoubleQRDecomp();

    /// Replaces the factorisation by that of a contiguous copy of a (the
    /// caller's matrix is not changed). With pivoting the pivot vector is
    /// first resized to p (entries kept, new ones FREE).
    void factor(const DoubleGenMat& a);

    /// Sets the pivoting flag for the next factor() and returns the previous
    /// one. The factorisation held now keeps the permutation it was made with.
    int doPivoting(int on);
    /// View: the pivot vector (constraints or 0-based permutation).
    IntVec pivots() const { return fPivots; }

    /// min(n, p) less the number of diagonal elements of R that are exactly 0.
    unsigned rank() const;
    /// 0 when the rank equals n or equals p (full row or column rank), else 1.
    int isSingular() const;

    /// Copy: element k is x(pivots(k)). Without pivoting a view of x. x must
    /// have as many elements as the pivot vector, else "vector wrong length
    /// to permute (%u!=%u)" (terminating).
    DoubleVec permute(const DoubleVec& x) const;
    /// Copy: the inverse of permute(), element pivots(k) is x(k).
    DoubleVec unpermute(const DoubleVec& x) const;

    /// The products with the first k columns of A P (k outside 0 <= k <=
    /// min(n, p) means min(n, p)), each an n-element copy: Q y, Q' y, the
    /// residual y - A_k b of the least-squares fit of y on those columns, and
    /// the fitted values A_k b. y must have n elements, else "b vector length
    /// wrong (%u!=%u)" (y's length, n; terminating).
    DoubleVec computeQy(const DoubleVec& y, int k) const;
    DoubleVec computeQTy(const DoubleVec& y, int k) const;
    DoubleVec computeResidualVec(const DoubleVec& y, int k) const;
    DoubleVec computeXb(const DoubleVec& y, int k) const;
    /// Copy: the k least-squares coefficients of y on the first k pivoted
    /// columns (k clamped as above; same length check). A zero diagonal
    /// element of R among the first k ends with "Can't solve system of
    /// equations, matrix not successfully factorized".
    DoubleVec partialSolve(const DoubleVec& y, int k) const;
    /// Copy: the p-element least-squares solution of A x = y,
    /// partialSolve(y, min(n, p)) padded with zeros and unpermuted (for
    /// p > n the basic solution, zero on the columns beyond n).
    DoubleVec solve(const DoubleVec& y) const;

    /// "DoubleQRDecomp".
    static const char* const className;

  protected:
    /// The reduction the products and solutions share; job selects the
    /// output as the routine's five-digit code.
    DoubleVec reduce(const DoubleVec& y, int k, int job) const;

    DoubleGenMat fQR; // n x p compact QR: R above the diagonal, reflectors below
    IntVec fPivots;   // constraints before factor(), 0-based permutation after
    int fPivoting;    // the flag for the next factor()
    DoubleVec fQraux; // the p leading elements of the reflectors
    int fPivoted;     // whether the factor held now was pivoted; -1 before any

  private:
    bool pivoted() const { return fPivoted < 0 ? fPivoting != 0 : fPivoted != 0; }
};

#endif // KARVO_MATH_DOUBLEQRDECOMP_H
