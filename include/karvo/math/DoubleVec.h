// DoubleVec.h - vector of doubles over shared, reference-counted storage.
//
// Sharing and aliasing
// --------------------
// A vector is a view of an RWBlock: a pointer to element 0, a length and a
// stride (the distance in elements between consecutive elements; 1 for every
// freshly allocated vector, any value, negative and zero included, for
// views). Element i lives at data() + i * stride().
//
// - Copy construction, reference(), slice(), reverse(), unary + and vecPick()
//   make views: they copy no element and writes through one are seen by all.
// - copy(), deepCopy() and the constructors that take a length or values
//   allocate storage of their own; deepenShallowCopy() detaches a view.
// - Arithmetic, elementwise functions and conversions return new contiguous
//   vectors (stride 1); in-place operators (+=, ++, ...) write through the
//   view and so change every vector that shares the storage.
// - Assignment copies elements into the existing storage and never resizes;
//   when source and target share a block the source is copied first, so
//   overlapping views assign the values the source had before.
//
// Errors go through the numeric error mechanism (RWMathError.h) with the
// message name "DoubleVec": length mismatches (VNMATCH) and out-of-range
// checked indexing (INDEX) end the process; an empty maxIndex/minIndex
// warns (ZEROVEC) and continues. Unchecked access (operator(), sub, slice,
// vecPick) checks nothing.
//
// IntVec and SCharVec are the same family over int and signed char; their
// headers list where they differ.
#ifndef KARVO_MATH_DOUBLEVEC_H
#define KARVO_MATH_DOUBLEVEC_H

// <cmath> comes before the elementwise overloads below: a compiler that meets
// a user-declared sqrt before the C library's stops treating the library's
// sqrt(double) as the correctly rounded instruction and calls the runtime's,
// whose result differs in the last bit on some targets.
#include <cmath>
#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/RWBlock.h"

class IntVec;
class DoubleVecPick;
namespace karvo {
namespace detail {
template <class Vec>
struct VecFamily;
} // namespace detail
} // namespace karvo

/// A vector of doubles viewing shared storage; see the file comment for the
/// sharing rules.
class KARVO_API DoubleVec {
  public:
    // ---- Construction -----------------------------------------------------
    /// Length 0, with a block holding no data.
    DoubleVec();
    /// n uninitialised elements.
    explicit DoubleVec(unsigned n);
    /// n elements, all value.
    DoubleVec(unsigned n, double value);
    /// n elements: start, then each one the previous plus increment, formed by
    /// repeated addition (not start + i * increment).
    DoubleVec(unsigned n, double start, double increment);
    /// Copies n values.
    DoubleVec(const double* values, unsigned n);
    /// View: shares v's block with the same data, length and stride.
    DoubleVec(const DoubleVec& v);
    /// Copy: a new contiguous vector of the picked values.
    DoubleVec(const DoubleVecPick& p);
    /// Releases the block reference.
    ~DoubleVec() { fBlock->removeReference(); }

    // ---- Access -----------------------------------------------------------
    /// Element i, honouring the stride; checked with boundsCheck(i).
    double& operator[](int i);
    double operator[](int i) const;
    /// Element i, honouring the stride; unchecked.
    double& operator()(int i) { return fBegin[i * fStride]; }
    double operator()(int i) const { return fBegin[i * fStride]; }
    /// data()[i], ignoring the stride (meant for stride-1 vectors); unchecked.
    double& sub(int i) { return fBegin[i]; }
    double sub(int i) const { return fBegin[i]; }
    /// Address of element 0 (null for a fresh empty vector).
    double* data() { return fBegin; }
    const double* data() const { return fBegin; }
    unsigned length() const { return fLength; }
    int stride() const { return fStride; }
    /// View of n elements starting at element start, every stride-th one
    /// (the view's stride is stride * this stride); unchecked, see sliceCheck.
    DoubleVec slice(int start, unsigned n, int stride = 1) const;

    // ---- Copy semantics ---------------------------------------------------
    /// Copies v's elements into this storage; the lengths must match
    /// (VNMATCH, terminating, this length first). Overlapping views of one
    /// block assign the values v had before the assignment.
    DoubleVec& operator=(const DoubleVec& v);
    /// Copies the picked values into this storage; the lengths must match.
    DoubleVec& operator=(const DoubleVecPick& p);
    /// Writes value into every element.
    DoubleVec& operator=(double value);
    /// Becomes another view of v's block (v's data, length and stride),
    /// releasing the previous block. Any length is accepted.
    DoubleVec& reference(const DoubleVec& v);
    /// Copy: new storage, stride 1, the same elements.
    DoubleVec deepCopy() const;
    DoubleVec copy() const;
    /// Gives this vector storage of its own (stride 1) unless it already is
    /// the only, contiguous view of its whole block.
    void deepenShallowCopy();
    /// Changes the length to n: nothing happens when n equals the length (a
    /// shared block stays shared); otherwise new storage of stride 1 keeps the
    /// first min(length, n) elements and the rest are 0.0.
    void resize(unsigned n);
    /// Changes the length to n without keeping any element: nothing happens
    /// when n equals the length; otherwise new uninitialised storage.
    void reshape(unsigned n);

