// fact_test_util.h - helpers of the factorisation tests: access to the state
// the classes keep for derived classes, the text of a continuing report, and
// conversions to and from the kernel tests' plain matrices.
#ifndef KARVO_TESTS_MATH_FACT_TEST_UTIL_H
#define KARVO_TESTS_MATH_FACT_TEST_UTIL_H

#include <initializer_list>
#include <string>
#include <vector>

#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "kernels_support.h"

namespace fact_test {

// The factorisations' protected state, read the way a derived class may.
struct GenFactPeek : DoubleGenFact {
    using DoubleGenFact::DoubleGenFact;
    const DoubleGenMat& factors() const { return fFactors; }
    const IntVec& pivotRows() const { return fPivots; }
};
struct ChPeek : DoubleChDecomp {
    using DoubleChDecomp::DoubleChDecomp;
    const DoubleGenMat& factorMatrix() const { return fFactor; }
    int info() const { return fInfo; }
};
struct QRPeek : DoubleQRDecomp {
    using DoubleQRDecomp::DoubleQRDecomp;
    const DoubleGenMat& qr() const { return fQR; }
    const DoubleVec& qraux() const { return fQraux; }
};

// The report of a continuing message.
inline std::string continued(const std::string& message) {
    return "** " + message + ".\n** Processing continues.\n";
}

inline DoubleVec vec(std::initializer_list<double> values) {
    const std::vector<double> v(values);
    return DoubleVec(v.data(), unsigned(v.size()));
}

inline std::vector<int> ints(const IntVec& v) {
    std::vector<int> out;
    for (unsigned i = 0; i < v.length(); ++i)
        out.push_back(v(int(i)));
    return out;
}

inline std::vector<double> doubles(const DoubleVec& v) {
    std::vector<double> out;
    for (unsigned i = 0; i < v.length(); ++i)
        out.push_back(v(int(i)));
    return out;
}

inline DoubleGenMat toGenMat(const kernels_test::Matrix& a) {
    DoubleGenMat m(unsigned(a.rows), unsigned(a.cols));
    for (int j = 0; j < a.cols; ++j)
        for (int i = 0; i < a.rows; ++i)
            m(i, j) = a(i, j);
    return m;
}

inline kernels_test::Matrix toMatrix(const DoubleGenMat& a) {
    kernels_test::Matrix m(int(a.rows()), int(a.cols()));
    for (int j = 0; j < m.cols; ++j)
        for (int i = 0; i < m.rows; ++i)
            m(i, j) = a(i, j);
    return m;
}

inline kernels_test::Matrix toMatrix(const DoubleVec& v) {
    kernels_test::Matrix m(int(v.length()), 1);
    for (int i = 0; i < m.rows; ++i)
        m(i, 0) = v(i);
    return m;
}

} // namespace fact_test

#endif // KARVO_TESTS_MATH_FACT_TEST_UTIL_H
