// follow_writer.cpp - writes the follow benchmark's file and its new rows.
#include "follow_writer.h"

#include "launch_common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace launch_bench {

namespace {

// Creates the followed file in a temporary folder of its own and adds rows to it in place, by
// replacement or at a steady rate. FollowFile carries the path, the row count and a copy of the
// text, from which replaceWithLine writes the whole file anew. appendLine keeps that copy in step,
// so the two can alternate on one file. appendAtRate updates only the count, so replaceWithLine
// should not follow it on the same file.
std::string waveRow(long r)
{
    // A cheap fixed noise: every run and build reads the same numbers.
    const double noise = double((r * 2654435761u) % 1000) * 1e-4;
    char line[96];
    // Row 0 has no noise and reads "0 16.82942 3.000000e+01".
    std::snprintf(line, sizeof line, "%.7g %.7g %.6e\n", std::sin(r * 0.0007) * 10 + noise,
                  std::sin(r * 0.0011 + 1) * 20 - noise, std::cos(r * 0.0003) * 30 + noise);
    return line;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A result of 0
// counts as a failure too, which keeps the loop from spinning.
void writeAll(int fd, const std::string &text, const char *what)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            die(std::string("cannot write ") + what);
        done += size_t(n);
    }
}

} // namespace

FollowFile makeFollowFile(long rows)
{
    // mkdtemp fills in the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/follow_bench_XXXXXX";
    if (!mkdtemp(folder))
        die("no temporary folder");
    FollowFile f;
    f.folder = folder;
    f.path = f.folder + "/logger.dat";
    f.content.reserve(size_t(rows) * 40);
    for (long r = 0; r < rows; r++)
        f.content += waveRow(r);
    f.rows = rows;
    const int fd = open(f.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        die("cannot create " + f.path);
    writeAll(fd, f.content, "the data file");
    close(fd);
    return f;
}

// Each step is a quarter larger than the last and changes sign: k = 1 gives "125 -125 62.5", k = 2
// gives "-156.25 156.25 -78.125".
std::string spikeRow(int k)
{
    const double v = (k % 2 ? 100 : -100) * std::pow(1.25, k);
    char line[96];
    std::snprintf(line, sizeof line, "%.6g %.6g %.6g\n", v, -v, v / 2);
    return line;
}

double appendLine(FollowFile &f, const std::string &line)
{
    const int fd = open(f.path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0)
        die("cannot open " + f.path);
    // Taken after the open and just before the write, so the latency leaves out opening the file.
    const double t = now();
    writeAll(fd, line, "a row");
    close(fd);
    f.content += line;
    f.rows++;
    return t;
}

double replaceWithLine(FollowFile &f, const std::string &line)
{
    f.content += line;
    f.rows++;
    // In the same folder, so that the rename stays within one file system and swaps the file in
    // one step: a reader sees the old file or the complete new one.
    const std::string temporary = f.folder + "/.logger.dat.new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        die("cannot create " + temporary);
    writeAll(fd, f.content, "the new file");
    close(fd);
    // The new rows become visible under the followed name only with the rename, so writing the
    // temporary file is not timed.
    const double t = now();
    if (rename(temporary.c_str(), f.path.c_str()) != 0)
        die("cannot rename over " + f.path);
    return t;
}

void appendAtRate(FollowFile &f, double rowsPerSecond, double seconds)
{
    const int fd = open(f.path.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0)
        die("cannot open " + f.path);
    const double start = now();
    long written = 0;
    std::string due;
    for (double t = start; t - start < seconds; t = now()) {
        // The total due since the start, not a number per pass, so a late pass catches up: at 1000
        // rows/s, 0.0125 s in, 12 are due, and if 10 are written the other 2 go out together.
        const long target = long((t - start) * rowsPerSecond);
        due.clear();
        // f.rows stays fixed until the end, so f.rows + written carries on the wave's row numbers
        // without a gap.
        for (; written < target; written++)
            due += waveRow(f.rows + written);
        if (!due.empty())
            writeAll(fd, due, "rows");
        sleepFor(0.001);
    }
    close(fd);
    f.rows += written;
}

void removeFollowFile(const FollowFile &f)
{
    // With an error code remove_all reports a failure here instead of throwing, and a folder left
    // behind does not stop the benchmark.
    std::error_code failed;
    std::filesystem::remove_all(f.folder, failed);
}

} // namespace launch_bench
