// image_sequence.cpp - resolving one frame of an image sequence in a project.
//
// A sequence is stored as base name, dot and zero-filled frame number
// (walk.0001 ... walk.0010). ZE_Filename parses any frame's name and finds the
// file of another frame, trying one zero-filled width after another in the
// project's image directory.
#include <cstdio>
#include <filesystem>
#include <string>

#include <karvo/KarvoBase.h>

namespace {

// The project services use Windows-style paths. A POSIX host gives its
// directories with backslashes, and reads the library's paths back by
// dropping the drive ("C:") and turning backslashes into slashes.
std::string hostPath(std::string native) {
#ifndef _WIN32
    for (char& c : native)
        if (c == '/')
            c = '\\';
#endif
    if (!native.empty() && native.back() != '\\')
        native += '\\';
    return native;
}

std::string nativePath(std::string host) {
#ifndef _WIN32
    if (host.size() >= 2 && host[1] == ':')
        host.erase(0, 2);
    for (char& c : host)
        if (c == '\\')
            c = '/';
#endif
    return host;
}

} // namespace

int main() {
    // A fresh project "sequence_example" in the temporary directory.
    std::string parent = hostPath(std::filesystem::temp_directory_path().string());
    Db_set_project_path(parent.c_str());
    Db_set_project_name("sequence_example");
    Db_set_ze_cwd(parent.c_str());
    std::filesystem::create_directories(nativePath(parent + "sequence_example"));
    Db_init_paths();

    // Ten frames, written where the library expands their names (it creates
    // the image directory on the first expansion).
    char path[DB_PATH_BUFFER_SIZE];
    for (int frame = 1; frame <= 10; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "walk.%04d", frame);
        expand_filename(path, name, PIX_DATA);
        std::FILE* f = std::fopen(nativePath(path).c_str(), "wb");
        if (!f) {
            std::printf("cannot write %s\n", path);
            return 1;
        }
        std::fprintf(f, "frame %d\n", frame);
        std::fclose(f);
    }
    std::printf("wrote walk.0001 to walk.0010 in %s\n", Db_default_path(PIX_DATA));

    // Any frame's name gives the sequence; setFrame picks another frame.
    ZE_Filename name("walk.1", PIX_DATA);
    std::printf("parsed \"walk.1\": base \"%s\", frame %d, sequence %d\n", name.BaseFilename(),
                name.Frame(), name.Sequence());
    name.setFrame(7);
    if (name.Filename(path))
        std::printf("found %s\n", path);
    else
        std::printf("frame 7 not found\n");

    name.setFrame(11);
    std::printf("frame 11: %s\n", name.Filename(path) ? "found" : "not found");

    std::filesystem::remove_all(nativePath(parent + "sequence_example"));
    Db_free_paths();
    return 0;
}
