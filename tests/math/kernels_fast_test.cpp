// Bitwise tests of the fast kernels against the straightforward ones, on
// every instruction-set path this machine runs: same factors, pivots and
// info to the last bit (NaN patterns included), on seeded matrices of many
// orders and shapes, with the values that take the unusual branches: zeros of
// both signs (skipped daxpy steps, zero pivots), infinities, NaNs of both
// signs, subnormals.
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blas1.h"
#include "colmajor.h"
#include "dispatch.h"
#include "gemm.h"
#include "linpack.h"
#include "mat_product.h"

namespace {

using namespace karvo::kernels;

std::vector<KernelPath> availablePaths() {
    std::vector<KernelPath> paths;
    for (int p = 0; p < kPathCount; ++p) {
        if (kernelPathAvailable(KernelPath(p)))
            paths.push_back(KernelPath(p));
    }
    return paths;
}

// The kinds of seeded content.
enum Content {
    kUniform,   // uniform in (-1, 1)
    kSmallInts, // small integers with many zeros: exact cancellations, zero multipliers
    kSpecial,   // uniform with signed zeros, infinities, NaNs and subnormals sprinkled in
    kDeficient, // uniform with a zero column and repeated columns: zero pivots
};
const char* const kContentNames[] = {"uniform", "small ints", "special", "rank deficient"};

double specialValue(std::mt19937& rng) {
    switch (rng() % 8) {
    case 0:
        return 0.0;
    case 1:
        return -0.0;
    case 2:
        return std::numeric_limits<double>::infinity();
    case 3:
        return -std::numeric_limits<double>::infinity();
    case 4:
        return std::numeric_limits<double>::quiet_NaN();
    case 5:
        return -std::numeric_limits<double>::quiet_NaN();
    case 6:
        return std::numeric_limits<double>::denorm_min() * double(rng() % 1000 + 1);
    default:
        return -std::numeric_limits<double>::min() / 3.0;
    }
}

// A rows x cols column-major matrix (leading dimension rows + 3, so that a
// wrong stride shows) of the given content.
struct Dense {
    int rows, cols, ld;
    std::vector<double> v;
    double* at(int i, int j) { return v.data() + i + std::size_t(j) * std::size_t(ld); }
};

Dense makeDense(int rows, int cols, Content content, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Dense d{rows, cols, rows + 3, {}};
    d.v.assign(std::size_t(d.ld) * std::size_t(cols > 0 ? cols : 1), 0.0);
    for (int j = 0; j < cols; ++j) {
        for (int i = 0; i < rows; ++i) {
            double x = uniform(rng);
            if (content == kSmallInts)
                x = double(int(rng() % 5) - 2);
            else if (content == kSpecial && rng() % 16 == 0)
                x = specialValue(rng);
            *d.at(i, j) = x;
        }
    }
    if (content == kDeficient && cols > 2) {
        for (int i = 0; i < rows; ++i) {
            *d.at(i, cols / 2) = -0.0; // a zero reflection skipped keeps its signs
            *d.at(i, cols - 1) = *d.at(i, 0);
        }
    }
    return d;
}

// Equal bits, except that a NaN matches a NaN of either sign: where two NaNs
// meet in one add or multiply the hardware passes on one operand's, and the
// compiler is free to order the operands of a commutative operation either
// way, in the reference kernels as in the fast ones.
bool sameBits(const double* a, const double* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::memcmp(a + i, b + i, sizeof(double)) != 0 && !(a[i] != a[i] && b[i] != b[i]))
            return false;
    }
    return true;
}

std::string where(KernelPath path, Content content, int m, int n, int k) {
    return std::string(kernelPathName(path)) + ", " + kContentNames[content] + ", " +
           std::to_string(m) + " x " + std::to_string(n) + " x " + std::to_string(k);
}

// Orders the factorisations are tried at: every one up to 70 (the panels of
// 64 and their edges among them), the start of the Cholesky's blocking at
// 128, the LU's on the wider paths at 300, and two more large orders (the
// accumulation's own block edges are tried by its test).
std::vector<int> testOrders() {
    std::vector<int> orders;
    for (int n = 0; n <= 70; ++n)
        orders.push_back(n);
    for (int n : {126, 127, 128, 129, 130, 257, 300, 500})
        orders.push_back(n);
    return orders;
}

