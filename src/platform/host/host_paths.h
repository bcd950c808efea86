// host_paths.h - what a host program (the karvo tool, the tests) needs of the
// platform layer besides the libraries' API: conversion between native paths
// and the Windows-style paths the project services take, file-system queries
// by such a path, and a fresh temporary directory.
//
// This is an internal static library of the build, linked by the tool and the
// test support; it is not installed. Host-style paths use backslashes and may
// start with a drive ("C:\proj\pix"); on POSIX systems they are mapped onto
// the file system as the libraries map them (drive dropped, backslashes to
// slashes), on Windows they are native already.
#ifndef KARVO_SRC_PLATFORM_HOST_HOST_PATHS_H
#define KARVO_SRC_PLATFORM_HOST_HOST_PATHS_H

#include <string>

namespace karvo_host {

/// A native path in host style: on POSIX every slash becomes a backslash
/// ("/tmp/x/" gives "\tmp\x\"); on Windows it is returned unchanged.
std::string hostPath(const std::string& native);

/// The native form of a host-style path, as the libraries map it; empty when
/// the mapping fails.
std::string nativePath(const std::string& host);

/// True when a file or directory of that host-style path exists (a trailing
/// backslash is allowed).
bool exists(const std::string& host);

/// True when that host-style path names a directory (a trailing backslash is
/// allowed).
bool isDirectory(const std::string& host);

/// Creates one directory (its parent must exist); false when it cannot.
bool makeDirectory(const std::string& host);

/// The current drive: 1 for A, 2 for B, 3 for C (always 3 on POSIX systems).
int currentDrive();

/// The system's temporary directory, native, without a trailing separator:
/// TMPDIR, then on Windows TEMP and TMP, else "/tmp" (Windows: ".").
std::string systemTempDirectory();

/// Creates a new directory named stem followed by a unique suffix inside the
/// native directory parent (the system's temporary directory when empty) and
/// returns it in host style with a trailing backslash; empty when no
/// directory could be made after many attempts.
std::string makeTempDirectory(const std::string& stem, const std::string& parent = std::string());

} // namespace karvo_host

#endif // KARVO_SRC_PLATFORM_HOST_HOST_PATHS_H
