// vec_family.h - the one implementation of the vector family. DoubleVec,
// IntVec and SCharVec (and their picks) differ only in what VecTraits says
// below and in the element arithmetic of kernels::Arith; every operation is
// written once in VecFamily and the class sources instantiate it through the
// KARVO_DEFINE_* macros at the end of this file.
#ifndef KARVO_SRC_MATH_VEC_FAMILY_H
#define KARVO_SRC_MATH_VEC_FAMILY_H

#include <cctype>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <type_traits>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/RWMathError.h"
#include "process_state.h"
#include "vec_kernels.h"

namespace karvo {
namespace detail {

// Elements per line of printOn while nobody set another (setFormatting), and
// what a count below 1 is taken as.
constexpr int kDefaultNumberPerLine = 5;

// ---- The differences between the three classes -----------------------------
template <class Vec>
struct VecTraits;

template <>
struct VecTraits<DoubleVec> {
    using Element = double;
    using Pick = DoubleVecPick;
    using StreamValue = double; // what printOn writes and scanFrom reads
    static constexpr const char* kName = "DoubleVec";
    static constexpr std::uint16_t kTag = RWTAG_DOUBLEVEC;
    static constexpr const char* kPickName = "DoubleVecPick";
    static constexpr std::uint16_t kPickTag = RWTAG_DOUBLEVECPICK;
};

template <>
struct VecTraits<IntVec> {
    using Element = int;
    using Pick = IntVecPick;
    using StreamValue = int;
    static constexpr const char* kName = "IntVec";
    static constexpr std::uint16_t kTag = RWTAG_INTVEC;
    static constexpr const char* kPickName = "IntVecPick";
    static constexpr std::uint16_t kPickTag = RWTAG_INTVECPICK;
};

template <>
struct VecTraits<SCharVec> {
    using Element = signed char;
    using Pick = SCharVecPick;
    using StreamValue = int; // written and read as an int; the low 8 bits are kept
    static constexpr const char* kName = "SCharVec";
    static constexpr std::uint16_t kTag = RWTAG_SCHARVEC;
    static constexpr const char* kPickName = "SCharVecPick";
    static constexpr std::uint16_t kPickTag = RWTAG_SCHARVECPICK;
};

// ---- The family ------------------------------------------------------------
template <class V>
struct VecFamily {
    using Tr = VecTraits<V>;
    using T = typename Tr::Element;
    using Pick = typename Tr::Pick;
    using A = kernels::Arith<T>;
    using Index = kernels::Index;

    static constexpr bool kFloating = std::is_floating_point<T>::value;

    template <class... Args>
    static void raise(std::uint16_t code, Args... args) {
        RWRaise(RWErrorDescriptor{code, RW_DEFAULT, Tr::kTag}, Tr::kName, args...);
    }
    template <class... Args>
    static void raisePick(std::uint16_t code, Args... args) {
        RWRaise(RWErrorDescriptor{code, RW_DEFAULT, Tr::kPickTag}, Tr::kPickName, args...);
    }

    // -- Records -------------------------------------------------------------
    static void allocate(V& v, unsigned n) {
        v.fBlock = RWBlock::create(n, sizeof(T));
        v.fBegin = static_cast<T*>(v.fBlock->data());
        v.fLength = n;
        v.fStride = 1;
    }
    static void view(V& v, RWBlock* block, T* data, unsigned n, int stride) {
        block->addReference();
        v.fBlock = block;
        v.fBegin = data;
        v.fLength = n;
        v.fStride = stride;
    }
    static void release(V& v) { v.fBlock->removeReference(); }
    // Swaps v's storage for a fresh contiguous block of n elements (the
    // caller fills it from the old storage before the old one goes).
    static void adopt(V& v, V& fresh) {
        RWBlock* old = v.fBlock;
        v.fBlock = fresh.fBlock;
        v.fBegin = fresh.fBegin;
        v.fLength = fresh.fLength;
        v.fStride = 1;
        fresh.fBlock = old; // released by fresh's destructor
    }

