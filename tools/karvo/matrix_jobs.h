// matrix_jobs.h - the karvo command's matrix jobs: factorisations, solutions,
// determinants and inverses of matrices read in the library's text format.
#ifndef KARVO_TOOLS_MATRIX_JOBS_H
#define KARVO_TOOLS_MATRIX_JOBS_H

#include <iosfwd>

// Runs one matrix job. args[0] is the job (solve, lstsq, chol, qr, svd, det,
// inv or --help), the rest its operands: file names of matrices and vectors
// in the text format of DoubleGenMat and DoubleVec, "-" for standard input.
// Results go to out in the same text format, printed with `digits`
// significant digits (17 reads back to the same doubles); notes (condition,
// rank, residual norm, warnings) go to err. Returns the exit code: 0 done,
// 1 the matrix is singular or not positive definite (a warning says which and
// no result is printed), 2 a usage error or input that does not read.
// Errors the library itself treats as terminating (shapes that do not fit, a
// wrong element count) print the library's own message and end the process
// with an exit code of 3 (see karvoMatrixGuard).
int karvoMatrix(int argc, char** argv, std::ostream& out, std::ostream& err, int digits = 17);

// Makes the library's terminating errors end the process with exit code 3
// instead of an abnormal termination: the message is already printed when the
// library aborts. For a command-line process only.
void karvoMatrixGuard();

#endif // KARVO_TOOLS_MATRIX_JOBS_H
