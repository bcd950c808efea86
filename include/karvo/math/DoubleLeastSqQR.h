// DoubleLeastSqQR.h - least-squares solutions through the QR factorisation,
// with a tolerance that decides the rank.
#ifndef KARVO_MATH_DOUBLELEASTSQQR_H
#define KARVO_MATH_DOUBLELEASTSQQR_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleVec.h"

/// The least-squares problem min ||A x - b|| of an n x p matrix through its
/// QR factorisation (see DoubleQRDecomp, whose operations it offers).
///
/// A diagonal element of R whose magnitude is at or below the tolerance
/// counts as zero. The trailing run of such elements, together with the
/// columns beyond n of a wide matrix, are the free columns: solve() sets
/// them to 0 and fits b on the others (the basic solution). With pivoting
/// (on initially) R's diagonal decreases, so the free columns are the least
/// independent ones. The tolerance is 0 after every factor(): only exactly
/// zero diagonal elements count until setTolerance() says otherwise.
class KARVO_API DoubleLeastSqQR : public DoubleQRDecomp {
  public:
    /// Empty, tolerance 0.
    DoubleLeastSqQR();
    /// Factors a at once; see factor().
    explicit DoubleLeastSqQR(const DoubleGenMat& a);
    DoubleLeastSqQR(const DoubleLeastSqQR&) = default;
    DoubleLeastSqQR& operator=(const DoubleLeastSqQR&) = default;
    ~DoubleLeastSqQR();

    /// The QR factorisation of a copy of a; the tolerance is reset to 0.
    void factor(const DoubleGenMat& a);
    /// Stores the tolerance and returns the previous one.
    double setTolerance(double tol);

    /// The number of equations n (the row count).
    unsigned numEquations() const { return fQR.rows(); }
    /// The free columns: p - n for a wide matrix (else 0) plus the number of
    /// diagonal elements r(k, k) with |r(k, k)| <= tolerance counted from the
    /// last, k = min(n, p) - 1, downward to the first above the tolerance.
    unsigned numFreeCols() const;
    /// 1 when there are free columns.
    int isUnderDetermined() const { return numFreeCols() != 0 ? 1 : 0; }

    /// Copy: the basic least-squares solution (p elements, 0 on the free
    /// columns). b must have n elements, else "b vector length wrong
    /// (%u!=%u)"; a matrix without columns, or an exactly zero diagonal
    /// element of R before the free ones, ends with "Can't solve system of
    /// equations, matrix not successfully factorized". All terminating.
    /// Pivoting keeps zero diagonal elements among the free columns only for
    /// finite input, free columns and a tolerance of at least 0; the message
    /// can come without pivoting, with a negative tolerance (nothing counts as
    /// zero), with infinities or NaN in A (the norms no longer order the
    /// columns), or with columns held by constraints (a second factor() reads
    /// the previous permutation as constraints). Where that may be, check the
    /// input first; with a tolerance of 0 or below, solve() of a matrix with
    /// columns ends exactly when rank() < p - numFreeCols().
    DoubleVec solve(const DoubleVec& b) const;
    /// Copy: the residual b - A x of that solution (n elements); the same
    /// checks.
    DoubleVec residual(const DoubleVec& b) const;

    /// "DoubleLeastSqQR".
    static const char* const className;

  private:
    // The length and column checks solve() and residual() share.
    void checkSolvable(const DoubleVec& b) const;

    double fTol; // |r(k, k)| at or below it counts as zero
};

#endif // KARVO_MATH_DOUBLELEASTSQQR_H
