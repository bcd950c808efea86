// commands.cpp - the table of the karvo command's jobs.
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "karvo/KarvoBase.h"

namespace {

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
    char* end = nullptr;
    errno = 0;
    long code = std::strtol(argv[0], &end, 10);
    if (end == argv[0] || *end != '\0' || errno != 0 || code < -2147483647L - 1 ||
        code > 2147483647L) {
        std::fprintf(stderr, "karvo: '%s' is not a status code\n", argv[0]);
        return 2;
    }
    std::printf("%ld %s\n", code, Ze_status_name(static_cast<int>(code)));
    std::fflush(stdout);
    Ze_print_error(static_cast<int>(code), "karvo", __LINE__, "status requested");
    std::fprintf(stderr, "\n");
    return 0;
}

// Until the application services arrive: the status table and a progress report.
int runDemo(int, char**) {
    std::printf("Status codes:\n");
    for (int code = 0; code < ZE_STATUS_COUNT; ++code)
        std::printf("  %2d  %s\n", code, Ze_status_name(code));
    TbaseReporter reporter("demo", 1);
    for (int i = 1; i <= 3; ++i) {
        reporter.toleranceReport(i, 3, 0.5, 0.25, 2.0 / i);
        std::printf("\n");
    }
    reporter.percentageReport(1.0);
    std::printf("\n");
    return 0;
}

const KarvoCommand kCommands[] = {
    {"demo", "demo", "show the library at work", runDemo},
    {"status", "status N", "name status code N and print its error line", runStatus},
    {"version", "version", "print the library version", runVersion},
    {nullptr, nullptr, nullptr, nullptr},
};

} // namespace

const KarvoCommand* karvoCommands() {
    return kCommands;
}
