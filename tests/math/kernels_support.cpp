// kernels_support.cpp - dense matrices and random test problems for the
// kernel tests.
#include "kernels_support.h"

#include <algorithm>
#include <cmath>

namespace kernels_test {

// Leading dimension and storage never drop below 1. A matrix with zero rows or columns still owns
// a non-empty buffer, so ptr() points at real memory; Matrix(0, 3) has ld 1 and three elements.
// Every element starts at 0.0, and multiply and upperPart rely on that.
Matrix::Matrix(int r, int c)
    : rows(r), cols(c), ld(std::max(1, r)),
      data(static_cast<std::size_t>(std::max(1, r)) * std::max(1, c), 0.0) {}

Matrix identity(int n) {
    Matrix m(n, n);
    for (int i = 0; i < n; ++i)
        m(i, i) = 1.0;
    return m;
}

// The loops run j, k, i, so the innermost one walks down a column of c and of a contiguously in
// column-major storage. It adds into c's zero-started entries. b is read for k below a.cols, so b
// needs at least a.cols rows.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix c(a.rows, b.cols);
    for (int j = 0; j < b.cols; ++j)
        for (int k = 0; k < a.cols; ++k)
            for (int i = 0; i < a.rows; ++i)
                c(i, j) += a(i, k) * b(k, j);
    return c;
}

Matrix transpose(const Matrix& a) {
    Matrix t(a.cols, a.rows);
    for (int j = 0; j < a.cols; ++j)
        for (int i = 0; i < a.rows; ++i)
            t(j, i) = a(i, j);
    return t;
}

// Entry (i, j) is copied only while i <= j and i < rows. For rows 2 and cols 3 that takes a(0,0),
// a(0..1,1) and a(0..1,2), and every other entry stays zero.
Matrix upperPart(const Matrix& a, int rows, int cols) {
    Matrix u(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i <= std::min(j, rows - 1); ++i)
            u(i, j) = a(i, j);
    return u;
}

Matrix permuteColumns(const Matrix& a, const std::vector<int>& perm) {
    Matrix p(a.rows, static_cast<int>(perm.size()));
    for (int j = 0; j < p.cols; ++j)
        for (int i = 0; i < a.rows; ++i)
            p(i, j) = a(i, perm[j] - 1);
    return p;
}

Matrix permuteSymmetric(const Matrix& a, const std::vector<int>& perm) {
    const int n = static_cast<int>(perm.size());
    Matrix p(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            p(i, j) = a(perm[i] - 1, perm[j] - 1);
    return p;
}

// Only the diagonal entries r(i,i) with i < rows decide a flip. A row whose diagonal is exactly
// zero is kept as it is.
Matrix positiveDiagonal(const Matrix& r) {
    Matrix p = r;
    for (int i = 0; i < r.rows; ++i)
        if (r(i, i) < 0.0)
            for (int j = 0; j < r.cols; ++j)
                p(i, j) = -r(i, j);
    return p;
}

double maxAbs(const Matrix& a) {
    double m = 0.0;
    for (int j = 0; j < a.cols; ++j)
        for (int i = 0; i < a.rows; ++i)
            m = std::max(m, std::fabs(a(i, j)));
    return m;
}

// The loops run over a's shape, so b needs at least a's rows and columns.
double maxAbsDiff(const Matrix& a, const Matrix& b) {
    double m = 0.0;
    for (int j = 0; j < a.cols; ++j)
        for (int i = 0; i < a.rows; ++i)
            m = std::max(m, std::fabs(a(i, j) - b(i, j)));
    return m;
}

// Each entry of Q'Q is built as the dot product of columns a and b of q, and 1 is subtracted on
// the diagonal. k of 0 gives 0.
double orthogonalityError(const Matrix& q, int k) {
    double m = 0.0;
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b) {
            double dot = 0.0;
            for (int i = 0; i < q.rows; ++i)
                dot += q(i, a) * q(i, b);
            m = std::max(m, std::fabs(dot - (a == b ? 1.0 : 0.0)));
        }
    return m;
}

Matrix randomMatrix(int rows, int cols, std::mt19937& rng) {
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Matrix m(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            m(i, j) = uniform(rng);
    return m;
}

Matrix randomOrthogonal(int n, std::mt19937& rng) {
    // Gram-Schmidt, twice over, on a random matrix.
    Matrix q = randomMatrix(n, n, rng);
    // Each pass subtracts the projections onto the already normalised columns 0..j-1, each one
    // using column j as reduced by the ones before. The second pass removes what rounding left
    // after the first, and the column is normalised only after both passes.
    for (int j = 0; j < n; ++j) {
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < j; ++k) {
                double dot = 0.0;
                for (int i = 0; i < n; ++i)
                    dot += q(i, k) * q(i, j);
                for (int i = 0; i < n; ++i)
                    q(i, j) -= dot * q(i, k);
            }
        double norm = 0.0;
        for (int i = 0; i < n; ++i)
            norm += q(i, j) * q(i, j);
        norm = std::sqrt(norm);
        for (int i = 0; i < n; ++i)
            q(i, j) /= norm;
    }
    return q;
}

Matrix withSingularValues(int rows, int cols, const std::vector<double>& sigma, std::mt19937& rng) {
    Matrix u = randomOrthogonal(rows, rng);
    Matrix v = randomOrthogonal(cols, rng);
    // The first sigma.size() columns of u are scaled, but only the first min(rows, cols,
    // sigma.size()) of them are copied into us. Every later column of U diag(sigma) therefore
    // stays zero.
    for (int k = 0; k < static_cast<int>(sigma.size()); ++k)
        for (int i = 0; i < rows; ++i)
            u(i, k) *= sigma[k];
    Matrix us(rows, cols);
    for (int k = 0; k < std::min({rows, cols, static_cast<int>(sigma.size())}); ++k)
        for (int i = 0; i < rows; ++i)
            us(i, k) = u(i, k);
    return multiply(us, transpose(v));
}

Matrix makeProblem(const Shape& shape, std::vector<double>* sigmaOut) {
    // Seeding from the shape gives the same matrix for the same Shape on every run. U is drawn
    // before V from this one stream.
    std::mt19937 rng(shape.seed);
    const int q = std::min(shape.rows, shape.cols);
    std::vector<double> sigma(q, 0.0);
    const int rank = std::min(shape.rank, q);
    for (int k = 0; k < rank; ++k)
        sigma[k] = rank > 1 ? std::pow(shape.cond, -static_cast<double>(k) / (rank - 1)) : 1.0;
    if (sigmaOut)
        *sigmaOut = sigma;
    return withSingularValues(shape.rows, shape.cols, sigma, rng);
}

// std::to_string prints the double with six decimals, so a cond of 100 reads as 100.000000.
std::string describe(const Shape& shape) {
    return std::string(shape.name) + " " + std::to_string(shape.rows) + "x" +
           std::to_string(shape.cols) + " rank " + std::to_string(shape.rank) + " cond " +
           std::to_string(shape.cond) + " seed " + std::to_string(shape.seed);
}

} // namespace kernels_test
