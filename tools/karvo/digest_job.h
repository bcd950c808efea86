// digest_job.h - the karvo command's digest job: a fixed battery of numeric
// operations and one hash over the bits of every result, so that builds for
// different targets can be compared bit for bit.
#ifndef KARVO_TOOLS_DIGEST_JOB_H
#define KARVO_TOOLS_DIGEST_JOB_H

#include <cstdio>

// Runs the battery and prints one line per group ("group hash count") and a
// last line "digest <hash> <count>"; with verbose, also every value's bits as
// it is hashed. The battery uses only operations whose results IEEE
// arithmetic fixes exactly (+, -, *, /, sqrt, comparisons); nothing that
// calls the C runtime's transcendental functions. Returns 0.
int karvoDigest(bool verbose, FILE* out);

#endif // KARVO_TOOLS_DIGEST_JOB_H
