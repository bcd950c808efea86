// mat_family.h - the one implementation of the matrix classes.
//
// MatCommon holds what all five matrix classes share (shape checks, the
// elementwise arithmetic on the element vectors, copy semantics, equality and
// the text format); GenFamily adds what DoubleGenMat and IntGenMat have
// (views, resize, products, kronecker); PackedFamily adds the packed storage
// rule of DoubleLowerTriMat, DoubleUpperTriMat and DoubleSymMat; PickFamily
// serves both matrix picks. The classes differ only in MatTraits and
// PackedRule; each class source defines its members as short forwarding
// definitions into the families.
#ifndef KARVO_SRC_MATH_MAT_FAMILY_H
#define KARVO_SRC_MATH_MAT_FAMILY_H

#include <cctype>
#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/IntGenMat.h"
#include "karvo/math/RODoubleRef.h"
#include "karvo/math/RWMatrixError.h"
#include "mat_product.h"
#include "out_of_memory.h"
#include "vec_kernels.h"
#include "vec_family.h"

namespace karvo {
namespace detail {

// The only access to the fields of the matrix and pick classes, each of which
// befriends its own instance.
template <class M>
struct MatAccess {
    static auto& elements(M& a) { return a.fElements; }
    static const auto& elements(const M& a) { return a.fElements; }
    static unsigned& nrows(M& a) { return a.fNrows; }
    static unsigned& ncols(M& a) { return a.fNcols; }
    static unsigned& order(M& a) { return a.fOrder; }
    static auto& matrix(M& p) { return p.fMat; }
    static const auto& matrix(const M& p) { return p.fMat; }
    static const IntVec& rowIndices(const M& p) { return p.fRows; }
    static const IntVec& colIndices(const M& p) { return p.fCols; }
};

template <class... Args>
inline void raiseMatrix(std::uint16_t code, Args... args) {
    RWRaise(RWErrorDescriptor{code, RW_DEFAULT, RWTAG_MATRIX}, args...);
}

// m * n elements. A count beyond the range of a vector length cannot be
// stored; allocating its wrapped value would make every later write corrupt
// memory, so it is reported as exhausted memory (terminating).
inline unsigned elementCount(unsigned long long count, const char* name) {
    if (count > UINT_MAX) {
        RWRaise(RWErrorDescriptor{RWMATH_NOMEM, RW_TERMINATE, RWTAG_MATRIX}, name);
        return 0;
    }
    return unsigned(count);
}
inline unsigned long long packedSize(unsigned long long n) {
    return n * (n + 1) / 2;
}

// ---- What differs between the classes ----------------------------------------
template <class M>
struct MatTraits;

template <>
struct MatTraits<DoubleGenMat> {
    using Vec = DoubleVec;
    using T = double;
    using Pick = DoubleGenMatPick;
    static constexpr bool kPacked = false;
};
template <>
struct MatTraits<IntGenMat> {
    using Vec = IntVec;
    using T = int;
    using Pick = IntGenMatPick;
    static constexpr bool kPacked = false;
};

// The packed storage rule. An element is stored when it lies in the class's
// triangle; (hi, lo) with lo <= hi is then at index hi(hi + 1)/2 + lo, which
// is the lower triangle row by row and the upper one column by column.
inline std::ptrdiff_t packedIndex(int hi, int lo) {
    return std::ptrdiff_t(hi) * (hi + 1) / 2 + lo;
}

// What the three packed classes have in common; each adds its triangle.
template <class Transposed_, class Ref_>
struct PackedTraits {
    using Vec = DoubleVec;
    using T = double;
    using Ref = Ref_;
    using Transposed = Transposed_;
    static constexpr bool kPacked = true;
    static constexpr bool kSymmetric = std::is_same<Ref, double&>::value;
};

template <>
struct MatTraits<DoubleLowerTriMat> : PackedTraits<DoubleUpperTriMat, RODoubleRef> {
    static bool stored(int i, int j) { return j <= i; }
    static std::ptrdiff_t index(int i, int j) { return packedIndex(i, j); }
};
template <>
struct MatTraits<DoubleUpperTriMat> : PackedTraits<DoubleLowerTriMat, RODoubleRef> {
    static bool stored(int i, int j) { return i <= j; }
    static std::ptrdiff_t index(int i, int j) { return packedIndex(j, i); }
};
template <>
struct MatTraits<DoubleSymMat> : PackedTraits<DoubleSymMat, double&> {
    static bool stored(int, int) { return true; }
    static std::ptrdiff_t index(int i, int j) {
        return i < j ? packedIndex(j, i) : packedIndex(i, j);
    }
};

// ---- Shared by all five classes ----------------------------------------------
template <class M>
struct MatCommon {
    using Tr = MatTraits<M>;
    using Vec = typename Tr::Vec;
    using T = typename Tr::T;
    using Acc = MatAccess<M>;

