// The karvo command's project jobs, as functions and end to end through the
// built binary.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "karvo/KarvoBase.h"
#include "karvo_paths.h"
#include "karvo_test.h"
#include "project_jobs.h"

namespace {

// Runs fn with a stream on a fresh temporary file and returns what it wrote.
template <class Fn>
std::string captureStream(Fn fn, int* result) {
    std::string path = karvo_test::makeTempDir() + "stream.txt";
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream)
        return "<cannot open " + path + ">";
    *result = fn(stream);
    std::fclose(stream);
    return karvo_test::readFile(path);
}

// The project directory (native) named on the demo's "Project" line.
std::string projectDirectory(const std::string& demoOutput) {
    const std::string marker = "Project \"demo\" in ";
    size_t at = demoOutput.find(marker);
    if (at == std::string::npos)
        return std::string();
    size_t end = demoOutput.find('\n', at);
    std::string host = demoOutput.substr(at + marker.size(), end - at - marker.size());
    return karvo_test::nativePath(host + "demo");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The jobs set up process-wide state; each test starts from a fresh library's
// state through the process reset.
class KarvoToolTest : public karvo_test::KarvoTest {};

} // namespace

TEST_F(KarvoToolTest, DemoResolvesFrameSevenAndUndoesAnEdit) {
    std::string parent = karvo_test::makeTempDir();
    int rc = -1;
    std::string out = captureStream([&](FILE* s) { return karvoDemo(parent, s); }, &rc);
    EXPECT_EQ(rc, 0) << out;
    std::string pix = Db_default_path(PIX_DATA);
    // Widths 1 to 3 miss (each tried plain, compressed and through the host's
    // expansion); width 4 is on disk.
    for (const char* candidate : {"walk.7", "walk.07", "walk.007"})
        EXPECT_TRUE(contains(out, std::string("  tried ") + candidate + ", " + candidate + ".Z, " +
                                      candidate + ".iff\n"))
            << candidate << "\n"
            << out;
    EXPECT_FALSE(contains(out, "tried walk.0007")) << out;
    EXPECT_TRUE(contains(out, "  found " + pix + "walk.0007\n")) << out;
    EXPECT_TRUE(contains(out, "  native path " + karvo_test::nativePath(pix + "walk.0007"))) << out;
    EXPECT_TRUE(contains(out, "recorded \"edit tolerance\" (1 command): tolerance 0.05\n")) << out;
    EXPECT_TRUE(contains(out, "undo \"edit tolerance\": tolerance 0.01\n")) << out;
    EXPECT_TRUE(contains(out, "redo \"edit tolerance\": tolerance 0.05\n")) << out;
    EXPECT_TRUE(contains(out, "redraw: planes 0x9F8, layers 1\n")) << out;
    EXPECT_EQ(ZE_undo_get_num_groups(), 0);
}

TEST_F(KarvoToolTest, FrameFindsAnyFrameOfTheDemoSequence) {
    int rc = -1;
    std::string demo =
        captureStream([&](FILE* s) { return karvoDemo(karvo_test::makeTempDir(), s); }, &rc);
    ASSERT_EQ(rc, 0) << demo;
    std::string project = projectDirectory(demo);
    ASSERT_FALSE(project.empty()) << demo;
    std::string pix = Db_default_path(PIX_DATA);

    const struct {
        const char* name;
        int frame;
        int type;
        int rc;
        std::string out;
    } cases[] = {
        {"walk.0001", 3, PIX_DATA, 0, karvo_test::nativePath(pix + "walk.0003") + "\n"},
        {"walk.1", 10, PIX_DATA, 0, karvo_test::nativePath(pix + "walk.0010") + "\n"},
        {"walk.0001", 11, PIX_DATA, 1, ""},
        {"walk.0001", 3, ANIM_DATA, 1, ""},
        {"walk.tif", 3, PIX_DATA, 2, ""},
    };
    for (const auto& c : cases) {
        int errRc = -1;
        std::string err;
        std::string out = captureStream(
            [&](FILE* o) {
                err = captureStream(
                    [&](FILE* e) { return karvoFrame(project, c.name, c.frame, c.type, o, e); },
                    &errRc);
                return errRc;
            },
            &rc);
        EXPECT_EQ(rc, c.rc) << c.name << " " << c.frame << ": " << err;
        EXPECT_EQ(out, c.out) << c.name << " " << c.frame;
        EXPECT_EQ(err.empty(), c.rc == 0) << err;
    }
    int errRc = -1;
    std::string err = captureStream(
        [&](FILE* e) { return karvoFrame(project + "-missing", "walk.1", 1, 1, stdout, e); },
        &errRc);
    EXPECT_EQ(errRc, 2);
    EXPECT_TRUE(contains(err, "no project directory")) << err;
}

#ifdef KARVO_TOOL_PATH

namespace {

// Runs the karvo binary with arguments; returns its exit code and output.
int runKarvo(const std::string& arguments, std::string* output) {
    std::string file = karvo_test::makeTempDir() + "output.txt";
    std::string command =
        std::string("\"") + KARVO_TOOL_PATH + "\" " + arguments + " > \"" + file + "\" 2>&1";
#ifdef _WIN32
    // cmd.exe strips the outer quotes of a command that starts with one.
    command = "\"" + command + "\"";
#endif
    int status = std::system(command.c_str());
    // Standard output is in text mode on Windows: drop the carriage returns.
    output->clear();
    for (char c : karvo_test::readFile(file))
        if (c != '\r')
            *output += c;
#ifdef _WIN32
    return status;
#else
    return (status >> 8) & 0xff; // the exit code of a normally ended child
#endif
}

} // namespace

TEST(KarvoBinaryTest, DemoAndFrameFromTheCommandLine) {
    // Without its trailing separator: on Windows a backslash before the
    // closing quote would escape it.
    std::string parent = karvo_test::makeTempDir();
    parent.pop_back();
    std::string out;
    ASSERT_EQ(runKarvo("demo \"" + parent + "\"", &out), 0) << out;
    EXPECT_TRUE(contains(out, "Resolving frame 7 of \"walk\":")) << out;
    EXPECT_TRUE(contains(out, "walk.0007\n")) << out;
    EXPECT_TRUE(contains(out, "undo \"edit tolerance\": tolerance 0.01")) << out;

    std::string project = projectDirectory(out);
    ASSERT_FALSE(project.empty()) << out;
    ASSERT_EQ(runKarvo("frame \"" + project + "\" walk.0001 7", &out), 0) << out;
    EXPECT_TRUE(contains(out, "walk.0007")) << out;
    EXPECT_EQ(runKarvo("frame \"" + project + "\" walk.0001 70", &out), 1) << out;
    EXPECT_TRUE(contains(out, "frame 70 of 'walk' not found")) << out;
    EXPECT_EQ(runKarvo("frame \"" + project + "\" walk.0001 seven", &out), 2) << out;
    EXPECT_TRUE(contains(out, "usage: karvo frame DIR NAME N [TYPE]")) << out;
    EXPECT_EQ(runKarvo("demo a b", &out), 2) << out;
}

#endif
