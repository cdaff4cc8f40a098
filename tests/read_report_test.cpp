// The read report against the recording run-time: files people really keep,
// each with the status line's sentence and the facts its tooltip must give.
#include "support/dataset_fixture.h"

#include "dataset/reader/read_report.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string last(const char *call)
{
    const auto calls = fake::callsNamed({call});
    return calls.empty() ? std::string("<none>") : calls.back().strings[0];
}

// One file's content and what opening it must produce. The sentence is compared whole, while the
// details are looked up as substrings in any order, so an empty list leaves the tooltip's facts
// unchecked for that case. The name also becomes part of the test's name.
struct ReportCase {
    const char *name;
    std::string content;
    int rows, columns; // unchanged by the report: the format's own outcome
    std::string sentence;
    std::vector<std::string> details; // each must appear in the tooltip
};

// The item is 47 characters long. The case expects its first 24, "temperature_of_the_left_",
// followed by three dots, in the sentence and the tooltip alike.
std::string longItem()
{
    return "temperature_of_the_left_sample_holder_in_kelvin 2\n";
}

// One plain row, then 300 groups of four high bytes and a space: 1500 bytes with no newline and no
// NUL. The bytes 0xff and 0xfe occur in no valid UTF-8, so the verdict has to come from the share
// of odd bytes and not from a NUL.
std::string notText()
{
    std::string bytes = "1 2\n";
    for (int i = 0; i < 300; i++)
        bytes += "\xff\xfe\x80\x81 ";
    return bytes;
}