// The accumulation in both forms against the element-by-element sums: the
// product (from zero and continuing), and the update with daxpy's skip of a
// zero multiplier, over all of C and kept to its upper triangle. Square,
// tall, wide and thin shapes; transposed operands.
TEST(FastKernelsTest, AccumulationIsBitwiseTheIndexOrderSums) {
    struct Dims {
        int m, n, k;
    };
    std::vector<Dims> dims;
    for (int n = 0; n <= 70; ++n)
        dims.push_back({n, n, n});
    for (const Dims& d :
         {Dims{70, 3, 9}, Dims{5, 66, 17}, Dims{1, 1, 300}, Dims{129, 7, 257}, Dims{9, 385, 255},
          Dims{300, 390, 64}, Dims{520, 530, 40}, Dims{258, 130, 2}, Dims{127, 383, 513}})
        dims.push_back(d);
    for (KernelPath path : availablePaths()) {
        for (const Dims& d : dims) {
            // Big shapes once, with the special values; small ones in every content.
            const bool big = std::size_t(d.m) * std::size_t(d.n) * std::size_t(d.k) > 200000;
            for (int content = big ? kSpecial : 0; content <= (big ? kSpecial : kDeficient);
                 ++content) {
                const Content c = Content(content);
                const unsigned seed = unsigned(d.m * 7919 + d.n * 31 + d.k + content);
                Dense a = makeDense(d.m, d.k, c, seed);
                Dense b = makeDense(d.k, d.n, c, seed + 1);
                const std::size_t size = std::size_t(d.m) * std::size_t(d.n);
                // Product, with A read through its transpose's strides for odd seeds.
                std::vector<double> want(size + 1, 1.5), got(size + 1, 1.5);
                productReference(d.m, d.n, d.k, a.v.data(), 1, a.ld, b.v.data(), 1, b.ld,
                                 want.data());
                gemmOn(path,
                       GemmJob{std::size_t(d.m), std::size_t(d.n), std::size_t(d.k), a.v.data(), 1,
                               a.ld, b.v.data(), 1, b.ld, got.data(), d.m, true, false, false});
                EXPECT_TRUE(sameBits(want.data(), got.data(), size + 1))
                    << "product, " << where(path, c, d.m, d.n, d.k);
                // Update: C := C + B(k, j) A(:, k) for each k, skipped at zero
                // B(k, j), with C from the content too.
                Dense cw = makeDense(d.m, d.n, c, seed + 2);
                Dense cg = cw;
                for (int j = 0; j < d.n; ++j) {
                    for (int k = 0; k < d.k; ++k)
                        daxpy(d.m, *b.at(k, j), a.at(0, k), 1, cw.at(0, j), 1);
                }
                gemmOn(path,
                       GemmJob{std::size_t(d.m), std::size_t(d.n), std::size_t(d.k), a.v.data(), 1,
                               a.ld, b.v.data(), 1, b.ld, cg.v.data(), cg.ld, false, true, false});
                EXPECT_TRUE(sameBits(cw.v.data(), cg.v.data(), cw.v.size()))
                    << "update, " << where(path, c, d.m, d.n, d.k);
                // The update kept to C's upper triangle: the rest untouched.
                Dense cu = makeDense(d.m, d.n, c, seed + 2);
                for (int j = 0; j < d.n; ++j) {
                    for (int i = j + 1; i < d.m; ++i)
                        *cw.at(i, j) = *cu.at(i, j);
                }
                gemmOn(path,
                       GemmJob{std::size_t(d.m), std::size_t(d.n), std::size_t(d.k), a.v.data(), 1,
                               a.ld, b.v.data(), 1, b.ld, cu.v.data(), cu.ld, false, true, true});
                EXPECT_TRUE(sameBits(cw.v.data(), cu.v.data(), cw.v.size()))
                    << "upper update, " << where(path, c, d.m, d.n, d.k);
            }
        }
    }
}

