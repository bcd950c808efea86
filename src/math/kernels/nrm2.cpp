// nrm2.cpp - the scaled Euclidean norm.
#include "blas1.h"

#include <cmath>

namespace karvo {
namespace kernels {

namespace {

// Below cutlo a square may underflow; at or above cuthi / n the running sum
// of squares may overflow.
constexpr double kCutLow = 8.232e-11;
constexpr double kCutHigh = 1.304e19;

enum class Phase {
    Zeros, // nothing but zeros seen: the sum is 0
    Small, // only tiny elements seen: sum holds squares scaled by 1/xmax^2
    Large, // a huge element seen: sum holds squares scaled by 1/xmax^2
};

} // namespace

double dnrm2(int n, const double* x, std::ptrdiff_t stride) {
    if (n <= 0)
        return 0.0;
    Phase phase = Phase::Zeros;
    double sum = 0.0;
    double xmax = 0.0;
    int i = 0;
    while (i < n) {
        double xi = x[i * stride];
        double a = std::fabs(xi);
        bool midRange = false;
        switch (phase) {
        case Phase::Zeros:
            if (a > kCutLow) {
                midRange = true;
            } else if (xi != 0.0) {
                // The first tiny element: scale the sum by it.
                phase = Phase::Small;
                xmax = a;
                sum += (xi / xmax) * (xi / xmax);
            }
            break;
        case Phase::Small:
            if (a > kCutLow) {
                // Leave scaling: the sum of tiny squares is unscaled, then the
                // elements from this one on are summed directly.
                sum = (sum * xmax) * xmax;
                midRange = true;
                break;
            }
            [[fallthrough]];
        case Phase::Large:
            // Scaled accumulation, rescaling when a new largest element appears.
            if (a <= xmax) {
                sum += (xi / xmax) * (xi / xmax);
            } else {
                double ratio = xmax / xi;
                sum = 1.0 + sum * (ratio * ratio);
                xmax = a;
            }
            break;
        }
        if (!midRange) {
            ++i;
            continue;
        }
        // Mid range: plain sum of squares until an element threatens overflow.
        const double highTest = kCutHigh / static_cast<double>(n);
        int j = i;
        for (; j < n; ++j) {
            double xj = x[j * stride];
            if (std::fabs(xj) >= highTest)
                break;
            sum += xj * xj;
        }
        if (j == n)
            return std::sqrt(sum);
        // A huge element: scale the sum by it and continue scaled.
        double xj = x[j * stride];
        sum = (sum / xj) / xj;
        xmax = std::fabs(xj);
        sum += (xj / xmax) * (xj / xmax);
        phase = Phase::Large;
        i = j + 1;
    }
    return xmax * std::sqrt(sum);
}

} // namespace kernels
} // namespace karvo
