// matrix_jobs.cpp - the karvo command's matrix jobs.
#include "matrix_jobs.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "karvo/KarvoBase.h"

namespace {

// Shown on stdout for --help, whether it comes alone or right after a job name. Shown on stderr,
// with exit code 2, when no job is given or the job is unknown.
const char* const kMatrixHelp =
    "usage: karvo matrix JOB [OPTIONS] OPERANDS\n"
    "\n"
    "Operands are files in the library's text format (\"-\" reads standard input):\n"
    "a matrix is \"M x N [\" followed by its rows and \"]\", a vector \"[ a b c ]\".\n"
    "Results are printed in the same format, so they can be read back in; notes\n"
    "(condition, rank, residual norm, warnings) go to standard error.\n"
    "\n"
    "jobs:\n"
    "  solve A b        x with A x = b, by LU with partial pivoting; notes the\n"
    "                   reciprocal condition estimate\n"
    "  lstsq A b [TOL]  the basic least-squares solution of A x = b by QR with\n"
    "                   column pivoting; diagonal elements of R at or below TOL\n"
    "                   (default 0) count as zero; notes the rank and the\n"
    "                   residual norm\n"
    "  chol [--pivot] A R with A = R'R (upper triangle of A read); with --pivot\n"
    "                   P'AP = R'R, and the 0-based permutation follows R\n"
    "  qr [--no-pivot] A  R of A P = Q R, then the 0-based permutation; notes the\n"
    "                   rank\n"
    "  svd [--vectors] A  the singular values in decreasing order; with --vectors\n"
    "                   also U (n x min(n, p)) and V (p x p)\n"
    "  det A            the determinant\n"
    "  inv A            the inverse\n"
    "\n"
    "options (before the job): --digits N  significant digits (default 17, which\n"
    "                   reads back to the same values)\n"
    "\n"
    "exit status: 0 done; 1 singular, not positive definite or not converged\n"
    "(a warning says which, no result is printed); 2 usage or unreadable input;\n"
    "3 the library refused the operands (its own message says why).\n";

// Gives the tool read access to R in the compact factor, as a derived class
// of the factorisations may.
class ToolChol : public DoubleChDecomp {
  public:
    const DoubleGenMat& compact() const { return fFactor; }
};

// Built from the matrix through the base constructor. compact() exposes fQR, whose upper triangle
// upperPart turns into R.
class ToolLeastSq : public DoubleLeastSqQR {
  public:
    explicit ToolLeastSq(const DoubleGenMat& a) : DoubleLeastSqQR(a) {}
    const DoubleGenMat& compact() const { return fQR; }
};

class ToolQR : public DoubleQRDecomp {
  public:
    const DoubleGenMat& compact() const { return fQR; }
};

// The leading `rows` rows of a compact factor with the elements below the
// diagonal set to 0: R of a Cholesky or QR factorisation.
DoubleGenMat upperPart(const DoubleGenMat& compact, unsigned rows) {
    // r starts as all zeros and is rows x cols. Only elements with i <= j and i < rows are copied.
    // A 4x3 compact with rows 3 gives a 3x3 upper triangle. A 2x4 compact with rows 2 keeps row
    // 1's columns 1 to 3.
    DoubleGenMat r(rows, compact.cols(), 0.0);
    for (unsigned j = 0; j < compact.cols(); ++j)
        for (unsigned i = 0; i < rows && i <= j; ++i)
            r(int(i), int(j)) = compact(int(i), int(j));
    return r;
}

// Opens an operand: a file, or standard input for "-".
class Operand {
  public:
    // Only a name other than "-" gets an ifstream. For "-", fFile stays null, so opened() reports
    // true and stream() returns std::cin.
    explicit Operand(const char* name) : fName(name) {
        if (std::strcmp(name, "-") != 0)
            fFile.reset(new std::ifstream(name));
    }
    bool opened() const { return !fFile || fFile->is_open(); }
    std::istream& stream() { return fFile ? *fFile : std::cin; }
    const char* name() const { return fName; }

  private:
    // The caller's pointer is kept, not copied. The names come from argv, which outlives every
    // Operand.
    const char* fName;
    std::unique_ptr<std::ifstream> fFile;
};

// What is left in s after a value: only white space reads as a clean end.
bool onlySpaceLeft(std::istream& s) {
    // The failed extraction left failbit set, and clearing it is what lets std::ws skip the
    // trailing blanks. Without it, a read that only ran out of input would count as bad.
    s.clear();
    s >> std::ws;
    // After the white space is skipped, peek returns eof only when nothing but white space
    // followed the value.
    return s.eof() || s.peek() == std::char_traits<char>::eof();
}

class MatrixJob {
  public:
    MatrixJob(std::ostream& out, std::ostream& err, const char* job)
        : fOut(out), fErr(err), fJob(job) {}

