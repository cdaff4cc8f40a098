// dataset_fixture.h - shared by the tests of the program's logic: a fresh
// dataset and a clean recording of run-time calls for every test, and
// temporary data files.  Any misuse of the run-time fails the running test.
#ifndef COLVANTRIX_TESTS_DATASET_FIXTURE_H
#define COLVANTRIX_TESTS_DATASET_FIXTURE_H

#include "app/app.h"
#include "dataset/dataset.h"
#include "dataset/read_menu.h"
#include "colvantrix_ids.h"
#include "graph/graph.h"
#include "uiruntime.h"
#include "uiruntime_fake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// A promise of uiruntime.h broken by the program fails the test it happens
// in, at the call that broke it.
// A case's name as GoogleTest takes it for a parameter's name: every
// character that is not a letter or a digit becomes '_'.
inline std::string Case_test_name(std::string name)
{
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline void Fail_on_runtime_misuse(const std::string &what)
{
    ADD_FAILURE() << "run-time misuse: " << what;
}
inline const bool runtimeMisuseFailsTheTest =
    (fake::setMisuseReporter(Fail_on_runtime_misuse), true);

// A file that is removed when the object goes.  In the system's temporary
// folder, named with forward slashes, which every system's file API takes.
class TempFile {
public:
    explicit TempFile(const std::string &content)
    {
        static std::atomic<unsigned> counter{0};
        // CTest runs test programs side by side, each counting from 0 and
        // started within the same instant: a value drawn once a process
        // keeps their names apart (two of them once read each other's file).
        static const unsigned process = std::random_device{}();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100 && path_.empty(); attempt++) {
            const std::string name = (std::filesystem::temp_directory_path() /
                                      ("colvantrix_test_" + std::to_string(process) + "_" +
                                       std::to_string(stamp % 1000000007) + "_" +
                                       std::to_string(counter++)))
                                         .generic_string();
            if (std::filesystem::exists(name))
                continue;
            if (FILE *f = std::fopen(name.c_str(), "wb")) {
                EXPECT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
                std::fclose(f);
                path_ = name;
            }
        }
        EXPECT_FALSE(path_.empty()) << "no temporary file";
    }
    ~TempFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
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
        // Each test starts as the program does, with no file, the dialog
        // in the current directory, no reading option and the Read menu's
        // items made, whatever ran before it.
        Forget_current_file();
        Open_set_options(0);
        const READ_COLUMN_LIST firstTen = {};
        Open_set_columns(&firstTen);
        Initialize_DATA();
        Show_last_rows(0);
        EXPECT_EQ(Make_read_menu(), 1);
        fake::forgetCalls();
    }

    // The Read menu's items, in the order of the options' bits, and the
    // item of `option` (one READ_* bit).
    static std::vector<int> readItems() { return fake::addedMenuItems(7, MENUBAR_READ); }
    static int readItem(int option)
    {
        const std::vector<int> items = readItems();
        for (size_t i = 0; i < items.size(); i++)
            if (option == 1 << i)
                return items[i];
        ADD_FAILURE() << "no Read item for option " << option;
        return 0;
    }
    void TearDown() override
    {
        Finish();
        Open_set_options(0);
        const READ_COLUMN_LIST firstTen = {};
        Open_set_columns(&firstTen);
    }

    static float cell(int c, int r) { return data.column[c][r]; }
};

#endif
