// report_words.h - the status line's sentence and its tooltip's details
// for a read, as the tests that hold two reads to each other compare them:
// each offer's keys stand as one letter, the same in both reads.
#ifndef COLVANTRIX_TESTS_REPORT_WORDS_H
#define COLVANTRIX_TESTS_REPORT_WORDS_H

#include "dataset/reader/read_report.h"

#include <string>

inline REPORT_HINTS reportHints(int options)
{
    static const char *const flags[READ_OPTION_COUNT] = {"N", "C", "D", "S", "R", "L"};
    REPORT_HINTS hints = {};
    hints.options = options;
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        hints.hints[i] = flags[i];
    return hints;
}

inline std::string reportSentence(const READ_REPORT *report, int rows, int columns, int options)
{
    static char text[16384];
    const REPORT_HINTS hints = reportHints(options);
    Report_sentence(report, rows, columns, &hints, text, sizeof text);
    return text;
}

inline std::string reportDetails(const READ_REPORT *report, int rows, int columns, int options)
{
    static char text[16384];
    const REPORT_HINTS hints = reportHints(options);
    Report_details(report, rows, columns, &hints, text, sizeof text);
    return text;
}

#endif
