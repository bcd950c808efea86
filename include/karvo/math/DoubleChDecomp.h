// DoubleChDecomp.h - Cholesky factorisation of a symmetric positive
// semidefinite matrix with optional diagonal pivoting, and the rank-one
// update, downdate and column shift of the factor.
#ifndef KARVO_MATH_DOUBLECHDECOMP_H
#define KARVO_MATH_DOUBLECHDECOMP_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// Cholesky factorisation P' A P = R' R of the symmetric positive
/// semidefinite p x p matrix held in the upper triangle of an m x p matrix
/// (m >= p; only the upper triangle of the leading p rows is read), with R
/// upper triangular (kernels dchdc, dposl, dchud, dchdd, dchex).
///
/// Pivoting (on initially) moves the largest remaining diagonal element to
/// the front at each step, under per-column constraints set by setPivoting():
/// INITIAL (1) columns go to the front and stay there, FINAL (-1) ones to the
/// back, FREE (0) ones take part in the search. The pivot vector is both: the
/// constraints before factor() and the permutation after it (entry k is the
/// input column now at position k, counted from 0). A second factor() with
/// pivoting reads that permutation as constraints (entries above 0 INITIAL,
/// the 0 FREE); setPivoting() on every column, or a fresh object, gives a
/// free choice again. Without pivoting P is the identity and the pivot vector
/// keeps whatever constraints it holds.
///
/// The factorisation stops at the first pivot that is not positive: the info
/// counts the positive pivots (lastPosFactor() + 1), only the leading info
/// rows of R are a factor, and an indefinite matrix shows as a negative
/// remaining diagonal element (fail()). Nothing here is an error of factor(); the solvers refuse
/// with "Can't solve system of equations, matrix not successfully factorized" (terminating).
///
/// The "order" below is p, the column count of the factored matrix. Copies
/// follow the numeric layer's sharing rules: the copy constructor shares the
/// factor and the pivot vector (update(), downdate() and shift() on one are
/// seen by the other), assignment copies elements and needs equal shapes
/// (terminating otherwise); factor() and setPivoting() detach a shared pivot
/// vector before changing it.
class KARVO_API DoubleChDecomp {
  public:
    /// Empty: 0 x 0, info -1, no constraints, pivoting on.
    DoubleChDecomp();
    /// Factors a at once (pivoting on); see factor().
    explicit DoubleChDecomp(const DoubleGenMat& a);
    DoubleChDecomp(const DoubleChDecomp&) = default;
    DoubleChDecomp& operator=(const DoubleChDecomp&) = default;
    ~DoubleChDecomp();

    /// Replaces the factorisation by that of a copy of a (the caller's matrix
    /// is not changed). a needs at least as many rows as columns, else
    /// "Matrix must have more rows than cols to be factorizable, but %d<%d"
    /// (rows, columns; terminating). With pivoting the pivot vector is first
    /// resized to p (entries kept, new ones FREE). Elements outside the upper
    /// p x p triangle keep the input.
    void factor(const DoubleGenMat& a);

    /// Sets the pivoting flag for the next factor() and returns the previous
    /// one. The factorisation held now keeps the permutation it was made with.
    int doPivoting(int on);
    /// Sets the constraint of column k for the next factor(): position 1
    /// INITIAL, 0 FREE, -1 FINAL, else "Pivoting position specifier must be
    /// INITIAL,FREE, or FINAL, not %d" (terminating). The pivot vector grows
    /// with FREE entries to at least k + 1; a negative k ends with the
    /// vector's index message. Returns the previous entry k.
    int setPivoting(int k, int position);
    /// View: the pivot vector (constraints or 0-based permutation).
    IntVec pivots() const { return fPivots; }

    /// 1 when every pivot was positive (info, the count of positive pivots,
    /// equals the order p).
    int isPD() const;
    /// info - 1: the index of the last positive pivot.
    int lastPosFactor() const { return fInfo - 1; }
    /// 1 when a diagonal element of R from lastPosFactor() on is negative or
    /// not a number (an indefinite matrix), or when not even the first pivot
    /// was positive; else 0. 0 before any factorisation and for an empty one.
    int fail() const;
    /// The negation of fail().
    int good() const { return !fail(); }
    /// The reciprocal condition of A in the 2-norm as pivoting sees it:
    /// (r(p-1, p-1) / r(0, 0))^2; 0 when fewer than p pivots were positive or
    /// the factorisation is empty. Without pivoting it reports "Condition
    /// number not calculated", continues and returns -1.
    double condition() const;

