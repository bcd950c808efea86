// Project state, the path table, name expansion and the file operations.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "host_paths.h"
#include "karvo/util/db_filename.h"
#include "karvo_paths.h"
#include "karvo_test.h"

using karvo_test::hostExists;
using karvo_test::hostIsDirectory;
using karvo_test::readHostFile;
using karvo_test::writeHostFile;

namespace {

// Sets a project state, releases the path table and the extension afterwards
// and checks that the memory service ends as it started.
class DbFilenameTest : public karvo_test::KarvoMemoryTest {
  protected:
    // Sets the three project texts, then rebuilds the path table, since the setters alone do not
    // rebuild it.
    void setProject(const char* path, const char* name, const char* cwd) {
        Db_set_project_path(path);
        Db_set_project_name(name);
        Db_set_ze_cwd(cwd);
        ASSERT_EQ(Db_init_paths(), 1);
    }
    // A project in a fresh temporary directory: P is the directory, N "shot".
    std::string makeProject() {
        // The working directory is the "work" subdirectory of the temporary directory, and the
        // project directory "shot" is not created here.
        std::string dir = karvo_test::makeHostTempDir();
        setProject(dir.c_str(), "shot", (dir + "work").c_str());
        return dir;
    }
};

// currentDrive counts from 1, so 3 yields "C:".
std::string driveLetter() {
    return std::string(1, static_cast<char>('A' + karvo_host::currentDrive() - 1)) + ":";
}

} // namespace

// 40 rows end at a row with a null name and type 0. No type appears twice, and rows 33 and 39 both
// point two levels up, for types 22 and 36.
TEST_F(DbFilenameTest, DefaultTableHasFortyRowsWithEachTypeOnce) {
    const DB_DefaultDirectory* rows = Db_get_default_paths();
    std::set<int> types;
    int n = 0;
    for (; rows[n].name; ++n)
        EXPECT_TRUE(types.insert(rows[n].type).second) << "type " << rows[n].type << " twice";
    EXPECT_EQ(n, 40);
    EXPECT_EQ(rows[n].type, 0);
    EXPECT_STREQ(rows[0].name, "anim");
    EXPECT_STREQ(rows[33].name, "..\\..");
    EXPECT_EQ(rows[33].type, 22);
    EXPECT_STREQ(rows[39].name, "..\\..");
    EXPECT_EQ(rows[39].type, 36);
}

