// ze_filename.h - file names that may name one frame of a numbered sequence.
#ifndef KARVO_UTIL_ZE_FILENAME_H
#define KARVO_UTIL_ZE_FILENAME_H

#include "karvo/export.h"
#include "karvo/util/DS/ds_structures.h"

/// A file name that may name one frame of a numbered sequence.
///
/// Sequences are stored as a base name, a dot and a zero-filled frame number,
/// optionally followed by ".Z" for a compressed file: shot.0012 and
/// shot.0012.Z are frame 12 of the sequence shot. A ZE_Filename parses any
/// name: a frame of a sequence keeps its base name and frame, any other name
/// is kept whole. It then finds the file of the current name or frame in the
/// project directory of its data type (db_filename.h), trying zero-filled
/// widths of the frame number, the compressed form and, for images and masks,
/// the host's image-name expansion (Ar_expand_pixname, rtb_hooks.h).
///
/// Parsing: the separator is the last dot of the name, unless a slash or
/// backslash follows it. It marks a frame when a digit follows it (and it is
/// not the first character); when "Z" follows it, the dot before it marks the
/// frame instead when a digit follows that dot, no slash or backslash lies
/// between the two and it is not the first character. Any other name is not a
/// sequence: shot.tif, .0012, a.b.Z and dir.1/file are kept whole. The zero
/// run starts at 3 and rises to the longest run of zeros seen right after a
/// frame separator (not counted for ".Z" names); widths from 1 to the zero run
/// plus 1 are tried.
///
/// The name strings are allocated and released through the memory service;
/// when an allocation fails the name is kept whole or not at all, and lookups
/// then find nothing.
class KARVO_API ZE_Filename {
  public:
    /// An empty name of data type 1 (images).
    ZE_Filename();
    /// Parses name (null: no name) for data type type; frame -1 until a frame
    /// is parsed or set.
    ZE_Filename(const char* name, int type);
    /// An independent copy.
    ZE_Filename(const ZE_Filename& other);
    /// Makes this an independent copy of other.
    ZE_Filename& operator=(const ZE_Filename& other);
    ~ZE_Filename();

    /// The whole name when it is not a sequence; null for a sequence.
    const char* Filename() const;
    /// The base name of a sequence, else the whole name.
    const char* BaseFilename() const;
    /// The frame; -1 until one is parsed or set.
    int Frame() const;
    /// 1 when the name is a frame of a sequence, else 0.
    int Sequence() const;

    /// Parses name (see the class comment). The same name as the whole name
    /// held changes nothing (a frame set since stays); a null name clears both
    /// names. Returns 1 in every case.
    long setFilename(const char* name);
    /// Makes frame the current frame; a frame different from the current one
    /// also makes the name a sequence. Returns the previous frame.
    int setFrame(int frame);

    /// Finds the file of the current name or frame and writes its path into
    /// out, which holds at least 261 bytes (DB_PATH_BUFFER_SIZE). For a
    /// sequence, for each width w from 1 to the zero run plus 1, the frame name
    /// base.NNN (at least w digits) is expanded (expand_filename) and tested
    /// on disk, then with ".Z" appended, then, for data types 1 and 4, through
    /// the host's image-name expansion of the path without ".Z". Returns 1 at
    /// the first file found, with its path in out; otherwise out holds the
    /// expansion of the base name and the result is 0. A name that is not a
    /// sequence is tried the same way once, and out keeps the last path tried.
    /// A name that cannot be expanded whole (too long for out) and an empty
    /// name are never found: they leave out empty, never the directory in
    /// place of the file. 0 with out untouched when there is no name to try.
    long Filename(char* out);
    /// Filename(out) into a scratch buffer; 0 when no name is held.
    long CheckStatus();

    /// No frame source exists yet: supplies no frames and returns 1.
    long getFrameRange(DS_Structure** frames);
    /// Collects the frames (none) in a singly linked list: sets *first to -1
    /// and *last to 2147483647 (each when not null), leaves *count alone and
    /// returns 1.
    long getFrameRange(int* first, int* last, int* count);

    /// Prints the object on standard output: the type, both names, the
    /// expanded path (or "(none)"), whether it is a sequence, the data type's
    /// name and the frame.
    void debug();

  private:
    void release();
    long tryName(char* out, const char* name) const;

    char* fFullName;
    char* fBaseName;
    int fSequence;
    int fFrame;
    int fType;
    int fZeroRun;
};

#endif // KARVO_UTIL_ZE_FILENAME_H