    // Reads a matrix operand; false with a message when it does not read.
    bool readMatrix(const char* name, DoubleGenMat* a) {
        Operand in(name);
        if (!in.opened())
            return fail(std::string("cannot open ") + name);
        // Any stream failure counts as not a matrix. Unlike readVector, there is no allowance for
        // a read that merely stopped at the end of the input.
        in.stream() >> *a;
        if (!in.stream())
            return fail(std::string(name) + " does not hold a matrix (\"M x N [ rows ]\")");
        return true;
    }

    // Reads a vector operand: "[ a b ]" or bare values up to the end.
    bool readVector(const char* name, DoubleVec* v) {
        Operand in(name);
        if (!in.opened())
            return fail(std::string("cannot open ") + name);
        in.stream() >> *v;
        // A failed vector read is still accepted when only white space remains.
        if (!in.stream() && !onlySpaceLeft(in.stream()))
            return fail(std::string(name) + " does not hold a vector (\"[ a b c ]\")");
        return true;
    }

    // A usage or input error: the message, exit code 2.
    bool fail(const std::string& message) {
        // Produces, for example, "karvo matrix solve: cannot open A.txt". The job name prefixes
        // every message.
        fErr << "karvo matrix " << fJob << ": " << message << "\n";
        return false;
    }
    // A usage error: the message, exit code 2.
    int usage(const std::string& message) {
        fail(message);
        return 2;
    }
    // The matrix cannot give the result: a warning, exit code 1.
    int warn(const std::string& message) {
        fErr << "karvo matrix " << fJob << ": warning: " << message << "\n";
        return 1;
    }
    // Notes always use six significant digits. --digits changes only the precision of out, so the
    // notes never follow it.
    void note(const std::string& what, double value) {
        fErr << what << ": " << std::setprecision(6) << value << "\n";
    }
    // A number as the notes print it.
    static std::string format(double value) {
        std::ostringstream s;
        s << std::setprecision(6) << value;
        return s.str();
    }
    // Each check returns true, or writes its message through fail and returns false. The jobs
    // chain them with || and stop at the first one that fails.
    bool notEmpty(const DoubleGenMat& a) {
        return a.rows() != 0 && a.cols() != 0 ? true : fail("the matrix is empty");
    }
    bool square(const DoubleGenMat& a) {
        return a.rows() == a.cols() ? true
                                    : fail("the matrix is " + std::to_string(a.rows()) + "x" +
                                           std::to_string(a.cols()) + ", not square");
    }
    bool fits(const DoubleGenMat& a, const DoubleVec& b) {
        return b.length() == a.rows()
                   ? true
                   : fail("b has " + std::to_string(b.length()) + " elements, the matrix " +
                          std::to_string(a.rows()) + " rows");
    }

    std::ostream& out() { return fOut; }

