// linpack_svd.cpp - singular value decomposition by Householder
// bidiagonalisation and implicitly shifted QR steps.
#include "linpack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "blas1.h"
#include "colmajor.h"
#include "householder.h"
#include "rotation.h"

namespace karvo {
namespace kernels {

namespace {

constexpr int kMaxIterations = 30; // QR steps allowed per singular value

struct SvdJob {
    bool wantU;
    bool wantV;
    int ncu; // left vectors wanted: n, or min(n, p)
};

// Phase 1: reduce X to bidiagonal form B = U' X V. The diagonal goes to s, the
// superdiagonal to e; the column reflectors stay below X's diagonal (and are
// copied to U), the row reflectors go to V.
void bidiagonalise(const ColMajor<double>& X, int n, int p, double* s, double* e,
                   const ColMajor<double>& U, const ColMajor<double>& V, double* work,
                   const SvdJob& job, int nct, int nrt, const Reflector& reflect) {
    const int steps = std::max(nct, nrt);
    for (int l = 0; l < steps; ++l) {
        // Column reflector: zero column l below the diagonal.
        if (l < nct)
            s[l] = -makeReflector(n - l, X.at(l, l));
        if (l < nct && s[l] != 0.0 && l + 1 < p)
            reflect(n - l, X(l, l), X.at(l, l), X.at(l, l + 1), X.ld, p - l - 1);
        // Row l to e for the row reflector.
        for (int j = l + 1; j < p; ++j)
            e[j] = X(l, j);
        if (job.wantU && l < nct)
            for (int i = l; i < n; ++i)
                U(i, l) = X(i, l);
        if (l >= nrt)
            continue;
        // Row reflector: zero row l right of the superdiagonal.
        e[l] = -makeReflector(p - l - 1, &e[l + 1]);
        if (l + 1 < n && e[l] != 0.0) {
            // Apply it from the right to rows l+1..n-1, through work = X v.
            reflect.rows(n - l - 1, p - l - 1, X.at(l + 1, l + 1), X.ld, &e[l + 1], &work[l + 1]);
        }
        if (job.wantV)
            for (int i = l + 1; i < p; ++i)
                V(i, l) = e[i];
    }
}

// Phase 3: U from the stored column reflectors, from the last to the first.
void generateU(const ColMajor<double>& U, int n, int nct, int ncu, const double* s,
               const Reflector& reflect) {
    for (int j = nct; j < ncu; ++j) {
        for (int i = 0; i < n; ++i)
            U(i, j) = 0.0;
        U(j, j) = 1.0;
    }
    for (int l = nct - 1; l >= 0; --l) {
        if (s[l] != 0.0) {
            if (l + 1 < ncu)
                reflect(n - l, U(l, l), U.at(l, l), U.at(l, l + 1), U.ld, ncu - l - 1);
            dscal(n - l, -1.0, U.at(l, l), 1);
            U(l, l) = 1.0 + U(l, l);
            for (int i = 0; i < l; ++i)
                U(i, l) = 0.0;
        } else {
            for (int i = 0; i < n; ++i)
                U(i, l) = 0.0;
            U(l, l) = 1.0;
        }
    }
}

// Phase 4: V from the stored row reflectors, from the last to the first.
void generateV(const ColMajor<double>& V, int p, int nrt, const double* e,
               const Reflector& reflect) {
    for (int l = p - 1; l >= 0; --l) {
        if (l < nrt && e[l] != 0.0)
            reflect(p - l - 1, V(l + 1, l), V.at(l + 1, l), V.at(l + 1, l + 1), V.ld, p - l - 1);
        for (int i = 0; i < p; ++i)
            V(i, l) = 0.0;
        V(l, l) = 1.0;
    }
}

// What the inspection of the active block s[..last], e[..last-1] found.
enum class Step {
    DeflateLast, // s[last] negligible: chase e[last-1] up into V
    SplitAt,     // s[first-1] negligible: chase e[first-1] down into U
    QrStep,      // block first..last unreduced: one shifted QR step
    Converged,   // e[last-1] negligible: s[last] is a singular value
};

// Inspects the bidiagonal from the bottom: sets negligible elements to zero
// and returns what to do with the block first..last. An element is negligible
// when adding it to its neighbours' magnitudes changes nothing.
Step inspect(double* s, double* e, int last, int& first) {
    int l = last;
    for (; l > 0; --l) {
        const double test = std::fabs(s[l - 1]) + std::fabs(s[l]);
        const double ztest = test + std::fabs(e[l - 1]);
        if (ztest == test) {
            e[l - 1] = 0.0;
            break;
        }
    }
    first = l;
    if (first == last)
        return Step::Converged;
    int q = last;
    for (; q >= first; --q) {
        double test = 0.0;
        if (q != last)
            test = test + std::fabs(e[q]);
        if (q != first)
            test = test + std::fabs(e[q - 1]);
        const double ztest = test + std::fabs(s[q]);
        if (ztest == test) {
            s[q] = 0.0;
            break;
        }
    }
    if (q < first)
        return Step::QrStep;
    if (q == last)
        return Step::DeflateLast;
    first = q + 1;
    return Step::SplitAt;
}

// With s[last] = 0, rotations from the right chase e[last-1] up and out of
// the block.
void deflateLast(double* s, double* e, int first, int last, const ColMajor<double>& V, int p,
                 bool wantV) {
    double f = e[last - 1];
    e[last - 1] = 0.0;
    for (int k = last - 1; k >= first; --k) {
        double cs = 0.0;
        double sn = 0.0;
        double t1 = s[k];
        drotg(&t1, &f, &cs, &sn);
        s[k] = t1;
        if (k != first) {
            f = -sn * e[k - 1];
            e[k - 1] = cs * e[k - 1];
        }
        if (wantV)
            drot(p, V.col(k), 1, V.col(last), 1, cs, sn);
    }
}

// With s[first-1] = 0, rotations from the left chase e[first-1] down and out.
void splitAt(double* s, double* e, int first, int last, const ColMajor<double>& U, int n,
             bool wantU) {
    double f = e[first - 1];
    e[first - 1] = 0.0;
    for (int k = first; k <= last; ++k) {
        double cs = 0.0;
        double sn = 0.0;
        double t1 = s[k];
        drotg(&t1, &f, &cs, &sn);
        s[k] = t1;
        f = -sn * e[k];
        e[k] = cs * e[k];
        // Only a non-finite input can bring the chase to row n of a wide
        // matrix, which U does not have.
        if (wantU && k < n)
            drot(n, U.col(k), 1, U.col(first - 1), 1, cs, sn);
    }
}

// The shift from the trailing 2 x 2 of B'B (the eigenvalue nearer the last
// diagonal), returned as the first column (f, g) of B'B - shift I.
void wilkinsonStart(const double* s, const double* e, int first, int last, double& f, double& g) {
    const double scale =
        std::max(std::max(std::max(std::max(std::fabs(s[last]), std::fabs(s[last - 1])),
                                   std::fabs(e[last - 1])),
                          std::fabs(s[first])),
                 std::fabs(e[first]));
    const double sm = s[last] / scale;
    const double smm1 = s[last - 1] / scale;
    const double emm1 = e[last - 1] / scale;
    const double sl = s[first] / scale;
    const double el = e[first] / scale;
    const double b = ((smm1 + sm) * (smm1 - sm) + emm1 * emm1) / 2.0;
    const double smEmm1 = sm * emm1;
    const double c = smEmm1 * smEmm1;
    double shift = 0.0;
    if (!(b == 0.0 && c == 0.0)) {
        shift = std::sqrt(b * b + c);
        if (b < 0.0)
            shift = -shift;
        shift = c / (b + shift);
    }
    f = (sl + sm) * (sl - sm) + shift;
    g = sl * el;
}

// Where a QR step's rotations of the vectors go: straight to drot (the
// reference, without a kernel), or gathered and applied by a path's kernel a
// run of adjacent rotations at a time (a short run, so that its work overlaps
// the chase's next rotations, a chain of divisions and square roots; short
// vectors a rotation at a time, whose work overlaps best). The step's other
// arithmetic does not read the vectors, so applying their rotations later,
// in the same order, gives every element the same operations.
class VectorRotations {
  public:
    VectorRotations(const ColMajor<double>& M, int rows, RotateColumns* kernel)
        : fM(M), fRows(rows), fKernel(kernel), fRun(rows < kShortBelow ? 1 : kRun) {}
    VectorRotations(const VectorRotations&) = delete;
    VectorRotations& operator=(const VectorRotations&) = delete;
    ~VectorRotations() { flush(); }