    static Vec& el(M& a) { return Acc::elements(a); }
    static const Vec& el(const M& a) { return Acc::elements(a); }

    static void setShape(M& a, unsigned m, unsigned n) {
        if constexpr (Tr::kPacked) {
            (void)m;
            Acc::order(a) = n;
        } else {
            Acc::nrows(a) = m;
            Acc::ncols(a) = n;
        }
    }
    // A matrix of a's shape viewing v.
    static M withElements(const M& shape, const Vec& v) {
        M r;
        el(r).reference(v);
        setShape(r, shape.rows(), shape.cols());
        return r;
    }

    // "Matrix sizes don't match" unless a and b have one shape; a's first.
    static bool sizeCheck(const M& a, const M& b) {
        if (a.rows() == b.rows() && a.cols() == b.cols())
            return true;
        raiseMatrix(RWMATX_MATSIZE, int(a.rows()), int(a.cols()), int(b.rows()), int(b.cols()));
        return false;
    }
    static bool elementCheck(const M& a, int i, int j) {
        if (i >= 0 && j >= 0 && unsigned(i) < a.rows() && unsigned(j) < a.cols())
            return true;
        raiseMatrix(RWMATX_BOUNDS, i, j, a.rows(), a.cols());
        return false;
    }

    // -- Copy semantics ----------------------------------------------------------
    static M& assign(M& a, const M& b) {
        if (sizeCheck(b, a))
            el(a) = el(b); // the vector assignment copies an overlapping source first
        return a;
    }
    static M& reference(M& a, const M& b) {
        el(a).reference(el(b));
        setShape(a, b.rows(), b.cols());
        return a;
    }
    static M copy(const M& a) { return withElements(a, el(a).copy()); }
    static bool equal(const M& a, const M& b) {
        return a.rows() == b.rows() && a.cols() == b.cols() && el(a) == el(b);
    }

    // -- Elementwise arithmetic: the vector operators on the element vectors -----
    template <class Op>
    static M binary(const M& a, const M& b, Op op) {
        if (!sizeCheck(a, b))
            return copy(a);
        return withElements(a, op(el(a), el(b)));
    }
    template <class Op>
    static M& inPlace(M& a, const M& b, Op op) {
        if (sizeCheck(a, b))
            op(el(a), el(b));
        return a;
    }
    template <class Op>
    static M map(const M& a, Op op) {
        return withElements(a, op(el(a)));
    }

    // -- Text format -------------------------------------------------------------
    static void printOn(const M& a, std::ostream& s) {
        const std::streamsize width = s.width();
        s.width(0);
        if constexpr (Tr::kPacked)
            s << M::className << ", ";
        s << a.rows() << "x" << a.cols() << " [\n";
        for (unsigned i = 0; i < a.rows(); ++i) {
            for (unsigned j = 0; j < a.cols(); ++j) {
                s.width(width);
                s << a.val(int(i), int(j));
                s << " ";
            }
            s << "\n";
        }
        s << "]";
    }

    // Reads "m", an optional separator and "n"; false (the stream failed)
    // when either count is missing.
    static bool readShape(std::istream& s, unsigned& m, unsigned& n) {
        char c = 0;
        // Everything before the first digit, a class name included, is skipped.
        while (s.get(c) && !std::isdigit(static_cast<unsigned char>(c))) {
        }
        if (!s)
            return false;
        s.putback(c);
        if (!(s >> m))
            return false;
        while (s.get(c) && std::isspace(static_cast<unsigned char>(c))) {
        }
        if (!s)
            return false;
        if (std::isdigit(static_cast<unsigned char>(c)))
            s.putback(c);
        // A count must follow; a sign would be taken as a wrapped unsigned.
        while (s.get(c) && std::isspace(static_cast<unsigned char>(c))) {
        }
        if (!s)
            return false;
        s.putback(c);
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            s.setstate(std::ios::failbit);
            return false;
        }
        return static_cast<bool>(s >> n);
    }

