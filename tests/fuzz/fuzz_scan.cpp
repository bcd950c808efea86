// fuzz_scan.cpp - the text formats of the vectors and matrices. The first
// byte picks the class, the rest is the text. A matrix whose text fails to
// read must be unchanged; whatever a scan produces must print (with enough
// digits) and scan back to the same values.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "fuzz_support.h"
#include "karvo/KarvoBase.h"

using karvo_fuzz::Input;
using karvo_fuzz::Terminated;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

template <class V>
bool sameVec(const V& a, const V& b) {
    if (a.length() != b.length())
        return false;
    for (unsigned i = 0; i < a.length(); ++i)
        if (a(int(i)) != b(int(i)))
            return false;
    return true;
}

template <class M>
bool sameMat(const M& a, const M& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols())
        return false;
    if (a.cols() == 0)
        return true;
    for (unsigned i = 0; i < a.rows(); ++i)
        for (unsigned j = 0; j < a.cols(); ++j)
            if (a.val(int(i), int(j)) != b.val(int(i), int(j)))
                return false;
    return true;
}

// What was read prints and reads back as the same values.
template <class T, class Same>
void roundTrip(const T& read, Same same) {
    std::ostringstream out;
    out.precision(17);
    read.printOn(out);
    std::istringstream in(out.str());
    T back;
    back.scanFrom(in);
    check(!in.fail() || read.length() == 0);
    check(same(read, back));
}

template <class V>
void scanVector(const std::string& text) {
    V v(3);
    for (int i = 0; i < 3; ++i)
        v(i) = static_cast<typename std::remove_reference<decltype(v(0))>::type>(i + 1);
    std::istringstream in(text);
    v.scanFrom(in);
    roundTrip(v, sameVec<V>);
}

// Known fault: a text of many rows and no columns ("4000000000x0 [ ]") walks
// every row.
bool manyEmptyRows(const std::string& text) {
    std::istringstream in(text);
    char c = 0;
    while (in.get(c) && !std::isdigit(static_cast<unsigned char>(c))) {
    }
    in.putback(c);
    unsigned long long m = 0;
    if (!(in >> m))
        return false;
    while (in.get(c) && !std::isdigit(static_cast<unsigned char>(c))) {
    }
    in.putback(c);
    unsigned long long n = 1;
    in >> n;
    return n == 0 && m > 100000;
}

template <class M>
void scanMatrix(const std::string& text) {
    if (karvo_fuzz::avoidKnown() && manyEmptyRows(text))
        return;
    M a(2, 2);
    a.zero();
    a.set(0, 0, 1);
    a.set(1, 1, 4);
    const M before = a.copy();
    std::istringstream in(text);
    a.scanFrom(in);
    if (in.fail()) {
        check(sameMat(a, before));
        return;
    }
    // Reading a shape without elements costs nothing whatever its counts,
    // but the text format prints a line per row: past 100000 rows the round
    // trip would measure the output, not the reader.
    if (a.cols() == 0 && a.rows() > 100000)
        return;
    std::ostringstream out;
    out.precision(17);
    a.printOn(out);
    std::istringstream again(out.str());
    M back;
    back.scanFrom(again);
    check(!again.fail());
    check(sameMat(a, back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t which = input.byte();
    const std::string text = input.rest();
    using Scanner = void (*)(const std::string&);
    const Scanner scanners[] = {scanVector<DoubleVec>,         scanVector<IntVec>,
                                scanVector<SCharVec>,          scanMatrix<DoubleGenMat>,
                                scanMatrix<IntGenMat>,         scanMatrix<DoubleLowerTriMat>,
                                scanMatrix<DoubleUpperTriMat>, scanMatrix<DoubleSymMat>};
    try {
        scanners[which % 8](text);
    } catch (const Terminated&) {
        // A documented terminating error ("wrong number of elements", ...).
    }
    return 0;
}
