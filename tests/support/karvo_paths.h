// karvo_paths.h - test support for the Windows-style paths of the project
// services: conversion from a native directory, and writing and reading files
// by such a path through the OS layer's mapping.
#ifndef KARVO_TESTS_SUPPORT_KARVO_PATHS_H
#define KARVO_TESTS_SUPPORT_KARVO_PATHS_H

#include <string>

namespace karvo_test {

// A native path in the Windows style the project services use: on POSIX every
// slash becomes a backslash ("/tmp/x/" gives "\tmp\x\"); on Windows unchanged.
std::string hostPath(const std::string& native);

// The native form of a Windows-style path (the OS layer's mapping).
std::string nativePath(const std::string& host);

// Writes text into the file named by a Windows-style path; false on failure.
bool writeHostFile(const std::string& host, const std::string& text);

// The content of the file named by a Windows-style path; empty when unreadable.
std::string readHostFile(const std::string& host);

// True when a file or directory of that Windows-style path exists.
bool hostExists(const std::string& host);

// True when that Windows-style path names a directory.
bool hostIsDirectory(const std::string& host);

// A fresh temporary directory in Windows style, ending with a backslash.
std::string makeHostTempDir();

} // namespace karvo_test

#endif // KARVO_TESTS_SUPPORT_KARVO_PATHS_H
