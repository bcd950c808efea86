// xform_jobs.cpp - the karvo command's transform jobs.
#include "xform_jobs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "karvo/KarvoBase.h"

namespace {

// Printed to out for a help request and to err when no job is given or the job is unknown.
const char* const kXformHelp =
    "usage: karvo xform JOB [OPTIONS]\n"
    "\n"
    "Matrices are four rows of four numbers: points are row vectors (p' = p M),\n"
    "the translation is the last row.\n"
    "\n"
    "jobs:\n"
    "  compose OPTIONS   the matrix of\n"
    "          p' = ((p - sp) S + sp - rp) R + rp + t\n"
    "          with the scale S about the scale pivot sp, then the rotation R\n"
    "          about the rotate pivot rp, then the translation t:\n"
    "     --translate X Y Z     t (default 0 0 0)\n"
    "     --rotate RX RY RZ     R in degrees: about x first, then y, then z\n"
    "     --quaternion W X Y Z  R as a quaternion (scalar first; normalised)\n"
    "     --scale SX SY SZ      S (default 1 1 1; factors are kept at least\n"
    "                           1e-4 away from zero)\n"
    "     --scale-pivot X Y Z   sp (default the origin)\n"
    "     --rotate-pivot X Y Z  rp (default the origin)\n"
    "  decompose M00 M01 ... M33 | -\n"
    "          the scale, rotation and translation of a matrix without shear\n"
    "          (16 numbers row by row, or \"-\" to read them from standard\n"
    "          input, such as the output of compose); a mirror shows as a\n"
    "          negative z scale\n"
    "\n"
    "--digits N (anywhere): significant digits of the output (default 17)\n";

// Reads count numbers from argv; false when one does not read whole.
bool readNumbers(char** argv, int count, double* values) {
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // Cleared first because strtod sets ERANGE on overflow but never clears errno, so a value
        // left over from an earlier call would otherwise reject a good number.
        errno = 0;
        values[i] = std::strtod(argv[i], &end);
        // Rejects text with no number at all, trailing characters (as in "1.5x", where end stops
        // at 'x') and values out of range.
        if (end == argv[i] || *end != '\0' || errno == ERANGE)
            return false;
    }
    return true;
}

void printMatrix(std::ostream& out, const T4dDblMatrix& m) {
    for (unsigned r = 0; r < 4; ++r)
        out << m[r][0] << ' ' << m[r][1] << ' ' << m[r][2] << ' ' << m[r][3] << '\n';
}

// R from three angles in degrees, x acting first.
TunitQuaternion fromDegrees(const double degrees[3]) {
    const double toRadians = std::acos(-1.0) / 180.0;
    TunitQuaternion q;
    for (int axis = 0; axis < 3; ++axis) {
        TunitQuaternion r;
        // The booleans pick the unit axis, so axis 1 gives (0, 1, 0); the angle is passed in
        // radians.
        r.setToPivotAxis(degrees[axis] * toRadians, T4dDblVector(axis == 0, axis == 1, axis == 2));
        // After the loop over axes 0, 1 and 2, q is Rz·Ry·Rx.
        q = r * q; // the product's right factor acts first
    }
    return q;
}

int compose(int argc, char** argv, std::ostream& out, std::ostream& err) {
    double t[3] = {0, 0, 0}, s[3] = {1, 1, 1}, sp[3] = {0, 0, 0}, rp[3] = {0, 0, 0};
    TunitQuaternion q;
    bool rotated = false;
    for (int i = 0; i < argc;) {
        const std::string option = argv[i];
        // Any option that is not a quaternion, unknown ones included, first needs three numbers
        // after it, so a bare unknown option is reported as needing numbers, not as unknown.
        int count = option == "--quaternion" ? 4 : 3;
        double values[4];
        // The option sits at i and its numbers at i+1 to i+count, so the last one must be below
        // argc. With argc 4, i 0 and count 3, 3 >= 4 is false and the option is read.
        if (i + count >= argc) {
            err << "karvo xform compose: " << option << " needs " << count << " numbers\n";
            return 2;
        }
        if (!readNumbers(argv + i + 1, count, values)) {
            err << "karvo xform compose: " << option << " takes " << count << " numbers\n";
            return 2;
        }
        // A repeated translate, scale or pivot option overwrites the earlier one, so the last one
        // given wins; only the rotation is refused when given twice.
        double* target = option == "--translate"      ? t
                         : option == "--scale"        ? s
                         : option == "--scale-pivot"  ? sp
                         : option == "--rotate-pivot" ? rp
                                                      : nullptr;
        if (target) {
            std::memcpy(target, values, 3 * sizeof(double));
        } else if (option == "--rotate" || option == "--quaternion") {
            if (rotated) {
                err << "karvo xform compose: give one rotation\n";
                return 2;
            }
            rotated = true;
            q = option == "--rotate"
                    ? fromDegrees(values)
                    : Tquaternion(values[0], values[1], values[2], values[3]).normalize();
        } else {
            err << "karvo xform compose: unknown option '" << option << "'\n";
            return 2;
        }
        i += 1 + count;
    }
    // Each builder puts its matrix in front, so the last call acts first.
    TgenXformMatrix m;
    // Read from the last call upward, a point is moved by -sp, scaled, moved by +sp and -rp,
    // rotated, then moved by +rp and t, which is the order in the help text.
    m.translate(t);
    m.translate(rp);
    m.multiplyBy(T4dDblMatrix(q));
    m.translate(-rp[0], -rp[1], -rp[2]);
    m.translate(sp);
    m.multiplyBy(T4dDblMatrix(Tscale(s[0], s[1], s[2])));
    m.translate(-sp[0], -sp[1], -sp[2]);
    printMatrix(out, m);
    return 0;
}

