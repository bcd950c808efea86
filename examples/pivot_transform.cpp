// pivot_transform.cpp - a transform with scale and rotate pivots: compose it,
// move a pivot without moving the object, invert it, and decompose a plain
// matrix into scale, rotation and translation.
//
// TxformMatrix keeps the components of F = T(e) S T(d + c) R T(b + a); the
// scale acts about the scale pivot and the rotation about the rotate pivot.
// Points are row vectors: p' = p F.
#include <cmath>
#include <cstdio>

#include <karvo/KarvoBase.h>

namespace {

void show(const char* what, const T4dDblPoint& p) {
    std::printf("%-34s (%.4f, %.4f, %.4f)\n", what, p.x, p.y, p.z);
}

T4dDblPoint apply(const T4dDblPoint& p, const T4dDblMatrix& m) {
    T4dDblPoint q = p * m;
    return T4dDblPoint(q.x / q.w, q.y / q.w, q.z / q.w, 1);
}

} // namespace

int main() {
    const double halfTurn = std::acos(-1.0) / 2;
    TunitQuaternion quarterTurn;
    quarterTurn.setToPivotAxis(halfTurn, T4dDblVector(0, 0, 1)); // 90 degrees about z

    // Scale by 2 about (1, 1, 0), then turn a quarter about z around (1, 1, 0).
    TxformMatrix xf;
    xf.setScalePivotPoint(T4dDblPoint(1, 1, 0, 1));
    xf.setRotatePivotPoint(T4dDblPoint(1, 1, 0, 1));
    xf = Tscale(2, 2, 2);
    xf = quarterTurn;
    T4dDblMatrix f = xf.composedMatrix();

    const T4dDblPoint corner(2, 1, 0, 1);
    show("the pivot stays:", apply(T4dDblPoint(1, 1, 0, 1), f));
    show("(2, 1, 0) is scaled, then turned:", apply(corner, f));

    // Moving a pivot changes how later edits act, not where the object is.
    xf.setRotatePivotPoint(T4dDblPoint(5, 5, 0, 1));
    show("after moving the rotate pivot:", apply(corner, xf.composedMatrix()));
    show("rotate pivot reads back:", xf.rotatePivotPoint());

    // The inverse is built from the components and undoes F.
    show("inverse brings the point back:", apply(apply(corner, f), xf.inverse()));

    // Decomposing a plain matrix: scale rows, a rotation, a translation row.
    TgenXformMatrix m;
    m.translate(3, 4, 5);
    Tangle thirty(30.0);
    m.rotatex(thirty);
    m.scale(1, 2, 3);
    TxformMatrix parts(m);
    Tscale s = parts.scale();
    TunitQuaternion q = parts.rotation();
    double angle = 0;
    T4dDblVector axis;
    q.getPivotAxis(angle, axis);
    std::printf("decomposed: scale (%.4f, %.4f, %.4f), rotation %.4f degrees about (%g, %g, %g)\n",
                s.sx, s.sy, s.sz, angle * 90 / halfTurn, axis.x, axis.y, axis.z);
    return 0;
}