// The table is built on the first call and then kept, so the test body, the range of indexes and
// the name generator all see the same entries, whichever of them asks first.
const std::vector<ReportCase> &reportCases()
{
    static const std::vector<ReportCase> cases = {
        {"clean", "1 2 3\n4 5 6\n", 2, 3, "2 rows x 3 columns",
         {"Read to the end of the file: lines 1 to 2, one row each."}},
        {"header line", "time value\n0 1.5\n1 2.5\n", 3, 2,
         "3 rows x 2 columns, but line 1 looks like column names: Ctrl+Shift+N reads it as names",
         {"2 items are not numbers and read as 0; the first is line 1, column 1: \"time\".",
          "Line 1 looks like column names"}},
        {"comment lines", "# run 7\n# t v\n0 1.5\n1 2.5\n", 4, 3,
         "4 rows x 3 columns, but 2 comment lines were read as rows, the first line 1: Ctrl+Shift+C skips them; "
         "point here for more",
         {"line 1, column 1: \"#\"",
          "2 rows have fewer items than line 1 (the first: line 3); their missing cells read as 0."}},
        {"decimal commas", "0,5 1,25\n1,5 2,75\n", 2, 2,
         "2 rows x 2 columns, but the file seems to use decimal commas: \"0,5\" was read as 0; Ctrl+Shift+D "
         "reads them",
         {"4 items are a number followed by other characters, read only up to the number's end; "
          "the first is line 1, column 1: \"0,5\", read as 0.",
          "The file seems to use decimal commas"}},
        {"byte order mark", "\xEF\xBB\xBF" "t v\n1 2\n", 2, 2,
         "2 rows x 2 columns, but line 1 looks like column names: Ctrl+Shift+N reads it as names",
         {"The file begins with a UTF-8 byte order mark, which is no data and was skipped.",
          "2 items are not numbers and read as 0; the first is line 1, column 1: \"t\"."}},
        {"blank line in the middle", "1 2\n3 4\n\n5 6\n7 8\n", 2, 2,
         "2 rows x 2 columns, but reading stopped at the blank line 3 and the file goes on after it: "
         "Ctrl+Shift+G reads on past such lines, as gaps",
         {"Reading stopped at line 3: it is blank, and a line with no item ends the data.",
          "The file goes on after it: line 4 has items, and nothing from line 3 on is read. "
          "Ctrl+Shift+G reads on past lines with no item, as gaps in the curves."}},
        {"blank lines at the end only", "1 2\n3 4\n\n \n", 2, 2, "2 rows x 2 columns",
         {"Reading stopped at line 3: it is blank", "No item follows it in the file."}},
        {"line of bytes outside ! to ~", "1 2\n\xe9\xe8\n3 4\n", 1, 2,
         "1 row x 2 columns, but reading stopped at line 2, which has no item, and the file goes "
         "on after it: Ctrl+Shift+G reads on past such lines, as gaps",
         {"Reading stopped at line 2: it has no item"}},
        {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, 1,
         "1 row x 1 column, but this does not look like a text file; point here for more",
         {"This does not look like a text file: it holds NUL bytes.",
          "1 item is not a number and read as 0; the first is line 1, column 1: \"?PNG\"."}},
        {"NUL inside a line", std::string("1 2\n3 4\n5\0 6\n", 12), 3, 2,
         "3 rows x 2 columns, but this does not look like a text file; point here for more",
         {"it holds NUL bytes (the first on line 3)", "1 row has fewer items than line 1"}},
        {"mostly bytes that are not text", notText(), 1, 2,
         "1 row x 2 columns, but this does not look like a text file",
         {"many of its first bytes are neither printable ASCII nor UTF-8",
          "Reading stopped at line 2: it has no item"}},
        {"UTF-8 text is text", "1 2\n3 4\n\xc3\xa9t\xc3\xa9 \xc2\xb0" "C\n", 3, 2,
         "3 rows x 2 columns, but 2 items are not numbers and read as 0, the first \"\xc3\xa9t\xc3\xa9\" on line 3",
         {"line 3, column 1: \"\xc3\xa9t\xc3\xa9\""}},
        {"decimal comma after other partial items", "12abc 1,5\n", 1, 2,
         "1 row x 2 columns, but the file seems to use decimal commas: \"1,5\" was read as 1; Ctrl+Shift+D "
         "reads them",
         {"The file seems to use decimal commas (1 item, the first on line 1: \"1,5\" read as 1)",
          "2 items are a number followed by other characters"}},
        {"control characters in an item", "a\xc2\x85" "b\x01\xe2\x80\xa8 1\n", 1, 2,
         "1 row x 2 columns, but 1 item is not a number and read as 0, the first \"a?b??\" on line 1",
         {}},
        {"number with letters after it", "12abc 3\n4 5e2x\n", 2, 2,
         "2 rows x 2 columns, but 2 items were read only in part, the first \"12abc\" as 12 on line 1",
         {"the first is line 1, column 1: \"12abc\", read as 12."}},
        {"rows wider than line 1", "1 2\n1 2 3\n1 2 3 4\n", 3, 2,
         "3 rows x 2 columns, but 2 rows have more items than line 1, which are not drawn",
         {"2 rows have more items than line 1 (the first: line 2); these are read but not drawn"}},
        {"items after the tenth", "1 2 3 4 5 6 7 8 9 10 11 12\n1 2 3 4 5 6 7 8 9 10\n", 2, 10,
         "2 rows x 10 columns; items after the tenth are left out: Read > Columns... picks the 10 read",
         {"1 row has more than 10 items (the first: line 1); items after the tenth are left out. "
          "Read > Columns... picks which 10 of them are read."}},
        {"long item text is shortened", longItem(), 1, 2,
         "1 row x 2 columns, but 1 item is not a number and read as 0, the first "
         "\"temperature_of_the_left_...\" on line 1",
         {"column 1: \"temperature_of_the_left_...\""}},
        {"markup-like item", "<b>x</b> 1\n", 1, 2,
         "1 row x 2 columns, but 1 item is not a number and read as 0, the first \"<b>x</b>\" on line 1",
         {}},
        {"empty file", "", 0, 0, "The file is empty", {"The file is empty."}},
        {"blank first line", "\n1 2\n", 0, 0,
         "0 rows x 0 columns, but reading stopped at the blank line 1 and the file goes on after it: "
         "Ctrl+Shift+C skips such lines before the first row",
         {"line 2 has items"}},
        {"CRLF and inf, nan, hex are whole numbers", "1.5 inf\r\nnan 0x1p4\r\n", 2, 2,
         "2 rows x 2 columns", {}},
    };
    return cases;
}

// The parameter is an index into reportCases(), not the case itself. WithParamInterface adds it to
// the existing fixture, which brings the recording run-time along.
class ReadReport : public DatasetTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ReadReport, SaysWhatWasReadInTheStatusLineAndItsTooltip)
{
    const ReportCase &k = reportCases()[GetParam()];
    // Must live to the end of the test: the path is needed for the open and again for the
    // tooltip's first line.
    TempFile file(k.content);
    ASSERT_EQ(Open_file(file.path()), 1);
    EXPECT_EQ(data.numRows, k.rows);
    EXPECT_EQ(data.numColumns, k.columns);
    EXPECT_EQ(last("SetCtrlString"), k.sentence);
    const auto tips = fake::callsNamed({"SetCtrlTooltip"});
    // Stops the test here on a wrong count, since the lines below index tips[0]. One open must set
    // the tooltip once, not piece by piece.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].ints, (std::vector<long long>{7, PANEL_STATUS}));
    const std::string &tip = tips[0].strings[0];
    // Takes everything before the first newline. If the tooltip had no newline, find would give
    // npos and the whole text would be compared.
    EXPECT_EQ(tip.substr(0, tip.find('\n')), file.path()) << "the tooltip names the file first";
    for (const std::string &fact : k.details)
        EXPECT_NE(tip.find(fact), std::string::npos) << "missing: " << fact << "\nin:\n" << tip;
}