    static void fillNew(V& v, unsigned n, T value) {
        allocate(v, n);
        kernels::fill<T>(n, v.fBegin, 1, value);
    }
    static void rampNew(V& v, unsigned n, T start, T increment) {
        allocate(v, n);
        // Repeated addition, as the callers expect the accumulated rounding.
        T x = start;
        for (unsigned i = 0; i < n; ++i) {
            v.fBegin[i] = x;
            x = A::add(x, increment);
        }
    }
    static void valuesNew(V& v, const T* values, unsigned n) {
        allocate(v, n);
        kernels::copy<T>(n, v.fBegin, 1, values, 1);
    }
    static void pickNew(V& v, const Pick& p) {
        const unsigned n = p.length();
        allocate(v, n);
        for (unsigned k = 0; k < n; ++k)
            v.fBegin[k] = p(int(k));
    }
    static void sliceView(V& v, const V& src, int start, unsigned n, int stride) {
        // An empty block has no array to point into.
        T* data = src.fBegin == nullptr ? nullptr : src.fBegin + Index(start) * src.fStride;
        view(v, src.fBlock, data, n, stride * src.fStride);
    }

    // -- Checks --------------------------------------------------------------
    static void boundsCheck(const V& v, int i) {
        if (i < 0 || unsigned(i) >= v.fLength)
            raise(RWMATH_INDEX, i, v.fLength - 1u);
    }
    static void lengthCheck(const V& v, unsigned n) {
        if (v.fLength != n)
            raise(RWMATH_VNMATCH, v.fLength, n);
    }
    static void sliceCheck(const V& v, int start, unsigned n, int stride) {
        if (n == 0)
            return;
        // 64-bit arithmetic: the last index of a long, wide slice overflows int.
        const long long last = (long long)start + (long long)(n - 1) * stride;
        const long long length = v.fLength;
        if (start < 0 || start >= length || last < 0 || last >= length)
            raise(RWMATH_SLICE, start, n, stride, v.fLength);
    }
    static void strideCheck(const V& v) {
        if (v.fStride != 1)
            raise(RWMATH_STRIDE);
    }
    static void emptyErr(const char* fname) { raise(RWMATH_ZEROVEC, fname); }

    // -- Copy semantics ------------------------------------------------------
    // True when a and b may have an element in common: same block and
    // intersecting address ranges.
    static bool mayOverlap(const V& a, const V& b) {
        if (a.fBlock != b.fBlock || a.fLength == 0 || b.fLength == 0)
            return false;
        auto range = [](const V& v, std::uintptr_t& lo, std::uintptr_t& hi) {
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(v.fBegin);
            const std::uintptr_t last =
                reinterpret_cast<std::uintptr_t>(&v.fBegin[Index(v.fLength - 1) * v.fStride]);
            lo = first < last ? first : last;
            hi = first < last ? last : first;
        };
        std::uintptr_t alo, ahi, blo, bhi;
        range(a, alo, ahi);
        range(b, blo, bhi);
        return alo <= bhi && blo <= ahi;
    }
    static bool sameView(const V& a, const V& b) {
        return a.fBlock == b.fBlock && a.fBegin == b.fBegin && a.fStride == b.fStride;
    }

