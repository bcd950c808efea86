// Tquaternion.cpp - conversion from a rotation matrix, exponential and
// logarithm, axis-angle form and nearness of quaternions.
#include "karvo/geometry/Tquaternion.h"

#include <cmath>

const TunitQuaternion Tquaternion::identity{};

Tquaternion& Tquaternion::operator=(const T4dDblMatrix& m) {
    const double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0) {
        // |w| >= 1/2 here, so dividing by r = 2|w| is well conditioned.
        const double r = std::sqrt(trace + 1.0);
        const double f = 0.5 / r;
        w = r * 0.5;
        x = (m[1][2] - m[2][1]) * f;
        y = (m[2][0] - m[0][2]) * f;
        z = (m[0][1] - m[1][0]) * f;
        return *this;
    }
    // Otherwise the vector component of the largest diagonal element is the
    // largest, at least 1/2 for a rotation, and the others are taken relative
    // to it. Strict comparisons: ties keep the lower index.
    int i = 0;
    if (m[1][1] > m[0][0])
        i = 1;
    if (m[2][2] > m[i][i])
        i = 2;
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    const double r = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0);
    const double f = 0.5 / r;
    (*this)(i + 1) = r * 0.5;
    w = (m[j][k] - m[k][j]) * f;
    (*this)(j + 1) = (m[j][i] + m[i][j]) * f;
    (*this)(k + 1) = (m[k][i] + m[i][k]) * f;
    return *this;
}

Tquaternion Tquaternion::exp() const {
    const double t = std::sqrt(x * x + y * y + z * z);
    // sin(t)/t tends to 1; below the threshold the quotient would only add
    // rounding (and 0/0 at t = 0).
    const double f = t > karvo::k_geomZero ? std::sin(t) / t : 1.0;
    return Tquaternion(std::cos(t), f * x, f * y, f * z);
}

Tquaternion TunitQuaternion::log() const {
    const double s = std::sqrt(x * x + y * y + z * z);
    const double a = std::atan2(s, w);
    const double f = s > 0.0 ? a / s : 0.0;
    return Tquaternion(0.0, f * x, f * y, f * z);
}

int Tquaternion::equivalent(const Tquaternion& q, double tol) const {
    if (tol < 0.0)
        tol = 0.0;
    const double dw = w - q.w, dx = x - q.x, dy = y - q.y, dz = z - q.z;
    return std::sqrt(dw * dw + dx * dx + dy * dy + dz * dz) <= tol ? 1 : 0;
}

void Tquaternion::getPivotAxis(double& angle, T4dDblVector& axis) const {
    // A product of unit quaternions can carry w a rounding step past 1, where
    // acos has no value; such a w is the boundary value it drifted from.
    const double c = w > 1.0 ? 1.0 : (w < -1.0 ? -1.0 : w);
    const double a = 2.0 * std::acos(c);
    if (std::fabs(a) <= karvo::k_geomZero) {
        angle = 0.0;
        return;
    }
    angle = a;
    const double f = 1.0 / std::sin(a * 0.5);
    axis.set(x * f, y * f, z * f);
}

Tquaternion& Tquaternion::setToPivotAxis(double angle, const T4dDblVector& axis) {
    const double n = axis.norm();
    if (n <= karvo::k_geomZero)
        return *this = identity;
    const double h = angle * 0.5;
    const double g = 1.0 / std::sqrt(n);
    const double s = std::sin(h);
    w = std::cos(h);
    x = s * axis.x * g;
    y = s * axis.y * g;
    z = s * axis.z * g;
    return *this;
}
