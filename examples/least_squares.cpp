// least_squares.cpp - fitting a straight line and a parabola to noisy samples
// with DoubleLeastSqQR, and reading the rank it finds.
//
// The columns of the design matrix are 1, t and t^2; for the line the third
// column is a copy of the second, so the problem is rank-deficient and the
// solver, with a tolerance, fixes the dependent column at zero.
#include <cmath>
#include <cstdio>

#include <karvo/KarvoBase.h>

namespace {

void fit(const char* what, const DoubleGenMat& a, const DoubleVec& b, double tol) {
    DoubleLeastSqQR ls(a); // QR with column pivoting
    ls.setTolerance(tol);  // |R(k,k)| <= tol counts as zero
    unsigned rank = a.cols() - ls.numFreeCols();
    DoubleVec x = ls.solve(b);
    DoubleVec r = ls.residual(b);
    std::printf("%s: rank %u of %u, coefficients", what, rank, a.cols());
    for (unsigned k = 0; k < x.length(); ++k)
        std::printf(" %.4f", x(int(k)));
    std::printf(", residual norm %.4f\n", std::sqrt(dot(r, r)));
}

} // namespace

int main() {
    const int n = 8;
    // Samples of y = 1 + 2 t - 0.5 t^2 with a small deterministic wobble.
    DoubleVec t(n, 0.0, 0.5);
    DoubleVec y(n);
    for (int i = 0; i < n; ++i)
        y(i) = 1 + 2 * t(i) - 0.5 * t(i) * t(i) + 0.01 * ((i % 3) - 1);

    // Column-major design matrices: element (i, j) of the m x n matrix.
    DoubleGenMat parabola(n, 3), line(n, 3);
    for (int i = 0; i < n; ++i) {
        parabola(i, 0) = line(i, 0) = 1;
        parabola(i, 1) = line(i, 1) = line(i, 2) = t(i);
        parabola(i, 2) = t(i) * t(i);
    }
    fit("parabola", parabola, y, 1e-10);
    fit("line with a repeated column", line, y, 1e-10);
    return 0;
}
