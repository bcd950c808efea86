// commands.cpp - the table of the karvo command's jobs.
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "digest_job.h"
#include "karvo/KarvoBase.h"
#include "matrix_jobs.h"
#include "project_jobs.h"
#include "xform_jobs.h"

namespace {

// Parses a whole decimal int; false when text is not one.
bool parseInt(const char* text, int* value) {
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < -2147483647L - 1 ||
        parsed > 2147483647L)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

int runVersion(int, char**) {
    std::printf("karvo %s\n", KARVO_VERSION_STRING);
    return 0;
}

// Prints the name of a status code and the line the error printer makes of it.
int runStatus(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: karvo status N\n");
        return 2;
    }
    int code = 0;
    if (!parseInt(argv[0], &code)) {
        std::fprintf(stderr, "karvo: '%s' is not a status code\n", argv[0]);
        return 2;
    }
    std::printf("%d %s\n", code, Ze_status_name(code));
    std::fflush(stdout);
    Ze_print_error(code, "karvo", __LINE__, "status requested");
    std::fprintf(stderr, "\n");
    return 0;
}

// Starts as the host does in a fresh project and resolves frame 7 of a sequence.
int runDemo(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: karvo demo [DIR]\n");
        return 2;
    }
    return karvoDemo(argc == 1 ? argv[0] : "", stdout);
}

// Runs the numeric battery and prints its hashes (-v: every value's bits).
int runDigest(int argc, char** argv) {
    const bool verbose = argc == 1 && std::strcmp(argv[0], "-v") == 0;
    if (argc > 1 || (argc == 1 && !verbose)) {
        std::fprintf(stderr, "usage: karvo digest [-v]\n");
        return 2;
    }
    return karvoDigest(verbose, stdout);
}

// Resolves one frame of a named sequence in a project directory.
int runFrame(int argc, char** argv) {
    int frame = 0;
    int type = PIX_DATA;
    if (argc < 3 || argc > 4 || !parseInt(argv[2], &frame) ||
        (argc == 4 && !parseInt(argv[3], &type))) {
        std::fprintf(stderr, "usage: karvo frame DIR NAME N [TYPE]\n");
        return 2;
    }
    return karvoFrame(argv[0], argv[1], frame, type, stdout, stderr);
}

// Factorisations, solutions, determinants and inverses of matrices in files.
int runMatrix(int argc, char** argv) {
    karvoMatrixGuard();
    return karvoMatrix(argc, argv, std::cout, std::cerr);
}

// Composes a transform with pivots, or decomposes a matrix.
int runXform(int argc, char** argv) {
    return karvoXform(argc, argv, std::cout, std::cerr);
}

const KarvoCommand kCommands[] = {
    {"demo", "demo [DIR]", "start a project (in DIR) and resolve frame 7 of a sequence", runDemo},
    {"digest", "digest [-v]", "hash the bits of a fixed battery of numeric results", runDigest},
    {"frame", "frame DIR NAME N [TYPE]",
     "find frame N of NAME's sequence in project DIR (TYPE 1: images)", runFrame},
    {"matrix", "matrix JOB ARGS",
     "solve, lstsq, chol, qr, svd, det or inv of matrices in files (matrix --help)", runMatrix},
    {"status", "status N", "name status code N and print its error line", runStatus},
    {"xform", "xform JOB ARGS",
     "compose a transform with pivots, or decompose a matrix (xform --help)", runXform},
    {"version", "version", "print the library version", runVersion},
    {nullptr, nullptr, nullptr, nullptr},
};

} // namespace

const KarvoCommand* karvoCommands() {
    return kCommands;
}
