/* FontProperties.h - a font size kept within the valid range, with a
 * plain-function interface for C callers.
 *
 * A FontProperties holds one property, the font size in points, always
 * between k_minFontSize and k_maxFontSize: an invalid size given to it is
 * clamped into that range and the clamping is reported through rptDebug. C
 * callers see the class as an opaque struct and use the FontProperties_*
 * functions. */
#ifndef KARVO_UTIL_FONTPROPERTIES_H
#define KARVO_UTIL_FONTPROPERTIES_H

#include "karvo/export.h"

#ifdef __cplusplus

#include <vector>

/// A validated font size.
class KARVO_API FontProperties {
  public:
    static const int k_defaultFontSize = 10;  ///< the size of a default object
    static const int k_minFontSize = 1;       ///< the smallest valid size
    static const int k_maxFontSize = 720;     ///< the largest valid size
    static const int allPropertiesMask = 255; ///< every property, for compare
    static const int sizePropertyMask = 1;    ///< the size property, for compare

    /// Starts with the default size, 10.
    FontProperties();
    /// Starts with size, clamped and reported when invalid (see setFontSize).
    explicit FontProperties(int size);

    /// Stores size when valid; otherwise stores the nearest valid size and
    /// reports "FontProperties::setFontSize invalid fontsize %d, clamping to
    /// allowed range %d\n" (requested, stored) through rptDebug.
    void setFontSize(int size);
    /// The size in points.
    int getFontSize() const;

    /// 0 when mask lacks the size property (bit 0); otherwise -1, 0 or 1 as
    /// this size is below, equal to or above other's.
    int compare(const FontProperties& other, int mask) const;
    /// True when compare with every property but the size is not positive,
    /// which, with the size as the only property, is always the case.
    bool isScaledEquivalent(const FontProperties& other) const;

    /// True for sizes from 1 to 720 inclusive.
    static bool isValidFontSize(int size);
    /// The standard sizes 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36,
    /// 48, 72, built on first request and kept for the process.
    static const std::vector<int>& getStandardFontSizes();

  private:
    static int clampToValidFontSize(int size);

    int fFontSize;
};

#else
typedef struct FontProperties FontProperties;
#endif

KARVO_BEGIN_C

/* A new object of size 10 (release it with FontProperties_free), or null when
 * no memory is available. */
KARVO_API FontProperties* FontProperties_alloc(void);
/* Destroys an object from FontProperties_alloc; null is ignored. */
KARVO_API void FontProperties_free(FontProperties* p);
/* The size, 0 for null. */
KARVO_API int FontProperties_getFontSize(const FontProperties* p);
/* setFontSize on p; null is ignored. */
KARVO_API void FontProperties_setFontSize(FontProperties* p, int size);
/* Copies src's size into dst and returns src; a null dst or src copies
 * nothing. */
KARVO_API const FontProperties* FontProperties_assign(FontProperties* dst,
                                                      const FontProperties* src);

KARVO_END_C

#endif /* KARVO_UTIL_FONTPROPERTIES_H */