    static V& assign(V& a, const V& b) {
        lengthCheck(a, b.fLength);
        if (sameView(a, b))
            return a;
        if (mayOverlap(a, b)) {
            // Overlapping views: write the values b had before.
            const V before = deepCopy(b);
            kernels::copy<T>(a.fLength, a.fBegin, a.fStride, before.fBegin, 1);
        } else {
            kernels::copy<T>(a.fLength, a.fBegin, a.fStride, b.fBegin, b.fStride);
        }
        return a;
    }
    static V& assignPick(V& a, const Pick& p) {
        p.lengthCheck(a.fLength);
        if (a.fBlock == p.fVec.fBlock) {
            const V before(p);
            return assign(a, before);
        }
        for (unsigned k = 0; k < a.fLength; ++k)
            a(int(k)) = p(int(k));
        return a;
    }
    static void fillAll(V& v, T value) { kernels::fill<T>(v.fLength, v.fBegin, v.fStride, value); }
    static V& reference(V& v, const V& src) {
        // Take the new reference first: src may be v itself.
        src.fBlock->addReference();
        release(v);
        v.fBlock = src.fBlock;
        v.fBegin = src.fBegin;
        v.fLength = src.fLength;
        v.fStride = src.fStride;
        return v;
    }
    static V deepCopy(const V& v) {
        V r(v.fLength);
        kernels::copy<T>(v.fLength, r.fBegin, 1, v.fBegin, v.fStride);
        return r;
    }
    static void deepen(V& v) {
        if (v.fBlock->references() < 2 && v.fStride == 1 && v.fBegin == v.fBlock->data())
            return;
        V fresh = deepCopy(v);
        adopt(v, fresh);
    }
    static void resize(V& v, unsigned n) {
        if (n == v.fLength)
            return;
        V fresh(n);
        const unsigned kept = n < v.fLength ? n : v.fLength;
        kernels::copy<T>(kept, fresh.fBegin, 1, v.fBegin, v.fStride);
        kernels::fill<T>(n - kept, fresh.fBegin + kept, 1, T(0));
        adopt(v, fresh);
    }
    static void reshape(V& v, unsigned n) {
        if (n == v.fLength)
            return;
        V fresh(n);
        adopt(v, fresh);
    }

    // -- Arithmetic ----------------------------------------------------------
    struct Plus {
        T operator()(T a, T b) const { return A::add(a, b); }
    };
    struct Minus {
        T operator()(T a, T b) const { return A::sub(a, b); }
    };
    struct Times {
        T operator()(T a, T b) const { return A::mul(a, b); }
    };
    struct Divide {
        T operator()(T a, T b) const { return A::div(a, b); }
    };

    // a = op(a, b) elementwise, in place through a's view.
    template <class Op>
    static V& update(V& a, const V& b, Op op) {
        lengthCheck(a, b.fLength);
        if (sameView(a, b)) {
            kernels::update<T>(a.fLength, a.fBegin, a.fStride, [op](T x) { return op(x, x); });
        } else if (mayOverlap(a, b)) {
            // As for assignment: use the values b had before.
            const V before = deepCopy(b);
            kernels::update2<T>(a.fLength, a.fBegin, a.fStride, before.fBegin, 1, op);
        } else {
            kernels::update2<T>(a.fLength, a.fBegin, a.fStride, b.fBegin, b.fStride, op);
        }
        return a;
    }
    template <class Op>
    static V& updateScalar(V& a, T s, Op op) {
        kernels::update<T>(a.fLength, a.fBegin, a.fStride, [s, op](T x) { return op(x, s); });
        return a;
    }
    static V& addScalar(V& a, T s) { return updateScalar(a, s, Plus{}); }
    static V& mulScalar(V& a, T s) { return updateScalar(a, s, Times{}); }
    // Doubles divide by multiplying with the reciprocal; integers truncate.
    static V& divScalar(V& a, T s) {
        if constexpr (kFloating)
            return updateScalar(a, T(1) / s, Times{});
        else
            return updateScalar(a, s, Divide{});
    }

    template <class Op>
    static V mapNew(const V& v, Op op) {
        V r(v.fLength);
        kernels::map<T, T>(v.fLength, r.fBegin, v.fBegin, v.fStride, op);
        return r;
    }
    template <class Op>
    static V zipNew(const V& a, const V& b, Op op) {
        lengthCheck(a, b.fLength);
        V r(a.fLength);
        kernels::zip<T>(a.fLength, r.fBegin, a.fBegin, a.fStride, b.fBegin, b.fStride, op);
        return r;
    }
    template <class Op>
    static V scalarRight(const V& v, T s, Op op) {
        return mapNew(v, [s, op](T x) { return op(x, s); });
    }
    template <class Op>
    static V scalarLeft(T s, const V& v, Op op) {
        return mapNew(v, [s, op](T x) { return op(s, x); });
    }
    static V divRight(const V& v, T s) {
        if constexpr (kFloating)
            return scalarRight(v, T(1) / s, Times{});
        else
            return scalarRight(v, s, Divide{});
    }
    static V negate(const V& v) {
        return mapNew(v, [](T x) { return A::neg(x); });
    }

