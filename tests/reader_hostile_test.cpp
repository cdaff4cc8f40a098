// Hostile files through Open: each has a stated outcome, and none crashes,
// hangs or takes memory that grows with the file.  read() is wrapped by the
// linker in this test only, so a file can change between the reader's reads.
#include "support/dataset_fixture.h"
#include "support/token_corpus.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" ssize_t __real_read(int fd, void *buf, size_t n);

namespace {

// Clears the read() stand-ins however a test ends.
struct ReadsRestored {
    ~ReadsRestored();
};

// Runs between the reader's reads of a file, when set.
std::function<void()> betweenReads;
int readCalls = 0;
// Stands in for the file's contents, when set: bytes no disk need hold.
std::function<ssize_t(void *buf, size_t n)> readInstead;

ReadsRestored::~ReadsRestored()
{
    betweenReads = nullptr;
    readInstead = nullptr;
}

} // namespace

extern "C" ssize_t __wrap_read(int fd, void *buf, size_t n)
{
    if (readCalls++ > 0 && betweenReads)
        betweenReads();
    if (readInstead)
        return readInstead(buf, n);
    return __real_read(fd, buf, n);
}

namespace {

struct Hostile {
    const char *name;
    std::string content;
    int rows, columns;
    std::vector<std::pair<int, int>> zeroCells; // (column, row) that read 0
};

const std::vector<Hostile> &hostileCases()
{
    static const std::vector<Hostile> cases = {
        // "\x89PNG\r" holds one item; the next line "\x1a\n" holds none.
        {"binary header", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, 1, {{0, 0}}},
        {"NUL inside lines", std::string("1\0" "2\n3 4\n", 8), 2, 1, {{1, 0}}},
        {"only separators", " \t \t\n  \n", 0, 0, {}},
        // The mark is no data: skipped, the first number reads as written.
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "1 2\n3 4\n", 2, 2, {}},
        // Old Mac endings: one line, whose tokens are "1", "2\r3" and "4\r".
        {"CR only line endings", "1 2\r3 4\r", 1, 3, {}},
        {"form feed line", "1 2\n\f\n3 4\n", 1, 2, {}},
    };
    return cases;
}

class ReaderHostile : public DatasetTest, public ::testing::WithParamInterface<size_t> {
protected:
    void TearDown() override
    {
        betweenReads = nullptr;
        readInstead = nullptr;
        DatasetTest::TearDown();
    }
};

TEST_P(ReaderHostile, HasItsStatedOutcome)
{
    const Hostile &k = hostileCases()[GetParam()];
    TempFile file(k.content);
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, k.rows);
    EXPECT_EQ(data.numColumns, k.columns);
    for (const auto &c : k.zeroCells)
        EXPECT_EQ(cell(c.first, c.second), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderHostile, ::testing::Range(size_t(0), hostileCases().size()));

TEST_F(DatasetTest, RandomBinaryFilesReadWithinTheLimits)
{
    std::mt19937 rng(3);
    for (int i = 0; i < 50; i++) {
        std::string bytes(size_t(rng() % 20000), '\0');
        for (char &b : bytes)
            b = char(rng());
        TempFile file(bytes);
        ASSERT_EQ(Open(file.path()), 1);
        ASSERT_GE(data.numRows, 0);
        ASSERT_LE(data.numRows, 100000);
        ASSERT_LE(data.numColumns, 10);
    }
}

TEST_F(DatasetTest, ExtremeValuesAreStoredAsTheLibraryStoresThem)
{
    TempFile file("1e39 -1e39 1e-46 nan -inf 1.4e-45 3.4028235e38 -0\n");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numColumns, 8);
    EXPECT_EQ(floatBits(cell(0, 0)), floatBits(INFINITY));
    EXPECT_EQ(floatBits(cell(1, 0)), floatBits(-INFINITY));
    EXPECT_EQ(floatBits(cell(2, 0)), floatBits(0.0f));
    EXPECT_TRUE(std::isnan(cell(3, 0)));
    EXPECT_EQ(floatBits(cell(4, 0)), floatBits(-INFINITY));
    EXPECT_EQ(floatBits(cell(5, 0)), 1u); // the smallest subnormal
    EXPECT_EQ(cell(6, 0), 3.4028235e38f);
    EXPECT_EQ(floatBits(cell(7, 0)), floatBits(-0.0f));
}