// Types with no name in the table (23, 28, 36, 38 and -1) give UNKNOWN.
TEST_F(DbFilenameTest, DataTypeNames) {
    const struct {
        int type;
        const char* name;
    } cases[] = {{0, "ANIM_DATA"},         {1, "PIX_DATA"}, {4, "MASK_DATA"},
                 {22, "DEBUG_DATA"},       {23, "UNKNOWN"}, {24, "WINDOW_DATA"},
                 {27, "ENVIRONMENT_DATA"}, {28, "UNKNOWN"}, {36, "UNKNOWN"},
                 {37, "SOUND_DATA"},       {38, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Db_data_type_name(c.type), c.name) << c.type;
}

// No table exists before the first build. Pix types 1 and 21 get P\N\pix\, type 7 the project path
// alone, 6 and 19 P\N\, and 22 and 36 the working directory with a backslash added. Types absent
// from the table give null.
TEST_F(DbFilenameTest, PathTableFollowsTheRowRules) {
    EXPECT_EQ(Db_get_paths(), nullptr);
    setProject("D:\\proj\\", "shot1", "D:\\work");
    const struct {
        int type;
        const char* path;
    } cases[] = {{1, "D:\\proj\\shot1\\pix\\"},
                 {21, "D:\\proj\\shot1\\pix\\"},
                 {7, "D:\\proj\\"},
                 {6, "D:\\proj\\shot1\\"},
                 {19, "D:\\proj\\shot1\\"},
                 {22, "D:\\work\\"},
                 {36, "D:\\work\\"},
                 {0, "D:\\proj\\shot1\\anim\\"},
                 {44, "D:\\proj\\shot1\\spTextureScripts\\"}};
    for (const auto& c : cases) {
        const char* path = Db_default_path(c.type);
        ASSERT_NE(path, nullptr) << c.type;
        EXPECT_STREQ(path, c.path) << c.type;
    }
    for (int type : {5, 13, 14, 23, 33, -1, 45})
        EXPECT_EQ(Db_default_path(type), nullptr) << type;

    // The built table follows the default rows one for one and ends at a null path with type 0.
    const DB_PathEntry* table = Db_get_paths();
    const DB_DefaultDirectory* rows = Db_get_default_paths();
    int n = 0;
    for (; table[n].path; ++n)
        EXPECT_EQ(table[n].type, rows[n].type) << "row " << n;
    EXPECT_EQ(n, 40);
    EXPECT_EQ(table[n].type, 0);
}

// With no drive in the project path, only the subdirectory row (pix) gains the current drive; rows
// 6, 7 and 22 stay as given.
TEST_F(DbFilenameTest, PathWithoutDriveGainsTheCurrentDriveInSubdirectoryRowsOnly) {
    setProject("\\proj\\", "s", "\\work");
    EXPECT_EQ(std::string(Db_default_path(1)), driveLetter() + "\\proj\\s\\pix\\");
    EXPECT_STREQ(Db_default_path(6), "\\proj\\s\\");
    EXPECT_STREQ(Db_default_path(7), "\\proj\\");
    EXPECT_STREQ(Db_default_path(22), "\\work\\");
}

// The first Db_default_path builds the table. Later setters leave it stale until Db_init_paths,
// which rebuilds it in the same table.
TEST_F(DbFilenameTest, RebuildFollowsTheProjectStateAndFirstUseBuildsTheTable) {
    Db_set_project_path("E:\\a\\");
    Db_set_project_name("one");
    EXPECT_STREQ(Db_default_path(1), "E:\\a\\one\\pix\\"); // built on first use
    Db_set_project_name("two");
    EXPECT_STREQ(Db_default_path(1), "E:\\a\\one\\pix\\"); // not rebuilt by the setter
    DB_PathEntry* table = Db_get_paths();
    ASSERT_EQ(Db_init_paths(), 1);
    EXPECT_EQ(Db_get_paths(), table); // the table is reused
    EXPECT_STREQ(Db_default_path(1), "E:\\a\\two\\pix\\");
}

// Allocation failing at 0, 1, 20 or 40 successes makes the build return 0 and leaves no table.
// Db_default_path then tries to build and returns null. Once the limit is lifted, the next call
// builds successfully.
TEST_F(DbFilenameTest, OutOfMemoryLeavesNoTableAndALaterUseRetries) {
    Db_set_project_path("E:\\a\\");
    for (long allowed : {0L, 1L, 20L, 40L}) {
        MA_fail_after(allowed);
        EXPECT_EQ(Db_init_paths(), 0) << allowed;
        EXPECT_EQ(Db_get_paths(), nullptr) << allowed;
        EXPECT_EQ(Db_default_path(1), nullptr) << allowed;
        MA_fail_after(-1);
    }
    EXPECT_NE(Db_default_path(1), nullptr);
}

// Each text keeps at most 259 characters: lengths 258 and 259 stay whole, while 260 and 1000 are
// cut to 259. The setter returns the same buffer the getter gives, and null stores "".
TEST_F(DbFilenameTest, ProjectTextsAreCutToFitTheirBuffers) {
    char* (*setters[])(const char*) = {Db_set_project_name, Db_set_project_path, Db_set_ze_cwd};
    char* (*getters[])(void) = {Db_get_project_name, Db_get_project_path, Db_get_ze_cwd};
    for (int i = 0; i < 3; ++i) {
        for (size_t length : {size_t(0), size_t(258), size_t(259), size_t(260), size_t(1000)}) {
            // The fill character changes with the length, so text left over from a longer earlier
            // value would show.
            std::string text(length, static_cast<char>('a' + length % 26));
            char* buffer = setters[i](text.c_str());
            EXPECT_EQ(buffer, getters[i]()) << i;
            EXPECT_EQ(std::string(buffer), text.substr(0, 259)) << i << " length " << length;
        }
        EXPECT_STREQ(setters[i](nullptr), "") << i;
    }
}

// A setter must accept its own buffer, whole or offset by 2, though source and destination
// overlap. The extension setter accepts its own text, or a suffix of it, in the same way.
TEST_F(DbFilenameTest, SettersAcceptTheirOwnStrings) {
    // A getter's result passed back, whole or in part.
    char* (*setters[])(const char*) = {Db_set_project_name, Db_set_project_path, Db_set_ze_cwd};
    char* (*getters[])(void) = {Db_get_project_name, Db_get_project_path, Db_get_ze_cwd};
    for (int i = 0; i < 3; ++i) {
        setters[i]("D:\\proj\\");
        EXPECT_STREQ(setters[i](getters[i]()), "D:\\proj\\") << i;
        EXPECT_STREQ(setters[i](getters[i]() + 2), "\\proj\\") << i;
    }
    Db_set_project_extension("wire");
    Db_set_project_extension(Db_get_project_extension());
    EXPECT_STREQ(Db_get_project_extension(), "wire");
    Db_set_project_extension(Db_get_project_extension() + 1);
    EXPECT_STREQ(Db_get_project_extension(), "ire");
}

// The extension starts null and is stored as a copy: changing the caller's array afterwards
// changes nothing, and null clears it.
TEST_F(DbFilenameTest, ProjectExtensionIsACopyReplacedAndCleared) {
    EXPECT_EQ(Db_get_project_extension(), nullptr);
    char text[] = "wire";
    Db_set_project_extension(text);
    text[0] = 'x';
    EXPECT_STREQ(Db_get_project_extension(), "wire");
    Db_set_project_extension("sdl");
    EXPECT_STREQ(Db_get_project_extension(), "sdl");
    Db_set_project_extension(nullptr);
    EXPECT_EQ(Db_get_project_extension(), nullptr);
}

// The directory part runs up to and including the last backslash, and a path ending in a backslash
// is kept whole. A null path returns 0 and leaves the output untouched.
TEST_F(DbFilenameTest, MakeDirnameCutsAfterTheLastBackslash) {
    const struct {
        const char* path;
        const char* dir;
    } cases[] = {{"D:\\proj\\pix\\a.1", "D:\\proj\\pix\\"},
                 {"D:\\proj\\", "D:\\proj\\"},
                 {"\\", "\\"},
                 {"abc", "a"},
                 {"", ""}};
    for (const auto& c : cases) {
        char out[64];
        EXPECT_EQ(Db_make_dirname(out, c.path), 1) << c.path;
        EXPECT_STREQ(out, c.dir) << c.path;
    }
    char out[8] = "keep";
    EXPECT_EQ(Db_make_dirname(out, nullptr), 0);
    EXPECT_STREQ(out, "keep");
}

// A name starting with a backslash or a drive letter and colon is copied as given for every type,
// even the unknown 5 and 99, and no project directory is created.
TEST_F(DbFilenameTest, AbsoluteNamesPassUnchangedAndCreateNothing) {
    std::string project = makeProject();
    for (const char* name : {"\\abs\\file", "Q:rel", "C:\\x\\y.1"}) {
        for (int type : {1, 5, 7, 99}) {
            char out[DB_PATH_BUFFER_SIZE];
            EXPECT_EQ(expand_filename(out, name, type), 1);
            EXPECT_STREQ(out, name) << type;
        }
    }
    EXPECT_FALSE(hostExists(project + "shot\\"));
}

TEST_F(DbFilenameTest, ExpansionCreatesTheMissingDirectoryOneLevelDeep) {
    std::string project = makeProject();
    char out[DB_PATH_BUFFER_SIZE];
    // The project directory does not exist yet: pix cannot be made inside it.
    EXPECT_EQ(expand_filename(out, "a.0001", PIX_DATA), 1);
    std::string expected = Db_default_path(PIX_DATA);
    EXPECT_EQ(std::string(out), expected + "a.0001");
    EXPECT_FALSE(hostExists(project + "shot\\pix\\"));

    EXPECT_EQ(expand_filename(out, "scene", DIR_DATA), 1);
    EXPECT_EQ(std::string(out), project + "shot\\scene");
    EXPECT_TRUE(hostIsDirectory(project + "shot\\"));
    EXPECT_EQ(expand_filename(out, "a.0001", PIX_DATA), 1);
    EXPECT_TRUE(hostIsDirectory(project + "shot\\pix\\"));
    EXPECT_EQ(expand_filename(out, "a.0001", PIX_DATA), 1); // existing: unchanged
    EXPECT_EQ(std::string(out), expected + "a.0001");

    EXPECT_EQ(expand_filename(out, nullptr, PIX_DATA), 1);
    EXPECT_EQ(std::string(out), expected);
}

// For a type with no row, the result is 0 and the output is emptied, so "stale" does not survive.
TEST_F(DbFilenameTest, UnknownTypeGivesAnEmptyResult) {
    makeProject();
    for (int type : {5, 13, 33, -7, 1000}) {
        char out[DB_PATH_BUFFER_SIZE] = "stale";
        EXPECT_EQ(expand_filename(out, "a.1", type), 0) << type;
        EXPECT_STREQ(out, "") << type;
    }
}

// The checks imply a buffer of DB_PATH_BUFFER_SIZE bytes holding 260 characters and a terminator.
// A result of exactly 260 characters fits, while one more drops the name and returns 0.
TEST_F(DbFilenameTest, LongResultsAreCutAndNeverOverrunTheBuffer) {
    const size_t bufferSize = DB_PATH_BUFFER_SIZE;
    // Name too long for the directory: the directory alone.
    setProject("D:\\p\\", "s", "D:\\w");
    std::string dir = Db_default_path(PIX_DATA);
    std::string fits(260 - dir.size(), 'n');
    std::string tooLong(261 - dir.size(), 'n');
    // Eight extra bytes filled with '#' show any write past the buffer.
    char out[bufferSize + 8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(expand_filename(out, fits.c_str(), PIX_DATA), 1);
    EXPECT_EQ(std::string(out), dir + fits);
    // The directory is no expansion of the name: the result says so.
    EXPECT_EQ(expand_filename(out, tooLong.c_str(), PIX_DATA), 0);
    EXPECT_EQ(std::string(out), dir);
    EXPECT_EQ(expand_filename(out, nullptr, PIX_DATA), 1);
    EXPECT_EQ(std::string(out), dir);

    // A directory longer than the buffer: cut to 260 characters.
    std::string longPath = "D:\\" + std::string(250, 'p') + "\\";
    setProject(longPath.c_str(), std::string(200, 'n').c_str(), "D:\\w");
    ASSERT_GT(std::strlen(Db_default_path(ANIM_DATA)), bufferSize);
    std::memset(out, '#', sizeof out);
    // A directory over 260 characters is cut to 260 and returns 0, and the byte just past the
    // buffer keeps its '#'.
    EXPECT_EQ(expand_filename(out, "a", ANIM_DATA), 0);
    EXPECT_EQ(std::strlen(out), bufferSize - 1);
    EXPECT_EQ(std::string(out), std::string(Db_default_path(ANIM_DATA)).substr(0, 260));
    EXPECT_EQ(out[bufferSize], '#');

    std::string absolute = "\\" + std::string(400, 'x');
    std::memset(out, '#', sizeof out);
    // A 401-character absolute name is cut to 260 in the same way.
    EXPECT_EQ(expand_filename(out, absolute.c_str(), PIX_DATA), 0);
    EXPECT_EQ(std::string(out), absolute.substr(0, 260));
    EXPECT_EQ(out[bufferSize], '#');
}

// Copy and move refuse to replace an existing target without the overwrite flag, leaving it as it
// was. Missing sources, repeated deletes and null names all return 0.
TEST_F(DbFilenameTest, FileOperationsReportSuccessAsOneAndFailureAsZero) {
    std::string dir = karvo_test::makeHostTempDir();
    std::string a = dir + "a.txt", b = dir + "b.txt", c = dir + "c.txt";
    ASSERT_TRUE(writeHostFile(a, "alpha"));

    EXPECT_EQ(vkFileCopy(a.c_str(), b.c_str(), false), 1);
    EXPECT_EQ(readHostFile(b), "alpha");
    ASSERT_TRUE(writeHostFile(a, "beta"));
    EXPECT_EQ(vkFileCopy(a.c_str(), b.c_str(), false), 0); // target exists
    EXPECT_EQ(readHostFile(b), "alpha");
    EXPECT_EQ(vkFileCopy(a.c_str(), b.c_str(), true), 1);
    EXPECT_EQ(readHostFile(b), "beta");

    EXPECT_EQ(vkFileMove(b.c_str(), c.c_str(), false), 1);
    EXPECT_FALSE(hostExists(b));
    EXPECT_EQ(readHostFile(c), "beta");
    EXPECT_EQ(vkFileMove(a.c_str(), c.c_str(), false), 0);
    EXPECT_EQ(vkFileMove(a.c_str(), c.c_str(), true), 1);
    EXPECT_FALSE(hostExists(a));

    EXPECT_EQ(vkFileDelete(c.c_str()), 1);
    EXPECT_FALSE(hostExists(c));
    EXPECT_EQ(vkFileDelete(c.c_str()), 0);
    EXPECT_EQ(vkFileCopy(c.c_str(), b.c_str(), true), 0);
    EXPECT_EQ(vkFileMove(c.c_str(), b.c_str(), true), 0);
    EXPECT_EQ(vkFileDelete(nullptr), 0);
    EXPECT_EQ(vkFileCopy(nullptr, b.c_str(), true), 0);
    EXPECT_EQ(vkFileMove(a.c_str(), nullptr, true), 0);
}