    /// Copy: element k is x(pivots(k)) (x in the factor's column order).
    /// Without pivoting a view of x. x must have as many elements as the
    /// pivot vector, else "vector wrong length to permute (%u!=%u)".
    DoubleVec permute(const DoubleVec& x) const;
    /// Copy: the inverse of permute(), element pivots(k) is x(k); the same
    /// checks.
    DoubleVec unpermute(const DoubleVec& x) const;

    /// Copy: the solution of (R_k' R_k) x = b with the leading k x k of R.
    /// b must have k elements ("b vector length wrong (%u!=%u)", b's length,
    /// k), and at least k pivots must have been positive, else "Can't solve
    /// system of equations, matrix not successfully factorized".
    DoubleVec partialSolve(const DoubleVec& b, int k) const;
    /// Copy: the solution of A x = b, unpermute(partialSolve(permute(b), p)).
    DoubleVec solve(const DoubleVec& b) const;

    /// Makes R the factor of R'R + x x' (x in the factor's column order). With
    /// Z (p x nz) the rotations are applied to Z's rows with y's nz values as
    /// its extra row, and rho's nz residual norms are updated. c and s, when
    /// given, receive the p cosines and sines. Checks, in this order, each
    /// terminating: Z's rows equal p ("Data matrix wrong height (%u!=%u)");
    /// c's and s's lengths equal p ("Vector to hold sines or cosines wrong
    /// length (%u!=%u)"); y, rho, c and s have stride 1 ("vec pointers must
    /// have stride == 1"); x has p elements ("b vector length wrong
    /// (%u!=%u)"); y and then rho have nz elements, or are absent or empty
    /// when nz is 0 ("Different number of residuals than data columns
    /// (%u!=%u)", the length, 0 when absent, and nz).
    void update(const DoubleVec& x, DoubleGenMat* Z = nullptr, const DoubleVec* y = nullptr,
                DoubleVec* rho = nullptr, DoubleVec* c = nullptr, DoubleVec* s = nullptr);
    /// Makes R the factor of R'R - x x', carrying Z, y and rho along as
    /// update() does, with the same checks. Returns 0 when done; -1 when
    /// R'R - x x' is not positive definite (R, Z, rho and c unchanged; s holds
    /// the solution of R' a = x); 1 when some residual norm could not be
    /// downdated (it is set to -1; the rest is downdated).
    /// The arithmetic is the classic DCHDD's except for one deliberate
    /// difference: the scale factor of each rotation stays in double, where
    /// the classic routine rounds it to single precision (an undeclared
    /// variable), which moves small elements of R by thousands of units in the
    /// last place. Results therefore need not match that routine bit for bit.
    int downdate(const DoubleVec& x, DoubleGenMat* Z = nullptr, const DoubleVec* y = nullptr,
                 DoubleVec* rho = nullptr, DoubleVec* c = nullptr, DoubleVec* s = nullptr);
    /// Makes R the factor of the matrix whose columns (and rows) k to l,
    /// counted from 0, are circularly shifted: job 1 right (column l moves to
    /// position k, k .. l-1 one to the right), job 0 left (column k moves to
    /// position l, k+1 .. l one to the left). Z's rows are transformed along;
    /// c and s, when given, receive the l - k rotations. The pivot vector is
    /// not changed. Checks, in this order, each terminating: job is 0 or 1
    /// ("Invalid Cholesky shift direction"); 0 <= k < l < p ("Invalid
    /// Cholesky shift columns (%d,%d)"); Z's rows equal p (as in update); c's
    /// and s's lengths equal l - k.
    void shift(int k, int l, int job, DoubleGenMat* Z = nullptr, DoubleVec* c = nullptr,
               DoubleVec* s = nullptr);

    /// "DoubleChDecomp".
    static const char* const className;

  protected:
    DoubleGenMat fFactor; // m x p; R in the upper p x p triangle
    int fInfo;            // positive pivots; -1 before any factorisation
    IntVec fPivots;       // constraints before factor(), 0-based permutation after
    int fPivoting;        // the flag for the next factor()
    int fPivoted;         // whether the factor held now was pivoted; -1 before any

  private:
    // Whether permute() and condition() see a pivoted factorisation.
    bool pivoted() const { return fPivoted < 0 ? fPivoting != 0 : fPivoted != 0; }
    // The order p.
    unsigned order() const { return fFactor.cols(); }
    // The checks and calls update() and downdate() share.
    int rankOne(bool down, const DoubleVec& x, DoubleGenMat* Z, const DoubleVec* y, DoubleVec* rho,
                DoubleVec* c, DoubleVec* s);
};

#endif // KARVO_MATH_DOUBLECHDECOMP_H