TEST_F(DatasetTest, AFiftyMegabyteLineIsOneRowInBoundedMemory)
{
    std::string line = "1 2 3 ";
    line.reserve(50u << 20);
    while (line.size() < (50u << 20))
        line += "4.5 ";
    line += "\n7 8\n";
    TempFile file(line);
    line.clear();
    line.shrink_to_fit();
    struct rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    ASSERT_EQ(Open(file.path()), 1);
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 10);
    EXPECT_EQ(cell(9, 0), 4.5f);
    EXPECT_EQ(cell(1, 1), 8.0f);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "KiB more at peak";
}

// Big enough for several of the reader's reads.
std::string manyRows(int rows)
{
    std::string text;
    for (int r = 0; r < rows; r++)
        text += std::to_string(r) + " 0.123456 -98765.4321 7\n";
    return text;
}

TEST_F(DatasetTest, AFileCutShortWhileReadKeepsTheRowsRead)
{
    TempFile file(manyRows(90000));
    readCalls = 0;
    betweenReads = [&] {
        if (readCalls == 2) {
            EXPECT_EQ(truncate(file.path(), 1000), 0);
        }
    };
    ASSERT_EQ(Open(file.path()), 1);
    betweenReads = nullptr;
    // Whatever the first read took stays, and nothing past it is invented;
    // the line the cut went through reads as a last line without a newline.
    EXPECT_GT(data.numRows, 1);
    EXPECT_LT(data.numRows, 90000);
    for (int r = 0; r + 1 < data.numRows; r++)
        ASSERT_EQ(cell(0, r), float(r));
}

TEST_F(DatasetTest, AFileGrowingWhileReadIsReadToItsNewEndWithinTheLimit)
{
    TempFile file(manyRows(60000));
    readCalls = 0;
    betweenReads = [&] {
        if (readCalls == 2) {
            const std::string more = manyRows(60000);
            const int fd = open(file.path(), O_WRONLY | O_APPEND);
            EXPECT_EQ(write(fd, more.data(), more.size()), ssize_t(more.size()));
            close(fd);
        }
    };
    ASSERT_EQ(Open(file.path()), 1);
    betweenReads = nullptr;
    EXPECT_EQ(data.numRows, 100000);
    EXPECT_EQ(cell(0, 59999), 59999.0f);
    EXPECT_EQ(cell(0, 60000), 0.0f);
}

TEST_F(DatasetTest, AReadErrorMidFileKeepsTheRowsBeforeItAndSaysWhere)
{
    ReadsRestored restored;
    TempFile file(manyRows(90000));
    readCalls = 0;
    size_t firstRead = 0;
    readInstead = [&](void *buf, size_t n) -> ssize_t {
        if (readCalls > 1) {
            errno = EIO;
            return -1;
        }
        const int fd = open(file.path(), O_RDONLY);
        const ssize_t got = __real_read(fd, buf, n);
        close(fd);
        firstRead = size_t(got);
        return got;
    };
    ASSERT_EQ(Open_file(file.path()), 1);
    readInstead = nullptr;
    // The rows wholly inside the first read stay; the line the error cut
    // through is no row, since its last number may be cut too.
    const std::string text = manyRows(90000).substr(0, firstRead);
    const int whole = int(std::count(text.begin(), text.end(), '\n'));
    ASSERT_GT(whole, 1);
    ASSERT_NE(text.back(), '\n');
    EXPECT_EQ(data.numRows, whole);
    for (int r = 0; r < whole; r++)
        ASSERT_EQ(cell(0, r), float(r));
    EXPECT_EQ(cell(0, whole), 0.0f);
    const std::string line = std::to_string(whole + 1);
    const auto status = fake::callsNamed({"SetCtrlString"}).back().strings[0];
    const auto tip = fake::callsNamed({"SetCtrlTooltip"}).back().strings[0];
    // Column 3 (-98765.4321 throughout) is also rounded beyond the digits
    // written, which is there for more.
    EXPECT_EQ(status, std::to_string(whole) + " rows x 4 columns, then a read error stopped "
                                              "reading at line " + line + "; point here for more")
        << tip;
    EXPECT_NE(tip.find("Reading stopped at line " + line +
                       " because of a read error; the rows before it stay drawn."),
              std::string::npos)
        << tip;
}

