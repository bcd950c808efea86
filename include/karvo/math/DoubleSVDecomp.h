// DoubleSVDecomp.h - singular value decomposition with optional left and
// right singular vectors.
#ifndef KARVO_MATH_DOUBLESVDECOMP_H
#define KARVO_MATH_DOUBLESVDECOMP_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"

/// Singular value decomposition A = U S V' of an n x p matrix, any shape, by
/// Householder bidiagonalisation and implicitly shifted QR steps, at most 30
/// per singular value (kernel dsvdc).
///
/// What is computed is a two-digit job that persists across factor(): the
/// tens digit for the left vectors (0 none, 1 all n, 2 the first min(n, p)),
/// the units digit for the right vectors (0 none, 1 all p); 11 initially.
/// Vectors not computed are returned as 0 x 0 matrices.
///
/// A value that does not converge is not an error: the routine's info names the first
/// index from which the values are correct (0 when all are), e holds the
/// superdiagonal of the bidiagonal matrix that remains, numSVsFound() counts
/// the correct values and good() is 0.
///
/// Copies follow the numeric layer's sharing rules: the copy constructor
/// shares storage, assignment copies elements and needs equal shapes
/// (terminating otherwise); factor() gives this object fresh storage.
class KARVO_API DoubleSVDecomp {
  public:
    /// Empty: no values, job 11.
    DoubleSVDecomp();
    /// Factors a at once with job 11; see factor().
    explicit DoubleSVDecomp(const DoubleGenMat& a);
    DoubleSVDecomp(const DoubleSVDecomp&) = default;
    DoubleSVDecomp& operator=(const DoubleSVDecomp&) = default;
    ~DoubleSVDecomp();

    /// Replaces the decomposition by that of a copy of a (the caller's matrix
    /// is not changed) with the current job: min(n, p) singular values in
    /// decreasing order, U n x n or n x min(n, p), V p x p. A matrix without
    /// rows or columns has no values; its U and V, when wanted, are
    /// identities.
    void factor(const DoubleGenMat& a);

    /// Turns the left vectors on (all n) or off; returns whether they were on.
    int computeLeftVecs(int on);
    /// While left vectors are on: all n of them (on) or the first min(n, p)
    /// (off); returns 1 when all were being computed, else 0. With left
    /// vectors off it does nothing and returns 0.
    int computeAllLeftVecs(int on);
    /// Turns the right vectors on or off; returns whether they were on.
    int computeRightVecs(int on);

    /// The number of values found: the number of values less the routine's
    /// info (the values from index info on are correct).
    unsigned numSVsFound() const;
    /// 1 when there are values and all converged, else 0.
    int good() const;
    /// The negation of good().
    int fail() const { return !good(); }

    /// Views: the singular values, the superdiagonal left over (p values,
    /// zero after convergence), U and V. For a wide matrix (n < p) the
    /// entries of e beyond the bidiagonal, from index n + 1 on, are always 0;
    /// the classic DSVDC leaves values of its last row reflector there. This
    /// difference is deliberate: e holds only what the bidiagonal left over.
    DoubleVec singularValues() const { return fSigma; }
    DoubleVec eValues() const { return fE; }
    DoubleGenMat leftVecs() const { return fU; }
    DoubleGenMat rightVecs() const { return fV; }

    /// "DoubleSVDecomp".
    static const char* const className;

  protected:
    DoubleVec fSigma; // min(n, p) values, decreasing
    DoubleVec fE;     // p values, the superdiagonal left over
    DoubleGenMat fU;  // the left vectors
    DoubleGenMat fV;  // the right vectors
    int fInfo;        // values from this index on are correct
    int fJob;         // tens digit: left vectors; units digit: right vectors
};

#endif // KARVO_MATH_DOUBLESVDECOMP_H
