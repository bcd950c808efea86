// digest_job.cpp - the digest battery: seeded inputs, the numeric classes'
// results, and an FNV-1a hash over the bits of each result.
#include "digest_job.h"

#include <cinttypes>
#include <cstdint>
#include <cstring>

#include "karvo/KarvoBase.h"

namespace {

// FNV-1a over 64 bits, fed one byte at a time in little-endian order so that
// the hash does not depend on the host's byte order.
class BitHash {
  public:
    // In verbose mode, every value is printed as it is fed in.
    BitHash(bool verbose, FILE* out) : fVerbose(verbose), fOut(out) {}

    // The double's bit pattern is copied out, so 0.0 and -0.0, or two different NaNs, hash
    // differently.
    void add(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        if (fVerbose)
            std::fprintf(fOut, "  %016" PRIx64 "\n", bits);
        addBits(bits);
    }
    // The value is sign-extended to 64 bits, so -1 hashes as all ones. int and unsigned go through
    // long, so an int and an unsigned holding the same value hash alike.
    void add(long value) {
        if (fVerbose)
            std::fprintf(fOut, "  i%ld\n", value);
        addBits(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    void add(int value) { add(static_cast<long>(value)); }
    void add(unsigned value) { add(static_cast<long>(value)); }
    // The length is fed first, so two vectors that share a prefix but differ in length give
    // different hashes.
    void add(const DoubleVec& v) {
        add(v.length());
        for (unsigned i = 0; i < v.length(); ++i)
            add(v(static_cast<int>(i)));
    }
    void add(const IntVec& v) {
        add(v.length());
        for (unsigned i = 0; i < v.length(); ++i)
            add(v(static_cast<int>(i)));
    }
    // Entries are fed column by column, after the two dimensions.
    void add(const DoubleGenMat& a) {
        add(a.rows());
        add(a.cols());
        for (unsigned j = 0; j < a.cols(); ++j)
            for (unsigned i = 0; i < a.rows(); ++i)
                add(a(static_cast<int>(i), static_cast<int>(j)));
    }
    // The 16 entries are fed row by row, with no dimensions, since the size is fixed.
    void add(const T4dDblMatrix& m) {
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned c = 0; c < 4; ++c)
                add(m[r][c]);
    }
    void add(const T4dDblVector& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const T3dDblPoint& p) {
        add(p.x);
        add(p.y);
        add(p.z);
    }
    void add(const Tquaternion& q) {
        add(q.w);
        add(q.x);
        add(q.y);
        add(q.z);
    }

    std::uint64_t value() const { return fHash; }
    unsigned long count() const { return fCount; }

  private:
    // Each value is fed as eight bytes, lowest first, with an xor and then a multiply per byte.
    // The count is of values, not bytes.
    void addBits(std::uint64_t bits) {
        for (int b = 0; b < 8; ++b) {
            fHash ^= (bits >> (8 * b)) & 0xFFu;
            fHash *= 0x100000001B3u;
        }
        ++fCount;
    }

    bool fVerbose;
    FILE* fOut;
    std::uint64_t fHash = 0xCBF29CE484222325u;
    unsigned long fCount = 0;
};

// A 64-bit linear congruential generator. Values are formed from the top 53
// bits by exact operations, so every target draws the same doubles.
class Seeded {
  public:
    // The seed becomes the state directly, so the same seed always draws the same sequence. Each
    // group uses its own seed, so the groups do not depend on one another.
    explicit Seeded(std::uint64_t seed) : fState(seed) {}
    // Uniform in [-1, 1).
    double next() {
        // The unsigned arithmetic wraps modulo 2^64.
        fState = fState * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits fit exactly in a double; scaling them by 2^-52 gives [0, 2), and
        // subtracting 1 gives [-1, 1). For example, a shifted value of 2^52 gives 1.0 - 1 = 0.
        return static_cast<double>(fState >> 11) * (1.0 / 4503599627370496.0) - 1.0;
    }
    DoubleVec vec(unsigned n) {
        DoubleVec v(n);
        for (unsigned i = 0; i < n; ++i)
            v(static_cast<int>(i)) = next();
        return v;
    }
    // The matrix is filled column by column, in the same order the hash reads it.
    DoubleGenMat mat(unsigned m, unsigned n) {
        DoubleGenMat a(m, n);
        for (unsigned j = 0; j < n; ++j)
            for (unsigned i = 0; i < m; ++i)
                a(static_cast<int>(i), static_cast<int>(j)) = next();
        return a;
    }