// More than 2^31 items on one line, made up by read() rather than written
// to disk: every count stays right and the line is one row.
TEST_F(DatasetTest, ALineOfMoreThanTwoToTheThirtyOneItemsIsOneRow)
{
    const unsigned long long items = (1ull << 31) + 6;
    const unsigned long long total = items * 2 + 4; // "1 " each, then "\n2 3\n"
    std::string pattern;
    while (pattern.size() < (2u << 20))
        pattern += "1 ";
    unsigned long long sent = 0;
    ReadsRestored restored;
    TempFile file("");
    readInstead = [&](void *buf, size_t n) -> ssize_t {
        char *out = static_cast<char *>(buf);
        size_t done = 0;
        while (done < n && sent < total) {
            if (sent < items * 2) {
                size_t take = std::min<unsigned long long>(n - done, items * 2 - sent);
                take = std::min(take, pattern.size() - 1);
                std::memcpy(out + done, pattern.data() + (sent & 1), take);
                done += take;
                sent += take;
            } else {
                out[done++] = "\n2 3\n"[sent - items * 2];
                sent++;
            }
        }
        return ssize_t(done);
    };
    ASSERT_EQ(Open_file(file.path()), 1);
    readInstead = nullptr;
    EXPECT_EQ(sent, total);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 10);
    EXPECT_EQ(cell(9, 0), 1.0f);
    EXPECT_EQ(cell(1, 1), 3.0f);
    EXPECT_EQ(fake::callsNamed({"SetCtrlString"}).back().strings[0],
              "2 rows x 10 columns; items after the tenth are left out: Read > Columns... "
              "picks the 10 read; point here for more");
}

// A number token of 64 MiB, made up by read(): read as the C library reads
// it whole, in memory that does not grow with it.
TEST_F(DatasetTest, ASixtyFourMegabyteNumberReadsExactlyInBoundedMemory)
{
    const std::string head = "5 1.", tail = "e-5 6\n7\n";
    const unsigned long long zeros = 64ull << 20;
    const unsigned long long total = head.size() + zeros + tail.size();
    unsigned long long sent = 0;
    ReadsRestored restored;
    TempFile file("");
    readInstead = [&](void *buf, size_t n) -> ssize_t {
        char *out = static_cast<char *>(buf);
        size_t done = 0;
        for (; done < n && sent < total; done++, sent++)
            out[done] = sent < head.size()           ? head[sent]
                        : sent < head.size() + zeros ? '0'
                                                     : tail[sent - head.size() - zeros];
        return ssize_t(done);
    };
    struct rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    ASSERT_EQ(Open(file.path()), 1);
    getrusage(RUSAGE_SELF, &after);
    readInstead = nullptr;
    EXPECT_EQ(sent, total);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 3);
    EXPECT_EQ(cell(0, 0), 5.0f);
    EXPECT_EQ(floatBits(cell(1, 0)), floatBits(1e-5f));
    EXPECT_EQ(cell(2, 0), 6.0f);
    EXPECT_EQ(cell(0, 1), 7.0f);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "KiB more at peak";
}

TEST_F(DatasetTest, AFileWithoutReadPermissionDoesNotOpen)
{
    TempFile file("1 2\n");
    ASSERT_EQ(chmod(file.path(), 0), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(Open(file.path()), 0);
        EXPECT_EQ(data.numRows, 0);
        return;
    }
    // Root reads anything: try as an ordinary user, in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        _exit(Open(file.path()) == 0 && data.numRows == 0 && fake::calls().empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become an ordinary user";
}

TEST_F(DatasetTest, AFileThatVanishedAfterTheDialogChangesNothing)
{
    TempFile kept("5 6\n");
    ASSERT_EQ(Open(kept.path()), 1);
    std::string gone;
    {
        TempFile vanishing("1 2 3\n");
        gone = vanishing.path();
    }
    fake::reset();
    fake::answers().fileSelectResult = 1;
    fake::answers().fileSelectPath = gone;
    mnuOpen(1, 2, nullptr, 7);
    EXPECT_EQ(data.numRows, 1);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(cell(1, 0), 6.0f);
    EXPECT_TRUE(fake::callsNamed({"DeleteGraphPlot", "MessagePopup"}).empty());
}

TEST_F(DatasetTest, PathsWithSpacesAndNonAsciiOpen)
{
    char dir[] = "/tmp/colvantrix dir XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/résumé données \xe9.dat";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "1 2\n", 4), 4);
    close(fd);
    EXPECT_EQ(Open(path.c_str()), 1);
    EXPECT_EQ(data.numColumns, 2);
    unlink(path.c_str());
    rmdir(dir);
}

} // namespace
