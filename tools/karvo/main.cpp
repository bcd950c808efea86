// main.cpp - the karvo command: starts as the host does and runs one job.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands.h"

namespace {

// Prints the command table. Each entry's usage is padded to 28 columns and followed by its
// summary. The table ends at the first entry whose name is null.
void printUsage(FILE* out) {
    std::fprintf(out, "usage: karvo COMMAND [ARGS]\n\n"
                      "commands:\n");
    for (const KarvoCommand* c = karvoCommands(); c->name; ++c)
        std::fprintf(out, "  %-28s %s\n", c->usage, c->summary);
    std::fprintf(out, "  %-28s %s\n", "--help", "show this text");
}

} // namespace

// Exit codes: 2 when there is no command or the command is unknown (usage goes to stderr), and 0
// for --help or -h (usage goes to stdout). Otherwise the status is the matched command's own
// return value.
int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(stdout);
        return 0;
    }
    // A command sees only its own arguments. For "karvo matrix det A" the matrix command gets argc
    // 2 and argv {"det", "A"}.
    for (const KarvoCommand* c = karvoCommands(); c->name; ++c)
        if (std::strcmp(argv[1], c->name) == 0)
            return c->run(argc - 2, argv + 2);
    std::fprintf(stderr, "karvo: unknown command '%s'\n\n", argv[1]);
    printUsage(stderr);
    return 2;
}