    /// View of the elements at the given indices; unchecked.
    DoubleVecPick vecPick(const IntVec& indices);

    // ---- In-place arithmetic (writes through shared storage) --------------
    DoubleVec& operator++();
    DoubleVec& operator--();
    /// Elementwise with v; the lengths must match (VNMATCH). When v shares
    /// this storage the values v had before are used.
    DoubleVec& operator+=(const DoubleVec& v);
    DoubleVec& operator-=(const DoubleVec& v);
    DoubleVec& operator*=(const DoubleVec& v);
    DoubleVec& operator/=(const DoubleVec& v);
    DoubleVec& operator+=(double s);
    /// Computed as += with -s.
    DoubleVec& operator-=(double s);
    DoubleVec& operator*=(double s);
    /// Computed as *= with 1 / s (division by 0 gives infinities or NaN).
    DoubleVec& operator/=(double s);
    /// Equal lengths and every pair of elements equal (strides may differ).
    bool operator==(const DoubleVec& v) const;
    bool operator!=(const DoubleVec& v) const { return !(*this == v); }

    /// Copy: f applied to each element, called once per element in index order.
    DoubleVec apply(double (*f)(double)) const;

    // ---- Queries (tolerance: |x - value| <= tol is within) ----------------
    /// Euclidean length by the scaled sum (no overflow or underflow for finite
    /// elements); 0 for an empty vector; any stride.
    double vecLen() const;
    /// Divides in place by vecLen() (multiplying by its reciprocal) and
    /// returns 1; a length of 0 (empty or all zero) returns 0 and changes
    /// nothing.
    int normalise();
    /// Ascending indices of the elements outside tol of 0. The result has
    /// length k and stride 1 and views a block as long as this vector.
    IntVec nonZeroIndex(double tol) const;
    /// Indices of the elements within tol of 0.
    IntVec zeroIndex(double tol) const;
    /// Indices of the elements within tol of value.
    IntVec valueIndex(double value, double tol) const;
    /// Indices of the elements outside tol of value.
    IntVec nonValueIndex(double value, double tol) const;
    /// Indices of the elements strictly less than value.
    IntVec lessIndex(double value) const;
    /// Number of elements within tol of 0.
    unsigned countZero(double tol) const;
    /// Number of elements within tol of value.
    unsigned countValue(double value, double tol) const;
    /// 1 if every element is within tol of 0 (an empty vector gives 1), else 0.
    int isZero(double tol) const;
    /// 1 if every element is within tol of value (empty gives 1), else 0.
    int isEqual(double value, double tol) const;
    /// Sets every element within tol of 0 to exactly 0.0.
    void clampZero(double tol);

    // ---- Checks (public, const) -------------------------------------------
    /// INDEX (terminating) unless 0 <= i < length.
    void boundsCheck(int i) const;
    /// VNMATCH (terminating) unless length == n; prints this length, then n.
    void lengthCheck(unsigned n) const;
    /// SLICE (terminating) when n > 0 and start or the last element
    /// start + (n - 1) * stride lies outside [0, length).
    void sliceCheck(int start, unsigned n, int stride) const;
    /// STRIDE (terminating) unless the stride is 1.
    void strideCheck() const;
    /// Reports ZEROVEC naming fname; continues by default.
    void emptyErr(const char* fname) const;

    // ---- Streams ----------------------------------------------------------
    /// Writes "[ a b c ]" on one line, or "[\n" ... "\n]" with numberPerLine
    /// elements per line when the vector is longer than numberPerLine.
    void printOn(std::ostream& s) const;
    /// Reads "[ a b ... ]" or bare values up to the first that fails into
    /// this vector, reusing its storage, and resizes it to the count read.
    /// Never reads past the closing bracket; a bad value ends the input with
    /// the values read so far kept (the stream keeps its failed state).
    void scanFrom(std::istream& s);
    /// Stores n as numberPerLine and returns the previous value; printOn
    /// resets values below 1 to 5.
    static int setFormatting(int n);
    /// Elements per line of printOn; initially 5.
    static int numberPerLine;

  private:
    // Slice view: shares v's block; data = v.data + start * v.stride,
    // stride = stride * v.stride; unchecked.
    DoubleVec(const DoubleVec& v, int start, unsigned n, int stride);
    // Takes a further reference to block and views it (for the matrices).
    DoubleVec(RWBlock* block, double* data, unsigned n, int stride);

    friend struct karvo::detail::VecFamily<DoubleVec>;
    friend class DoubleVecPick;
    friend class DoubleGenMat;
    friend class DoubleLowerTriMat;
    friend class DoubleUpperTriMat;
    friend class DoubleSymMat;
    friend class DoubleGenMatPick;

    RWBlock* fBlock;  // never null once constructed
    double* fBegin;   // element 0
    unsigned fLength; // number of elements
    int fStride;      // distance in elements between consecutive elements
};