    static void scanFrom(M& a, std::istream& s) {
        unsigned m = 0, n = 0;
        if (!readShape(s, m, n))
            return;
        Vec values;
        values.scanFrom(s);
        if (s.fail())
            return;
        if (values.length() != (unsigned long long)m * n) {
            raiseMatrix(RWMATX_NUMELEMENTS, values.length(), M::className, m, n);
            return;
        }
        a.resize(m, n);
        if (a.rows() != m || a.cols() != n)
            return;
        // A shape without elements may still have billions of rows or
        // columns: nothing to walk.
        if (values.length() == 0)
            return;
        for (unsigned i = 0; i < m; ++i) {
            for (unsigned j = 0; j < n; ++j) {
                const T x = values(int(i * n + j));
                // Equal elements are left alone: a triangle accepts the zeros of
                // the other triangle, and a shared matrix sees no write.
                if (a.val(int(i), int(j)) != x)
                    a.bcset(int(i), int(j), x);
            }
        }
    }
};

// ---- DoubleGenMat and IntGenMat ----------------------------------------------
template <class M>
struct GenFamily : MatCommon<M> {
    using C = MatCommon<M>;
    using typename C::Acc;
    using typename C::T;
    using typename C::Vec;
    using Pick = typename C::Tr::Pick;
    using C::el;
    using Index = std::ptrdiff_t;

    static unsigned count(unsigned m, unsigned n) {
        return elementCount((unsigned long long)m * n, M::className);
    }
    static unsigned checkedLength(const Vec& v, unsigned m, unsigned n) {
        if (v.length() != (unsigned long long)m * n)
            raiseMatrix(RWMATX_NPOINTS, v.length(), m, n, M::className);
        return v.length();
    }

    // -- Checked access ----------------------------------------------------------
    static T bcval(const M& a, int i, int j) {
        return C::elementCheck(a, i, j) ? a.val(i, j) : T(0);
    }
    static T bcset(M& a, int i, int j, T x) {
        return C::elementCheck(a, i, j) ? a.set(i, j, x) : x;
    }
    static T& bcref(M& a, int i, int j) {
        // After a report that returned there is no element to refer to; the
        // first one stands in (the check terminates by default).
        return C::elementCheck(a, i, j) ? a.ref(i, j) : a.ref(0, 0);
    }

    // -- Views ---------------------------------------------------------------------
    static Vec row(const M& a, int i) { return el(a).slice(i, a.cols(), int(a.rows())); }
    static Vec col(const M& a, int j) { return el(a).slice(int(Index(j) * a.rows()), a.rows(), 1); }
    static Vec diagonal(const M& a, int k) {
        const long long m = a.rows(), n = a.cols();
        long long start, length;
        if (k <= 0) {
            start = -(long long)k;
            length = m + k < n ? m + k : n;
        } else {
            start = (long long)k * m;
            length = n - k < m ? n - k : m;
        }
        // A diagonal outside the matrix is empty rather than of a wrapped length.
        if (length <= 0)
            return el(a).slice(0, 0, 1);
        return el(a).slice(int(start), unsigned(length), int(m + 1));
    }
    static bool rowCheck(const M& a, int i) {
        if (i >= 0 && unsigned(i) < a.rows())
            return true;
        raiseMatrix(RWMATX_ROWBOUNDS, i, a.rows());
        return false;
    }
    static bool colCheck(const M& a, int j) {
        if (j >= 0 && unsigned(j) < a.cols())
            return true;
        raiseMatrix(RWMATX_COLBOUNDS, j, a.cols());
        return false;
    }
    static bool diagonalCheck(const M& a, int k) {
        if ((long long)k > -(long long)a.rows() && (long long)k < (long long)a.cols())
            return true;
        raiseMatrix(RWMATX_DIAGBOUNDS, -k, M::className, a.rows(), a.cols());
        return false;
    }

