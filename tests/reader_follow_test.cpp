// Follow_file against a whole read of the same bytes: writers of every
// kind (appends, lines torn anywhere, pauses, truncation, copy-truncate,
// replacement by rename, a rewritten start) driven from a seed, and after
// each step what Follow_file left must be what one read of the whole file,
// complete lines only, gives: every cell, the counts, the kept rows' place
// in the file, names, offsets, what was left out and the report's words.
// The whole read runs in a forked child, so that it cannot disturb what
// the followed file's next read goes on from.  Linux only (fork).
#include "support/dataset_fixture.h"
#include "support/report_words.h"

#include "dataset/reader/read_report.h"

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {

// Everything a read leaves that someone sees.
struct Seen {
    int rows = 0, columns = 0, leftOut = 0;
    long long first = 0;
    std::vector<float> cells; // DATA_MAX_COLUMNS columns of `rows` each (see seeNow)
    std::vector<long long> lines;
    std::vector<std::string> names;
    std::vector<double> offsets;
    std::vector<int> places, times;     // Column_place, and Column_time's kind, digits, zone
    std::vector<int> breaks;            // Row_breaks: each row, then whether a new set
    std::vector<std::string> labels;    // Row_labels, a row each
    std::string sentence, details;
};

Seen seeNow()
{
    Seen s;
    s.rows = data.numRows;
    s.columns = data.numColumns;
    s.leftOut = Open_left_out();
    s.first = Row_first();
    const int *lines = Row_lines();
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        // Past the first row's columns a store that grew holds DATA_MAX_ROWS.
        const int held = k < s.columns ? s.rows : std::min(s.rows, DATA_MAX_ROWS);
        s.cells.insert(s.cells.end(), data.column[k], data.column[k] + held);
        s.names.push_back(Column_name(k));
        s.offsets.push_back(Column_offset(k));
        s.places.push_back(Column_place(k));
        int digits = 0, zoned = 0;
        s.times.push_back(Column_time(k, &digits, &zoned));
        s.times.push_back(digits);
        s.times.push_back(zoned);
    }
    const int *breaks = nullptr;
    const unsigned char *newSets = nullptr;
    for (int i = 0, n = Row_breaks(&breaks, &newSets); i < n; i++) {
        s.breaks.push_back(breaks[i]);
        s.breaks.push_back(newSets[i]);
    }
    if (const char *labels = Row_labels())
        for (int r = 0; r < s.rows; r++)
            s.labels.push_back(labels + size_t(r) * READ_LABEL_BYTES);
    for (int r = 0; r < s.rows; r++)
        s.lines.push_back(lines ? lines[r] : s.first + r + 1);
    s.sentence = reportSentence(Read_report(), s.rows, s.columns, Open_options());
    s.details = reportDetails(Read_report(), s.rows, s.columns, Open_options());
    return s;
}

std::string hexFloat(float f)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", double(f));
    return text;
}

// What differs between two reads, "" when nothing does.
std::string difference(const Seen &got, const Seen &want)
{
    if (got.rows != want.rows || got.columns != want.columns)
        return "rows " + std::to_string(got.rows) + " x " + std::to_string(got.columns) +
               ", whole read " + std::to_string(want.rows) + " x " + std::to_string(want.columns);
    if (got.first != want.first)
        return "Row_first " + std::to_string(got.first) + ", whole " + std::to_string(want.first);
    for (size_t i = 0; i < got.cells.size(); i++)
        if (std::memcmp(&got.cells[i], &want.cells[i], sizeof(float)) != 0)
            return "cell " + std::to_string(i % size_t(want.rows ? want.rows : 1)) + " of column " +
                   std::to_string(i / size_t(want.rows ? want.rows : 1)) + ": " +
                   hexFloat(got.cells[i]) + ", whole read " + hexFloat(want.cells[i]);
    if (got.lines != want.lines)
        return "row lines";
    if (got.names != want.names)
        return "names";
    if (got.offsets != want.offsets)
        return "offsets";
    if (got.places != want.places)
        return "column places";
    if (got.times != want.times)
        return "times";
    if (got.breaks != want.breaks)
        return "breaks";
    if (got.labels != want.labels)
        return "labels";
    if (got.leftOut != want.leftOut)
        return "left out " + std::to_string(got.leftOut) + ", whole " + std::to_string(want.leftOut);
    if (got.sentence != want.sentence)
        return "sentence \"" + got.sentence + "\", whole \"" + want.sentence + "\"";
    if (got.details != want.details)
        return "details \"" + got.details + "\", whole \"" + want.details + "\"";
    return "";
}

