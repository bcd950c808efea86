// host_startup.cpp - what a host does before it uses the library's services,
// and a structure kept in order by a comparator and thinned by a filter.
//
// Start-up: register the storage kinds, install the host's functions in the
// hook slots, initialise undo, set the project. Then: a singly linked list of
// names kept in alphabetical order, with a filter that hides short names.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <karvo/KarvoBase.h>

namespace {

// The host's redraw function: the library asks for a redraw through it.
void redrawNow() {
    std::printf("  host redraws planes 0x%X\n", unsigned(redraw_get_pending_planes()));
    redraw_reset_pending();
}

// A filter: items of four letters or more stay visible.
int longNames(void* item) {
    return std::strlen(static_cast<const char*>(item)) >= 4;
}

// A walk callback: prints one item.
int printName(void* item, void* arg, int*) {
    std::printf("%s%s", static_cast<const char*>(arg), static_cast<const char*>(item));
    return 1;
}

// The project services take Windows-style paths; a POSIX host gives its
// directories with backslashes, which the library maps back when it touches
// the file system.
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

} // namespace

int main() {
    int status = 0;

    // 1. The four storage kinds; the singly linked list (kind 2) first, since
    //    the filter and comparator registries are kept in such lists.
    Ds_register_structure(Ds_slist_get_type(), Ds_slist_get_methods(), &status);
    Ds_register_structure(Ds_dlist_get_type(), Ds_dlist_get_methods(), &status);
    Ds_register_structure(Ds_bintree_get_type(), Ds_bintree_get_methods(), &status);
    Ds_register_structure(Ds_array_get_type(), Ds_array_get_methods(), &status);
    std::printf("kinds registered: %s\n", Ze_status_name(status));

    // 2. The host's functions in the hook slots.
    rtbInit_redrawSetRedrawPending(redrawNow);

    // 3. Undo.
    vkKarvoBase::undoInit();

    // 4. The project: a directory, a name and the working directory.
    std::string parent = hostPath(std::filesystem::temp_directory_path().string());
    Db_set_project_path(parent.c_str());
    Db_set_project_name("startup_example");
    Db_set_ze_cwd(parent.c_str());
    std::printf("project \"%s\", images in %s\n", Db_get_project_name(),
                Db_default_path(PIX_DATA) ? "its pix directory" : "(none)");

    // A structure of names, in alphabetical order, hiding short names. The
    // filter must be registered before a structure may use it.
    DS_Structure* names = DS_create_type(DS_KIND_SLIST, &status, __LINE__, __FILE__);
    DS_set_comparator(names, Ds_string_comparator, &status);
    DS_register_filter(1, longNames, &status);
    const char* items[] = {"spline", "knot", "cv", "surface", "arc", "curve"};
    for (const char* item : items)
        Ds_slist_add(names, const_cast<char*>(item), &status);
    std::printf("all names, in order:");
    names->methods->walk(names, printName, const_cast<char*>(" "), -1, DS_WALK_FORWARD, &status);
    DS_set_filter(names, longNames, &status);
    std::printf("\nnames of four letters or more:");
    names->methods->walk(names, printName, const_cast<char*>(" "), -1, DS_WALK_FORWARD, &status);
    std::printf("\nvisible: %d\n", names->methods->enumerate(names, &status));

    // The structure owns its nodes, not the items: nothing to release here.
    DS_destructor(&names, nullptr, nullptr, &status);

    // A change the host must show: the library asks the host to redraw.
    redraw(REDRAW_MODEL_PLANES, 1);
    std::printf("done: %s\n", Ze_status_name(status));
    return 0;
}