    static bool equal(const V& a, const V& b) {
        if (a.fLength != b.fLength)
            return false;
        for (unsigned i = 0; i < a.fLength; ++i) {
            if (!(a(int(i)) == b(int(i))))
                return false;
        }
        return true;
    }

    // -- Elementwise functions -----------------------------------------------
    static V absNew(const V& v) {
        return mapNew(v, [](T x) { return A::abs(x); });
    }
    static V cumsum(const V& v) {
        V r(v.fLength);
        if (v.fLength == 0)
            return r;
        T acc = v(0);
        r.fBegin[0] = acc;
        for (unsigned i = 1; i < v.fLength; ++i) {
            acc = A::add(acc, v(int(i)));
            r.fBegin[i] = acc;
        }
        return r;
    }
    static V delta(const V& v) {
        V r(v.fLength);
        if (v.fLength == 0)
            return r;
        r.fBegin[0] = v(0);
        for (unsigned i = 1; i < v.fLength; ++i)
            r.fBegin[i] = A::sub(v(int(i)), v(int(i) - 1));
        return r;
    }
    static V reverse(const V& v) {
        const int last = v.fLength == 0 ? 0 : int(v.fLength - 1);
        return V(v, last, v.fLength, -1);
    }

    // -- Reductions, strictly in index order ---------------------------------
    static T sum(const V& v) { return kernels::fold(v.fLength, v.fBegin, v.fStride, T(0), Plus{}); }
    static T prod(const V& v) {
        return kernels::fold(v.fLength, v.fBegin, v.fStride, T(1), Times{});
    }
    static T dot(const V& a, const V& b) {
        lengthCheck(a, b.fLength);
        T acc = T(0);
        for (unsigned i = 0; i < a.fLength; ++i)
            acc = A::add(acc, A::mul(a(int(i)), b(int(i))));
        return acc;
    }
    // The first index whose element beats every earlier one under better;
    // -1 after the ZEROVEC warning for an empty vector.
    template <class Better>
    static int extremeIndex(const V& v, const char* fname, Better better) {
        if (v.fLength == 0) {
            emptyErr(fname);
            return -1;
        }
        int best = 0;
        for (unsigned i = 1; i < v.fLength; ++i) {
            if (better(v(int(i)), v(best)))
                best = int(i);
        }
        return best;
    }
    static int maxIndex(const V& v) {
        return extremeIndex(v, "maxIndex", [](T a, T b) { return a > b; });
    }
    static int minIndex(const V& v) {
        return extremeIndex(v, "minIndex", [](T a, T b) { return a < b; });
    }
    // The element at index i, or for i < 0 (an empty vector, already
    // reported): NaN for doubles; integers have no such value, so the error
    // is raised again as terminating.
    static T valueAt(const V& v, int i, const char* fname) {
        if (i >= 0)
            return v(i);
        if constexpr (kFloating) {
            return std::numeric_limits<T>::quiet_NaN();
        } else {
            RWRaise(RWErrorDescriptor{RWMATH_ZEROVEC, RW_TERMINATE, Tr::kTag}, Tr::kName, fname);
            return T(0);
        }
    }

    // -- Queries -------------------------------------------------------------
    // Ascending indices whose elements satisfy pred: the length-k slice of an
    // index vector as long as v.
    template <class Pred>
    static IntVec indexWhere(const V& v, Pred pred) {
        IntVec r(v.fLength);
        unsigned k = 0;
        for (unsigned i = 0; i < v.fLength; ++i) {
            if (pred(v(int(i))))
                r.sub(int(k++)) = int(i);
        }
        return r.slice(0, k, 1);
    }
    template <class Pred>
    static unsigned countWhere(const V& v, Pred pred) {
        unsigned k = 0;
        for (unsigned i = 0; i < v.fLength; ++i) {
            if (pred(v(int(i))))
                ++k;
        }
        return k;
    }
    // 1 when every element satisfies pred (stopping at the first that does
    // not), else 0.
    template <class Pred>
    static int allOf(const V& v, Pred pred) {
        for (unsigned i = 0; i < v.fLength; ++i) {
            if (!pred(v(int(i))))
                return 0;
        }
        return 1;
    }