    // -- Whole matrix ----------------------------------------------------------------
    static void resize(M& a, unsigned m, unsigned n) {
        const M old(a);
        const unsigned oldRows = a.rows(), oldCols = a.cols();
        el(a).resize(count(m, n));
        C::setShape(a, m, n);
        // With the row count unchanged the kept prefix is exactly the old columns
        // that still fit (column-major order).
        if (m == oldRows)
            return;
        el(a).deepenShallowCopy();
        el(a) = T(0);
        const unsigned keepRows = m < oldRows ? m : oldRows;
        const unsigned keepCols = n < oldCols ? n : oldCols;
        for (unsigned j = 0; j < keepCols; ++j) {
            for (unsigned i = 0; i < keepRows; ++i)
                a.sub(int(i), int(j)) = old.val(int(i), int(j));
        }
    }

    // -- Products ----------------------------------------------------------------------
    // Raw operand of the product kernel: element (i, j) of a at
    // data + i * rowStride + j * colStride.
    struct Operand {
        const T* data;
        Index rowStride;
        Index colStride;
    };
    static Operand operand(const M& a) {
        const Index s = el(a).stride();
        return {el(a).data(), s, Index(a.rows()) * s};
    }
    static Operand transposed(const M& a) {
        const Operand o = operand(a);
        return {o.data, o.colStride, o.rowStride};
    }

    static Vec product(const M& a, const Vec& x) {
        if (a.cols() != x.length()) {
            raiseMatrix(RWMATX_MATVECPROD, M::className, a.rows(), a.cols(), x.length());
            return Vec(a.rows(), T(0));
        }
        Vec r(a.rows());
        const Operand o = operand(a);
        karvo::detail::withNoMemory("workspace", [&] {
            kernels::productInOrder(a.rows(), 1, a.cols(), o.data, o.rowStride, o.colStride,
                                    x.data(), x.stride(), 0, r.data());
        });
        return r;
    }
    static Vec product(const Vec& x, const M& a) {
        if (a.rows() != x.length()) {
            raiseMatrix(RWMATX_VECMATPROD, x.length(), M::className, a.rows(), a.cols());
            return Vec(a.cols(), T(0));
        }
        Vec r(a.cols());
        const Operand o = operand(a);
        karvo::detail::withNoMemory("workspace", [&] {
            kernels::productInOrder(1, a.cols(), a.rows(), x.data(), 0, x.stride(), o.data,
                                    o.rowStride, o.colStride, r.data());
        });
        return r;
    }
    // op(a) b with op(a) = a or its transpose, given as the operand oa of
    // shape m x kdim; the inner dimensions are checked by the caller.
    static M productOf(const Operand& oa, unsigned m, unsigned kdim, const M& b) {
        M r(m, b.cols());
        const Operand ob = operand(b);
        karvo::detail::withNoMemory("workspace", [&] {
            kernels::productInOrder(m, b.cols(), kdim, oa.data, oa.rowStride, oa.colStride, ob.data,
                                    ob.rowStride, ob.colStride, r.data());
        });
        return r;
    }
    static bool innerCheck(const M& a, unsigned inner, const M& b) {
        if (inner == b.rows())
            return true;
        raiseMatrix(RWMATX_MATMATPROD, M::className, a.rows(), a.cols(), b.rows(), b.cols());
        return false;
    }
    static M product(const M& a, const M& b) {
        if (!innerCheck(a, a.cols(), b))
            return M(a.rows(), b.cols(), T(0));
        return productOf(operand(a), a.rows(), a.cols(), b);
    }
    static M transposeProduct(const M& a, const M& b) {
        if (!innerCheck(a, a.rows(), b))
            return M(a.cols(), b.cols(), T(0));
        return productOf(transposed(a), a.cols(), a.rows(), b);
    }
    static M transpose(const M& a) {
        M r(a.cols(), a.rows());
        for (unsigned j = 0; j < a.cols(); ++j) {
            for (unsigned i = 0; i < a.rows(); ++i)
                r.sub(int(j), int(i)) = a.val(int(i), int(j));
        }
        return r;
    }
    static M kronecker(const M& a, const M& b) {
        const unsigned bm = b.rows(), bn = b.cols();
        M r(count(a.rows(), bm), count(a.cols(), bn));
        for (unsigned j = 0; j < a.cols(); ++j) {
            for (unsigned i = 0; i < a.rows(); ++i) {
                const T aij = a.val(int(i), int(j));
                for (unsigned q = 0; q < bn; ++q) {
                    for (unsigned p = 0; p < bm; ++p)
                        r.sub(int(i * bm + p), int(j * bn + q)) =
                            kernels::Arith<T>::mul(aij, b.val(int(p), int(q)));
                }
            }
        }
        return r;
    }

