// project_jobs.cpp - the karvo command's project jobs.
#include "project_jobs.h"

#include <cstdlib>
#include <cstring>

#include "karvo/KarvoBase.h"
#include "host_paths.h"

namespace {

// Where the host functions describe what they are asked; null: silent.
FILE* gTrace = nullptr;

// The host's image-name expansion: the name with the host's image extension.
char* expandImageName(const char* name, int) {
    // The host extension is appended to the name as given; the int argument is not used.
    std::string candidate = std::string(name) + ".iff";
    if (gTrace) {
        // The library tried the path plain and compressed before asking here.
        const char* file = std::strrchr(name, '\\');
        file = file ? file + 1 : name;
        std::fprintf(gTrace, "  tried %s, %s.Z, %s.iff\n", file, file, file);
    }
    // The terminator is copied too (size + 1). A null from MA_malloc is returned unchanged.
    char* copy = static_cast<char*>(
        MA_malloc(static_cast<uint32_t>(candidate.size() + 1), __LINE__, __FILE__, 1));
    if (copy)
        std::memcpy(copy, candidate.c_str(), candidate.size() + 1);
    return copy;
}

// The host's redraw function: shows the pending state and takes it over.
void redrawPending() {
    // The pending state is reset even when nothing traces, so each call consumes what was pending.
    if (gTrace)
        std::fprintf(gTrace, "  redraw: planes 0x%X, layers %d\n",
                     static_cast<unsigned>(redraw_get_pending_planes()),
                     static_cast<int>(redraw_get_pending_layers()));
    redraw_reset_pending();
}

// An undoable edit of the vertex merge tolerance.
class SetMergeTolerance : public vkKarvoBase::UndoCommand {
  public:
    // fOld is read in the initialiser list before the body applies fNew, so undo restores the
    // value from before the edit.
    SetMergeTolerance(vkUndo::Group* group, double value)
        : vkKarvoBase::UndoCommand(group, "set vertex merge tolerance"),
          fOld(get_vertex_merge_tolerance()), fNew(value) {
        apply(fNew);
    }
    void undo() override { apply(fOld); }
    void redo() override { apply(fNew); }

  private:
    // Every apply, including undo and redo, also asks for the model planes to be redrawn.
    void apply(double value) {
        set_vertex_merge_tolerance(value);
        redrawPlanes(KarvoRedrawModelPlanes);
    }
    double fOld;
    double fNew;
};

bool writeFrame(const std::string& host, int frame) {
    // The file is written in binary mode to the native form of the host path. Checking fclose also
    // catches buffered writes that fail.
    FILE* f = std::fopen(karvo_host::nativePath(host).c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "frame %d\n", frame);
    return std::fclose(f) == 0;
}

// Records one edit in a group of its own, then undoes and redoes it.
bool demonstrateUndo(FILE* out) {
    std::fprintf(out, "\nUndo glue:\n");
    std::fprintf(out, "  vertex merge tolerance %g\n", get_vertex_merge_tolerance());
    ZE_undo_push_new_group("edit tolerance", true);
    vkUndo::Group* group = ZE_undo_get_group();
    if (!group) {
        std::fprintf(out, "  no undo group\n");
        return false;
    }
    // Created between push and pop so that it goes into the new group. Its constructor already
    // sets the tolerance to 0.05.
    new SetMergeTolerance(group, 0.05);
    ZE_undo_pop_group(true);
    std::fprintf(out, "  recorded \"%s\" (%d command): tolerance %g\n", group->name(),
                 group->numCommands(), get_vertex_merge_tolerance());
    redraw_any_pending();

    vkUndo::Manager* manager = vkUndo::installedManager();
    // The in-undo flag is on only for the undo call; the in-redo flag below is on only for the
    // redo call.
    ZE_undo_set_in_undo(true);
    bool undone = manager->undo();
    ZE_undo_set_in_undo(false);
    // After the undo, the edit that was just undone is the one named as redoable.
    std::fprintf(out, "  undo \"%s\": tolerance %g\n", manager->redoName(),
                 get_vertex_merge_tolerance());
    redraw_any_pending();
    ZE_undo_set_in_redo(true);
    bool redone = manager->redo();
    ZE_undo_set_in_redo(false);
    std::fprintf(out, "  redo \"%s\": tolerance %g\n", manager->undoName(),
                 get_vertex_merge_tolerance());
    redraw_any_pending();
    // Success needs both calls to report true and the tolerance to be back at 0.05.
    return undone && redone && get_vertex_merge_tolerance() == 0.05;
}

} // namespace

