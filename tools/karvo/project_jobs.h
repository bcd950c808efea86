// project_jobs.h - the karvo command's project jobs: the demonstration of the
// application services and the lookup of one frame of a sequence.
#ifndef KARVO_TOOLS_PROJECT_JOBS_H
#define KARVO_TOOLS_PROJECT_JOBS_H

#include <cstdio>
#include <string>

// Starts the library as a host does: registers the four structure kinds,
// installs the host hooks (a redraw function and an image-name expansion that
// tries the name with ".iff" appended), installs the undo manager and sets the
// project: path projectPath (Windows style, ending with a backslash), name
// projectName, working directory projectPath. The host functions describe
// each call on trace (null: silently). Returns false when a kind cannot be
// registered or the path table cannot be built.
bool karvoStartHost(const std::string& projectPath, const std::string& projectName, FILE* trace);

// The demonstration: a fresh project named "demo" in a new directory inside
// parent (a native directory; the system's temporary directory when empty),
// an image sequence walk.0001 to walk.0010 in its image directory, the lookup
// of frame 7 with every candidate tried, and one edit recorded, undone and
// redone. Returns the exit code: 0, or 1 when a step fails.
int karvoDemo(const std::string& parent, FILE* out);

// Looks up frame `frame` of the sequence that `name` (one frame's file name)
// belongs to, in the project directory projectDir (native), for data type
// `type`. Prints the path found and returns 0; returns 1 when no file exists
// and 2 when the project or the name is unusable (with a message on err).
int karvoFrame(const std::string& projectDir, const std::string& name, int frame, int type,
               FILE* out, FILE* err);

#endif // KARVO_TOOLS_PROJECT_JOBS_H
