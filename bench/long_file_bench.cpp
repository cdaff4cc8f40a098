// long_file_bench.cpp - a logger's file of 11.5 million rows (an hour and
// more at 3000 rows a second: a time and two values, 284 MB), from the
// start of the program to its picture of every row: `colvantrix --all FILE
// --save out.png` against kst2 drawing the same three columns against the
// row number into a PNG (`--png`, under a private Xvfb, which it needs),
// each a whole process from its start to its exit, alternated in the same
// run.  Prints the medians of the time and of the largest resident set,
// and the ratios against the goals.
//
// usage: long_file_bench [--runs N] [--rows N] [--program PATH]
// Without kst2 (Debian: kst) the viewer is timed alone and the benchmark
// says so.  Exit status 0 when every run wrote its picture.
#include "launch_common.h"
#include "launch_server.h"
#include "process_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const double kTimeGoal = 5.0;         // kst2's time over ours, at least
const double kMemoryGoal = 1.0 / 3.0; // our memory over kst2's, at most
const char *const kPeer = "/usr/bin/kst2";

using namespace launch_bench;

// Writes the logger's file of `rows` rows; false when it cannot.
bool writeLogger(const std::string &path, long rows)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    unsigned noise = 12345u;
    for (long r = 0; r < rows; r++) {
        noise = noise * 1103515245u + 12345u;
        const double jitter = double(noise >> 16 & 0x7fff) / 32768.0;
        std::fprintf(f, "%.3f %.4f %.4f\n", double(r) * 0.001, std::sin(double(r) * 1e-4) + 0.1 * jitter,
                     std::cos(double(r) * 3e-5) * 20 + jitter);
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 3;
    long rows = 11500000;
    std::string program = besideSelf("colvantrix");
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            rows = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
            program = argv[++i];
        else
            die("usage: long_file_bench [--runs N] [--rows N] [--program PATH]");
    }
    char folderName[] = "/tmp/colvantrix_long_file_bench_XXXXXX";
    if (!mkdtemp(folderName))
        die("cannot make a folder for the file and the pictures");
    const std::string folder = folderName, data = folder + "/logger.dat",
                      ours = folder + "/ours.png", theirs = folder + "/theirs.png";
    if (!writeLogger(data, rows))
        die("cannot write the data file");
    const std::vector<std::string> oursRun = {program, "--all", data, "--save", ours};
    const std::vector<std::string> theirsRun = {kPeer, data, "-P", "p", "-y", "1", "-y", "2",
                                                "-y", "3", "--png", theirs};
    const bool paired = access(kPeer, X_OK) == 0;
    Server server;
    if (paired)
        server = startServer();
    else
        std::printf("kst2 is not installed (Debian: kst): timing %s alone, no ratio\n",
                    program.c_str());

    // One run of each first, not counted: the file in the disk cache is
    // what a user who just wrote it meets.
    bool allWritten = runProcess(oursRun, true) == 0 &&
                      (!paired || runProcess(theirsRun, false, nullptr, server.display) == 0);
    std::vector<double> oursTimes, theirsTimes, oursMemory, theirsMemory;
    // Alternated, so that both meet the same load on the machine.
    for (int i = 0; i < runs && allWritten; i++) {
        ProcessCost c;
        allWritten = runProcess(oursRun, true, &c) == 0;
        oursTimes.push_back(c.seconds);
        oursMemory.push_back(double(c.maxResidentKb) / 1024.0);
        if (paired && allWritten) {
            allWritten = runProcess(theirsRun, false, &c, server.display) == 0;
            theirsTimes.push_back(c.seconds);
            theirsMemory.push_back(double(c.maxResidentKb) / 1024.0);
        }
    }
    allWritten = allWritten && pngSize(ours).first > 0 && (!paired || pngSize(theirs).first > 0);
    if (paired)
        stopServer(server);
    unlink(ours.c_str());
    unlink(theirs.c_str());
    unlink(data.c_str());
    rmdir(folderName);
    if (!allWritten) {
        std::printf("NOT every run wrote its picture\n");
        return 1;
    }

    std::printf("%ld rows x 3 columns, every row, to a PNG\n", rows);
    printSpread("colvantrix --all FILE --save out.png", spreadOf(oursTimes), runs);
    printSpread("  its largest resident set", spreadOf(oursMemory), runs, "MB");
    if (!paired)
        return 0;
    printSpread("kst2 FILE -y 1 -y 2 -y 3 --png out.png", spreadOf(theirsTimes), runs);
    printSpread("  its largest resident set", spreadOf(theirsMemory), runs, "MB");
    std::printf("%-44s kst2/ours = %6.2f  (goal at least %.0f)\n", "time",
                spreadOf(theirsTimes).median / spreadOf(oursTimes).median, kTimeGoal);
    std::printf("%-44s ours/kst2 = %6.2f  (goal at most %.2f)\n", "memory",
                spreadOf(oursMemory).median / spreadOf(theirsMemory).median, kMemoryGoal);
    return 0;
}
