// RODoubleRef.h - a reference to a double that may be read-only, returned by
// the triangular matrices for their elements.
#ifndef KARVO_MATH_RODOUBLEREF_H
#define KARVO_MATH_RODOUBLEREF_H

#include "karvo/export.h"

/// A reference to one element of a triangular matrix. Inside the triangle it
/// refers to the stored element and writes through; outside it refers to a
/// process-wide constant 0.0 and is read-only: writing through it raises
/// "Constant reference was changed from %g to %g" (old and new value), which
/// ends the process, and the constant is never changed.
class KARVO_API RODoubleRef {
  public:
    /// Refers to *p; readOnly non-zero refuses writes.
    RODoubleRef(double* p, int readOnly) : fData(p), fReadOnly(readOnly) {}
    /// Refers to the same element as r.
    RODoubleRef(const RODoubleRef& r) = default;
    /// A read-only reference to the constant 0.0.
    static RODoubleRef readOnlyZero();

    /// The referred value.
    operator double() const { return *fData; }
    /// 1 when writes are refused, else 0.
    int isReadOnly() const { return fReadOnly != 0 ? 1 : 0; }

    /// Stores x (refused when read-only); returns this reference.
    RODoubleRef& operator=(double x) {
        if (fReadOnly != 0)
            refuse(x);
        else
            *fData = x;
        return *this;
    }
    /// Stores r's value (the referred element does not change).
    RODoubleRef& operator=(const RODoubleRef& r) { return *this = double(r); }
    RODoubleRef& operator+=(double x) { return *this = *fData + x; }
    RODoubleRef& operator-=(double x) { return *this = *fData - x; }
    RODoubleRef& operator*=(double x) { return *this = *fData * x; }
    RODoubleRef& operator/=(double x) { return *this = *fData / x; }

  private:
    // Raises the constant-reference message with the current value and x.
    void refuse(double x) const;

    double* fData;
    int fReadOnly;
};

#endif // KARVO_MATH_RODOUBLEREF_H
