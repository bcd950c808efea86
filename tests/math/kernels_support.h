// kernels_support.h - dense matrices, random test problems and the reference
// LAPACK prototypes shared by the kernel tests.
#ifndef KARVO_TESTS_MATH_KERNELS_SUPPORT_H
#define KARVO_TESTS_MATH_KERNELS_SUPPORT_H

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace kernels_test {

constexpr double kEps = 2.220446049250313e-16;

// A column-major matrix whose leading dimension is its row count (at least 1).
struct Matrix {
    int rows = 0;
    int cols = 0;
    int ld = 1;
    std::vector<double> data;

    Matrix() = default;
    Matrix(int r, int c);
    double& operator()(int i, int j) { return data[i + static_cast<std::size_t>(j) * ld]; }
    double operator()(int i, int j) const { return data[i + static_cast<std::size_t>(j) * ld]; }
    double* col(int j) { return data.data() + static_cast<std::size_t>(j) * ld; }
    double* ptr() { return data.data(); }
};

Matrix identity(int n);
Matrix multiply(const Matrix& a, const Matrix& b);
Matrix transpose(const Matrix& a);
// The leading rows x cols block with everything below the diagonal zeroed.
Matrix upperPart(const Matrix& a, int rows, int cols);
// Columns of a taken in the order perm (entries counted from 1).
Matrix permuteColumns(const Matrix& a, const std::vector<int>& perm);
// Rows and columns of the symmetric a taken in the order perm (from 1).
Matrix permuteSymmetric(const Matrix& a, const std::vector<int>& perm);
// Multiplies each row of the square triangular r by the sign of its diagonal,
// so that factors that differ only in row signs compare equal.
Matrix positiveDiagonal(const Matrix& r);
double maxAbs(const Matrix& a);
double maxAbsDiff(const Matrix& a, const Matrix& b);
// max |Q'Q - I| over the leading k columns of q.
double orthogonalityError(const Matrix& q, int k);

Matrix randomMatrix(int rows, int cols, std::mt19937& rng);
Matrix randomOrthogonal(int n, std::mt19937& rng);
// A rows x cols matrix U diag(sigma) V' with random orthogonal U and V;
// missing singular values are 0.
Matrix withSingularValues(int rows, int cols, const std::vector<double>& sigma, std::mt19937& rng);

// A random test problem of one shape: the singular values fall geometrically
// from 1 to 1 / cond over the first `rank` of them and are 0 beyond.
struct Shape {
    const char* name;
    int rows;
    int cols;
    int rank;
    double cond;
    unsigned seed;
};
Matrix makeProblem(const Shape& shape, std::vector<double>* sigma = nullptr);
std::string describe(const Shape& shape);

} // namespace kernels_test

// Reference LAPACK, where the build found it.
#include "lapack_prototypes.h"

#endif // KARVO_TESTS_MATH_KERNELS_SUPPORT_H
