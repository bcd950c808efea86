// Frame-numbered file names: parsing, lookup on disk and the diagnostic dump.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/db_filename.h"
#include "karvo/util/rtb_hooks.h"
#include "karvo/util/ze_filename.h"
#include "karvo_paths.h"
#include "karvo_test.h"

using karvo_test::writeHostFile;

namespace {

// Every path the image-name expansion is asked for.
std::vector<std::string> gExpansions;

// The host's expansion in these tests: the name with ".iff" appended.
char* expandWithIff(const char* name, int flag) {
    // Each request is recorded so that tests can compare the exact order of candidate paths. A
    // flag other than 1 gets " (flag?)" added to the recorded text, so an unexpected flag shows up
    // as a mismatch in those comparisons.
    gExpansions.push_back(std::string(name) + (flag == 1 ? "" : " (flag?)"));
    std::string text = std::string(name) + ".iff";
    // The result comes from MA_malloc. If that allocation fails, nothing is copied and the null is
    // returned as it is.
    char* out = static_cast<char*>(
        MA_malloc(static_cast<uint32_t>(text.size() + 1), __LINE__, __FILE__, 1));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// A fresh project whose image directory exists; the expansion hook installed.
class ZeFilenameTest : public karvo_test::KarvoMemoryTest {
  protected:
    // Each test gets a new temporary project named "shot", and its working directory is the
    // project directory. Db_init_paths must report 1 before expand_filename is used.
    void SetUp() override {
        KarvoMemoryTest::SetUp();
        std::string dir = karvo_test::makeHostTempDir();
        Db_set_project_path(dir.c_str());
        Db_set_project_name("shot");
        Db_set_ze_cwd(dir.c_str());
        ASSERT_EQ(Db_init_paths(), 1);
        char out[DB_PATH_BUFFER_SIZE];
        expand_filename(out, nullptr, DIR_DATA); // makes the project directory
        expand_filename(out, nullptr, PIX_DATA); // and its image directory
        // After the PIX_DATA expansion of a null name, out holds the image directory. Every test
        // builds its expected paths from this string.
        pix = out;
        ASSERT_TRUE(karvo_test::hostIsDirectory(pix));
        rtbInit_Ar_expand_pixname(expandWithIff);
        // The record is emptied after the hook is installed, so each test starts counting
        // expansions from zero.
        gExpansions.clear();
    }
    std::string pix; // the image directory, ending with a backslash
};

} // namespace

// The table gives each name's sequence flag, base and frame. A trailing ".Z" is passed over before
// the number is read, and digits stop at the first non-digit, so "a.12abc" gives 12. A number too
// large for an int is held as INT_MAX. A dot inside a directory, an empty base or a missing number
// makes the name no sequence, with frame -1.
TEST_F(ZeFilenameTest, ParsingTellsFramesFromOtherNames) {
    const struct {
        const char* name;
        int sequence;
        const char* base; // BaseFilename()
        int frame;
    } cases[] = {
        {"shot.0012", 1, "shot", 12},
        {"shot.0012.Z", 1, "shot", 12},
        {"pix\\a.5", 1, "pix\\a", 5},
        {"a.12abc", 1, "a", 12},
        {"a.99999999999", 1, "a", INT_MAX},
        {"shot.tif", 0, "shot.tif", -1},
        {".0012", 0, ".0012", -1},
        {"dir.1/file", 0, "dir.1/file", -1},
        {"dir.1\\file", 0, "dir.1\\file", -1},
        {"a.b.Z", 0, "a.b.Z", -1},                 // the field before ".Z" is no number
        {"dir.1\\file.Z", 0, "dir.1\\file.Z", -1}, // the number is in a directory
        {"shot.Z", 0, "shot.Z", -1},
        {".1.Z", 0, ".1.Z", -1},
        {"a.", 0, "a.", -1},
        {"", 0, "", -1},
    };
    for (const auto& c : cases) {
        ZE_Filename f(c.name, PIX_DATA);
        EXPECT_EQ(f.Sequence(), c.sequence) << c.name;
        EXPECT_STREQ(f.BaseFilename(), c.base) << c.name;
        EXPECT_EQ(f.Frame(), c.frame) << c.name;
        // A sequence keeps only its base, so Filename() is null. Any other name is kept whole, and
        // the table shows BaseFilename() then returning that same whole name.
        if (c.sequence)
            EXPECT_EQ(f.Filename(), nullptr) << c.name;
        else
            EXPECT_STREQ(f.Filename(), c.name) << c.name;
    }
    // A null name leaves both strings null. A default-built object holds an empty name and is not
    // a sequence.
    ZE_Filename none(nullptr, PIX_DATA);
    EXPECT_EQ(none.Filename(), nullptr);
    EXPECT_EQ(none.BaseFilename(), nullptr);
    ZE_Filename byDefault;
    EXPECT_STREQ(byDefault.Filename(), "");
    EXPECT_EQ(byDefault.Sequence(), 0);
}

// Filename(out) pads the frame with zeros to widths 1 to 4, and goes further when the name as
// written was wider: "a.00001" adds a fifth width. A width below the number's own digit count
// cannot shorten it, so "a.0012" tries "a.12" twice. A name ending in ".Z" adds no width.
TEST_F(ZeFilenameTest, WidthsTriedFollowTheLongestZeroRun) {
    const struct {
        const char* name;
        std::vector<std::string> tried;
    } cases[] = {
        {"a.1", {"a.1", "a.01", "a.001", "a.0001"}},
        {"a.00001", {"a.1", "a.01", "a.001", "a.0001", "a.00001"}},
        {"a.0012", {"a.12", "a.12", "a.012", "a.0012"}},
        {"a.00001.Z", {"a.1", "a.01", "a.001", "a.0001"}}, // no zero run counted for ".Z"
    };
    for (const auto& c : cases) {
        ZE_Filename f(c.name, PIX_DATA);
        gExpansions.clear();
        char out[DB_PATH_BUFFER_SIZE];
        // No candidate exists on disk, so the result is 0. Out is left holding the expansion of
        // the bare base name, not the last candidate tried.
        EXPECT_EQ(f.Filename(out), 0) << c.name;
        std::vector<std::string> expected;
        for (const std::string& t : c.tried)
            expected.push_back(pix + t);
        EXPECT_EQ(gExpansions, expected) << c.name;
        EXPECT_EQ(std::string(out), pix + "a") << "the base name's expansion is left";
    }
}

// Frame 7 of "a" is looked up in a fresh project's image directory. For each width the plain name
// is tried, then its ".Z" form, then the hook's expansion, and the first file that exists wins.
// For example, "a.007.iff" is found on the third hook call, after widths 1 and 2 each missed, and
// "a.7" is chosen over "a.7.Z".
TEST_F(ZeFilenameTest, FirstExistingCandidateWinsInOrder) {
    const struct {
        std::vector<std::string> files;
        const char* found;
        size_t expansionsBefore;
    } cases[] = {
        {{"a.0007"}, "a.0007", 3},
        {{"a.07.Z"}, "a.07.Z", 1},
        {{"a.007.iff", "a.0007"}, "a.007.iff", 3},
        {{"a.7", "a.0007"}, "a.7", 0},
        {{"a.7.Z", "a.7"}, "a.7", 0},
    };
    for (const auto& c : cases) {
        std::string dir = karvo_test::makeHostTempDir();
        // Only the project path changes per case. The name and working directory set in SetUp
        // still apply.
        Db_set_project_path(dir.c_str());
        ASSERT_EQ(Db_init_paths(), 1);
        char out[DB_PATH_BUFFER_SIZE];
        expand_filename(out, nullptr, DIR_DATA);
        expand_filename(out, nullptr, PIX_DATA);
        std::string images = out;
        for (const std::string& file : c.files)
            ASSERT_TRUE(writeHostFile(images + file, "x"));

        ZE_Filename f("a.1", PIX_DATA);
        // setFrame returns the frame it replaces, here the 1 parsed from "a.1".
        EXPECT_EQ(f.setFrame(7), 1);
        gExpansions.clear();
        EXPECT_EQ(f.Filename(out), 1) << c.found;
        EXPECT_EQ(std::string(out), images + c.found);
        EXPECT_EQ(gExpansions.size(), c.expansionsBefore) << c.found;
        EXPECT_EQ(f.CheckStatus(), 1);
    }
}

// Only PIX_DATA and MASK_DATA call the hook, once per width, which is four calls for "a.1". The
// other types try only the plain and ".Z" names.
TEST_F(ZeFilenameTest, HostExpansionOnlyForImagesAndMasks) {
    for (int type : {ANIM_DATA, PIX_DATA, SDL_DATA, MASK_DATA, WIRE_DATA}) {
        ZE_Filename f("a.1", type);
        gExpansions.clear();
        char out[DB_PATH_BUFFER_SIZE];
        EXPECT_EQ(f.Filename(out), 0);
        EXPECT_EQ(gExpansions.size(), (type == PIX_DATA || type == MASK_DATA) ? 4u : 0u) << type;
    }
    rtbInit_Ar_expand_pixname(nullptr); // an empty slot just finds nothing
    ZE_Filename f("a.1", PIX_DATA);
    char out[DB_PATH_BUFFER_SIZE];
    EXPECT_EQ(f.Filename(out), 0);
}

// A name that is no sequence is tried at one width only, so the hook sees a single full path. The
// ".Z" file written afterwards is found by the same object on its next call, so the earlier miss
// leaves nothing behind.
TEST_F(ZeFilenameTest, NameThatIsNoSequenceIsTriedOnce) {
    ZE_Filename f("scene.tif", PIX_DATA);
    char out[DB_PATH_BUFFER_SIZE];
    EXPECT_EQ(f.Filename(out), 0);
    EXPECT_EQ(std::string(out), pix + "scene.tif");
    EXPECT_EQ(gExpansions, std::vector<std::string>{pix + "scene.tif"});
    ASSERT_TRUE(writeHostFile(pix + "scene.tif.Z", "z"));
    EXPECT_EQ(f.Filename(out), 1);
    EXPECT_EQ(std::string(out), pix + "scene.tif.Z");

    // An absolute name is used as it is.
    std::string absolute = pix + "scene.tif.Z";
    // The name already holds the directory, and it is found under a different data type, so no
    // directory is put in front of it.
    ZE_Filename g(absolute.c_str(), ANIM_DATA);
    EXPECT_EQ(g.Filename(out), 1);
    EXPECT_EQ(std::string(out), absolute);
}

TEST_F(ZeFilenameTest, NothingToLookUpGivesZero) {
    char out[DB_PATH_BUFFER_SIZE] = "untouched";
    ZE_Filename none(nullptr, PIX_DATA);
    // With a null name, Filename(out) returns 0 and leaves out unwritten, as the final check
    // shows.
    EXPECT_EQ(none.Filename(out), 0);
    EXPECT_EQ(none.CheckStatus(), 0);
    // setFrame returns the previous frame, -1. Even so, the object becomes a sequence that has no
    // base to look up.
    EXPECT_EQ(none.setFrame(4), -1);
    EXPECT_EQ(none.Sequence(), 1); // a frame makes it a sequence, but it has no base
    EXPECT_EQ(none.Filename(out), 0);
    EXPECT_STREQ(out, "untouched");

    // A data type without a directory: nothing is tested on disk.
    ZE_Filename unknown("a.1", 5);
    EXPECT_EQ(unknown.Filename(out), 0);
    // Unlike the null-name case, out is cleared to an empty string, and the hook is never called.
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(gExpansions.empty());
}

TEST_F(ZeFilenameTest, NamesThatCannotBeExpandedWholeAreNotFound) {
    // Too long for the path buffer once the directory is put before them, or
    // empty: the expansion would be the data type's directory, which exists.
    const std::string wire = std::string(Db_default_path(WIRE_DATA));
    const std::string longName(250, 'a');
    // This guarantees that the WIRE_DATA directory plus 250 characters cannot fit in
    // DB_PATH_BUFFER_SIZE. Each long case must therefore be refused rather than truncated into
    // some shorter path.
    ASSERT_GT(wire.size() + longName.size(), size_t(DB_PATH_BUFFER_SIZE - 1));
    struct Case {
        std::string name;
        int type;
    };
    const Case cases[] = {
        {longName, WIRE_DATA}, {longName, PIX_DATA}, {longName + ".0001", PIX_DATA},
        {"", PIX_DATA},        {"", WIRE_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        // Out starts as "stale" so the check can show that a refused expansion clears it.
        char out[DB_PATH_BUFFER_SIZE] = "stale";
        ZE_Filename f(c.name.c_str(), c.type);
        EXPECT_EQ(f.Filename(out), 0);
        EXPECT_STREQ(out, "");
        EXPECT_EQ(f.CheckStatus(), 0);
    }
    // The directory still exists, so the 0 returned for an empty name shows that it was refused,
    // not merely missed.
    EXPECT_TRUE(karvo_test::hostIsDirectory(wire));
    EXPECT_TRUE(gExpansions.empty());
}

// The argument points into the object's own storage. The checks pass only if the text is copied
// before the old string is given up.
TEST_F(ZeFilenameTest, NameSetFromTheObjectsOwnStrings) {
    // Stripping the frame number: the base name held is the argument.
    ZE_Filename f("shot.0012", PIX_DATA);
    EXPECT_EQ(f.setFilename(f.BaseFilename()), 1);
    EXPECT_STREQ(f.Filename(), "shot");
    // "shot" carries no number, so setting it ends the sequence.
    EXPECT_EQ(f.Sequence(), 0);
    // The tail of the full name held.
    ZE_Filename g("pre_cut.tif", PIX_DATA);
    EXPECT_EQ(g.setFilename(g.Filename() + 4), 1);
    EXPECT_STREQ(g.Filename(), "cut.tif");
}

// Setting the same plain name again keeps the frame and sequence flag that setFrame gave it. A
// name that parses as a sequence is parsed again, so "a.3" brings back frame 3 in place of the 7
// that was set.
TEST_F(ZeFilenameTest, SameNameKeepsASetFrameButASequenceIsReparsed) {
    ZE_Filename plain("x.tif", PIX_DATA);
    EXPECT_EQ(plain.setFrame(5), -1);
    EXPECT_EQ(plain.setFrame(5), 5);
    EXPECT_EQ(plain.setFilename("x.tif"), 1);
    EXPECT_EQ(plain.Frame(), 5);
    EXPECT_EQ(plain.Sequence(), 1);

    ZE_Filename frame("a.3", PIX_DATA);
    frame.setFrame(7);
    EXPECT_EQ(frame.setFilename("a.3"), 1);
    EXPECT_EQ(frame.Frame(), 3);
    EXPECT_EQ(frame.setFilename("b.tif"), 1);
    EXPECT_EQ(frame.Sequence(), 0);
    EXPECT_STREQ(frame.BaseFilename(), "b.tif");
    // A null name is accepted and leaves no base.
    EXPECT_EQ(frame.setFilename(nullptr), 1);
    EXPECT_EQ(frame.BaseFilename(), nullptr);
}

// The copy and the assignment each hold their own strings, so renaming a leaves b and c as they
// were. The self-assignment c = c must keep c's contents; the different base pointers show
// separate storage.
TEST_F(ZeFilenameTest, CopiesAreIndependent) {
    ZE_Filename a("a.0001", MASK_DATA);
    a.setFrame(9);
    ZE_Filename b(a);
    ZE_Filename c("other.tif", ANIM_DATA);
    c = a;
    c = c;
    a.setFilename("z.tif");
    for (const ZE_Filename* f : {&b, &c}) {
        EXPECT_STREQ(f->BaseFilename(), "a");
        EXPECT_EQ(f->Frame(), 9);
        EXPECT_EQ(f->Sequence(), 1);
    }
    EXPECT_NE(b.BaseFilename(), c.BaseFilename());
}

// Under MA_fail_after(0) the object holds nothing at all. Under MA_fail_after(1) the full name is
// kept but not the base, so it reads as a plain name, never as a sequence without a base. The copy
// behaves the same way.
TEST_F(ZeFilenameTest, OutOfMemoryKeepsTheNameWholeOrNotAtAll) {
    MA_fail_after(0);
    ZE_Filename none("a.0001", PIX_DATA);
    MA_fail_after(-1);
    EXPECT_EQ(none.BaseFilename(), nullptr);
    EXPECT_EQ(none.Sequence(), 0);

    MA_fail_after(1);
    ZE_Filename whole("a.0001", PIX_DATA);
    MA_fail_after(-1);
    EXPECT_STREQ(whole.Filename(), "a.0001");
    EXPECT_EQ(whole.Sequence(), 0);

    MA_fail_after(1);
    ZE_Filename copy(whole);
    MA_fail_after(-1);
    EXPECT_STREQ(copy.Filename(), "a.0001");
}

TEST_F(ZeFilenameTest, FrameRangeSuppliesNoFrames) {
    int status = 0;
    // The slist structure type is registered first, so that the structure form of getFrameRange
    // can run.
    Ds_register_structure(Ds_slist_get_type(), Ds_slist_get_methods(), &status);
    ZE_Filename f("a.0001", PIX_DATA);
    int first = 5, last = 5, count = 123;
    // getFrameRange returns 1 and sets first to -1 and last to INT_MAX. It leaves count alone,
    // accepts null pointers, and its list form hands back a null list.
    EXPECT_EQ(f.getFrameRange(&first, &last, &count), 1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, INT_MAX);
    EXPECT_EQ(count, 123);
    EXPECT_EQ(f.getFrameRange(nullptr, nullptr, nullptr), 1);
    DS_Structure* frames = nullptr;
    EXPECT_EQ(f.getFrameRange(&frames), 1);
    EXPECT_EQ(frames, nullptr);
}

// debug() writes to stdout, which gtest captures here. With "a.0002" on disk, Expanded shows the
// path found, and type 23 prints UNKNOWN with "(none)". The stored fields are printed, so b.tif's
// Basename is NULL even though BaseFilename() returns the whole name.
TEST_F(ZeFilenameTest, DebugPrintsTheObject) {
    ASSERT_TRUE(writeHostFile(pix + "a.0002", "x"));
    const struct {
        const char* name;
        int type;
        std::string text;
    } cases[] = {
        {"a.0002", PIX_DATA,
         "TYPE: ZE_Filename\n  Filename:  NULL\n  Basename:  a\n  Expanded:  " + pix +
             "a.0002\n  Sequence:  YES\n  Type:      PIX_DATA\n  Frame:     2\n"},
        {"b.tif", 23,
         "TYPE: ZE_Filename\n  Filename:  b.tif\n  Basename:  NULL\n  Expanded:  (none)\n"
         "  Sequence:  NO\n  Type:      UNKNOWN\n  Frame:     -1\n"},
    };
    for (const auto& c : cases) {
        ZE_Filename f(c.name, c.type);
        ::testing::internal::CaptureStdout();
        f.debug();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.text) << c.name;
    }
}