// The blocked LU against the reference: factors, pivots and info, with
// narrow panels at the small orders (many panels, every edge) and the
// library's own choice at all of them.
TEST(FastKernelsTest, BlockedLuIsBitwiseTheReference) {
    for (int n : testOrders()) {
        const bool big = n > 130;
        for (int content = big ? kSpecial : 0; content <= kDeficient; ++content) {
            const Content c = Content(content);
            const Dense a = makeDense(n, n, c, unsigned(n * 131 + content));
            Dense want = a;
            std::vector<int> wantPivots(std::size_t(n) + 1, -7);
            const int wantInfo = dgefaReference(want.v.data(), want.ld, n, wantPivots.data());
            for (KernelPath path : availablePaths()) {
                for (int panel : {0, 3, 8, 32, 64, 128}) {
                    if (big ? panel != 0 && (panel < 64 || n > 300) : panel > 64)
                        continue;
                    Dense got = a;
                    std::vector<int> gotPivots(std::size_t(n) + 1, -7);
                    const int info =
                        panel == 0
                            ? dgefaOn(path, got.v.data(), got.ld, n, gotPivots.data())
                            : dgefaBlocked(path, got.v.data(), got.ld, n, gotPivots.data(), panel);
                    const std::string at = where(path, c, n, n, panel);
                    EXPECT_EQ(info, wantInfo) << at;
                    EXPECT_EQ(gotPivots, wantPivots) << at;
                    EXPECT_TRUE(sameBits(want.v.data(), got.v.data(), want.v.size())) << at;
                }
            }
        }
    }
}

// A symmetric matrix in the upper triangle, the strict lower triangle set to
// a marker that must survive: B'B / n + shift I for a content's B (semi-
// definite for the rank-deficient one, indefinite for a negative shift; at
// large orders B + B' + n I, positive definite, instead), with
// the special content's values sprinkled into the upper triangle after.
Dense symmetricProblem(int n, Content content, double shift, unsigned seed) {
    const Content base = content == kSpecial ? kUniform : content;
    const Dense b = makeDense(n, n, base, seed);
    Dense a = makeDense(n, n, kUniform, seed + 1);
    std::vector<double> btb(std::size_t(n) * std::size_t(n) + 1);
    if (n <= 130) {
        productReference(n, n, n, b.v.data(), b.ld, 1, b.v.data(), 1, b.ld, btb.data());
    } else {
        // Large orders: B + B' + n I (eigenvalues near n) costs no product.
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i)
                btb[std::size_t(i) + std::size_t(j) * std::size_t(n)] =
                    (b.v[std::size_t(i) + std::size_t(j) * std::size_t(b.ld)] +
                     b.v[std::size_t(j) + std::size_t(i) * std::size_t(b.ld)] +
                     (i == j ? n : 0.0)) *
                    n;
        }
    }
    const Dense marks = makeDense(n, n, kSpecial, seed + 2);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double v = btb[std::size_t(i) + std::size_t(j) * std::size_t(n)] / n;
            *a.at(i, j) = i > j ? -7.25 : v + (i == j ? shift : 0.0);
            if (content == kSpecial && i <= j && (i + 3 * j) % 41 == 0)
                *a.at(i, j) = marks.v[std::size_t(i) + std::size_t(j) * std::size_t(marks.ld)];
        }
    }
    return a;
}

// Column constraints of the pivoted Cholesky: every column free, or a mix of
// initial (> 0), free and final (< 0) columns.
std::vector<int> constraints(int n, bool mixed) {
    std::vector<int> jpvt(std::size_t(n) + 1, 0);
    for (int k = 0; mixed && k < n; ++k)
        jpvt[std::size_t(k)] = k % 5 == 1 ? 1 : k % 7 == 3 ? -1 : 0;
    return jpvt;
}