    // The rotation (c, s) of columns k and k + 1.
    void add(int k, double c, double s) {
        if (fKernel == nullptr) {
            drot(fRows, fM.col(k), 1, fM.col(k + 1), 1, c, s);
            return;
        }
        if (fCount > 0 && (k != fFirst + fCount || fCount == fRun))
            flush();
        if (fCount == 0)
            fFirst = k;
        fC[fCount] = c;
        fS[fCount] = s;
        ++fCount;
    }

    void flush() {
        if (fCount > 0)
            fKernel(fRows, fM.col(fFirst), fM.ld, fCount, fC, fS);
        fCount = 0;
    }

  private:
    static constexpr int kRun = 4;
    static constexpr int kShortBelow = 300;
    const ColMajor<double>& fM;
    int fRows;
    RotateColumns* fKernel;
    int fRun;
    double fC[kRun];
    double fS[kRun];
    int fFirst = 0;
    int fCount = 0;
};

// One implicitly shifted QR step on the block first..last: alternate right
// and left rotations chase the bulge down the bidiagonal.
void qrStep(double* s, double* e, int first, int last, const ColMajor<double>& U, int n,
            const ColMajor<double>& V, int p, const SvdJob& job, RotateColumns* rotate) {
    VectorRotations rotateV(V, p, rotate);
    VectorRotations rotateU(U, n, rotate);
    double f = 0.0;
    double g = 0.0;
    wilkinsonStart(s, e, first, last, f, g);
    for (int k = first; k < last; ++k) {
        double cs = 0.0;
        double sn = 0.0;
        // Rotation from the right on columns k, k+1.
        drotg(&f, &g, &cs, &sn);
        if (k != first)
            e[k - 1] = f;
        f = cs * s[k] + sn * e[k];
        e[k] = cs * e[k] - sn * s[k];
        g = sn * s[k + 1];
        s[k + 1] = cs * s[k + 1];
        if (job.wantV)
            rotateV.add(k, cs, sn);
        // Rotation from the left on rows k, k+1.
        drotg(&f, &g, &cs, &sn);
        s[k] = f;
        f = cs * e[k] + sn * s[k + 1];
        s[k + 1] = -sn * e[k] + cs * s[k + 1];
        g = sn * e[k + 1];
        e[k + 1] = cs * e[k + 1];
        if (job.wantU && k < n - 1)
            rotateU.add(k, cs, sn);
    }
    e[last - 1] = f;
}

// s[l] has converged: make it non-negative and move it down past the smaller
// values below it (up to index mm - 1), carrying the vectors along.
void finishValue(double* s, int l, int mm, const ColMajor<double>& U, int n,
                 const ColMajor<double>& V, int p, const SvdJob& job) {
    if (!(s[l] >= 0.0)) {
        s[l] = -s[l];
        if (job.wantV)
            dscal(p, -1.0, V.col(l), 1);
    }
    for (; l != mm - 1; ++l) {
        if (s[l] >= s[l + 1])
            break;
        std::swap(s[l], s[l + 1]);
        if (job.wantV && l < p - 1)
            dswap(p, V.col(l), 1, V.col(l + 1), 1);
        if (job.wantU && l < n - 1)
            dswap(n, U.col(l), 1, U.col(l + 1), 1);
    }
}

int svd(double* x, int ldx, int n, int p, double* s, double* e, double* u, int ldu, double* v,
        int ldv, double* work, int job, const Reflector& reflect, RotateColumns* rotate) {
    if (n <= 0 || p <= 0)
        return 0;
    const ColMajor<double> X{x, ldx};
    const ColMajor<double> U{u, ldu};
    const ColMajor<double> V{v, ldv};
    const int jobu = (job % 100) / 10;
    const SvdJob want{jobu != 0, job % 10 != 0, jobu > 1 ? std::min(n, p) : n};

    // Column reflectors (one per column, none for the last row) and row
    // reflectors (none for the last two columns).
    const int nct = std::min(n - 1, p);
    const int nrt = std::max(0, std::min(p - 2, n));
    bidiagonalise(X, n, p, s, e, U, V, work, want, nct, nrt, reflect);

    // Phase 2: the bidiagonal of order m = min(p, n + 1); a wide matrix gets
    // a zero last diagonal.
    int m = std::min(p, n + 1);
    if (nct < p)
        s[nct] = X(nct, nct);
    if (n < m)
        s[m - 1] = 0.0;
    if (nrt + 1 < m)
        e[nrt] = X(nrt, m - 1);
    e[m - 1] = 0.0;
    // Beyond the bidiagonal, e still holds the last row reflector (wide
    // matrices); nothing reads it again, and e is documented to end as zeros.
    for (int j = m; j < p; ++j)
        e[j] = 0.0;

    if (want.wantU)
        generateU(U, n, nct, want.ncu, s, reflect);
    if (want.wantV)
        generateV(V, p, nrt, e, reflect);

    // Phase 5: QR iteration on the bidiagonal, finding one value at a time
    // from the bottom; m counts the values not yet found.
    const int mm = m;
    int iter = 0;
    // Passes that only split or deflate: each shrinks the active block, so
    // finite input needs at most m of them in a row; NaNs defeat every
    // negligibility test and could cycle through them forever.
    int idlePasses = 0;
    while (m > 0) {
        if (iter >= kMaxIterations || idlePasses > m)
            return m;
        const int last = m - 1;
        int first = 0;
        switch (inspect(s, e, last, first)) {
        case Step::DeflateLast:
            deflateLast(s, e, first, last, V, p, want.wantV);
            ++idlePasses;
            break;
        case Step::SplitAt:
            splitAt(s, e, first, last, U, n, want.wantU);
            ++idlePasses;
            break;
        case Step::QrStep:
            qrStep(s, e, first, last, U, n, V, p, want, rotate);
            ++iter;
            idlePasses = 0;
            break;
        case Step::Converged:
            finishValue(s, last, mm, U, n, V, p, want);
            iter = 0;
            idlePasses = 0;
            --m;
            break;
        }
    }
    return 0;
}

} // namespace

int dsvdcReference(double* x, int ldx, int n, int p, double* s, double* e, double* u, int ldu,
                   double* v, int ldv, double* work, int job) {
    return svd(x, ldx, n, p, s, e, u, ldu, v, ldv, work, job, Reflector{true, kPathSse2}, nullptr);
}

int dsvdcOn(KernelPath path, double* x, int ldx, int n, int p, double* s, double* e, double* u,
            int ldu, double* v, int ldv, double* work, int job) {
    return svd(x, ldx, n, p, s, e, u, ldu, v, ldv, work, job, Reflector{false, path},
               rotateColumnsOn(path));
}

int dsvdc(double* x, int ldx, int n, int p, double* s, double* e, double* u, int ldu, double* v,
          int ldv, double* work, int job) {
    return dsvdcOn(kernelPath(), x, ldx, n, p, s, e, u, ldu, v, ldv, work, job);
}

} // namespace kernels
} // namespace karvo