    // -- Picks -----------------------------------------------------------------------
    static M fromPick(const Pick& p) {
        M r(p.rows(), p.cols());
        for (unsigned c = 0; c < p.cols(); ++c) {
            for (unsigned k = 0; k < p.rows(); ++k)
                r.sub(int(k), int(c)) = p(int(k), int(c));
        }
        return r;
    }
    static M& assignPick(M& a, const Pick& p) {
        if (p.rows() != a.rows() || p.cols() != a.cols()) {
            raiseMatrix(RWMATX_MATSIZE, int(p.rows()), int(p.cols()), int(a.rows()), int(a.cols()));
            return a;
        }
        // Through a copy: the pick may read storage that a writes.
        return C::assign(a, fromPick(p));
    }
};

// ---- DoubleLowerTriMat, DoubleUpperTriMat and DoubleSymMat -------------------------
template <class M>
struct PackedFamily : MatCommon<M> {
    using C = MatCommon<M>;
    using typename C::Acc;
    using typename C::Tr;
    using typename C::Vec;
    using Ref = typename Tr::Ref;
    using C::el;

    static bool squareCheck(unsigned m, unsigned n) {
        if (m == n)
            return true;
        raiseMatrix(RWMATX_SQUARE, int(m), int(n));
        return false;
    }
    // Stored elements of an order-n matrix (0 after a shape report).
    static unsigned count(unsigned m, unsigned n) {
        return squareCheck(m, n) ? elementCount(packedSize(n), M::className) : 0u;
    }
    static unsigned order(unsigned m, unsigned n) { return m == n ? n : 0u; }
    static unsigned checkedLength(const Vec& v, unsigned m, unsigned n) {
        if (squareCheck(m, n) && v.length() != packedSize(n))
            raiseMatrix(RWMATX_NPOINTS, v.length(), n, n, M::className);
        return v.length();
    }

    static double* at(M& a, int i, int j) {
        return el(a).data() + Tr::index(i, j) * el(a).stride();
    }
    static double val(const M& a, int i, int j) {
        if (!Tr::stored(i, j))
            return 0.0;
        return el(a).data()[Tr::index(i, j) * el(a).stride()];
    }
    static double bcval(const M& a, int i, int j) {
        return C::elementCheck(a, i, j) ? val(a, i, j) : 0.0;
    }
    static double bcset(M& a, int i, int j, double x) {
        if (!C::elementCheck(a, i, j))
            return x;
        if (!Tr::stored(i, j)) {
            raiseMatrix(RWMATX_CHANGEELEMENT, i, j, M::className);
            return x;
        }
        return *at(a, i, j) = x;
    }
    static Ref bcref(M& a, int i, int j) {
        if constexpr (Tr::kSymmetric) {
            // After a report that returned, the first element stands in.
            return C::elementCheck(a, i, j) ? *at(a, i, j) : *at(a, 0, 0);
        } else {
            if (C::elementCheck(a, i, j) && Tr::stored(i, j))
                return RODoubleRef(at(a, i, j), 0);
            return RODoubleRef::readOnlyZero();
        }
    }