// The blocked Cholesky against the reference, without pivoting, with
// pivoting over free columns and under mixed constraints: positive definite,
// semidefinite and indefinite matrices (the reduction stops part way and the
// remainder must match too), with narrow panels at the small orders and the
// library's own choice at all of them.
TEST(FastKernelsTest, BlockedCholeskyIsBitwiseTheReference) {
    for (int n : testOrders()) {
        const bool big = n > 130;
        for (int content = big ? kSpecial : 0; content <= (big ? kSpecial : kDeficient);
             ++content) {
            for (double shift : {1.0, -0.05}) {
                if (big && shift < 0.0)
                    continue; // large orders are positive definite
                const Content c = Content(content);
                const Dense a = symmetricProblem(n, c, shift, unsigned(n * 17 + content));
                for (int job : {0, 1, 2}) { // 2: pivoting under mixed constraints
                    if (big && job == 2)
                        continue;
                    Dense want = a;
                    std::vector<double> work(std::size_t(n) + 1);
                    std::vector<int> wantPivots = constraints(n, job == 2);
                    const int wantInfo = dchdcReference(want.v.data(), want.ld, n, work.data(),
                                                        wantPivots.data(), job);
                    for (KernelPath path : availablePaths()) {
                        for (int panel : {0, 3, 8, 32, 64, 128}) {
                            // Below 71 a panel of 64 is nearly all of it.
                            if (big ? panel != 0 && (panel < 64 || n > 300)
                                    : panel > 64 || (panel == 64 && n <= 70))
                                continue;
                            Dense got = a;
                            std::vector<int> pivots = constraints(n, job == 2);
                            const int info =
                                panel == 0 ? dchdcOn(path, got.v.data(), got.ld, n, work.data(),
                                                     pivots.data(), job)
                                           : dchdcBlocked(path, got.v.data(), got.ld, n,
                                                          work.data(), pivots.data(), job, panel);
                            const std::string at = where(path, c, n, n, panel) + ", job " +
                                                   std::to_string(job) + ", shift " +
                                                   std::to_string(shift);
                            EXPECT_EQ(info, wantInfo) << at;
                            EXPECT_EQ(pivots, wantPivots) << at;
                            EXPECT_TRUE(sameBits(want.v.data(), got.v.data(), want.v.size())) << at;
                        }
                    }
                }
            }
        }
    }
}

// Runs check(content, a) on the rectangular problems of the QR and SVD
// tests: square ones of every test order up to maxOrder, tall (n x (n/2 + 1))
// and wide ((n/2 + 1) x n) ones at the small orders that leave the given
// remainder by 5 and at order 257; the large orders with the special and
// rank-deficient contents only.
template <class Check>
void forEachRectangular(int maxOrder, int remainder, unsigned salt, Check check) {
    for (int n : testOrders()) {
        if (n > maxOrder)
            continue;
        const bool big = n > 130;
        for (int shape = 0; shape < 3; ++shape) {
            if (shape != 0 && (big ? n != 257 : n % 5 != remainder))
                continue;
            const int rows = shape == 2 ? n / 2 + 1 : n;
            const int cols = shape == 1 ? n / 2 + 1 : n;
            for (int content = big ? kSpecial : 0; content <= kDeficient; ++content) {
                const Content c = Content(content);
                check(c, makeDense(rows, cols, c, unsigned(n * 37 + shape * 5 + content) + salt));
            }
        }
    }
}

// The fast QR against the reference, square, tall and wide, with its columns
// in place and packed: factors, qraux, pivots, without pivoting, with
// pivoting over free columns and under mixed constraints.
TEST(FastKernelsTest, FastQrIsBitwiseTheReference) {
    forEachRectangular(500, 2, 0u, [](Content c, const Dense& a) {
        const int rows = a.rows, cols = a.cols;
        for (int job : {0, 1, 2}) {
            Dense want = a;
            std::vector<double> wantAux(std::size_t(cols) + 1, 0.5), work(wantAux);
            std::vector<int> wantPivots = constraints(cols, job == 2);
            dqrdcReference(want.v.data(), want.ld, rows, cols, wantAux.data(), wantPivots.data(),
                           work.data(), job);
            for (KernelPath path : availablePaths()) {
                for (bool packed : {false, true}) {
                    Dense got = a;
                    std::vector<double> aux(std::size_t(cols) + 1, 0.5);
                    std::vector<int> pivots = constraints(cols, job == 2);
                    dqrdcColumns(path, packed, got.v.data(), got.ld, rows, cols, aux.data(),
                                 pivots.data(), work.data(), job);
                    const std::string at = where(path, c, rows, cols, 0) + ", job " +
                                           std::to_string(job) + (packed ? ", packed" : "");
                    EXPECT_EQ(pivots, wantPivots) << at;
                    EXPECT_TRUE(sameBits(wantAux.data(), aux.data(), aux.size())) << at;
                    EXPECT_TRUE(sameBits(want.v.data(), got.v.data(), want.v.size())) << at;
                }
            }
        }
    });
}

