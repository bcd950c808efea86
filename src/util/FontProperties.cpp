// FontProperties.cpp - the validated font size and its plain-function interface.
#include "karvo/util/FontProperties.h"

#include <new>

#include "karvo/platform/rpt_report.h"

// Out-of-class definitions of the static constants, needed wherever one is odr-used, for example
// when bound to a const reference.
const int FontProperties::k_defaultFontSize;
const int FontProperties::k_minFontSize;
const int FontProperties::k_maxFontSize;
const int FontProperties::allPropertiesMask;
const int FontProperties::sizePropertyMask;

FontProperties::FontProperties() : fFontSize(k_defaultFontSize) {}

// For example, FontProperties(0) or any size below k_minFontSize is stored as k_minFontSize and
// logged through rptDebug.
FontProperties::FontProperties(int size) : fFontSize(k_defaultFontSize) {
    setFontSize(size);
}

void FontProperties::setFontSize(int size) {
    int clamped = clampToValidFontSize(size);
    if (clamped != size)
        rptDebug("FontProperties::setFontSize invalid fontsize %d, clamping to allowed range %d\n",
                 size, clamped);
    fFontSize = clamped;
}

int FontProperties::getFontSize() const {
    return fFontSize;
}

// A mask without the sizePropertyMask bit compares every pair as equal (0), because size is the
// only property compared.
int FontProperties::compare(const FontProperties& other, int mask) const {
    if (!(mask & sizePropertyMask))
        return 0;
    if (fFontSize < other.fFontSize)
        return -1;
    return fFontSize > other.fFontSize ? 1 : 0;
}

bool FontProperties::isScaledEquivalent(const FontProperties& other) const {
    // With the size bit masked out, compare returns 0, so this is true for any two objects.
    return compare(other, allPropertiesMask & ~sizePropertyMask) <= 0;
}

bool FontProperties::isValidFontSize(int size) {
    return size >= k_minFontSize && size <= k_maxFontSize;
}

int FontProperties::clampToValidFontSize(int size) {
    if (size < k_minFontSize)
        return k_minFontSize;
    return size > k_maxFontSize ? k_maxFontSize : size;
}

// The local static is built once on its first call; the list is in ascending order.
const std::vector<int>& FontProperties::getStandardFontSizes() {
    static const std::vector<int> sizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                           20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

extern "C" {

FontProperties* FontProperties_alloc(void) {
    // The nothrow form returns null on allocation failure instead of letting an exception cross
    // the C boundary.
    return new (std::nothrow) FontProperties();
}

void FontProperties_free(FontProperties* p) {
    delete p;
}

int FontProperties_getFontSize(const FontProperties* p) {
    return p ? p->getFontSize() : 0;
}

void FontProperties_setFontSize(FontProperties* p, int size) {
    if (p)
        p->setFontSize(size);
}

const FontProperties* FontProperties_assign(FontProperties* dst, const FontProperties* src) {
    if (dst && src)
        *dst = *src;
    // Returns src even when one pointer is null and nothing is copied.
    return src;
}

} // extern "C"