// ---- Arithmetic: every result is a new contiguous vector ------------------
/// Copy of the negated elements.
KARVO_API DoubleVec operator-(const DoubleVec& v);
/// View: shares v's storage.
KARVO_API DoubleVec operator+(const DoubleVec& v);
/// Elementwise; the left operand's length is checked against the right's.
KARVO_API DoubleVec operator+(const DoubleVec& u, const DoubleVec& v);
KARVO_API DoubleVec operator-(const DoubleVec& u, const DoubleVec& v);
KARVO_API DoubleVec operator*(const DoubleVec& u, const DoubleVec& v);
KARVO_API DoubleVec operator/(const DoubleVec& u, const DoubleVec& v);
KARVO_API DoubleVec operator+(const DoubleVec& v, double s);
/// Computed as v + (-s).
KARVO_API DoubleVec operator-(const DoubleVec& v, double s);
KARVO_API DoubleVec operator*(const DoubleVec& v, double s);
/// Computed as v * (1 / s).
KARVO_API DoubleVec operator/(const DoubleVec& v, double s);
KARVO_API DoubleVec operator+(double s, const DoubleVec& v);
KARVO_API DoubleVec operator*(double s, const DoubleVec& v);
/// Elementwise s - x.
KARVO_API DoubleVec operator-(double s, const DoubleVec& v);
/// Elementwise s / x.
KARVO_API DoubleVec operator/(double s, const DoubleVec& v);

// ---- Elementwise functions: copies, through apply -------------------------
KARVO_API DoubleVec abs(const DoubleVec& v);
KARVO_API DoubleVec acos(const DoubleVec& v);
KARVO_API DoubleVec asin(const DoubleVec& v);
KARVO_API DoubleVec atan(const DoubleVec& v);
KARVO_API DoubleVec ceil(const DoubleVec& v);
KARVO_API DoubleVec cos(const DoubleVec& v);
KARVO_API DoubleVec cosh(const DoubleVec& v);
KARVO_API DoubleVec exp(const DoubleVec& v);
KARVO_API DoubleVec floor(const DoubleVec& v);
KARVO_API DoubleVec log(const DoubleVec& v);
KARVO_API DoubleVec log10(const DoubleVec& v);
KARVO_API DoubleVec sin(const DoubleVec& v);
KARVO_API DoubleVec sinh(const DoubleVec& v);
KARVO_API DoubleVec sqrt(const DoubleVec& v);
KARVO_API DoubleVec tan(const DoubleVec& v);
KARVO_API DoubleVec tanh(const DoubleVec& v);
/// Elementwise atan2(y(i), x(i)); y's length is checked against x's.
KARVO_API DoubleVec atan2(const DoubleVec& y, const DoubleVec& x);
/// Elementwise pow(x(i), y(i)); x's length is checked against y's.
KARVO_API DoubleVec pow(const DoubleVec& x, const DoubleVec& y);
/// Running sums: element i is v(0) + ... + v(i), added in index order.
KARVO_API DoubleVec cumsum(const DoubleVec& v);
/// Differences: element i is v(i) - v(i - 1), element 0 is v(0).
KARVO_API DoubleVec delta(const DoubleVec& v);
/// View: v's elements in reverse order (stride -v.stride()).
KARVO_API DoubleVec reverse(const DoubleVec& v);

// ---- Reductions, in strict index order ------------------------------------
/// Sum from 0.
KARVO_API double sum(const DoubleVec& v);
/// Product from 1.
KARVO_API double prod(const DoubleVec& v);
/// Sum of products; a's length is checked against b's (VNMATCH).
KARVO_API double dot(const DoubleVec& a, const DoubleVec& b);
/// sum / length; an empty vector gives 0 / 0 (NaN).
KARVO_API double mean(const DoubleVec& v);
/// Population variance (divides by the length); fewer than 2 elements raise
/// NPOINTS, which terminates.
KARVO_API double variance(const DoubleVec& v);
/// Index of the first largest element; an empty vector reports ZEROVEC
/// naming "maxIndex", continues and gives -1.
KARVO_API int maxIndex(const DoubleVec& v);
/// Index of the first smallest element; empty: ZEROVEC "minIndex", -1.
KARVO_API int minIndex(const DoubleVec& v);
/// The element at maxIndex(v); NaN after the warning for an empty vector.
KARVO_API double maxValue(const DoubleVec& v);
/// The element at minIndex(v); NaN after the warning for an empty vector.
KARVO_API double minValue(const DoubleVec& v);

// ---- Conversions ----------------------------------------------------------
/// Copy of the elements truncated toward zero; values beyond the int range
/// saturate at INT_MIN or INT_MAX and NaN gives 0.
KARVO_API IntVec toInt(const DoubleVec& v);

// ---- Streams --------------------------------------------------------------
/// v.printOn(s).
KARVO_API std::ostream& operator<<(std::ostream& s, const DoubleVec& v);
/// v.scanFrom(s).
KARVO_API std::istream& operator>>(std::istream& s, DoubleVec& v);

// The family is used together: index queries return IntVec and vecPick a
// DoubleVecPick, so both are complete wherever DoubleVec is.
#include "karvo/math/IntVec.h"
#include "karvo/math/DoubleVecPick.h"

#endif // KARVO_MATH_DOUBLEVEC_H