// The range leaves out its end, so the last index is size() - 1, and a case added to the table is
// run without a change here.
INSTANTIATE_TEST_SUITE_P(Files, ReadReport, ::testing::Range(size_t(0), reportCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // Googletest wants names that are unique within the suite, so no two
                             // cases may come out with the same one.
                             return Case_test_name(reportCases()[info.param].name);
                         });

// Opens the same file twice, first under the row limit and then with READ_ALL, and checks that the
// words change with the option.
TEST_F(DatasetTest, TheRowLimitIsToldWithWhereTheFileGoesOn)
{
    std::string text;
    // One row past the limit of 100000, the smallest file for which there is more to read.
    for (int r = 0; r < 100001; r++)
        text += "1\n";
    TempFile file(text);
    ASSERT_EQ(Open_file(file.path()), 1);
    EXPECT_EQ(last("SetCtrlString"), "100000 rows x 1 column, the file has more: Ctrl+Shift+E "
                                     "reads them all, Ctrl+Shift+L shows the newest 100000");
    EXPECT_NE(last("SetCtrlTooltip").find("Reading stopped after 100000 rows, the most the viewer "
                                          "takes; the file goes on after line 100000. Ctrl+Shift+E "
                                          "reads every row, memory growing with the file."),
              std::string::npos)
        << last("SetCtrlTooltip");
    // Every row read, the memory they take is told: the one column grown
    // by a step of 65536 rows, and the nine the file does not use.
    Open_set_options(READ_ALL);
    // The option takes effect on a new open, so the file is read again from the start.
    ASSERT_EQ(Open_file(file.path()), 1);
    EXPECT_EQ(last("SetCtrlString"), "100001 rows x 1 column, 4.1 MB in memory (read with all rows)");
    // Clears READ_ALL again, so that it does not outlive this test.
    Open_set_options(0);
}

// The status line gives the bare file name and the tooltip the full path. Both are compared whole,
// so the tooltip may carry no facts about a table.
TEST_F(DatasetTest, AFailedOpenSaysWhyInTheTooltipToo)
{
    ASSERT_EQ(Open_file("/nonexistent/gone.dat"), 0);
    EXPECT_EQ(last("SetCtrlString"), "Could not open gone.dat: no such file");
    EXPECT_EQ(last("SetCtrlTooltip"),
              "Could not open /nonexistent/gone.dat: no such file.\nThe graph still shows what was "
              "read before.");
}

// The first file leaves two items that are not numbers, "time" and "value". Opening the second
// must bring that count back to 0, in the report itself as well as in the sentence.
TEST_F(DatasetTest, EachReadStartsAFreshReport)
{
    TempFile header("time value\n1 2\n"), clean("1 2\n");
    ASSERT_EQ(Open_file(header.path()), 1);
    ASSERT_EQ(Open_file(clean.path()), 1);
    EXPECT_EQ(last("SetCtrlString"), "1 row x 2 columns");
    EXPECT_EQ(Read_report()->notNumber.count, 0);
}

// A sentence or tooltip never runs past its buffer, whatever it is given.
TEST(ReportWords, FitTheBufferGiven)
{
    // Starts from all zeros and sets just enough findings that both texts are longer than the room
    // given below.
    READ_REPORT r = {};
    r.notText = 1;
    r.notNumber.count = 3;
    r.notNumber.line = 1;
    std::snprintf(r.notNumber.text, sizeof r.notNumber.text, "abc");
    char small[24];
    // The array has 24 bytes but the calls are told 16, so the bytes from index 16 on must keep
    // their 'x'. A write past the stated size shows there without leaving the array.
    std::memset(small, 'x', sizeof small);
    // The four pointers are null, so both functions must also get by without the texts they would
    // point to.
    const REPORT_HINTS hints = {0, {"N", "C", "D", "S", "R"}, nullptr, nullptr, nullptr, nullptr, 0, 0, 0};
    Report_sentence(&r, 5, 2, &hints, small, 16);
    // Of 16 bytes, 15 hold text and the last the terminating NUL: the text is cut to fill the room
    // and still ends properly.
    EXPECT_EQ(std::strlen(small), 15u);
    EXPECT_EQ(small[16], 'x');
    // Writes over the same buffer, and the 'x' at index 16 is still in place from the check
    // before, so it serves again.
    Report_details(&r, 5, 2, &hints, small, 16);
    EXPECT_EQ(std::strlen(small), 15u);
    EXPECT_EQ(small[16], 'x');
}

} // namespace
