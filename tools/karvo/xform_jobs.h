// xform_jobs.h - the karvo command's transform jobs: composing a transform
// with pivots into its matrix, and decomposing a matrix into its components.
#ifndef KARVO_TOOLS_XFORM_JOBS_H
#define KARVO_TOOLS_XFORM_JOBS_H

#include <iosfwd>

// Runs one transform job. args[0] is the job (compose, decompose or --help),
// the rest its options and numbers. Matrices are printed as four rows of four
// numbers (row-major; points are row vectors, the translation in the last
// row), with `digits` significant digits. Returns the exit code: 0 done, 2 a
// usage error or numbers that do not read.
int karvoXform(int argc, char** argv, std::ostream& out, std::ostream& err, int digits = 17);

#endif // KARVO_TOOLS_XFORM_JOBS_H