// A whole complete-lines-only read of `path`, in a child, against `got`.
std::string wholeReadDiffers(const char *path, const Seen &got)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Open_set_complete_lines_only(1);
        std::string what = Read_data_file(path) ? difference(got, seeNow()) : "could not read";
        if (write(pipeEnds[1], what.data(), what.size()) < 0)
            what.clear();
        _exit(what.empty() ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string what;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        what.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the whole read crashed";
    return what;
}

void writeFile(const std::string &path, const std::string &bytes, const char *mode)
{
    FILE *f = std::fopen(path.c_str(), mode);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Every write gets a time of its own, as a writer slower than the clock's
// step would: a file of the same size and time is the same file.
void stamp(const std::string &path)
{
    static long long seconds = 1000000000;
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    seconds++;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A random writer of lines of the sorts people's files hold.
class Writer {
public:
    Writer(unsigned seed, const std::string &path) : random(seed), path(path) {}

    std::string line()
    {
        static const char *const items[] = {"1.5", "-2e3", "1,5", "7", "0x1p3", "abc", "#c",
                                            "//", "12abc", "1;2;3", "nan", "-0", "3.25",
                                            "1700000835.9", "\"t\"", "%", "1e39", "NA", "-",
                                            "2026-12-18", "10:00:30.5", "3/4/2026", "13/4/2026",
                                            "\"a, b\"", "Paris"};
        static const char *const between[] = {" ", "\t", ",", ";", "  "};
        std::string text;
        // A line with no item ends the data, which leaves nothing to read on
        // from: rare, as in the files followed.
        const int n = blankLines && pick(blankOften ? 30 : 1000) == 0
                          ? 0
                          : 1 + pick(pick(8) == 0 ? 12 : 4);
        for (int i = 0; i < n; i++) {
            if (i > 0)
                text += between[pick(pick(3) == 0 ? 5 : 2)];
            text += items[pick(pick(2) ? 5 : int(std::size(items)))];
        }
        return text + (pick(4) == 0 ? "\r\n" : "\n");
    }

    std::string lines(int n)
    {
        std::string text;
        for (int i = 0; i < n; i++)
            text += line();
        return text;
    }

    // One step of writing; the bytes the file now holds are in `bytes`.
    void step()
    {
        // Most steps write on; a file written anew is mostly long enough
        // to be read on from afterwards.
        blankLines = 1;
        switch (pick(40)) {
        case 0: // a pause
            return;
        case 1: // truncated, and written anew
            bytes = lines(pick(4));
            writeFile(path, bytes, "wb");
            break;
        case 2: { // copied away and truncated in place, then written on
            bytes.clear();
            writeFile(path, bytes, "r+b");
            truncate(path.c_str(), 0);
            append(lines(pick(3)));
            break;
        }
        case 3: { // replaced by rename, the old file kept or deleted
            const std::string next = path + ".new";
            bytes = pick(2) ? bytes.substr(0, bytes.size() / 2) + lines(2) : lines(pick(2000));
            writeFile(next, bytes, "wb");
            stamp(next);
            ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
            return;
        }
        case 4: // the start rewritten in place, the size kept
            if (!bytes.empty()) {
                bytes[0] = bytes[0] == '1' ? '2' : '1';
                writeFile(path, bytes, "r+b");
            }
            break;
        case 5: // deleted, and written again under the same name
            std::remove(path.c_str());
            bytes = lines(pick(2000));
            writeFile(path, bytes, "wb");
            break;
        case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: {
            // torn: a line cut anywhere, the rest later
            std::string whole = pending + line();
            const size_t cut = size_t(pick(int(whole.size()) + 1));
            append(whole.substr(0, cut));
            pending = whole.substr(cut);
            break;
        }
        default: // whole lines, finishing a torn one first
            append(pending + lines(1 + pick(pick(4) == 0 ? 400 : 6)));
            pending.clear();
            break;
        }
        stamp(path);
    }

    void append(const std::string &more)
    {
        bytes += more;
        writeFile(path, more, "ab");
    }

    int pick(int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); }

    std::mt19937 random;
    std::string path;
    std::string bytes;
    std::string pending;
    int blankLines = 0; // a line with no item ends the data: not in the first lines
    int blankOften = 0; // ... unless it is a gap (READ_GAPS): then often
};

class FollowTest : public DatasetTest {};

// The options to follow with: every mix of the first six, and as many
// mixes drawn at random of all of them, so that each later option meets
// every earlier one in some of them.
std::vector<int> followedOptions()
{
    std::vector<int> all;
    for (int options = 0; options < 64; options++)
        all.push_back(options);
    std::mt19937 random(77u);
    for (int i = 0; i < 64; i++)
        all.push_back(int(random() % (1u << READ_OPTION_COUNT)));
    return all;
}

// Options on and off, newest on and off: a writer per mix, its file
// starting past the bytes the text check reads, so that reading on is what
// most steps do.
TEST_F(FollowTest, EveryStepReadsAsTheWholeFileReads)
{
    TempFile file("");
    for (const int options : followedOptions()) {
        Writer w(1234u + unsigned(options), file.path());
        w.blankOften = (options & READ_GAPS) != 0;
        w.bytes = w.lines(1500);
        writeFile(file.path(), w.bytes, "wb");
        stamp(file.path());
        Open_set_options(options);
        ASSERT_EQ(Read_data_file(file.path()), 1);
        for (int step = 0; step < 24; step++) {
            w.step();
            ASSERT_NE(Follow_file(file.path()), FOLLOW_FAILED);
            const std::string what = wholeReadDiffers(file.path(), seeNow());
            ASSERT_EQ(what, "") << "options " << options << ", step " << step;
        }
    }
    Open_set_options(0);
}

// Past the row limit: the first rows stay, the newest move on, or with
// every row kept the store grows as the file does.
TEST_F(FollowTest, RowsPastTheLimitReadAsTheWholeFileReads)
{
    TempFile file("");
    for (int options : {0, READ_NEWEST, READ_NEWEST | READ_COMMENTS | READ_RELATIVE,
                        READ_NEWEST | READ_NAMES | READ_CSV, READ_ALL,
                        READ_ALL | READ_NEWEST | READ_COMMENTS | READ_GAPS | READ_LABELS}) {
        Writer w(99u + unsigned(options), file.path());
        w.bytes = "t v\n# begun\n";
        for (int r = 0; r < DATA_MAX_ROWS - 3; r++)
            w.bytes += std::to_string(r % 1000) + " " + std::to_string(r) + "\n";
        writeFile(file.path(), w.bytes, "wb");
        stamp(file.path());
        Open_set_options(options);
        ASSERT_EQ(Read_data_file(file.path()), 1);
        for (int step = 0; step < 12; step++) {
            if (step % 3 == 2)
                w.step();
            else
                w.append(w.lines(1 + w.pick(4)) + (step == 4 ? "5 6" : ""));
            stamp(file.path());
            ASSERT_NE(Follow_file(file.path()), FOLLOW_FAILED);
            const std::string what = wholeReadDiffers(file.path(), seeNow());
            ASSERT_EQ(what, "") << "options " << options << ", step " << step;
        }
    }
    Open_set_options(0);
}

// What Follow_file answers for each way a file changes.
TEST_F(FollowTest, EachChangeIsToldForWhatItIs)
{
    TempFile file("");
    const std::string path = file.path(), away = path + ".1", next = path + ".next";
    std::string big;
    for (int r = 0; r < 3000; r++)
        big += std::to_string(r) + " " + std::to_string(r * 2) + "\n";
    struct Case {
        const char *name;
        std::function<void()> change;
        int result;
        int rows;
    };
    const std::vector<Case> cases = {
        {"no change", [] {}, FOLLOW_UNCHANGED, 3000},
        {"an appended line", [&] { writeFile(path, "1 2\n", "ab"); }, FOLLOW_GREW, 3001},
        {"a torn line", [&] { writeFile(path, "1 2\n3.", "ab"); }, FOLLOW_GREW, 3002},
        {"rotation",
         [&] {
             std::rename(path.c_str(), away.c_str());
             writeFile(path, "5 6\n", "wb");
         },
         FOLLOW_NEW_FILE, 1},
        {"atomic replace",
         [&] {
             writeFile(next, "7 8\n" + big, "wb");
             std::rename(next.c_str(), path.c_str());
         },
         FOLLOW_NEW_FILE, 3001},
        {"delete and recreate",
         [&] {
             std::remove(path.c_str());
             writeFile(path, "9 9\n" + big, "wb");
         },
         FOLLOW_NEW_FILE, 3001},
        {"truncation", [&] { truncate(path.c_str(), 8); }, FOLLOW_NEW_FILE, 2},
        {"copy-truncate, written past the old size",
         [&] { writeFile(path, "4 4\n" + big + big, "wb"); }, FOLLOW_NEW_FILE, 6001},
        {"the start rewritten",
         [&] {
             writeFile(path, "0", "r+b");
         },
         FOLLOW_NEW_FILE, 6001},
    };
    writeFile(path, big, "wb");
    stamp(path);
    ASSERT_EQ(Read_data_file(path.c_str()), 1);
    for (const Case &k : cases) {
        k.change();
        if (k.result != FOLLOW_UNCHANGED)
            stamp(path);
        EXPECT_EQ(Follow_file(path.c_str()), k.result) << k.name;
        EXPECT_EQ(data.numRows, k.rows) << k.name;
        EXPECT_EQ(wholeReadDiffers(path.c_str(), seeNow()), "") << k.name;
    }
    std::remove(away.c_str());

    // A missing file leaves the data as it was.
    std::remove(path.c_str());
    EXPECT_EQ(Follow_file(path.c_str()), FOLLOW_FAILED);
    EXPECT_EQ(Open_failure(), OPEN_FAILED_MISSING);
    EXPECT_EQ(data.numRows, 6001);
    writeFile(path, "", "wb");
}

// The half-written last line waits for its newline, and the status line
// says so; the row limit's first rows do not change, so nothing is read.
TEST_F(FollowTest, AHalfLineWaitsAndTheFirstRowsStay)
{
    TempFile file("1 2\n3 4");
    ASSERT_EQ(Follow_file(file.path()), FOLLOW_NEW_FILE);
    EXPECT_EQ(data.numRows, 1);
    EXPECT_EQ(Open_left_out(), OPEN_LEFT_UNFINISHED);
    EXPECT_NE(seeNow().sentence.find("the last line waits for its newline"), std::string::npos);

    std::string rows;
    for (int r = 0; r < DATA_MAX_ROWS + 1; r++)
        rows += "1\n";
    writeFile(file.path(), rows, "wb");
    ASSERT_EQ(Read_data_file(file.path()), 1);
    writeFile(file.path(), "2\n", "ab");
    stamp(file.path());
    EXPECT_EQ(Follow_file(file.path()), FOLLOW_UNCHANGED);
    Open_set_options(READ_NEWEST);
    EXPECT_EQ(Follow_file(file.path()), FOLLOW_GREW);
    EXPECT_EQ(Row_first(), 2);
    EXPECT_EQ(data.column[0][DATA_MAX_ROWS - 1], 2.0f);
    Open_set_options(0);
}

} // namespace
