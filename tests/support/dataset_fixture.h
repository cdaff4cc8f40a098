// dataset_fixture.h - shared by the tests of the program's logic: a fresh
// dataset and a clean recording of run-time calls for every test, and
// temporary data files.  Any misuse of the run-time fails the running test.
#ifndef COLVANTRIX_TESTS_DATASET_FIXTURE_H
#define COLVANTRIX_TESTS_DATASET_FIXTURE_H

#include "app/app.h"
#include "dataset/dataset.h"
#include "colvantrix_ids.h"
#include "graph/graph.h"
#include "uiruntime.h"
#include "uiruntime_fake.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// A promise of uiruntime.h broken by the program fails the test it happens
// in, at the call that broke it.
inline void Fail_on_runtime_misuse(const std::string &what)
{
    ADD_FAILURE() << "run-time misuse: " << what;
}
inline const bool runtimeMisuseFailsTheTest =
    (fake::setMisuseReporter(Fail_on_runtime_misuse), true);

// A file that is removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string &content)
    {
        char name[] = "/tmp/colvantrix_test_XXXXXX";
        const int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        path_ = name;
        size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = write(fd, content.data() + done, content.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        close(fd);
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::reset();
        panelHandle = 7;
        status = 0;
        // Each test starts as the program does, with no file and the
        // dialog in the current directory, whatever ran before it.
        Forget_current_file();
        Initialize_DATA();
    }
    void TearDown() override { Finish(); }

    static float cell(int c, int r) { return data.column[c][r]; }
};

#endif
