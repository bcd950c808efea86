// fuzz_names.cpp - frame-numbered names and project paths from caller
// strings, inside a temporary project that holds a short image sequence.
// Every output buffer is allocated at exactly its documented size, so a
// write past it is an AddressSanitizer report; every result must be
// terminated within that size, and a lookup that reports a file found must
// name a file that exists.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "karvo/KarvoBase.h"
#include "karvo_paths.h"

using karvo_fuzz::Input;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

std::string gProject; // the project path, Windows style

// A caller string that may not lead outside the temporary project: the
// project services create directories under the project path and name.
std::string confined(std::string s) {
    for (char& c : s)
        if (c == '\\' || c == '/' || c == ':' || c == '.')
            c = '_';
    return s;
}

// out is terminated within its size; when found, it exists and is not the
// data type's directory standing in for the name (the known fault of names
// too long to expand). A name may itself name a directory ("." or "\\"),
// and an absolute name (copied unchanged) may be that very directory.
void checkPath(const char* out, long found, int type, const char* name) {
    check(std::memchr(out, '\0', DB_PATH_BUFFER_SIZE) != nullptr);
    if (found != 1)
        return;
    check(karvo_test::hostExists(out));
    const bool absolute = name && (name[0] == '\\' || (name[0] != '\0' && name[1] == ':'));
    char directory[DB_PATH_BUFFER_SIZE];
    if (!absolute && expand_filename(directory, nullptr, type) && std::strcmp(out, directory) == 0)
        check(karvo_fuzz::avoidKnown());
}

void checkNames(const ZE_Filename& f) {
    if (f.Filename() != nullptr)
        check(std::strlen(f.Filename()) < 1u << 20);
    if (f.BaseFilename() != nullptr)
        check(std::strlen(f.BaseFilename()) < 1u << 20);
}

int typeFrom(Input& in) {
    return static_cast<int>(in.byte() % 46) - 1;
}

// Makes the temporary project with its image sequence, once.
void setUpProject() {
    gProject = karvo_test::makeHostTempDir();
    Db_set_project_path(gProject.c_str());
    Db_set_project_name("fz");
    Db_set_ze_cwd(gProject.c_str());
    Db_init_paths();
    char out[DB_PATH_BUFFER_SIZE];
    expand_filename(out, nullptr, DIR_DATA); // the project directory, then the images'
    const char* frames[] = {"walk.0001", "walk.0002", "walk.0007",
                            "walk.0010", "take.7.Z",  "plain.tif"};
    for (const char* name : frames) {
        expand_filename(out, name, PIX_DATA);
        if (!karvo_test::writeHostFile(out, "frame"))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (setUpProject(), true);
    (void)ready;
    Input in(data, size);
    ZE_Filename f("walk.0001", PIX_DATA);
    int fType = PIX_DATA; // f's data type
    std::unique_ptr<char[]> out(new char[DB_PATH_BUFFER_SIZE]);
    for (int step = 0; step < 16 && !in.empty(); ++step) {
        switch (in.byte() % 10) {
        case 0: {
            const int type = typeFrom(in);
            f = ZE_Filename(in.text(600).c_str(), type);
            fType = type;
            break;
        }
        case 1:
            check(f.setFilename(in.text(600).c_str()) == 1);
            break;
        case 2:
            f.setFrame(static_cast<int>(in.u32()));
            break;
        case 3: {
            // Naming the sequence by its own base name, from the object's
            // own storage.
            if (f.BaseFilename() != nullptr) {
                // Known fault: the name is released before it is read.
                const std::string copy = karvo_fuzz::avoidKnown() ? f.BaseFilename() : "";
                f.setFilename(karvo_fuzz::avoidKnown() ? copy.c_str() : f.BaseFilename());
            }
            break;
        }
        case 4: {
            ZE_Filename copy(f);
            check(copy.Sequence() == f.Sequence() && copy.Frame() == f.Frame());
            checkNames(copy);
            break;
        }
        case 5: {
            std::memset(out.get(), 'x', DB_PATH_BUFFER_SIZE);
            const long found = f.Filename(out.get());
            if (found == 1 || f.BaseFilename() != nullptr)
                checkPath(out.get(), found, fType,
                          f.Filename() != nullptr ? f.Filename() : f.BaseFilename());
            f.CheckStatus();
            break;
        }
        case 6: {
            const int type = typeFrom(in);
            const std::string name = in.text(600);
            std::memset(out.get(), 'x', DB_PATH_BUFFER_SIZE);
            const int r = expand_filename(out.get(), name.c_str(), type);
            check(r == 0 || r == 1);
            checkPath(out.get(), 0, type, name.c_str());
            break;
        }
        case 7: {
            const std::string path = in.text(600);
            std::unique_ptr<char[]> dir(new char[path.size() + 1]);
            check(Db_make_dirname(dir.get(), path.c_str()) == 1);
            check(std::strlen(dir.get()) <= path.size());
            break;
        }
        case 8: {
            // The project texts are cut to 259 characters; the path table is
            // rebuilt from a fuzzed project name and then restored.
            const std::string name = confined(in.text(600));
            check(std::strlen(Db_set_project_name(name.c_str())) < DB_NAME_SIZE);
            check(std::strlen(Db_set_ze_cwd(in.text(600).c_str())) < DB_NAME_SIZE);
            Db_set_ze_cwd(gProject.c_str());
            Db_init_paths();
            const char* dir = Db_default_path(typeFrom(in));
            if (dir != nullptr)
                check(std::strlen(dir) < 1u << 20);
            Db_set_project_name("fz");
            Db_init_paths();
            break;
        }
        default:
            Db_set_project_extension(in.text(64).c_str());
            if (Db_get_project_extension() != nullptr)
                check(std::strlen(Db_get_project_extension()) <= 64);
            break;
        }
        checkNames(f);
    }
    return 0;
}
