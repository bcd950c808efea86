// fuzz_geometry.cpp - angles, quaternions, vectors, points and the
// four-by-four matrix on arbitrary doubles: every operation must be free of
// undefined behaviour (UndefinedBehaviorSanitizer, float-cast-overflow
// included) and of memory errors.
#include <cstdint>

#include "fuzz_support.h"
#include "karvo/KarvoBase.h"

using karvo_fuzz::Input;

namespace {

// A volatile sink, so each result is really stored and its computation is not dropped.
volatile double gSink;

// Reads all sixteen elements, so every entry of a result is computed and touched.
void use(const T4dDblMatrix& m) {
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            gSink = m[r][c];
}
void use(const T4dDblVector& v) {
    gSink = v.x + v.y + v.z;
}
void use(const Tquaternion& q) {
    gSink = q.w + q.x + q.y + q.z;
}

// Reads x, y and z in separate statements, so the input is used in a fixed order; the order in
// which a constructor's arguments are evaluated is unspecified.
T4dDblVector vec(Input& in) {
    const double x = in.value(), y = in.value(), z = in.value();
    return T4dDblVector(x, y, z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    T4dDblMatrix m;
    // The matrix is filled row by row from the input.
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            m[r][c] = in.value();
    Tangle a;
    Tquaternion q(in.value(), in.value(), in.value(), in.value());
    T4dDblVector v = vec(in);
    T3dDblPoint pt(in.value(), in.value(), in.value());
    // At most 24 steps, stopping early once the input runs out. Each step runs one of 16
    // operations, chosen by the next byte modulo 16.
    for (int step = 0; step < 24 && !in.empty(); ++step) {
        switch (in.byte() % 16) {
        case 0:
            a.degrees(in.value());
            break;
        case 1:
            a.radians(in.value());
            break;
        case 2:
            a.setCosSin(in.value(), in.value());
            break;
        case 3:
            // Four input bytes are read as a signed 32-bit value and widened to long, so negative
            // whole-degree angles are tried too.
            a.degrees(static_cast<long>(static_cast<std::int32_t>(in.u32())));
            break;
        case 4:
            gSink = a.degrees() + a.radians() + a.cos() + a.sin();
            // The angle is clamped after its four readings.
            a.clamp();
            break;
        case 5:
            use(m.inverse());
            gSink = m.det3x3();
            break;
        case 6:
            m.setToAxisRotate(vec(in), in.value());
            break;
        case 7:
            use(m * m.transpose());
            break;
        case 8: {
            Tquaternion from;
            // Converts the matrix to a quaternion, and the quaternion q back to a matrix.
            from = m;
            use(from);
            use(static_cast<T4dDblMatrix>(q));
            break;
        }
        case 9:
            use(q.normalize());
            use(q.inverse());
            use(q.exp());
            // Takes the log of the normalised quaternion.
            use(q.normalize().log());
            break;
        case 10: {
            double angle = 0;
            T4dDblVector axis;
            // Reads the pivot angle and axis of the current q, then replaces q with one built from
            // a fuzzed angle and axis.
            q.getPivotAxis(angle, axis);
            gSink = angle;
            use(axis);
            q.setToPivotAxis(in.value(), vec(in));
            break;
        }
        case 11:
            use(v.rotateTo(vec(in)));
            break;
        case 12:
            v.rotateItX(a);
            v.rotateItY(a);
            v.rotateItZ(a);
            use(v);
            break;
        case 13:
            use(v.getNormal());
            gSink = v.parallel(vec(in), in.value()) + v.unitLength(in.value());
            gSink = static_cast<double>(v.dominantAxis());
            break;
        case 14:
            // Transforms the point by the matrix, then compares it with fuzzed points by squared
            // distance and by a fuzzed tolerance.
            pt = pt * m;
            gSink = pt.distance2To(T3dDblPoint(in.value(), in.value(), in.value()));
            gSink = pt.equivalent(T3dDblPoint(), in.value());
            break;
        // Handles the remaining selector value, 15.
        default:
            use(v.crossProduct(vec(in)) * in.value());
            use(v * m);
            break;
        }
    }
    // Always returns 0, so a fault shows up only as a sanitizer report.
    return 0;
}
