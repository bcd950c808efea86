// Allocation-failure sweeps of the application services that allocate
// through the memory service: frame-numbered names, the project extension
// and path table, and the debug printer's file list. Each scenario is rerun
// with the first, second, ... allocation failing until it runs through.
// Every run must keep the documented degraded results, leave no live blocks
// and leave the objects usable once memory is back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "karvo/KarvoBase.h"
#include "karvo/platform/ma_memory.h"
#include "ds_support.h"
#include "karvo_test.h"

namespace {

using karvo_test::KarvoMemoryTest;

class UtilAllocTest : public KarvoMemoryTest {
  protected:
    void SetUp() override {
        KarvoMemoryTest::SetUp();
        // The debug printer keeps its file list in a structure.
        DS_reset_registries();
        ASSERT_TRUE(ds_test::registerAllKinds());
    }
    void TearDown() override {
        MA_fail_after(-1);
        DS_fail_after(-1);
        Db_set_project_extension(nullptr);
        Db_free_paths();
        DS_reset_registries();
        KarvoMemoryTest::TearDown();
    }
};

// true when the name holds frame `frame` of the sequence `base`.
bool isFrame(const ZE_Filename& f, const char* base, int frame) {
    return f.Sequence() == 1 && f.BaseFilename() != nullptr &&
           std::strcmp(f.BaseFilename(), base) == 0 && f.Frame() == frame;
}

// A name after an allocation failure: the whole name, a frame of the
// sequence, or no name at all (a copy keeps the sequence flag even when its
// base name could not be copied).
void expectWholeOrNone(const ZE_Filename& f, const char* whole, const char* base) {
    if (f.BaseFilename() == nullptr) {
        EXPECT_EQ(f.Filename(), nullptr);
    } else if (f.Sequence() == 1) {
        EXPECT_STREQ(f.BaseFilename(), base);
    } else if (f.Filename() != nullptr) {
        EXPECT_STREQ(f.Filename(), whole);
    } else {
        EXPECT_EQ(f.BaseFilename(), nullptr);
    }
}

TEST_F(UtilAllocTest, NamesAndPathsSurviveEveryFailedAllocation) {
    Db_set_project_path("\\nowhere\\");
    Db_set_project_name("p");
    const long live = MA_live_blocks();
    long allowed = 0;
    for (; allowed < 200; ++allowed) {
        SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
        bool complete = true;
        {
            MA_fail_after(allowed);
            ZE_Filename f("walk.0007", PIX_DATA);
            ZE_Filename copy(f);
            ZE_Filename assigned;
            assigned = f;
            ZE_Filename renamed("first.tif", PIX_DATA);
            renamed.setFilename("other.0002");
            Db_set_project_extension("ext");
            const int table = Db_init_paths();
            MA_fail_after(-1);

            for (const ZE_Filename* g : {&f, &copy, &assigned}) {
                expectWholeOrNone(*g, "walk.0007", "walk");
                complete = complete && isFrame(*g, "walk", 7);
            }
            expectWholeOrNone(renamed, "other.0002", "other");
            complete = complete && isFrame(renamed, "other", 2);
            if (Db_get_project_extension() != nullptr) {
                EXPECT_STREQ(Db_get_project_extension(), "ext");
            }
            complete = complete && Db_get_project_extension() != nullptr && table == 1;
            if (table == 1) {
                EXPECT_NE(Db_get_paths(), nullptr);
            }

            // Usable again once memory is back.
            f.setFilename("again.0003");
            EXPECT_TRUE(isFrame(f, "again", 3));
            // (A name kept whole after a failure stays whole when set again
            // to the same text, so a new name is given.)
            renamed.setFilename("other.0004");
            assigned = renamed;
            EXPECT_TRUE(isFrame(assigned, "other", 4));
            EXPECT_EQ(Db_init_paths(), 1);
            EXPECT_NE(Db_default_path(PIX_DATA), nullptr);
            Db_set_project_extension(nullptr);
            Db_free_paths();
        }
        EXPECT_EQ(MA_live_blocks(), live) << "blocks leaked";
        if (complete || HasFailure())
            break;
    }
    EXPECT_LT(allowed, 200) << "the scenario never ran through";
    EXPECT_GT(allowed, 5) << "the scenario allocates less than expected";
}

// The debug printer keeps its file list and entries for the life of the
// process, so the live-block check of the memory fixture does not apply
// (each run may add at most the entries of its two names), and the sweep
// runs in a child process of its own: other tests expect a process in which
// no list was ever made.
class DebugAllocDeathTest : public karvo_test::KarvoTest {
  protected:
    void SetUp() override {
        KarvoTest::SetUp();
        DS_reset_registries();
        ASSERT_TRUE(ds_test::registerAllKinds());
    }
    void TearDown() override {
        MA_fail_after(-1);
        DS_fail_after(-1);
        AA_set_print_out(1, nullptr);
        DS_reset_registries();
        KarvoTest::TearDown();
    }
};

void sweepDebugFileList() {
    // Every run uses fresh names; after it each name is switched to once more
    // with memory back.
    const std::string dir = karvo_test::makeTempDir();
    int run = 0;
    for (void (*hook)(long) : {MA_fail_after, DS_fail_after}) {
        long allowed = 0;
        for (; allowed < 50; ++allowed, ++run) {
            SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
            const std::string files[] = {dir + std::to_string(run) + "a.txt",
                                         dir + std::to_string(run) + "b.txt"};
            const long live = MA_live_blocks();
            hook(allowed);
            for (const std::string& name : files) {
                AA_set_print_out(2, const_cast<char*>(name.c_str()));
                AA_debug_print("x");
            }
            char* current = nullptr;
            const int mode = AA_get_print_out(&current);
            hook(-1);
            const bool complete =
                mode == 2 && current != nullptr && std::strcmp(current, files[1].c_str()) == 0;
            for (const std::string& name : files) {
                AA_set_print_out(2, const_cast<char*>(name.c_str()));
                EXPECT_EQ(AA_get_print_out(&current), 2);
                EXPECT_STREQ(current, name.c_str());
            }
            AA_set_print_out(1, nullptr);
            EXPECT_LE(MA_live_blocks(), live + 2) << "at most one entry per name";
            for (const std::string& name : files)
                std::remove(name.c_str());
            if (complete || ::testing::Test::HasFailure())
                break;
        }
        EXPECT_LT(allowed, 50) << "the scenario never ran through";
    }
}

TEST_F(DebugAllocDeathTest, FileListSurvivesEveryFailedAllocation) {
    EXPECT_EXIT(
        {
            sweepDebugFileList();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