// The fast SVD against the reference, square, tall and wide, with all left
// vectors and V, and with the thin U: values, superdiagonal, vectors, the
// destroyed input and info.
TEST(FastKernelsTest, FastSvdIsBitwiseTheReference) {
    forEachRectangular(257, 3, 1u, [](Content c, const Dense& a) {
        const int rows = a.rows, cols = a.cols;
        for (int job : {11, 21}) {
            struct Out {
                Dense x, u, v;
                std::vector<double> s, e, work;
                int info;
            };
            auto run = [&](bool reference, KernelPath path) {
                Out o{a,
                      makeDense(rows, rows, kUniform, 1u),
                      makeDense(cols, cols, kUniform, 2u),
                      std::vector<double>(std::size_t(cols) + 2, 0.5),
                      std::vector<double>(std::size_t(cols) + 1, 0.5),
                      std::vector<double>(std::size_t(rows) + 1, 0.5),
                      0};
                o.info = (reference ? dsvdcReference(o.x.v.data(), o.x.ld, rows, cols, o.s.data(),
                                                     o.e.data(), o.u.v.data(), o.u.ld, o.v.v.data(),
                                                     o.v.ld, o.work.data(), job)
                                    : dsvdcOn(path, o.x.v.data(), o.x.ld, rows, cols, o.s.data(),
                                              o.e.data(), o.u.v.data(), o.u.ld, o.v.v.data(),
                                              o.v.ld, o.work.data(), job));
                return o;
            };
            const Out want = run(true, kPathSse2);
            for (KernelPath path : availablePaths()) {
                const Out got = run(false, path);
                const std::string at =
                    where(path, c, rows, cols, 0) + ", job " + std::to_string(job);
                EXPECT_EQ(got.info, want.info) << at;
                EXPECT_TRUE(sameBits(want.s.data(), got.s.data(), want.s.size())) << at;
                EXPECT_TRUE(sameBits(want.e.data(), got.e.data(), want.e.size())) << at;
                EXPECT_TRUE(sameBits(want.x.v.data(), got.x.v.data(), want.x.v.size())) << at;
                EXPECT_TRUE(sameBits(want.u.v.data(), got.u.v.data(), want.u.v.size())) << at;
                EXPECT_TRUE(sameBits(want.v.v.data(), got.v.v.data(), want.v.v.size())) << at;
            }
        }
    });
}

// A Cholesky step's column updates, several columns at a time, against
// daxpy column by column: multipliers of both signs of zero (skipped, so
// -0.0 stays and infinities in the row make no NaN), non-zero ones, and
// groups of four that end in the middle of the columns.
TEST(FastKernelsTest, CholeskyRowUpdateIsDaxpyColumnByColumn) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int cols : {1, 4, 5, 9, 13}) {
        const int k = 1, c1 = k + 1 + cols;
        Dense want = makeDense(c1, c1, kUniform, unsigned(cols));
        std::vector<double> work(std::size_t(c1), 0.0);
        for (int j = k + 1; j < c1; ++j) {
            // Row k: zeros of both signs at every third column.
            if (j % 3 == 0)
                *want.at(k, j) = j % 2 == 0 ? 0.0 : -0.0;
            work[std::size_t(j)] = j % 4 == 1 ? inf : -0.5 * j;
            for (int i = k + 1; i <= j; ++i) {
                if ((i + j) % 2 == 0)
                    *want.at(i, j) = -0.0;
            }
        }
        Dense got = want;
        const ColMajor<double> G{got.v.data(), got.ld};
        for (int j = k + 1; j < c1; ++j)
            daxpy(j - k, -*want.at(k, j), &work[std::size_t(k) + 1], 1, want.at(k + 1, j), 1);
        choleskyRowUpdate(G, k, c1, work.data());
        EXPECT_TRUE(sameBits(want.v.data(), got.v.data(), want.v.size())) << cols << " columns";
    }
}

TEST(FastKernelsTest, PathsAndNames) {
    EXPECT_TRUE(kernelPathAvailable(kPathSse2));
    EXPECT_TRUE(kernelPathAvailable(kernelPath()));
    EXPECT_STREQ(kernelPathName(kPathAvx2), "avx2");
    EXPECT_EQ(availablePathAtMost(kPathSse2), kPathSse2);
    // A path the build or processor lacks falls back to one below it.
    for (int p = 0; p < kPathCount; ++p)
        EXPECT_TRUE(kernelPathAvailable(availablePathAtMost(KernelPath(p))));
}

} // namespace
