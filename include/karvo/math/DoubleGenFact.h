// DoubleGenFact.h - LU factorisation of a square matrix with partial
// pivoting, and the solutions, determinant, inverse and condition estimate it
// gives.
#ifndef KARVO_MATH_DOUBLEGENFACT_H
#define KARVO_MATH_DOUBLEGENFACT_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// LU factorisation P A = L U of an n x n matrix by Gaussian elimination with
/// partial pivoting (kernels dgefa / dgeco, dgesl, dgedi).
///
/// factor() works on a private contiguous copy of the matrix; the caller's
/// matrix is never changed. A matrix with an exactly zero pivot is not an
/// error of factor(): rcond becomes 0, isSingular() and fail() report it and
/// solve() and inverse() refuse with "Can't solve system of equations, matrix
/// not successfully factorized" (terminating). Without a condition estimate a
/// nearly singular matrix factors as good, and solutions may be inaccurate;
/// with it, a reciprocal condition below the double precision counts as
/// singular.
///
/// Copies follow the numeric layer's sharing rules: the copy constructor
/// shares the factors and pivots, assignment copies elements into this
/// object's storage and needs equal shapes ("Matrix sizes don't match",
/// terminating).
class KARVO_API DoubleGenFact {
  public:
    /// Empty: a 0 x 0 factorisation with rcond -1 (fail() is 1).
    DoubleGenFact();
    /// Factors a at once; see factor().
    explicit DoubleGenFact(const DoubleGenMat& a, int estimateCondition = 1);
    DoubleGenFact(const DoubleGenFact&) = default;
    DoubleGenFact& operator=(const DoubleGenFact&) = default;
    ~DoubleGenFact();

    /// Replaces the factorisation by that of a copy of a. a must be square,
    /// else "Can't factorize, %ux%u matrix not square" (rows, columns;
    /// terminating). With estimateCondition non-zero the reciprocal condition
    /// number is estimated (in the 1-norm) and kept; otherwise rcond is 0 when
    /// a zero pivot was met and -1 (not estimated) when not. A 0 x 0 matrix
    /// gives an empty factorisation with rcond -1.
    void factor(const DoubleGenMat& a, int estimateCondition = 1);

    /// 1 when 1 + rcond equals 1 in double arithmetic (a zero pivot, or an
    /// estimated reciprocal condition below the precision), else 0. An
    /// unestimated factorisation without zero pivot is not singular.
    int isSingular() const;
    /// 1 for a 0 x 0 factorisation (or none), else isSingular().
    int fail() const;
    /// The negation of fail().
    int good() const { return !fail(); }
    /// The reciprocal condition estimate, between 0 and 1. When none was
    /// computed it reports "Condition number not calculated", continues and
    /// returns -1.
    double condition() const;
    /// The determinant, as d1 * 10^d2 from the scaled pair the factors give;
    /// 0 for a 0 x 0 factorisation or a zero pivot.
    double determinant() const;
    /// Copy: the inverse. A failed factorisation ends with "Can't solve
    /// system of equations, matrix not successfully factorized".
    DoubleGenMat inverse() const;
    /// Copy: the solution x of A x = b. b must have n elements, else "b vector
    /// length wrong (%u!=%u)" (b's length, n); a failed factorisation ends
    /// with the "Can't solve" message. b is not changed.
    DoubleVec solve(const DoubleVec& b) const;

    /// "DoubleGenFact".
    static const char* const className;

  protected:
    DoubleGenMat fFactors; // the compact L and U of the routine, n x n, contiguous
    IntVec fPivots;        // the routine's pivot rows, counted from 1
    double fRcond;         // the estimate; -1 not estimated, 0 zero pivot
};

#endif // KARVO_MATH_DOUBLEGENFACT_H
