// reading_fixture.h - shared by the tests of the reading options: a file's
// text read through Open with the options a test names.  Every test starts
// and ends with no option (DatasetTest), since options hold for the rest of
// a run.
#ifndef COLVANTRIX_TESTS_READING_FIXTURE_H
#define COLVANTRIX_TESTS_READING_FIXTURE_H

#include "dataset_fixture.h"

#include "dataset/reader/read_report.h"

#include <string>

// Every option that changes how a line reads: all but READ_NEWEST and
// READ_ALL, which keep other rows than the first 100000 of a long file.
const int EVERY_LINE_OPTION = ((1 << READ_OPTION_COUNT) - 1) & ~(READ_NEWEST | READ_ALL);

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
