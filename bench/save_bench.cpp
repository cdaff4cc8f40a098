// save_bench.cpp - a picture of the 100000 x 10 file from the command line:
// `colvantrix FILE --save out.png` against matplotlib drawing the same
// picture (10 lines with a marker at every point, 1000 x 700 pixels, PNG)
// in a script, each a whole process from its start to its exit, alternated
// in the same run.  Prints the medians with the lowest and highest, and the
// ratio against the goal.
//
// usage: save_bench [--runs N] [--program PATH]
// The program timed is --program, else the viewer beside the benchmark when
// its --help offers --save, else picture_driver beside it (the tests'
// stand-in, which takes the same arguments).  Without matplotlib the viewer
// is timed alone and the benchmark says so.  Exit status 0 when every run
// wrote its picture.
#include "launch_common.h"
#include "process_run.h"

#include "bench_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const double kGoal = 10.0; // matplotlib's time over ours, at least

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "save_bench: %s\n", why.c_str());
    std::exit(1);
}

using launch_bench::besideSelf;
using launch_bench::pngSize;
using launch_bench::printSpread;
using launch_bench::ProcessCost;
using launch_bench::runProcess;
using launch_bench::spreadOf;

// Whether `program --help` names --save.
bool offersSave(const std::string &program)
{
    const std::string command = "'" + program + "' --help 2>/dev/null";
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return false;
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        text.append(buffer, n);
    pclose(p);
    return text.find("--save") != std::string::npos;
}

std::string chooseProgram(const std::string &given)
{
    if (!given.empty())
        return given;
    const std::string viewer = besideSelf("colvantrix");
    if (offersSave(viewer))
        return viewer;
    const std::string driver = besideSelf("picture_driver");
    if (access(driver.c_str(), X_OK) == 0) {
        std::printf("%s offers no --save yet: timing %s, which takes the same arguments\n",
                    viewer.c_str(), driver.c_str());
        return driver;
    }
    die(viewer + " offers no --save, and there is no picture_driver beside it; give --program");
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 7;
    std::string given;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
            given = argv[++i];
        else
            die("usage: save_bench [--runs N] [--program PATH]");
    }
    const std::string program = chooseProgram(given);
    const std::string data = Bench_data_file();
    if (data.empty())
        die("cannot write the data file");
    char folderName[] = "/tmp/colvantrix_save_bench_XXXXXX";
    if (!mkdtemp(folderName))
        die("cannot make a folder for the pictures");
    const std::string folder = folderName, ours = folder + "/ours.png",
                      theirs = folder + "/theirs.png";
    const std::vector<std::string> oursRun = {program, data, "--save", ours};
    const std::vector<std::string> theirsRun = {"/usr/bin/python3", SAVE_REFERENCE_SCRIPT, data,
                                                theirs};
    const bool paired =
        runProcess({"/usr/bin/python3", "-c", "import matplotlib, numpy"}, false) == 0;
    if (!paired)
        std::printf("matplotlib is not installed (Debian: python3-matplotlib): "
                    "timing %s alone, no ratio\n", program.c_str());

    // One run of each first, not counted: the disk cache, and matplotlib's
    // font cache built on its first run anywhere, are not what a user meets
    // every time.
    bool allWritten = runProcess(oursRun, true) == 0 && (!paired || runProcess(theirsRun, true) == 0);
    std::vector<double> oursTimes, theirsTimes;
    // Alternated, so that both meet the same load on the machine.
    for (int i = 0; i < runs && allWritten; i++) {
        ProcessCost t;
        allWritten = runProcess(oursRun, true, &t) == 0;
        oursTimes.push_back(t.seconds);
        if (paired && allWritten) {
            allWritten = runProcess(theirsRun, true, &t) == 0;
            theirsTimes.push_back(t.seconds);
        }
    }
    const auto size = pngSize(ours);
    const bool rightSize = size.first == 1000 && size.second == 700 &&
                           (!paired || pngSize(theirs) == size);
    unlink(ours.c_str());
    unlink(theirs.c_str());
    rmdir(folderName);
    unlink(data.c_str());
    if (!allWritten || !rightSize) {
        std::printf("NOT every run wrote its 1000 x 700 picture\n");
        return 1;
    }

    printSpread("colvantrix FILE --save out.png", spreadOf(oursTimes), runs);
    if (!paired)
        return 0;
    printSpread("matplotlib savefig, the same picture", spreadOf(theirsTimes), runs);
    const double ratio = spreadOf(theirsTimes).median / spreadOf(oursTimes).median;
    std::printf("%-44s matplotlib/ours = %6.1f  (goal %.0f)\n",
                "100000 x 10, markers, 1000 x 700 PNG", ratio, kGoal);
    return 0;
}