  private:
    std::ostream& fOut;
    std::ostream& fErr;
    const char* fJob;
};

// Parses a whole number within [low, high].
bool parseCount(const char* text, long low, long high, long* value) {
    // errno is reset so that only an ERANGE from this call is seen. end must reach the terminator,
    // so "12x" and "" are refused, and "18" fails when high is 17.
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// Both operands are read before any shape check. An unreadable file is therefore reported ahead of
// a shape mismatch.
int jobSolve(MatrixJob& job, int argc, char** argv) {
    DoubleGenMat a;
    DoubleVec b;
    if (argc != 2)
        return job.usage("usage: karvo matrix solve A b");
    if (!job.readMatrix(argv[0], &a) || !job.readVector(argv[1], &b) || !job.notEmpty(a) ||
        !job.square(a) || !job.fits(a, b))
        return 2;
    DoubleGenFact lu(a, 1);
    // Exit 1 with a warning on err; nothing is written to out.
    if (lu.isSingular())
        return job.warn("the matrix is singular (reciprocal condition " +
                        MatrixJob::format(lu.condition()) + "); no solution");
    job.note("reciprocal condition", lu.condition());
    job.out() << lu.solve(b) << "\n";
    return 0;
}

int jobLeastSquares(MatrixJob& job, int argc, char** argv) {
    DoubleGenMat a;
    DoubleVec b;
    double tol = 0;
    if (argc != 2 && argc != 3)
        return job.usage("usage: karvo matrix lstsq A b [TOL]");
    if (argc == 3) {
        char* end = nullptr;
        tol = std::strtod(argv[2], &end);
        // !(tol >= 0) also refuses NaN, because every comparison with NaN is false. "-1" and
        // "0.1x" are refused, while "inf" parses and passes.
        if (end == argv[2] || *end != '\0' || !(tol >= 0))
            return job.usage(std::string("TOL must be a number at least 0, not '") + argv[2] + "'");
    }
    if (!job.readMatrix(argv[0], &a) || !job.readVector(argv[1], &b) || !job.notEmpty(a) ||
        !job.fits(a, b))
        return 2;
    ToolLeastSq ls(a);
    // The tolerance is set after construction and before numFreeCols, residual or solve are asked.
    ls.setTolerance(tol);
    // The solver divides by every diagonal element of R before the free
    // columns; a zero there (non-finite input can put one anywhere) has no
    // basic solution.
    unsigned n = a.rows(), p = a.cols();
    // Rank is the column count minus the free columns. For example, p = 5 with 2 free columns
    // gives rank 3, so R's diagonal elements 0, 1 and 2 are checked.
    unsigned rank = p - ls.numFreeCols();
    // The k < n bound keeps the index inside the rows of the compact factor when A has fewer rows
    // than the computed rank.
    for (unsigned k = 0; k < rank && k < n; ++k)
        if (ls.compact()(int(k), int(k)) == 0.0)
            return job.warn("R has a zero diagonal element at " + std::to_string(k) +
                            " before the free columns; no basic solution");
    // The residual is taken before the solution is printed. Its norm is the square root of its dot
    // product with itself.
    DoubleVec residual = ls.residual(b);
    job.note("rank", rank);
    job.note("residual norm", std::sqrt(dot(residual, residual)));
    job.out() << ls.solve(b) << "\n";
    return 0;
}

int jobCholesky(MatrixJob& job, int argc, char** argv) {
    // The flag is recognised only as the first argument. The bool subtracts as 0 or 1, which
    // shifts argv past it.
    bool pivot = argc > 0 && std::strcmp(argv[0], "--pivot") == 0;
    argc -= pivot;
    argv += pivot;
    DoubleGenMat a;
    if (argc != 1)
        return job.usage("usage: karvo matrix chol [--pivot] A");
    if (!job.readMatrix(argv[0], &a) || !job.notEmpty(a) || !job.square(a))
        return 2;
    ToolChol ch;
    // Pivoting is chosen on the default-constructed object before factor, because the choice must
    // be made before factoring.
    ch.doPivoting(pivot ? 1 : 0);
    ch.factor(a);
    if (!ch.isPD())
        return job.warn("the matrix is not positive definite (" +
                        std::to_string(ch.lastPosFactor() + 1) + " positive pivots)");
    if (pivot)
        job.note("reciprocal condition", ch.condition());
    // A is square here, so taking a.cols() rows gives the full R.
    job.out() << upperPart(ch.compact(), a.cols()) << "\n";
    if (pivot)
        job.out() << ch.pivots() << "\n";
    return 0;
}

int jobQR(MatrixJob& job, int argc, char** argv) {
    bool noPivot = argc > 0 && std::strcmp(argv[0], "--no-pivot") == 0;
    argc -= noPivot;
    argv += noPivot;
    DoubleGenMat a;
    if (argc != 1)
        return job.usage("usage: karvo matrix qr [--no-pivot] A");
    if (!job.readMatrix(argv[0], &a) || !job.notEmpty(a))
        return 2;
    ToolQR qr;
    qr.doPivoting(noPivot ? 0 : 1);
    qr.factor(a);
    job.note("rank", qr.rank());
    // R has min(n, p) rows. A 5x3 matrix gives a 3x3 R; a 2x4 matrix gives a 2x4 upper trapezoid.
    unsigned k = a.rows() < a.cols() ? a.rows() : a.cols();
    job.out() << upperPart(qr.compact(), k) << "\n";
    if (noPivot)
        job.out() << IntVec(a.cols(), 0, 1) << "\n";
    else
        job.out() << qr.pivots() << "\n";
    return 0;
}

int jobSVD(MatrixJob& job, int argc, char** argv) {
    bool vectors = argc > 0 && std::strcmp(argv[0], "--vectors") == 0;
    argc -= vectors;
    argv += vectors;
    DoubleGenMat a;
    if (argc != 1)
        return job.usage("usage: karvo matrix svd [--vectors] A");
    if (!job.readMatrix(argv[0], &a) || !job.notEmpty(a))
        return 2;
    DoubleSVDecomp svd;
    // Which vectors to compute is set before factor. Without --vectors, neither U nor V is asked
    // for.
    svd.computeLeftVecs(vectors ? 1 : 0);
    svd.computeAllLeftVecs(0);
    svd.computeRightVecs(vectors ? 1 : 0);
    svd.factor(a);
    // Exit 1 when the iteration did not converge. The warning gives how many values were found,
    // and nothing goes to out.
    if (!svd.good())
        return job.warn("the iteration did not converge (" + std::to_string(svd.numSVsFound()) +
                        " values found)");
    job.out() << svd.singularValues() << "\n";
    if (vectors)
        job.out() << svd.leftVecs() << "\n" << svd.rightVecs() << "\n";
    return 0;
}

int jobDeterminant(MatrixJob& job, int argc, char** argv) {
    DoubleGenMat a;
    if (argc != 1)
        return job.usage("usage: karvo matrix det A");
    if (!job.readMatrix(argv[0], &a) || !job.notEmpty(a) || !job.square(a))
        return 2;
    DoubleGenFact lu(a, 0);
    job.out() << lu.determinant() << "\n";
    return 0;
}

int jobInverse(MatrixJob& job, int argc, char** argv) {
    DoubleGenMat a;
    if (argc != 1)
        return job.usage("usage: karvo matrix inv A");
    if (!job.readMatrix(argv[0], &a) || !job.notEmpty(a) || !job.square(a))
        return 2;
    DoubleGenFact lu(a, 1);
    if (lu.isSingular())
        return job.warn("the matrix is singular (reciprocal condition " +
                        MatrixJob::format(lu.condition()) + "); no inverse");
    job.note("reciprocal condition", lu.condition());
    job.out() << lu.inverse() << "\n";
    return 0;
}

// argv[0] is matched against the name exactly, and the first entry that matches runs.
struct Job {
    const char* name;
    int (*run)(MatrixJob& job, int argc, char** argv);
};

const Job kJobs[] = {
    {"solve", jobSolve}, {"lstsq", jobLeastSquares}, {"chol", jobCholesky}, {"qr", jobQR},
    {"svd", jobSVD},     {"det", jobDeterminant},    {"inv", jobInverse},
};

// Installed for SIGABRT by karvoMatrixGuard. std::_Exit ends the process with status 3 without
// running atexit handlers or static destructors.
extern "C" void exitAfterTermination(int) {
    std::_Exit(3);
}

} // namespace

// --digits is recognised only before the job and must be a whole number from 1 to 17. Any other
// value exits with code 2 before a job runs.
int karvoMatrix(int argc, char** argv, std::ostream& out, std::ostream& err, int digits) {
    if (argc >= 2 && std::strcmp(argv[0], "--digits") == 0) {
        long value = 0;
        if (!parseCount(argv[1], 1, 17, &value)) {
            err << "karvo matrix: --digits takes a number from 1 to 17\n";
            return 2;
        }
        digits = int(value);
        argc -= 2;
        argv += 2;
    }
    if (argc < 1) {
        err << kMatrixHelp;
        return 2;
    }
    if (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0) {
        out << kMatrixHelp;
        return 0;
    }
    for (const Job& j : kJobs) {
        if (std::strcmp(argv[0], j.name) != 0)
            continue;
        // "karvo matrix solve --help" prints the help only when --help is the sole argument after
        // the job.
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            out << kMatrixHelp;
            return 0;
        }
        // The precision applies to out only while the job runs and is restored after every job
        // return, including usage and warning exits.
        std::streamsize oldPrecision = out.precision(digits);
        MatrixJob job(out, err, j.name);
        int rc = j.run(job, argc - 1, argv + 1);
        out.precision(oldPrecision);
        // Results are flushed before returning, since a later abort ends the process through
        // _Exit.
        out.flush();
        return rc;
    }
    err << "karvo matrix: unknown job '" << argv[0] << "'\n\n" << kMatrixHelp;
    return 2;
}

void karvoMatrixGuard() {
    // A process-wide setting: every later SIGABRT, whatever raised it, exits with 3.
    std::signal(SIGABRT, exitAfterTermination);
}