    static M leadingSubmatrix(const M& a, int k) {
        if (k < 0 || unsigned(k) > a.rows()) {
            raiseMatrix(RWMATX_LEADSUBMAT, unsigned(k), a.rows());
            return M();
        }
        M r;
        el(r).reference(el(a).slice(0, unsigned(packedSize(unsigned(k))), 1));
        Acc::order(r) = unsigned(k);
        return r;
    }
    static void resize(M& a, unsigned m, unsigned n) {
        if (!squareCheck(m, n))
            return;
        el(a).resize(elementCount(packedSize(n), M::className));
        Acc::order(a) = n;
    }
    // The transpose views the same element vector (the same sequence serves
    // both triangles).
    static typename Tr::Transposed transpose(const M& a) {
        using Other = typename Tr::Transposed;
        Other r;
        MatAccess<Other>::elements(r).reference(el(a));
        MatAccess<Other>::order(r) = a.rows();
        return r;
    }
    static DoubleGenMat toGeneral(const M& a) {
        const unsigned n = a.rows();
        DoubleGenMat r(n, n);
        for (unsigned j = 0; j < n; ++j) {
            for (unsigned i = 0; i < n; ++i)
                r.sub(int(i), int(j)) = val(a, int(i), int(j));
        }
        return r;
    }
    // The products over the full matrix, with the class's name in the messages.
    static DoubleVec product(const M& a, const DoubleVec& x) {
        if (a.cols() != x.length()) {
            raiseMatrix(RWMATX_MATVECPROD, M::className, a.rows(), a.cols(), x.length());
            return DoubleVec(a.rows(), 0.0);
        }
        return ::product(toGeneral(a), x);
    }
    static DoubleVec product(const DoubleVec& x, const M& a) {
        if (a.rows() != x.length()) {
            raiseMatrix(RWMATX_VECMATPROD, x.length(), M::className, a.rows(), a.cols());
            return DoubleVec(a.cols(), 0.0);
        }
        return ::product(x, toGeneral(a));
    }
    // The triangle (or the symmetric part) of a square general matrix: element
    // (i, j) of the result is f(i, j) for every stored (i, j).
    template <class F>
    static M fromGeneral(const DoubleGenMat& a, F f) {
        M r(a.rows(), a.cols());
        for (unsigned i = 0; i < r.rows(); ++i) {
            for (unsigned j = 0; j < r.cols(); ++j) {
                if (Tr::stored(int(i), int(j)) && (!Tr::kSymmetric || i <= j))
                    *at(r, int(i), int(j)) = f(int(i), int(j));
            }
        }
        return r;
    }
};

// ---- The matrix picks --------------------------------------------------------------
template <class P, class M>
struct PickFamily {
    using Acc = MatAccess<P>;
    using T = typename MatTraits<M>::T;

    // The first bad index of the list, scanned from its last to its first.
    static void indexCheck(const IntVec& indices, unsigned limit) {
        for (unsigned k = indices.length(); k-- > 0;) {
            const int i = indices(int(k));
            if (i < 0 || unsigned(i) >= limit) {
                raiseMatrix(RWMATX_BADPICK, i, int(limit) - 1);
                return;
            }
        }
    }
    static void check(const M& a, const IntVec& rows, const IntVec& cols) {
        indexCheck(rows, a.rows());
        indexCheck(cols, a.cols());
    }
    static bool sizeCheck(const P& p, unsigned m, unsigned n) {
        if (p.rows() == m && p.cols() == n)
            return true;
        raiseMatrix(RWMATX_MATSIZE, int(m), int(n), int(p.rows()), int(p.cols()));
        return false;
    }
    static P& fill(P& p, T value) {
        for (unsigned c = 0; c < p.cols(); ++c) {
            for (unsigned r = 0; r < p.rows(); ++r)
                p(int(r), int(c)) = value;
        }
        return p;
    }
    static P& assign(P& p, const M& a) {
        if (!sizeCheck(p, a.rows(), a.cols()))
            return p;
        // A source in the picked storage is copied first: writing a picked
        // element must not change a source element still to be read.
        using Vecs = VecFamily<typename MatTraits<M>::Vec>;
        const M source = Vecs::mayOverlap(a.dataVec(), Acc::matrix(p).dataVec()) ? a.copy() : M(a);
        for (unsigned c = 0; c < p.cols(); ++c) {
            for (unsigned r = 0; r < p.rows(); ++r)
                p(int(r), int(c)) = source.val(int(r), int(c));
        }
        return p;
    }
    static P& assign(P& p, const P& q) {
        if (!sizeCheck(p, q.rows(), q.cols()))
            return p;
        return assign(p, M(q));
    }
};

} // namespace detail
} // namespace karvo

// ---- Definitions ---------------------------------------------------------------------
// Each class source expands the macros that apply to it once; the bodies only
// forward to the families above.

#endif // KARVO_SRC_MATH_MAT_FAMILY_H