  private:
    std::uint64_t fState;
};

struct Shape {
    unsigned rows;
    unsigned cols;
};

// A symmetric positive definite matrix: A' A + n I of a seeded n x n A.
DoubleGenMat spd(Seeded& rng, unsigned n) {
    // A'A is positive semidefinite, and adding n to each diagonal entry makes it positive
    // definite, so Cholesky can succeed.
    DoubleGenMat a = rng.mat(n, n);
    DoubleGenMat s = transposeProduct(a, a);
    for (unsigned i = 0; i < n; ++i)
        s(static_cast<int>(i), static_cast<int>(i)) += static_cast<double>(n);
    return s;
}

void vectors(BitHash& h) {
    Seeded rng(1);
    const unsigned lengths[] = {1, 2, 7, 100, 1000};
    for (unsigned n : lengths) {
        DoubleVec a = rng.vec(n);
        DoubleVec b = rng.vec(n);
        h.add(sum(a));
        h.add(prod(a + 1.5));
        h.add(dot(a, b));
        h.add(mean(a));
        if (n > 1)
            h.add(variance(a));
        h.add(a.vecLen());
        h.add(cumsum(a));
        h.add(delta(a));
        h.add(maxValue(a));
        h.add(minValue(a));
        h.add(maxIndex(a));
        h.add(minIndex(a));
        h.add(a * b - a / (b + 3.0));
        h.add(sqrt(a * a + 1.0));
        // A strided, reversed view and huge and tiny magnitudes for the scaled
        // length.
        DoubleVec view = reverse(a).slice(0, (n + 1) / 2, 2);
        h.add(dot(view, view));
        h.add((a * 1e200).vecLen());
        h.add((a * 1e-200).vecLen());
        DoubleVec unit = a.copy();
        h.add(unit.normalise());
        h.add(unit);
    }
}

void products(BitHash& h) {
    Seeded rng(2);
    const Shape shapes[] = {{1, 1}, {5, 7}, {33, 20}, {64, 64}};
    for (const Shape& s : shapes) {
        DoubleGenMat a = rng.mat(s.rows, s.cols);
        // b is cols by rows + 3, so a * b is defined and its result is not square.
        DoubleGenMat b = rng.mat(s.cols, s.rows + 3);
        DoubleVec x = rng.vec(s.cols);
        DoubleVec y = rng.vec(s.rows);
        h.add(product(a, b));
        h.add(product(a, x));
        h.add(product(y, a));
        h.add(transposeProduct(a, a));
        h.add(transpose(a));
        h.add(a * 2.0 - a / 3.0);
    }
    // The Kronecker product of a 3 x 2 and a 2 x 4 matrix is 6 x 8.
    h.add(kronecker(rng.mat(3, 2), rng.mat(2, 4)));
}

void lu(BitHash& h) {
    Seeded rng(3);
    const unsigned orders[] = {1, 3, 8, 25, 60};
    for (unsigned n : orders) {
        DoubleGenMat a = rng.mat(n, n);
        DoubleVec b = rng.vec(n);
        // Each matrix is factored with flag 1 and again with 0, and both solutions are hashed.
        DoubleGenFact f(a, 1);
        h.add(f.condition());
        h.add(f.isSingular());
        h.add(f.solve(b));
        h.add(f.inverse());
        DoubleGenFact plain(a, 0);
        h.add(plain.solve(b));
    }
    // Exactly singular: two equal rows.
    DoubleGenMat s = rng.mat(4, 4);
    // Rows 1 and 3 become equal, so the matrix is exactly singular.
    for (int j = 0; j < 4; ++j)
        s(3, j) = s(1, j);
    DoubleGenFact f(s, 1);
    h.add(f.condition());
    h.add(f.isSingular());
}

void cholesky(BitHash& h) {
    Seeded rng(4);
    const unsigned orders[] = {1, 4, 12, 40};
    for (unsigned n : orders) {
        DoubleGenMat a = spd(rng, n);
        DoubleVec b = rng.vec(n);
        // Both pivoting settings factor the same matrix. The condition number is hashed only for
        // the pivoted one.
        for (int pivoting = 0; pivoting < 2; ++pivoting) {
            DoubleChDecomp c;
            c.doPivoting(pivoting);
            c.factor(a);
            h.add(c.fail());
            h.add(c.lastPosFactor());
            h.add(c.pivots());
            h.add(c.solve(b));
            if (pivoting)
                h.add(c.condition());
        }
    }
}

void qr(BitHash& h) {
    Seeded rng(5);
    // Tall and square with pivoting; every shape without. (Wide matrices are
    // factored without pivoting only.)
    const Shape shapes[] = {{8, 8}, {20, 6}, {6, 20}, {1, 5}, {50, 50}};
    for (const Shape& s : shapes) {
        DoubleGenMat a = rng.mat(s.rows, s.cols);
        DoubleVec y = rng.vec(s.rows);
        // k is the smaller dimension of the matrix, and it is passed to each of the Q
        // computations.
        const unsigned k = s.rows < s.cols ? s.rows : s.cols;
        for (int pivoting = 0; pivoting < 2; ++pivoting) {
            if (pivoting && s.rows < s.cols)
                continue;
            DoubleQRDecomp q;
            q.doPivoting(pivoting);
            q.factor(a);
            h.add(q.rank());
            h.add(q.pivots());
            h.add(q.computeQy(y, static_cast<int>(k)));
            h.add(q.computeQTy(y, static_cast<int>(k)));
            h.add(q.computeResidualVec(y, static_cast<int>(k)));
            h.add(q.computeXb(y, static_cast<int>(k)));
            if (s.rows >= s.cols)
                h.add(q.solve(y));
        }
    }
}

void svd(BitHash& h) {
    Seeded rng(6);
    const Shape shapes[] = {{1, 1}, {6, 6}, {15, 4}, {4, 15}, {30, 30}};
    for (const Shape& s : shapes) {
        DoubleSVDecomp d(rng.mat(s.rows, s.cols));
        h.add(d.good());
        h.add(d.numSVsFound());
        h.add(d.singularValues());
        h.add(d.leftVecs());
        h.add(d.rightVecs());
    }
}

void leastSquares(BitHash& h) {
    Seeded rng(7);
    const Shape shapes[] = {{20, 6}, {6, 6}, {6, 20}};
    for (const Shape& s : shapes) {
        DoubleGenMat a = rng.mat(s.rows, s.cols);
        DoubleVec b = rng.vec(s.rows);
        DoubleLeastSqQR l;
        // Wide systems are solved without pivoting.
        if (s.rows < s.cols)
            l.doPivoting(0);
        l.factor(a);
        h.add(l.numFreeCols());
        h.add(l.solve(b));
        h.add(l.residual(b));
    }
}

// An affine transformation with seeded 3 x 3 part and translation.
T4dDblMatrix affine(Seeded& rng) {
    // Rows 0 to 3 of the first three columns are seeded, with 2 added on the diagonal. The last
    // column is fixed at 0, 0, 0, 1, so row 3 holds the translation that p * a applies.
    T4dDblMatrix m;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 3; ++c)
            m[r][c] = rng.next() + (r == c ? 2.0 : 0.0);
    m[0][3] = m[1][3] = m[2][3] = 0.0;
    m[3][3] = 1.0;
    return m;
}

void geometry(BitHash& h) {
    Seeded rng(8);
    for (int round = 0; round < 20; ++round) {
        T4dDblMatrix a = affine(rng);
        T4dDblMatrix b = affine(rng);
        h.add(a * b);
        h.add(a.inverse());
        h.add(a.transpose());
        h.add(a.det3x3());
        T4dDblVector u(rng.next(), rng.next(), rng.next());
        T4dDblVector v(rng.next(), rng.next(), rng.next());
        T3dDblPoint p(rng.next() * 100.0, rng.next(), rng.next() * 1e-3);
        h.add(p * a);
        h.add(u * a);
        h.add(u.crossProduct(v));
        h.add(u.dotProduct(v));
        h.add(u.length());
        h.add(u.getNormal());
        h.add(p.distance2To(T3dDblPoint(v.x, v.y, v.z)));
        Tquaternion q(rng.next(), rng.next(), rng.next(), rng.next());
        Tquaternion r(rng.next(), rng.next(), rng.next(), rng.next());
        h.add(q * r);
        h.add(q.inverse());
        TunitQuaternion uq = q.normalize();
        h.add(uq);
        T4dDblMatrix rot = static_cast<T4dDblMatrix>(uq);
        h.add(rot);
        Tquaternion back;
        // Assigning the rotation matrix turns it back into a quaternion.
        back = rot;
        h.add(back);
        h.add((uq * r.normalize()).renormalizeIt());
    }
}

struct Group {
    const char* name;
    void (*run)(BitHash&);
};

const Group kGroups[] = {
    {"vectors", vectors},
    {"products", products},
    {"lu", lu},
    {"cholesky", cholesky},
    {"qr", qr},
    {"svd", svd},
    {"leastsq", leastSquares},
    {"geometry", geometry},
};

} // namespace

// Each group prints its name, hash and value count. The total hash is fed a 0.0 separator and then
// each group's hash bits read as a double. That total is not verbose, so its inputs are not
// printed.
int karvoDigest(bool verbose, FILE* out) {
    BitHash all(false, out);
    for (const Group& g : kGroups) {
        if (verbose)
            std::fprintf(out, "%s:\n", g.name);
        BitHash h(verbose, out);
        g.run(h);
        std::fprintf(out, "%-9s %016" PRIx64 " %lu\n", g.name, h.value(), h.count());
        all.add(static_cast<double>(0)); // group separator
        std::uint64_t v = h.value();
        double asDouble = 0;
        // The copy keeps the hash's 64 bits exactly, so the double add hashes those same bits.
        std::memcpy(&asDouble, &v, sizeof v);
        all.add(asDouble);
    }
    std::fprintf(out, "digest    %016" PRIx64 "\n", all.value());
    return 0;
}
