// TxformMatrix.cpp - decomposition, pivot moves, translation and inverse of
// the pivot transform.
#include "karvo/geometry/TxformMatrix.h"

#include "karvo/geometry/geom_constants.h"

#include "T4dDblVector_impl.h"

namespace {

T4dDblMatrix inverseScaleMatrix(const Tscale& s) {
    double f[3];
    karvo::detail::inverseFactors(s, f);
    T4dDblMatrix m;
    for (int i = 0; i < 3; ++i)
        m[i][i] = f[i];
    return m;
}

// v / len componentwise, each coordinate divided (not multiplied by 1/len).
T4dDblVector divided(const T4dDblVector& v, double len) {
    return T4dDblVector(v.x / len, v.y / len, v.z / len);
}

} // namespace

TxformMatrix& TxformMatrix::extractVectorsFromMatrix() {
    const T4dDblMatrix& m = fMatrix;
    T4dDblVector row[3];
    double factor[3];
    bool usable[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        row[i].set(m[i][0], m[i][1], m[i][2]);
        factor[i] = row[i].length();
        // A flattened axis keeps its measured factor; dividing by it would
        // fill the rotation, and everything built from it, with NaN.
        usable[i] = factor[i] > karvo::k_geomZero;
        if (usable[i]) {
            row[i] = divided(row[i], factor[i]);
            ++count;
        }
    }

    if (count == 3) {
        if (row[2].dotProduct(row[0].crossProduct(row[1])) < 0.0) {
            factor[2] = -factor[2];
            row[2].invertIt();
        }
    } else {
        // Complete the usable rows to a right-handed orthonormal frame: in
        // cyclic order i, j, k, row k = row i × row j.
        if (count == 2) {
            int k = 0;
            while (usable[k])
                ++k;
            const int i = (k + 1) % 3, j = (k + 2) % 3;
            const T4dDblVector n = row[i].crossProduct(row[j]);
            const double len = n.length();
            if (len > karvo::k_geomZero) {
                row[k] = divided(n, len);
            } else {
                // Parallel rows: keep the first and build the rest from it.
                usable[j] = false;
                count = 1;
            }
        }
        if (count == 1) {
            int i = 0;
            while (!usable[i])
                ++i;
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            const T4dDblVector p = karvo::detail::perpendicularTo(row[i]);
            row[j] = divided(p, p.length());
            row[k] = row[i].crossProduct(row[j]);
        }
        if (count == 0) {
            row[0].set(1.0, 0.0, 0.0);
            row[1].set(0.0, 1.0, 0.0);
            row[2].set(0.0, 0.0, 1.0);
        }
    }

    T4dDblMatrix block;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            block[i][j] = row[i][j];
    fQ = block;
    fS.sx = factor[0];
    fS.sy = factor[1];
    fS.sz = factor[2];
    fA = m;
    fB = fC = fD = fE = T4dDblVector::identity;
    return *this;
}

T4dDblVector TxformMatrix::translation() const {
    T4dDblMatrix inverseBlock;
    inverseBlock.setToProduct(static_cast<T4dDblMatrix>(fQ.inverse()), inverseScaleMatrix(fS));
    return fA * inverseBlock;
}

T4dDblPoint TxformMatrix::rotatePivotPoint() const {
    T4dDblVector v = -fC - fD;
    v.postmultBy(inverseScaleMatrix(fS));
    return T4dDblPoint(v.x, v.y, v.z, 1.0) - fE;
}

TxformMatrix& TxformMatrix::setScalePivotPoint(const T4dDblPoint& p) {
    const T4dDblPoint q = p.cartesian();
    T4dDblVector moved = q + fE;
    moved.postmultBy(static_cast<T4dDblMatrix>(fS));
    fD = moved + fD;
    fE = -T4dDblVector(q);
    return touch();
}

TxformMatrix& TxformMatrix::setRotatePivotPoint(const T4dDblPoint& p) {
    T4dDblPoint q = p.cartesian();
    q.postmultBy(static_cast<T4dDblMatrix>(fE));
    q.postmultBy(static_cast<T4dDblMatrix>(fS));
    q.postmultBy(static_cast<T4dDblMatrix>(fD));
    const T4dDblVector c = -T4dDblVector(q);
    fB = (fC - c) * static_cast<T4dDblMatrix>(fQ) + fB;
    fC = c;
    return touch();
}

namespace {

// T(e) · S · T(dc) · R · T(last), product by product: F with last = b + a,
// and N, F without its translation a, with last = b.
T4dDblMatrix chain(const T4dDblVector& e, const Tscale& s, const T4dDblVector& dc,
                   const TunitQuaternion& q, const T4dDblVector& last) {
    T4dDblMatrix n = e;
    n.postmultBy(static_cast<T4dDblMatrix>(s));
    n.postmultBy(static_cast<T4dDblMatrix>(dc));
    n.postmultBy(static_cast<T4dDblMatrix>(q));
    n.postmultBy(static_cast<T4dDblMatrix>(last));
    return n;
}

} // namespace

TxformMatrix& TxformMatrix::operator=(const T4dDblVector& v) {
    // N's upper-left block is that of S · R, and its translation row the
    // image of the origin.
    const T4dDblMatrix n = chain(fE, fS, fD + fC, fQ, fB);
    T4dDblVector o;
    o = n;
    fA = v * n - o;
    return touch();
}

TxformMatrix& TxformMatrix::operator+=(const T4dDblVector& v) {
    T4dDblMatrix block;
    block.setToProduct(static_cast<T4dDblMatrix>(fS), static_cast<T4dDblMatrix>(fQ));
    fA = fA + v * block;
    return touch();
}

T4dDblMatrix TxformMatrix::composedMatrix() const {
    return chain(fE, fS, fD + fC, fQ, fB + fA);
}