    // Copy of v's elements converted by f into a vector R of another type.
    template <class R, class F>
    static R convert(const V& v, F f) {
        R r(v.fLength);
        kernels::map(v.fLength, r.data(), v.fBegin, v.fStride, f);
        return r;
    }

    // -- Streams -------------------------------------------------------------
    static void printOn(const V& v, std::ostream& s) {
        if (V::numberPerLine < 1)
            V::numberPerLine = kDefaultNumberPerLine;
        const unsigned perLine = unsigned(V::numberPerLine);
        const bool lines = v.fLength > perLine;
        s << (lines ? "[\n" : "[ ");
        for (unsigned i = 0; i < v.fLength; ++i) {
            if (i > 0)
                s << (i % perLine != 0 ? " " : "\n");
            s << static_cast<typename Tr::StreamValue>(v(int(i)));
        }
        s << (lines ? "\n]" : " ]");
    }

    static void scanFrom(V& v, std::istream& s) {
        using Value = typename Tr::StreamValue;
        unsigned count = 0;
        auto store = [&v, &count](Value x) {
            if (count == v.fLength)
                resize(v, v.fLength + 128);
            v(int(count++)) = static_cast<T>(x);
        };
        char c = 0;
        // Reads up to the next non-space character into c; false at the end
        // of the stream or once it has failed.
        auto nextNonSpace = [&s, &c]() {
            while (s.get(c)) {
                if (!std::isspace(static_cast<unsigned char>(c)))
                    return true;
            }
            return false;
        };
        if (nextNonSpace()) {
            Value x;
            if (c == '[') {
                // The closing bracket ends the input: nothing after it is read.
                bool more = nextNonSpace();
                while (more && c != ']') {
                    s.putback(c);
                    if (s >> x)
                        store(x);
                    more = nextNonSpace();
                }
            } else {
                s.putback(c);
                while (s >> x)
                    store(x);
            }
        }
        if (count != v.fLength)
            resize(v, count);
    }

    // -- Picks ---------------------------------------------------------------
    static void pickLengthCheck(const Pick& p, unsigned n) {
        if (p.length() != n)
            raisePick(RWMATH_VNMATCH, p.length(), n);
    }
    static void assertElements(const Pick& p) {
        const unsigned n = p.fVec.fLength;
        for (unsigned k = 0; k < p.length(); ++k) {
            const int i = p.fIndices(int(k));
            if (i < 0 || unsigned(i) >= n)
                raisePick(RWMATH_INDEX, i, n - 1u);
        }
    }
    static Pick& pickAssign(Pick& p, const V& src) {
        p.lengthCheck(src.fLength);
        // A source in the picked storage is copied first: writing a picked
        // element must not change a source element still to be read.
        const V values = src.fBlock == p.fVec.fBlock ? deepCopy(src) : src;
        for (unsigned k = 0; k < values.fLength; ++k)
            p(int(k)) = values(int(k));
        return p;
    }
    static Pick& pickAssign(Pick& p, const Pick& src) {
        p.lengthCheck(src.length());
        if (src.fVec.fBlock == p.fVec.fBlock)
            return pickAssign(p, V(src));
        for (unsigned k = 0; k < src.length(); ++k)
            p(int(k)) = src(int(k));
        return p;
    }
    static Pick& pickFill(Pick& p, T value) {
        for (unsigned k = 0; k < p.length(); ++k)
            p(int(k)) = value;
        return p;
    }
};

} // namespace detail
} // namespace karvo

// ---- Definitions shared by the three classes -------------------------------
// Each class source expands these once; the bodies only forward to
// VecFamily, so nothing here is written per class.

#endif // KARVO_SRC_MATH_VEC_FAMILY_H
