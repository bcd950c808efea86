// vec_family_test.cpp - the behaviour the three vector classes share, written
// once and run for DoubleVec, IntVec and SCharVec: sharing, aliasing, copy
// semantics, views, in-place arithmetic, extremes and exact queries.
#include <climits>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/SCharVec.h"
#include "karvo_test.h"

namespace {

// Maps each vector class to its element type and to the class name its error reports print.
template <class V>
struct Traits;
template <>
struct Traits<DoubleVec> {
    using T = double;
    static constexpr const char* kName = "DoubleVec";
};
template <>
struct Traits<IntVec> {
    using T = int;
    static constexpr const char* kName = "IntVec";
};
template <>
struct Traits<SCharVec> {
    using T = signed char;
    static constexpr const char* kName = "SCharVec";
};

// One fixture serves all three vector classes; iota builds 0, 1, ..., n - 1 with the ramp
// constructor.
template <class V>
class VecFamilyTest : public karvo_test::KarvoTest {
  protected:
    using T = typename Traits<V>::T;

    // 0, 1, ..., n - 1.
    static V iota(unsigned n) { return V(n, T(0), T(1)); }
    // Converts every element to int, so one expected list of small integers fits double, int and
    // signed char alike.
    static std::vector<int> values(const V& v) {
        std::vector<int> out;
        for (unsigned i = 0; i < v.length(); ++i)
            out.push_back(int(v(int(i))));
        return out;
    }
};

using VecTypes = ::testing::Types<DoubleVec, IntVec, SCharVec>;
// Names each typed instance after its class, so failures show DoubleVec, IntVec or SCharVec.
class VecTypeNames {
  public:
    template <class V>
    static std::string GetName(int) {
        return Traits<V>::kName;
    }
};
TYPED_TEST_SUITE(VecFamilyTest, VecTypes, VecTypeNames);

using Ints = std::vector<int>;

TYPED_TEST(VecFamilyTest, CopySharesUntilDeepened) {
    using T = typename TestFixture::T;
    TypeParam a = this->iota(3);
    // The copy constructor shares storage, so the write through b shows in a; deepenShallowCopy
    // then gives b storage of its own.
    TypeParam b(a);
    b(0) = T(9);
    EXPECT_EQ(int(a(0)), 9);
    b.deepenShallowCopy();
    b(0) = T(7);
    EXPECT_EQ(int(a(0)), 9);
    EXPECT_EQ(int(b(0)), 7);
    EXPECT_EQ(b.stride(), 1);

    // A sole, contiguous owner keeps its storage.
    const T* before = b.data();
    b.deepenShallowCopy();
    EXPECT_EQ(b.data(), before);
    // A strided view is made contiguous even when nothing else shares it.
    TypeParam odd = this->iota(6).slice(1, 3, 2);
    odd.deepenShallowCopy();
    EXPECT_EQ(odd.stride(), 1);
    EXPECT_EQ(this->values(odd), (Ints{1, 3, 5}));
}

TYPED_TEST(VecFamilyTest, DeepCopyAndCopyDetachIntoContiguousStorage) {
    TypeParam v = this->iota(6);
    const TypeParam view = reverse(v.slice(0, 3, 2));
    // slice(0, 3, 2) is 0, 2, 4 and reversed is 4, 2, 0; both copies must hold it contiguously in
    // new storage.
    for (const TypeParam& c : {view.copy(), view.deepCopy()}) {
        EXPECT_EQ(c.stride(), 1);
        EXPECT_EQ(this->values(c), (Ints{4, 2, 0}));
        EXPECT_NE(c.data(), view.data());
    }
}

TYPED_TEST(VecFamilyTest, ReferenceTakesTheOtherViewWhateverItsLength) {
    TypeParam a = this->iota(2);
    TypeParam b = this->iota(5);
    // a takes b's storage, length and stride: a(0) is b(1) and a(1) is b(3), so the write of 40
    // lands in b(3).
    a.reference(b.slice(1, 2, 2));
    EXPECT_EQ(a.length(), 2u);
    EXPECT_EQ(a.stride(), 2);
    a(1) = 40;
    EXPECT_EQ(int(b(3)), 40);
    a.reference(a); // referencing itself keeps the view alive
    EXPECT_EQ(int(a(1)), 40);
}

TYPED_TEST(VecFamilyTest, OverlappingAssignmentWritesTheSourceValuesBefore) {
    struct Case {
        unsigned dst, src;
        Ints expected;
    };
    const Case cases[] = {
        {1, 0, {0, 0, 1, 2, 3}}, // forward overlap: naive copy would smear v(0)
        {0, 1, {1, 2, 3, 4, 4}},
    };
    for (const Case& c : cases) {
        TypeParam v = this->iota(5);
        TypeParam dst = v.slice(int(c.dst), 4, 1);
        dst = v.slice(int(c.src), 4, 1);
        EXPECT_EQ(this->values(v), c.expected) << "dst " << c.dst;
    }
    TypeParam v = this->iota(5);
    // Reversing in place through the same storage must read every old value first, or the second
    // half would repeat the first.
    v = reverse(v);
    EXPECT_EQ(this->values(v), (Ints{4, 3, 2, 1, 0}));
    v = v; // the same view: nothing to do
    EXPECT_EQ(this->values(v), (Ints{4, 3, 2, 1, 0}));
}

TYPED_TEST(VecFamilyTest, InPlaceOperatorsReadTheArgumentAsItWasBefore) {
    TypeParam v = this->iota(5);
    TypeParam tail = v.slice(1, 4, 1);
    // The result must use the old values: 1 + 0, 2 + 1, 3 + 2, 4 + 3. Adding element by element in
    // order would read the updated v(2) = 3 and give 0, 1, 3, 6, 10.
    tail += v.slice(0, 4, 1);
    EXPECT_EQ(this->values(v), (Ints{0, 1, 3, 5, 7}));

    TypeParam w = this->iota(4);
    w *= w; // the very same view
    EXPECT_EQ(this->values(w), (Ints{0, 1, 4, 9}));
    w -= reverse(w);
    // 0 - 9, 1 - 4, 4 - 1, 9 - 0; reading the updated w(0) = -9 would make the last element 9 -
    // (-9) = 18.
    EXPECT_EQ(this->values(w), (Ints{-9, -3, 3, 9}));
}

TYPED_TEST(VecFamilyTest, InPlaceOperatorsWriteThroughEveryView) {
    using T = typename TestFixture::T;
    TypeParam v(4, T(6));
    TypeParam alias(v);
    TypeParam evens = v.slice(0, 2, 2);
    // Trace: 6 6 6 6, then ++evens 7 6 7 6, times 2 gives 14 6 14 6, minus 4 gives 10 6 10 6,
    // halved 5 3 5 3, decremented 4 2 4 2, plus ones 5 3 5 3, divided by ones unchanged.
    ++evens;
    evens *= T(2);
    evens -= T(4);
    v /= T(2);
    --v;
    v += TypeParam(4, T(1));
    v /= TypeParam(4, T(1));
    EXPECT_EQ(this->values(alias), (Ints{5, 3, 5, 3}));
    // Assigning a scalar fills every element in place, so alias sees 2 everywhere.
    v = T(2);
    EXPECT_EQ(this->values(alias), (Ints{2, 2, 2, 2}));
}

TYPED_TEST(VecFamilyTest, ResizeKeepsPrefixZeroFillsAndDetaches) {
    TypeParam v = this->iota(6);
    TypeParam view = v.slice(4, 3, -2); // 4, 2, 0
    // Growing the view 4, 2, 0 to 5 gives new contiguous storage with the added elements zero, so
    // writing view(0) leaves v(4) at 4.
    view.resize(5);
    EXPECT_EQ(view.stride(), 1);
    EXPECT_EQ(this->values(view), (Ints{4, 2, 0, 0, 0}));
    view(0) = 9;
    EXPECT_EQ(int(v(4)), 4);
    // Shrinking keeps the leading elements: 9, 2.
    view.resize(2);
    EXPECT_EQ(this->values(view), (Ints{9, 2}));

    TypeParam shared(v);
    shared.resize(6); // same length: still shared
    shared(0) = 8;
    EXPECT_EQ(int(v(0)), 8);

    shared.reshape(6); // same length: nothing happens
    EXPECT_EQ(shared.data(), v.data());
    // A different length gives shared its own storage of 3 elements.
    shared.reshape(3);
    EXPECT_EQ(shared.length(), 3u);
    EXPECT_NE(shared.data(), v.data());
}

TYPED_TEST(VecFamilyTest, SlicesComposeStrides) {
    TypeParam v = this->iota(10);
    TypeParam every3rd = v.slice(1, 3, 3);     // 1, 4, 7
    // Start 2 of every3rd is element 7 of v; stride -1 over stride 3 composes to -3, giving 7, 4,
    // 1.
    TypeParam back = every3rd.slice(2, 3, -1); // 7, 4, 1
    EXPECT_EQ(back.stride(), -3);
    EXPECT_EQ(this->values(back), (Ints{7, 4, 1}));
    back.sub(0) = 70; // sub ignores the stride: data()[0]
    EXPECT_EQ(int(v(7)), 70);

    TypeParam r = reverse(this->iota(3));
    EXPECT_EQ(r.stride(), -1);
    TypeParam v3 = this->iota(3);
    TypeParam rv = reverse(v3);
    // The reversed view shares storage, so rv(0) is v3(2).
    rv(0) = 5;
    EXPECT_EQ(int(v3(2)), 5);
    EXPECT_EQ(reverse(TypeParam()).length(), 0u);
    if constexpr (!std::is_same<TypeParam, SCharVec>::value) {
        // Unary plus is a view (SCharVec has no free operators).
        EXPECT_EQ((+v3).data(), v3.data());
    }
}

TYPED_TEST(VecFamilyTest, ConstructorsFillCopyAndAccumulate) {
    using T = typename TestFixture::T;
    EXPECT_EQ(TypeParam().length(), 0u);
    EXPECT_EQ(this->values(TypeParam(3, T(4))), (Ints{4, 4, 4}));
    // The ramp from 10 in steps of -3 gives 10, 7, 4, 1.
    EXPECT_EQ(this->values(TypeParam(4, T(10), T(-3))), (Ints{10, 7, 4, 1}));
    const T raw[] = {T(3), T(1), T(2)};
    TypeParam copied(raw, 3);
    EXPECT_EQ(this->values(copied), (Ints{3, 1, 2}));
    // Construction from a pointer copies the values rather than pointing at raw.
    EXPECT_NE(copied.data(), raw);
    EXPECT_EQ(TypeParam(5u).length(), 5u);
}

TYPED_TEST(VecFamilyTest, ComparisonIgnoresStridesAndNeedsEqualLengths) {
    TypeParam v = this->iota(6);
    // Equality compares elements in view order, so a stride-2 view equals its contiguous copy;
    // different lengths are unequal.
    TypeParam evens = v.slice(0, 3, 2);
    TypeParam c = evens.copy();
    EXPECT_TRUE(evens == c);
    EXPECT_FALSE(evens != c);
    c(2) = 1;
    EXPECT_TRUE(evens != c);
    EXPECT_TRUE(v.slice(0, 2, 1) != v.slice(0, 3, 1));
}

TYPED_TEST(VecFamilyTest, ExtremesTakeTheFirstOfEqualValues) {
    using T = typename TestFixture::T;
    const T up[] = {T(1), T(3), T(3)};
    const T down[] = {T(2), T(1), T(1)};
    // Ties go to the first: 1, 3, 3 has its maximum at index 1, while reversed to 3, 3, 1 it is at
    // index 0.
    EXPECT_EQ(maxIndex(TypeParam(up, 3)), 1);
    EXPECT_EQ(minIndex(TypeParam(down, 3)), 1);
    EXPECT_EQ(int(maxValue(TypeParam(up, 3))), 3);
    EXPECT_EQ(int(minValue(TypeParam(down, 3))), 1);
    EXPECT_EQ(maxIndex(reverse(TypeParam(up, 3))), 0);
    EXPECT_EQ(this->reports.errors(), "");

    // An empty vector gives index -1 after a continuing ZEROVEC warning naming the function, one
    // warning per call.
    EXPECT_EQ(maxIndex(TypeParam()), -1);
    EXPECT_EQ(minIndex(TypeParam()), -1);
    const std::string name = Traits<TypeParam>::kName;
    EXPECT_EQ(this->reports.errors(),
              "** [ZEROVEC: " + name + "]: maxIndex: vector is empty.\n** Processing continues.\n" +
                  "** [ZEROVEC: " + name + "]: minIndex: vector is empty.\n" +
                  "** Processing continues.\n");
}

TYPED_TEST(VecFamilyTest, ElementwiseFunctionsReturnNewVectors) {
    using T = typename TestFixture::T;
    const T raw[] = {T(3), T(-1), T(4), T(-2)};
    const TypeParam v(raw, 4);
    EXPECT_EQ(this->values(abs(v)), (Ints{3, 1, 4, 2}));
    // Running totals of 3, -1, 4, -2 are 3, 2, 6, 4; delta keeps the first element and then takes
    // differences: -1 - 3 = -4, 4 - (-1) = 5, -2 - 4 = -6.
    EXPECT_EQ(this->values(cumsum(v)), (Ints{3, 2, 6, 4}));
    EXPECT_EQ(this->values(delta(v)), (Ints{3, -4, 5, -6}));
    EXPECT_EQ(this->values(cumsum(reverse(v))), (Ints{-2, 2, 1, 4}));
    EXPECT_EQ(cumsum(TypeParam()).length(), 0u);
    EXPECT_EQ(delta(TypeParam()).length(), 0u);
    EXPECT_EQ(int(sum(v)), 4);
    EXPECT_EQ(int(prod(v)), 24);
    // Pairs 3 with -2, -1 with 4, 4 with -1 and -2 with 3.
    EXPECT_EQ(int(dot(v, reverse(v))), -6 - 4 - 4 - 6);
    EXPECT_EQ(int(sum(TypeParam())), 0);
    // The empty sum is 0 and the empty product is 1.
    EXPECT_EQ(int(prod(TypeParam())), 1);
}

// The integer classes compare exactly.
template <class V>
class ExactQueryTest : public VecFamilyTest<V> {};
using ExactTypes = ::testing::Types<IntVec, SCharVec>;
TYPED_TEST_SUITE(ExactQueryTest, ExactTypes, VecTypeNames);

TYPED_TEST(ExactQueryTest, IndexQueriesAreShortSlicesOfFullLengthBlocks) {
    using T = typename TestFixture::T;
    const T raw[] = {T(2), T(5), T(2), T(1)};
    const TypeParam v(raw, 4);
    // The values are 2, 5, 2, 1; the results are contiguous index vectors: equal to 2 at 0 and 2,
    // other at 1 and 3, below 2 only at 3.
    const IntVec eq = v.valueIndex(T(2));
    EXPECT_EQ(eq.length(), 2u);
    EXPECT_EQ(eq.stride(), 1);
    EXPECT_EQ(eq(0), 0);
    EXPECT_EQ(eq(1), 2);
    const IntVec ne = v.nonValueIndex(T(2));
    EXPECT_EQ(ne.length(), 2u);
    EXPECT_EQ(ne(0), 1);
    EXPECT_EQ(ne(1), 3);
    const IntVec less = v.lessIndex(T(2));
    ASSERT_EQ(less.length(), 1u);
    EXPECT_EQ(less(0), 3);
    EXPECT_EQ(v.countValue(T(2)), 2u);
    EXPECT_EQ(v.isEqual(T(2)), 0);
    EXPECT_EQ(TypeParam(3, T(7)).isEqual(T(7)), 1);
    // An empty vector counts as all equal to any value.
    EXPECT_EQ(TypeParam().isEqual(T(7)), 1);
    EXPECT_EQ(TypeParam().valueIndex(T(0)).length(), 0u);
}

TEST(VecWrapTest, IntegerArithmeticWraps) {
    const signed char big[] = {100, 100, -128};
    const SCharVec c(big, 3);
    // 100 + 100 = 200 wraps to -56; 100 * 100 = 10000 = 39 * 256 + 16 gives 16.
    EXPECT_EQ(sum(c.slice(0, 2)), -56);
    EXPECT_EQ(prod(c.slice(0, 2)), 16); // 10000 mod 256
    // (-128)^2 = 16384 is a multiple of 256, so that term adds 0; abs(-128) stays -128.
    EXPECT_EQ(dot(c, c), 16 + 16 + 0);
    EXPECT_EQ(abs(c)(2), -128);
    SCharVec d(c.copy());
    d -= static_cast<signed char>(-128);
    // 100 - (-128) = 228 wraps to -28.
    EXPECT_EQ(d(0), -28);

    const int extremes[] = {INT_MAX, INT_MIN};
    const IntVec i(extremes, 2);
    // INT_MAX + INT_MIN = -1; INT_MAX + 1, -INT_MIN, INT_MIN / -1 and abs(INT_MIN) all come out as
    // INT_MIN.
    EXPECT_EQ(sum(i), -1);
    EXPECT_EQ((i + 1)(0), INT_MIN);
    EXPECT_EQ((-i)(1), INT_MIN);
    EXPECT_EQ((i / -1)(1), INT_MIN); // would trap as a plain division
    EXPECT_EQ((i - INT_MIN)(1), 0);
    EXPECT_EQ(abs(i)(1), INT_MIN);
}

TEST(VecWrapTest, IntVecOperatorsTruncateDivision) {
    const int a[] = {7, -7, 9};
    const int b[] = {2, 2, -4};
    const IntVec x(a, 3), y(b, 3);
    // Division truncates toward zero: -7 / 2 = -3 rather than -4, and 9 / -4 = -2.
    const IntVec q = x / y;
    EXPECT_EQ(q(0), 3);
    EXPECT_EQ(q(1), -3);
    EXPECT_EQ(q(2), -2);
    EXPECT_EQ((x / 2)(1), -3);
    EXPECT_EQ((20 / x)(2), 2);
    EXPECT_EQ((10 - x)(1), 17);
    EXPECT_EQ((x - 1)(0), 6);
    // For element 0: 2 * 7 + 2 * 3 - 7 = 13.
    EXPECT_EQ((2 * x + y * 3 - x)(0), 7 * 2 + 6 - 7);
    EXPECT_EQ((3 + x)(2), 12);
    IntVec z = x.copy();
    z /= 2;
    EXPECT_EQ(z(1), -3);
}

TEST(VecConversionTest, ConversionsAreNewContiguousVectors) {
    const double d[] = {-1.7, 1.7, 1e12, -1e12, 2.9};
    // toInt truncates toward zero, saturates values beyond the int range and maps NaN to 0.
    const IntVec i = toInt(DoubleVec(d, 5));
    EXPECT_EQ(i(0), -1);
    EXPECT_EQ(i(1), 1);
    EXPECT_EQ(i(2), INT_MAX); // saturates instead of an undefined cast
    EXPECT_EQ(i(3), INT_MIN);
    EXPECT_EQ(i(4), 2);
    const DoubleVec nan(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(toInt(nan)(0), 0);

    const SCharVec c = toChar(IntVec(1, 300));
    // toChar wraps modulo 256: 300 - 256 = 44 and -129 + 256 = 127.
    EXPECT_EQ(c(0), 44);
    EXPECT_EQ(toChar(IntVec(1, -129))(0), 127);
    // SCharVec converts to IntVec with the sign kept, so -1 stays -1.
    const IntVec widened = SCharVec(1, static_cast<signed char>(-1));
    EXPECT_EQ(widened(0), -1);
    const int big[] = {1 << 30, -3};
    // Converting the reversed view yields a contiguous DoubleVec in view order; 1 << 30 is exact
    // in a double.
    const DoubleVec exact = reverse(IntVec(big, 2));
    EXPECT_EQ(exact(0), -3.0);
    EXPECT_EQ(exact(1), 1073741824.0);
    EXPECT_EQ(exact.stride(), 1);
}

} // namespace
