// lapack_prototypes.h - the reference LAPACK routines the differential tests
// and the benchmarks call, declared once. Empty unless the build found
// LAPACK (KARVO_HAVE_LAPACK, set by the karvo_peer_lapack target of
// cmake/KarvoPeers.cmake).
#ifndef KARVO_PEERS_LAPACK_PROTOTYPES_H
#define KARVO_PEERS_LAPACK_PROTOTYPES_H

#if KARVO_HAVE_LAPACK
#include <cstddef>

// Reference LAPACK, Fortran calling convention (hidden string lengths last).
extern "C" {
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, std::size_t);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda,
             double* b, const int* ldb, int* info, std::size_t);
void dpstrf_(const char* uplo, const int* n, double* a, const int* lda, int* piv, int* rank,
             const double* tol, double* work, int* info, std::size_t);
void dgeqrf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work,
             const int* lwork, int* info);
void dgeqp3_(const int* m, const int* n, double* a, const int* lda, int* jpvt, double* tau,
             double* work, const int* lwork, int* info);
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a,
            const int* lda, double* b, const int* ldb, double* work, const int* lwork, int* info,
            std::size_t);
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info, std::size_t, std::size_t);
}
#endif // KARVO_HAVE_LAPACK

#endif // KARVO_PEERS_LAPACK_PROTOTYPES_H
