// geom_test_support.h - printers and closeness checks for the geometry tests.
#ifndef KARVO_TESTS_GEOMETRY_GEOM_TEST_SUPPORT_H
#define KARVO_TESTS_GEOMETRY_GEOM_TEST_SUPPORT_H

#include <cmath>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "karvo/KarvoBase.h"

// GoogleTest printers, so that failures show the values.
inline void PrintTo(const T3dDblPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
// The point printer includes the weight; the vector printer below shows only x, y and z.
inline void PrintTo(const T4dDblPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ", " << p.w << ")";
}
inline void PrintTo(const T4dDblVector& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Tquaternion& q, std::ostream* os) {
    *os << "(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
inline void PrintTo(const T4dDblMatrix& m, std::ostream* os) {
    for (int r = 0; r < 4; ++r)
        *os << (r ? " | " : "[") << m[r][0] << " " << m[r][1] << " " << m[r][2] << " " << m[r][3];
    *os << "]";
}

namespace geomtest {

// Largest absolute difference of two sequences of n doubles.
inline double maxDiff(const double* a, const double* b, int n) {
    // Starting at 0 means n = 0 gives a difference of 0, and the result is never negative.
    double d = 0.0;
    for (int i = 0; i < n; ++i)
        d = std::fmax(d, std::fabs(a[i] - b[i]));
    return d;
}

// The identity with the diagonal (x, y, z, 1).
inline T4dDblMatrix diagonal(double x, double y, double z) {
    T4dDblMatrix m;
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
    return m;
}

// Largest element magnitude of a matrix, for relative tolerances.
inline double magnitude(const T4dDblMatrix& m) {
    double s = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            s = std::fmax(s, std::fabs(m[r][c]));
    return s;
}

// Returns false at the first NaN or infinite element.
inline bool allFinite(const T4dDblMatrix& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m[r][c]))
                return false;
    return true;
}

inline ::testing::AssertionResult near(const T4dDblVector& a, const T4dDblVector& b, double tol) {
    // Only x, y and z are compared, so a point's weight must be checked separately.
    const double d = maxDiff(a.array(), b.array(), 3);
    // The bound is inclusive, so a tolerance of 0 demands exact equality.
    if (d <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs "
                                         << ::testing::PrintToString(b) << " differ by " << d;
}

inline ::testing::AssertionResult near(const Tquaternion& a, const Tquaternion& b, double tol) {
    // Components are laid out w first, matching the quaternion printer.
    const double pa[4] = {a.w, a.x, a.y, a.z}, pb[4] = {b.w, b.x, b.y, b.z};
    const double d = maxDiff(pa, pb, 4);
    if (d <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs "
                                         << ::testing::PrintToString(b) << " differ by " << d;
}

inline ::testing::AssertionResult near(const T4dDblMatrix& a, const T4dDblMatrix& b, double tol) {
    double d = 0.0;
    for (int r = 0; r < 4; ++r)
        d = std::fmax(d, maxDiff(a[r], b[r], 4));
    if (d <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs "
                                         << ::testing::PrintToString(b) << " differ by " << d;
}

// Seeded source of random geometry; the seed is part of every failure message
// through the SCOPED_TRACE of the test that owns it.
class Random {
  public:
    // With a fixed seed, each Random object produces the same sequence, so a test's random cases
    // repeat from run to run.
    static constexpr unsigned kSeed = 20261212u;
    Random() : fEngine(kSeed) {}
    double uniform(double lo, double hi) {
        // A fresh distribution is built on each call over [lo, hi); the shared engine makes each
        // value depend on the calls before it.
        return std::uniform_real_distribution<double>(lo, hi)(fEngine);
    }
    T4dDblMatrix matrix(double lo, double hi) {
        T4dDblMatrix m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = uniform(lo, hi);
        return m;
    }
    T4dDblVector unitVector() {
        T4dDblVector v;
        do
            v.set(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        while (v.length() < 0.1 || v.length() > 1.0);
        return v.normalizeIt();
    }
    TunitQuaternion unitQuaternion() {
        TunitQuaternion q;
        // The angle lies in [-3.1, 3.1), just inside a half turn either way.
        return q.setToPivotAxis(uniform(-3.1, 3.1), unitVector());
    }
    // A rigid transform with a scale: well conditioned for inversion.
    T4dDblMatrix affine() {
        // The rotation's row 3 and column 3 hold the homogeneous values. Each of the first three
        // rows is scaled by its own factor in [0.5, 3), and m[3][r] receives a translation in
        // [-10, 10).
        T4dDblMatrix m = unitQuaternion();
        for (int r = 0; r < 3; ++r) {
            const double s = uniform(0.5, 3.0);
            for (int c = 0; c < 3; ++c)
                m[r][c] *= s;
            m[3][r] = uniform(-10, 10);
        }
        return m;
    }

  private:
    std::mt19937 fEngine;
};

// SCOPED_TRACE lasts to the end of the enclosing scope, so every later assertion in that block
// carries the seed.
#define GEOM_SEED_TRACE() SCOPED_TRACE(::testing::Message() << "seed " << geomtest::Random::kSeed)

} // namespace geomtest

#endif // KARVO_TESTS_GEOMETRY_GEOM_TEST_SUPPORT_H
