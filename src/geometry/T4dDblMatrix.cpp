// T4dDblMatrix.cpp - inversion, axis rotation, comparison, conversion and
// printing of the four-by-four matrix.
#include "karvo/geometry/T4dDblMatrix.h"

#include <cmath>

#include "karvo/geometry/T4dDblVector.h"

const T4dDblMatrix T4dDblMatrix::identity;

namespace {

// The matrix being inverted (columns 0..3) beside the matrix that collects
// the inverse (columns 4..7): every row operation of the elimination touches
// both alike, as one contiguous row of eight.
typedef double Augmented[4][8];

void swapRows(Augmented& m, int r, int s) {
    for (int c = 0; c < 8; ++c) {
        const double t = m[r][c];
        m[r][c] = m[s][c];
        m[s][c] = t;
    }
}

// Row `target` -= f times row `source`.
void subtractRow(Augmented& m, int target, int source, double f) {
    for (int c = 0; c < 8; ++c)
        m[target][c] -= f * m[source][c];
}

} // namespace

T4dDblMatrix& T4dDblMatrix::invertIt() {
    Augmented m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            m[r][c] = fM[r][c];
            m[r][c + 4] = r == c ? 1.0 : 0.0;
        }

    // Forward elimination. The pivot is chosen by the square of the element;
    // only a strictly larger square displaces the current choice, so ties keep
    // the earlier row. No pivot is tested against zero: a singular matrix runs
    // through the same arithmetic and ends with non-finite elements.
    for (int i = 0; i < 3; ++i) {
        int pivot = i;
        double best = m[i][i] * m[i][i];
        for (int r = i + 1; r < 4; ++r) {
            const double square = m[r][i] * m[r][i];
            if (square > best) {
                best = square;
                pivot = r;
            }
        }
        if (pivot != i)
            swapRows(m, i, pivot);
        for (int r = i + 1; r < 4; ++r) {
            subtractRow(m, r, i, m[r][i] / m[i][i]);
            m[r][i] = 0.0;
        }
    }

    // Scaling: each row is divided (not multiplied by a reciprocal) by its
    // diagonal element, so that exact inputs give exact results.
    for (int i = 0; i < 4; ++i) {
        const double d = m[i][i];
        for (int c = 0; c < 8; ++c)
            m[i][c] /= d;
        m[i][i] = 1.0;
    }

    // Back elimination, row by row from the top: each row loses its entries
    // right of the diagonal in column order.
    for (int i = 0; i < 3; ++i)
        for (int r = i + 1; r < 4; ++r) {
            subtractRow(m, i, r, m[i][r]);
            m[i][r] = 0.0;
        }

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            fM[r][c] = m[r][c + 4];
    return *this;
}

T4dDblMatrix& T4dDblMatrix::setToAxisRotate(const T4dDblVector& axis, double angle) {
    if (angle == 0.0)
        return setToIdentity();
    return setToAxisRotate(axis, std::cos(angle), std::sin(angle));
}

T4dDblMatrix& T4dDblMatrix::setToAxisRotate(const T4dDblVector& axis, double c, double s) {
    setToIdentity();
    const double x = axis.x, y = axis.y, z = axis.z;
    const double t = 1.0 - c;
    fM[0][0] = t * x * x + c;
    fM[0][1] = t * x * y + z * s;
    fM[0][2] = t * x * z - y * s;
    fM[1][0] = t * x * y - z * s;
    fM[1][1] = t * y * y + c;
    fM[1][2] = t * y * z + x * s;
    fM[2][0] = t * x * z + y * s;
    fM[2][1] = t * y * z - x * s;
    fM[2][2] = t * z * z + c;
    return *this;
}

int T4dDblMatrix::equivalent(const T4dDblMatrix& m, double tol) const {
    // Written as "not within" so that a NaN element never passes.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(fM[r][c] - m.fM[r][c]) <= tol))
                return 0;
    return 1;
}

void T4dDblMatrix::copyToFloat(float m[4][4]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = static_cast<float>(fM[r][c]);
}

T4dDblMatrix& T4dDblMatrix::setFromFloat(const float m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            fM[r][c] = m[r][c];
    return *this;
}

T4dDblMatrix& T4dDblMatrix::setFromDouble(const double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            fM[r][c] = m[r][c];
    return *this;
}

void T4dDblMatrix::print(FILE* stream) const {
    for (int r = 0; r < 4; ++r)
        std::fprintf(stream, "%g %g %g %g\n", fM[r][0], fM[r][1], fM[r][2], fM[r][3]);
}
