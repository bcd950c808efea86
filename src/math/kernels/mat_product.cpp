// mat_product.cpp - the matrix products: the double product through the
// blocked accumulation of gemm.h, which keeps each element's sum in index
// order, its straightforward reference, and the int product.
#include "mat_product.h"

#include "gemm.h"

namespace karvo {
namespace kernels {

using Index = std::ptrdiff_t;

void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const double* a, Index ars,
                    Index acs, const double* b, Index brs, Index bcs, double* c) {
    GemmJob job{m, n, kdim, a, ars, acs, b, brs, bcs, c, Index(m), true, false, false};
    gemm(job);
}

void productReference(std::size_t m, std::size_t n, std::size_t kdim, const double* a, Index ars,
                      Index acs, const double* b, Index brs, Index bcs, double* c) {
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < m; ++i) {
            double sum = 0.0;
            for (std::size_t k = 0; k < kdim; ++k)
                sum = sum + a[Index(i) * ars + Index(k) * acs] * b[Index(k) * brs + Index(j) * bcs];
            c[i + j * m] = sum;
        }
    }
}

void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const int* a, Index ars,
                    Index acs, const int* b, Index brs, Index bcs, int* c) {
    // Wrapping arithmetic in unsigned, where it is defined; the columns of C
    // are accumulated a column of A at a time, each element in order of k.
    for (std::size_t j = 0; j < n; ++j) {
        unsigned* cj = reinterpret_cast<unsigned*>(c) + j * m;
        for (std::size_t i = 0; i < m; ++i)
            cj[i] = 0u;
        for (std::size_t k = 0; k < kdim; ++k) {
            const unsigned bkj = unsigned(b[Index(k) * brs + Index(j) * bcs]);
            const int* ak = a + Index(k) * acs;
            for (std::size_t i = 0; i < m; ++i)
                cj[i] += unsigned(ak[Index(i) * ars]) * bkj;
        }
    }
}

} // namespace kernels
} // namespace karvo