int decompose(int argc, char** argv, std::ostream& out, std::ostream& err) {
    double v[16];
    // Numbers are read whitespace-separated, so the four-line output of compose can be piped in.
    if (argc == 1 && std::strcmp(argv[0], "-") == 0) {
        for (double& x : v)
            if (!(std::cin >> x)) {
                err << "karvo xform decompose: standard input does not hold 16 numbers\n";
                return 2;
            }
    } else if (argc != 16 || !readNumbers(argv, 16, v)) {
        err << "karvo xform decompose: give 16 numbers (row by row) or -\n";
        return 2;
    }
    double rows[4][4];
    // v is taken row by row, so v[12] to v[14] become the translation row.
    std::memcpy(rows, v, sizeof rows);
    T4dDblMatrix m;
    m.setFromDouble(rows);
    TxformMatrix xf(m);
    Tscale s = xf.scale();
    TunitQuaternion q = xf.rotation();
    double angle = 0;
    T4dDblVector axis(0, 0, 1);
    q.getPivotAxis(angle, axis);
    out << "scale " << s.sx << ' ' << s.sy << ' ' << s.sz << '\n';
    out << "rotation quaternion " << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z << '\n';
    out << "rotation " << angle * 180.0 / std::acos(-1.0) << " degrees about " << axis.x << ' '
        << axis.y << ' ' << axis.z << '\n';
    // The translation is taken straight from the last row, not from xf.
    out << "translation " << rows[3][0] << ' ' << rows[3][1] << ' ' << rows[3][2] << '\n';
    // The check only warns: the results above are already printed and the job still returns 0.
    if (rows[0][3] != 0 || rows[1][3] != 0 || rows[2][3] != 0 || rows[3][3] != 1)
        err << "karvo xform decompose: warning: the last column is not (0, 0, 0, 1); it is "
               "ignored\n";
    return 0;
}

} // namespace

int karvoXform(int argc, char** argv, std::ostream& out, std::ostream& err, int digits) {
    if (argc < 1) {
        err << kXformHelp;
        return 2;
    }
    const std::string job = argv[0];
    // Help is also given when --help follows the job, as in "xform compose --help".
    if (job == "--help" || job == "-h" || (argc >= 2 && std::strcmp(argv[1], "--help") == 0)) {
        out << kXformHelp;
        return 0;
    }
    --argc;
    ++argv;
    // --digits N may stand anywhere among the job's arguments.
    std::vector<char*> args(argv, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        if (std::strcmp(args[i], "--digits") != 0)
            continue;
        char* end = nullptr;
        // When --digits is the last argument, end stays null and the test below rejects it without
        // reading past the vector.
        long value = i + 1 < args.size() ? std::strtol(args[i + 1], &end, 10) : 0;
        if (!end || end == args[i + 1] || *end != '\0' || value < 1 || value > 17) {
            err << "karvo xform: --digits takes a number from 1 to 17\n";
            return 2;
        }
        digits = int(value);
        // Only the first --digits is removed, because of the break; a second one reaches the job
        // as an unknown option.
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        break;
    }
    argc = int(args.size());
    argv = args.data();
    // The old precision is kept and restored below, so the caller's stream is unchanged. The
    // default of 17 significant digits is enough to print any double exactly.
    std::streamsize oldPrecision = out.precision(digits);
    // Stays 2 when the job is unknown.
    int rc = 2;
    if (job == "compose")
        rc = compose(argc, argv, out, err);
    else if (job == "decompose")
        rc = decompose(argc, argv, out, err);
    else
        err << "karvo xform: unknown job '" << job << "'\n\n" << kXformHelp;
    out.precision(oldPrecision);
    out.flush();
    return rc;
}
