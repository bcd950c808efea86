// linpack.h - the dense factorisation routines: LU with partial pivoting,
// Cholesky with diagonal pivoting and its update, downdate and column
// exchange, Householder QR with column pivoting and its solver, and the
// singular value decomposition.
//
// Conventions for every routine here:
// - Matrices are column-major with a leading dimension: element (i, j),
//   counted from 0, is a[i + j * lda], and lda >= the row count.
// - Vectors are contiguous arrays.
// - Every index that crosses the interface as a value counts from 1, as the
//   classic routines count: pivot arrays on output, the `info` results, the
//   columns k and l of dchex. Callers that count from 0 subtract 1.
// - The job codes, the `info` results and the meaning of every output are
//   those of the classic routines of the same names; so is the arithmetic:
//   each element undergoes the same operations in the same order, through the
//   level-1 kernels of blas1.h (dchdd's scale factors excepted, on purpose;
//   docs/numerics.md lists every deliberate difference). Comparisons keep
//   their classic sense, so NaN input takes the same branches. These are the
//   bitwise references for any faster version.
// - Work arrays are supplied by the caller. The straightforward routines
//   allocate nothing; the fast ones (dgefa, dchdc, dqrdc and their On and
//   Blocked forms) take scratch storage from the standard allocator and throw
//   std::bad_alloc when it fails.
#ifndef KARVO_SRC_MATH_KERNELS_LINPACK_H
#define KARVO_SRC_MATH_KERNELS_LINPACK_H

#include "dispatch.h"

