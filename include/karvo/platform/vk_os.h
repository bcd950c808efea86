// vk_os.h - file operations of the host's base library (libBase) and the error
// object they return.
//
// Paths are Windows-style and pass through the OS layer's path mapping, so
// "C:\proj\pix\a.1" names "/proj/pix/a.1" on POSIX systems. Each operation
// returns a vkUtil::Error whose boolean conversion is true when it failed; the
// error carries a code and a message naming the failure.
#ifndef KARVO_PLATFORM_VK_OS_H
#define KARVO_PLATFORM_VK_OS_H

#include <string>

#include "karvo/export.h"

namespace vkUtil {

/// The outcome of a base-library operation: success, or a code with a message.
class KARVO_BASE_API Error {
  public:
    /// The failure codes of the file operations.
    enum Code {
        kNone = 0,         ///< success
        kBadArgument = 1,  ///< a null path
        kNotFound = 2,     ///< the source does not exist or is not a file
        kTargetExists = 3, ///< the target exists and overwriting was not allowed
        kCannotRead = 4,   ///< the source cannot be opened or read
        kCannotWrite = 5,  ///< the target cannot be created or written
        kCannotRemove = 6  ///< the file cannot be removed
    };

    /// Success.
    Error();
    /// A failure with its code and message.
    Error(Code code, const std::string& message);

    /// True when the operation failed.
    explicit operator bool() const { return fCode != kNone; }
    /// The failure code; kNone on success.
    Code code() const { return fCode; }
    /// What failed, with the path concerned; empty on success.
    const char* message() const { return fMessage.c_str(); }

  private:
    Code fCode;
    std::string fMessage;
};

} // namespace vkUtil

namespace vkOS {

/// Removes a file. Fails with kBadArgument for a null path, kNotFound when
/// nothing of that name exists or it is a directory, kCannotRemove otherwise.
KARVO_BASE_API vkUtil::Error fileDelete(const char* path);

/// Copies the file from into to. An existing target is replaced only when
/// overwrite is true (else kTargetExists and nothing changes). The copy is
/// written beside the target and renamed into place, so a failed copy leaves
/// no partial target and copying a file onto itself leaves it intact.
KARVO_BASE_API vkUtil::Error fileCopy(const char* from, const char* to, bool overwrite);

/// Moves the file from to to, replacing an existing target only when
/// overwrite is true (else kTargetExists and nothing changes). A move that the
/// file system cannot do as a rename is done as a copy and a removal.
KARVO_BASE_API vkUtil::Error fileMove(const char* from, const char* to, bool overwrite);

} // namespace vkOS

#endif // KARVO_PLATFORM_VK_OS_H
