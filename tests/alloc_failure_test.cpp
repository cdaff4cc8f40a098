// The memory-failure paths of the store, in the window and in the modes
// without one, with allocation failure injected by the linker
// (--wrap=calloc,--wrap=free in this test's build only).
#include "app/app.h"
#include "app/picture.h"
#include "dataset/dataset.h"
#include "uiruntime.h"
#include "uiruntime_fake.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

extern "C" void *__real_calloc(size_t n, size_t size);
extern "C" void __real_free(void *p);

namespace {

int columnAllocations = 0;
int failAt = -1;                 // which column allocation fails
int failFrom = -1;               // ... or every one from this one on
std::set<void *> columnBuffers;  // the buffers handed out
int columnFrees = 0;

bool isColumnBuffer(size_t n, size_t size) { return n == DATA_MAX_ROWS && size == sizeof(float); }

void report()
{
    int popups = 0;
    for (const fake::Call &c : fake::calls())
        if (c.name == "MessagePopup" && c.strings[0] == "Memory Allocation Error" &&
            c.strings[1] == "Memory not allocated!\nProgram will exit")
            popups++;
    // Whether a window was up before the message, when there was one.
    int shown = 0;
    for (const fake::Call &c : fake::calls()) {
        if (c.name == "MessagePopup")
            break;
        shown += c.name == "DisplayPanel";
    }
    std::fprintf(stderr, "%spopups=%d allocations=%d freed=%d\n", shown ? "shown=1 " : "",
                 popups, columnAllocations, columnFrees);
}

} // namespace

extern "C" void *__wrap_calloc(size_t n, size_t size)
{
    if (isColumnBuffer(n, size)) {
        const int at = columnAllocations++;
        if (at == failAt || (failFrom >= 0 && at >= failFrom))
            return nullptr;
        void *p = __real_calloc(n, size);
        columnBuffers.insert(p);
        return p;
    }
    return __real_calloc(n, size);
}

extern "C" void __wrap_free(void *p)
{
    if (p && columnBuffers.count(p)) {
        columnBuffers.erase(p);
        columnFrees++;
    }
    __real_free(p);
}

namespace {

TEST(AllocationFailure, OneFailureShowsTheMessageOnceFreesTheRestAndExitsOne)
{
    for (int k : {0, 4, 9}) {
        EXPECT_EXIT(
            {
                fake::reset();
                failAt = k;
                std::atexit(report);
                Initialize_DATA();
                std::fprintf(stderr, "returned\n");
                std::exit(5);
            },
            ::testing::ExitedWithCode(1), "popups=1 allocations=10 freed=9\n")
            << "failing allocation " << k;
    }
}

TEST(AllocationFailure, ANormalRunFreesEveryBufferOnce)
{
    fake::reset();
    failAt = -1;
    columnAllocations = columnFrees = 0;
    Initialize_DATA();
    EXPECT_EQ(columnAllocations, 10);
    EXPECT_TRUE(fake::calls().empty());
    Finish();
    EXPECT_EQ(columnFrees, 10);
    EXPECT_TRUE(columnBuffers.empty());
}

// Without a window there is no message box to show: a picture whose data
// memory cannot be had is one line and status 2, before the run-time is
// brought up, with every buffer that was got given back.
TEST(AllocationFailure, APictureWithoutMemoryIsOneLineAndStatusTwo)
{
    fake::reset();
    failAt = 4;
    columnAllocations = columnFrees = 0;
    const PICTURE_VIEW view = {0, 0, 1.0, 0, 0, 0, 1};
    ::testing::internal::CaptureStderr();
    const READ_ASKED asked = {};
    EXPECT_EQ(Save_picture("data.dat", &asked, "out.png", &view), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "colvantrix: data.dat: not enough memory to read it\n");
    EXPECT_TRUE(fake::calls().empty());
    EXPECT_EQ(columnAllocations, 10);
    EXPECT_EQ(columnFrees, 9);
    EXPECT_TRUE(columnBuffers.empty());
    failAt = -1;
}

// Without a window there is nobody to show a message box to: one line on
// standard error, status 2, and nothing left allocated.
TEST(AllocationFailure, TheModesWithoutAWindowSayItInOneLineAndEndWithTwo)
{
    for (const char *mode : {"--check", "--print"}) {
        fake::reset();
        failAt = 3;
        columnAllocations = columnFrees = 0;
        char arg0[] = "colvantrix", file[] = "data.dat";
        char *argv[] = {arg0, const_cast<char *>(mode), file, nullptr};
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Colvantrix_Main(3, argv), 2) << mode;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "colvantrix: not enough memory for the data\n");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(fake::calls().empty()) << mode;
        EXPECT_EQ(columnAllocations, 10);
        EXPECT_EQ(columnFrees, 9);
        EXPECT_TRUE(columnBuffers.empty());
    }
    failAt = -1;
}

// A file named at start is read while the window comes up, into buffers
// got then without a word; when they cannot be had, the start asks again
// once the window is shown, so the message has a window and the read goes
// on as ever when memory came back.
TEST(AllocationFailure, AStartWithAFileTellsAFailureOnceItsWindowIsUp)
{
    char path[] = "/tmp/colvantrix_alloc_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "1 2\n3 4\n", 8), 8);
    close(fd);
    char arg0[] = "colvantrix";
    char *argv[] = {arg0, path, nullptr};
    EXPECT_EXIT(
        {
            fake::reset();
            columnAllocations = columnFrees = 0;
            failFrom = 0;
            std::atexit(report);
            Colvantrix_Main(2, argv);
            std::fprintf(stderr, "returned\n");
            std::exit(5);
        },
        ::testing::ExitedWithCode(1), "shown=1 popups=1 allocations=20 freed=0\n");

    fake::reset();
    failAt = 3;
    columnAllocations = columnFrees = 0;
    int rows = -1;
    fake::answers().onRun = [&rows] {
        rows = data.numRows;
        QuitUserInterface(0);
    };
    EXPECT_EQ(Colvantrix_Main(2, argv), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columnAllocations, 20);
    EXPECT_EQ(columnFrees, 19);
    EXPECT_TRUE(columnBuffers.empty());
    failAt = -1;
    unlink(path);
}

} // namespace