namespace karvo {
namespace kernels {

// ---------------------------------------------------------------------------
// LU factorisation

// Factors the n x n matrix a by Gaussian elimination with partial pivoting
// (DGEFA): P A = L U. On return the upper triangle holds U and the strict
// lower triangle the negated multipliers of L; ipvt[k] is the row (from 1)
// exchanged with row k + 1 at step k + 1, and ipvt[n - 1] = n.
// Returns 0, or the index (from 1) of the last zero pivot met: U is then
// singular and dgesl / dgedi's inverse would divide by zero. n <= 0 returns 0
// and touches nothing.
int dgefa(double* a, int lda, int n, int* ipvt);

// dgefa on the given instruction-set path (available, see dispatch.h): from
// a size where it pays, the elimination is blocked, every element of the
// trailing matrix receiving the updates of a block of steps together, in the
// same order and with the same separate multiplies and adds. The results
// are bitwise those of dgefaReference.
int dgefaOn(KernelPath path, double* a, int lda, int n, int* ipvt);

// The blocked elimination with panels of the given width at any order.
int dgefaBlocked(KernelPath path, double* a, int lda, int n, int* ipvt, int panel);

// The straightforward elimination, a column at a time: the reference.
int dgefaReference(double* a, int lda, int n, int* ipvt);

// dgefa preceded by the 1-norm of a and followed by an estimate of the
// reciprocal condition number in the 1-norm (DGECO). Returns rcond, between 0
// and 1; rcond = 0 for a zero matrix; a tiny rcond (1 + rcond == 1) means a
// numerically singular matrix. z (n doubles) is work space and holds on
// return an approximate null vector, scaled to unit 1-norm. dgeco does not
// return dgefa's info: a zero pivot shows as a zero or tiny rcond.
double dgeco(double* a, int lda, int n, int* ipvt, double* z);

// Solves with the factors of dgefa (DGESL): job 0 solves A x = b, any other
// job A' x = b; b (n doubles) is overwritten by x. A zero pivot divides by
// zero (infinities or NaNs in x): check dgefa's info or dgeco's rcond first.
void dgesl(const double* a, int lda, int n, const int* ipvt, double* b, int job);

// Determinant and inverse from the factors of dgefa (DGEDI). With a tens digit
// of job non-zero, det[0] and det[1] receive the determinant as
// det[0] * 10^det[1] with 1 <= |det[0]| < 10, or det[0] = 0 for a singular U;
// a non-finite diagonal element leaves det[0] non-finite (its scaling stops
// there). With a units digit non-zero, a is overwritten by the inverse; a zero
// pivot then divides by zero. work holds n doubles.
void dgedi(double* a, int lda, int n, const int* ipvt, double det[2], double* work, int job);

// ---------------------------------------------------------------------------
// Cholesky factorisation

// Factors the symmetric positive semidefinite p x p matrix whose upper
// triangle is in a (DCHDC): P' A P = R' R with R upper triangular, written over
// the upper triangle; the strict lower triangle is not referenced.
// job 0: no pivoting (jpvt is not referenced and may be null). Any other job:
// diagonal pivoting under constraints read from jpvt on entry, per column:
// > 0 INITIAL (moved to the front, kept there, in their relative order),
// 0 FREE (pivoted by largest remaining diagonal), < 0 FINAL (moved to the
// back). On return jpvt[k] is the original column (from 1) now at position
// k + 1.
// Returns info, the number of positive pivots met before the first that is
// not positive (p for a positive definite matrix); only the leading info rows
// of R are then a factor, and the trailing submatrix holds the partly reduced
// remainder. work holds p doubles.
int dchdc(double* a, int lda, int p, double* work, int* jpvt, int job);

// dchdc on the given instruction-set path (available, see dispatch.h): from
// a size where it pays, blocked, the trailing upper triangle receiving the
// updates of a block of steps together, in the same order and with the same
// separate multiplies and adds (with pivoting, the trailing diagonal is kept
// up to date step by step for the pivot search). The results, the partly
// reduced remainder after a non-positive pivot included, are bitwise those
// of dchdcReference.
int dchdcOn(KernelPath path, double* a, int lda, int p, double* work, int* jpvt, int job);

// The blocked factorisation with panels (blocks of steps) of the given width
// at any order.
int dchdcBlocked(KernelPath path, double* a, int lda, int p, double* work, int* jpvt, int job,
                 int panel);

// The straightforward reduction, a step at a time: the reference.
int dchdcReference(double* a, int lda, int p, double* work, int* jpvt, int job);

// The reduction a step at a time with each step's column updates several at
// a time: what dchdcOn runs at small orders. Bitwise dchdcReference.
int dchdcUnblocked(double* a, int lda, int p, double* work, int* jpvt, int job);

// Solves (R' R) x = b with the p x p factor R in the upper triangle of a
// (DPOSL); b (p doubles) is overwritten by x. A zero diagonal element divides
// by zero.
void dposl(const double* a, int lda, int p, double* b);

// Updates the p x p Cholesky factor R to the factor of R'R + x x' (DCHUD) by p
// plane rotations; R's diagonal may change sign. When nz > 0 the rotations are
// also applied to the p x nz matrix z (leading dimension ldz) with the nz
// values y forming its extra row, and the residual norms rho[j] are updated to
// sqrt(rho[j]^2 + zeta_j^2); a negative rho[j] is left as it is. c and s
// (p doubles each) receive the cosines and sines. x is not changed.
void dchud(double* r, int ldr, int p, const double* x, double* z, int ldz, int nz, const double* y,
           double* rho, double* c, double* s);

// Downdates the p x p Cholesky factor R to the factor of R'R - x x' (DCHDD),
// carrying z, y and rho along as dchud does. Returns 0 on success; -1 when
// R'R - x x' is not positive definite (R, z, rho and c unchanged; s then
// holds the solution of R' a = x); 1 when some |zeta_j| exceeds rho[j], which
// is set to -1 (the others and R are downdated). c and s hold p doubles.
// The scale factor of each rotation, alpha + |s[i]|, is kept in double: the
// classic routine leaves that variable undeclared, so it is rounded to single
// precision there. This is the one place where the arithmetic differs from the
// classic routine on purpose (docs/numerics.md).
int dchdd(double* r, int ldr, int p, const double* x, double* z, int ldz, int nz, const double* y,
          double* rho, double* c, double* s);

// Retriangularises the p x p Cholesky factor R after a circular shift of its
// columns k to l, counted from 1 with 1 <= k < l <= p (DCHEX). job 1: right
// shift, column l moves to position k and k .. l-1 move one to the right;
// job 2: left shift, column k moves to position l and k+1 .. l move one to
// the left. The l - k rotations are applied to the rows of the p x nz matrix
// z as well. c receives the l - k cosines; s must hold l doubles (the routine
// keeps a column of R in it while it works) and its first l - k receive the
// sines.
void dchex(double* r, int ldr, int p, int k, int l, double* z, int ldz, int nz, double* c,
           double* s, int job);

// ---------------------------------------------------------------------------
// QR factorisation

// Householder QR of the n x p matrix x (DQRDC): X P = Q R. R is written over
// the upper triangle, the Householder vectors below it with their leading
// elements in qraux (p doubles); the form is the input of dqrsl.
// job 0: no pivoting (jpvt is not referenced and may be null). Any other job:
// column pivoting by largest remaining norm under the constraints in jpvt, as
// for dchdc; on return jpvt[k] is the original column (from 1) at position
// k + 1. When n <= p the last row needs no transformation: step n still
// brings the free column of largest remaining norm to position n - 1 and sets
// qraux[n - 1] = 0, and reflects nothing; qraux beyond min(n, p) is left with
// working values (remaining norms) that dqrsl never reads. work holds p
// doubles. A zero column gives a zero diagonal element of R and qraux 0.
void dqrdc(double* x, int ldx, int n, int p, double* qraux, int* jpvt, double* work, int job);

// dqrdc on the given instruction-set path (available, see dispatch.h): each
// step's reflector goes to the columns to its right in one pass that also
// forms their dot products with the next step's reflector, many columns'
// sums side by side. The results are bitwise those of dqrdcReference. It
// allocates 2 (p + 7) doubles and p + 7 flags of scratch, and from small
// orders a packed copy of the matrix, n (p + 7) doubles (std::bad_alloc when
// that fails).
void dqrdcOn(KernelPath path, double* x, int ldx, int n, int p, double* qraux, int* jpvt,
             double* work, int job);

// dqrdcOn with the columns packed or in place, whichever the order (dqrdcOn
// chooses by path and order; the results are the same).
void dqrdcColumns(KernelPath path, bool packed, double* x, int ldx, int n, int p, double* qraux,
                  int* jpvt, double* work, int job);

// The straightforward reduction, a column at a time: the reference.
void dqrdcReference(double* x, int ldx, int n, int p, double* qraux, int* jpvt, double* work,
                    int job);

// Products and solutions with the first k columns of the output of dqrdc
// (DQRSL), selected by the decimal digits of job (abcde):
// a != 0 qy = Q y; b,c,d or e != 0 qty = Q' y; c != 0 b = the k least-squares
// coefficients; d != 0 rsd = the residual y - X_k b; e != 0 xb = X_k b.
// Outputs not selected are not referenced (may be null); qty is needed
// whenever b, rsd or xb are. Lengths: y, qy, qty, rsd, xb n; b k. Arrays may
// coincide in the groups the classic routine allows: y, qty and one of b, rsd
// or xb; or y with qy and qty with one of b, rsd or xb. Returns info: 0, or the index (from 1) of
// the last zero diagonal element of R met while solving for b (b is then incomplete). The diagonal
// of x is changed during the call and restored before it returns. k = 0 needs no columns: Q y = Q'
// y = rsd = y and xb = 0 (a deliberate difference: the classic routine takes k = 0 for its
// single-row case and sets only the first element of each output).
int dqrsl(double* x, int ldx, int n, int k, const double* qraux, const double* y, double* qy,
          double* qty, double* b, double* rsd, double* xb, int job);

// ---------------------------------------------------------------------------
// Singular value decomposition

// Singular value decomposition X = U S V' of the n x p matrix x (DSVDC) by
// Householder bidiagonalisation and implicitly shifted QR steps, at most 30
// per singular value. x is destroyed. s (min(n + 1, p) doubles) receives the
// singular values in decreasing order in its first min(n, p) entries; e
// (p doubles) is zero when all converged, else it holds the superdiagonal of
// the bidiagonal matrix B = U' X V that remains (with s its diagonal); for
// n < p its entries from n + 1 on are cleared (deliberately: the classic
// routine leaves row-reflector values there).
// job = ab: a = 0 no U; 1 all n left vectors (u is n x n); 2 the first
// min(n, p) (u is n x min(n, p)). b = 0 no V; 1 V (p x p). u and v may be null
// when not wanted. work holds n doubles.
// Returns info: 0, or the count of values not found: s[info] ... are correct.
// Input with NaNs never converges and ends with info > 0 (the passes that
// only split the bidiagonal are bounded too, and never rotate beyond U's
// columns). n <= 0 or p <= 0 returns 0 and touches nothing.
int dsvdc(double* x, int ldx, int n, int p, double* s, double* e, double* u, int ldu, double* v,
          int ldv, double* work, int job);

// dsvdc on the given instruction-set path (available, see dispatch.h): the
// reflectors of the bidiagonalisation and of U and V go to several columns
// at once, their dot products summed side by side. The results are bitwise
// those of dsvdcReference.
int dsvdcOn(KernelPath path, double* x, int ldx, int n, int p, double* s, double* e, double* u,
            int ldu, double* v, int ldv, double* work, int job);

// The straightforward decomposition, a column at a time: the reference.
int dsvdcReference(double* x, int ldx, int n, int p, double* s, double* e, double* u, int ldu,
                   double* v, int ldv, double* work, int job);

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_LINPACK_H