bool karvoStartHost(const std::string& projectPath, const std::string& projectName, FILE* trace) {
    // The trace is set first so that the callbacks installed below already see it.
    gTrace = trace;
    // The singly linked list first: the registries are built on it.
    const struct {
        int (*type)(void);
        DS_Methods* (*methods)(void);
    } kinds[] = {{Ds_slist_get_type, Ds_slist_get_methods},
                 {Ds_dlist_get_type, Ds_dlist_get_methods},
                 {Ds_bintree_get_type, Ds_bintree_get_methods},
                 {Ds_array_get_type, Ds_array_get_methods}};
    for (const auto& k : kinds) {
        int status = 0;
        // Fails on any registration error except ZE_INVALID_FUNCTION. Success overall also needs
        // Db_init_paths to return 1.
        if (!Ds_register_structure(k.type(), k.methods(), &status) &&
            status != ZE_INVALID_FUNCTION) // already registered by an earlier start
            return false;
    }
    rtbInit_Ar_expand_pixname(expandImageName);
    rtbInit_redrawSetRedrawPending(redrawPending);
    vkKarvoBase::undoInit();
    Db_set_project_path(projectPath.c_str());
    Db_set_project_name(projectName.c_str());
    Db_set_ze_cwd(projectPath.c_str());
    return Db_init_paths() == 1;
}

int karvoDemo(const std::string& parent, FILE* out) {
    // An empty result means no directory could be made under parent.
    std::string projectPath = karvo_host::makeTempDirectory("karvo_demo", parent);
    if (projectPath.empty()) {
        std::fprintf(out, "karvo: cannot create a project directory in '%s'\n", parent.c_str());
        return 1;
    }
    if (!karvoStartHost(projectPath, "demo", out)) {
        std::fprintf(out, "karvo: start-up failed\n");
        return 1;
    }
    std::fprintf(out, "Project \"%s\" in %s\n", Db_get_project_name(), Db_get_project_path());

    // The project directory, then its image directory, made as names are expanded.
    char path[DB_PATH_BUFFER_SIZE];
    expand_filename(path, nullptr, DIR_DATA);
    expand_filename(path, nullptr, PIX_DATA);
    std::fprintf(out, "Image directory %s\n", path);
    for (int frame = 1; frame <= 10; ++frame) {
        char name[32];
        // %04d pads the frame, so frame 7 is named "walk.0007".
        std::snprintf(name, sizeof name, "walk.%04d", frame);
        expand_filename(path, name, PIX_DATA);
        if (!writeFrame(path, frame)) {
            std::fprintf(out, "karvo: cannot write %s\n", path);
            return 1;
        }
    }
    std::fprintf(out, "Wrote walk.0001 to walk.0010\n");

    ZE_Filename sequence("walk.0001", PIX_DATA);
    // The sequence is named by its first frame, then pointed at frame 7 of the ten written.
    sequence.setFrame(7);
    std::fprintf(out, "\nResolving frame 7 of \"%s\":\n", sequence.BaseFilename());
    long found = sequence.Filename(path);
    if (!found) {
        std::fprintf(out, "  not found; last path %s\n", path);
        return 1;
    }
    std::fprintf(out, "  found %s\n", path);
    std::fprintf(out, "  native path %s\n", karvo_host::nativePath(path).c_str());

    return demonstrateUndo(out) ? 0 : 1;
}

int karvoFrame(const std::string& projectDir, const std::string& name, int frame, int type,
               FILE* out, FILE* err) {
    std::string host = karvo_host::hostPath(projectDir);
    // Trailing backslashes are stripped, but a lone one is kept: "C:\proj\\" becomes "C:\proj".
    while (host.size() > 1 && host.back() == '\\')
        host.pop_back();
    if (host.empty() || !karvo_host::exists(host)) {
        std::fprintf(err, "karvo: no project directory '%s'\n", projectDir.c_str());
        return 2;
    }
    // "C:\work\demo" splits into the path "C:\work\" and the name "demo". With no backslash, the
    // path is empty and the whole string is the name.
    size_t cut = host.find_last_of('\\');
    std::string projectPath = cut == std::string::npos ? std::string() : host.substr(0, cut + 1);
    std::string projectName = cut == std::string::npos ? host : host.substr(cut + 1);
    if (!karvoStartHost(projectPath, projectName, nullptr)) {
        std::fprintf(err, "karvo: start-up failed\n");
        return 2;
    }
    ZE_Filename sequence(name.c_str(), type);
    // Exit codes: 2 for a missing directory, a failed start-up or a name outside a sequence; 1
    // when the frame is not found; 0 after printing the native path.
    if (!sequence.Sequence()) {
        std::fprintf(err, "karvo: '%s' is not a frame of a numbered sequence\n", name.c_str());
        return 2;
    }
    sequence.setFrame(frame);
    char path[DB_PATH_BUFFER_SIZE];
    if (!sequence.Filename(path)) {
        std::fprintf(err, "karvo: frame %d of '%s' not found in %s\n", frame,
                     sequence.BaseFilename(), projectDir.c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", karvo_host::nativePath(path).c_str());
    return 0;
}
