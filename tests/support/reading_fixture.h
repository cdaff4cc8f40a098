// reading_fixture.h - shared by the tests of the reading options: a file's
// text read through Open with the options a test names.  Every test starts
// and ends with no option (DatasetTest), since options hold for the rest of
// a run.
#ifndef COLVANTRIX_TESTS_READING_FIXTURE_H
#define COLVANTRIX_TESTS_READING_FIXTURE_H

#include "dataset_fixture.h"

#include "dataset/reader/read_report.h"

#include <string>

// Every option but READ_NEWEST, which keeps other rows than the first of
// a long file.
const int ALL_BUT_NEWEST = ((1 << READ_OPTION_COUNT) - 1) & ~READ_NEWEST;

class ReadingTest : public DatasetTest {
protected:
    // Reads `content`, written to a file, through Open with `options` (a
    // mask of READ_*), which stay set.  Returns Open's result.
    static int readWith(const std::string &content, int options)
    {
        TempFile file(content);
        Open_set_options(options);
        return Open(file.path());
    }
};

#endif
