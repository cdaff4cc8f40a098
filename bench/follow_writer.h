// follow_writer.h - the followed file of the follow benchmark and the two
// ways a logger can add a row to it: appending the line, or replacing the
// file with a longer one.
#ifndef COLVANTRIX_BENCH_FOLLOW_WRITER_H
#define COLVANTRIX_BENCH_FOLLOW_WRITER_H

#include <string>

namespace launch_bench {

struct FollowFile {
    std::string folder;  // a temporary folder of its own, removed at the end
    std::string path;    // the followed file in it
    std::string content; // what the file holds, kept for the replacements
    long rows = 0;
};

// Writes `rows` rows of three columns (waves with noise) into a new
// temporary folder.  Exits the benchmark when it cannot.
FollowFile makeFollowFile(long rows);

// The k-th row of the latency runs: each reaches past every earlier one,
// on the other side of zero from the last, so that the fitted y axis puts
// zero (where the file's own rows lie, once flattened) higher and lower in
// turn, and every row moves the curves on the screen.
std::string spikeRow(int k);

// Appends `line` with one write(2) of the whole line and returns the time
// just before the write.
double appendLine(FollowFile &f, const std::string &line);

// Writes the content plus `line` to a temporary file in the same folder
// and renames it over the followed file; returns the time just before the
// rename, when the new content appears.
double replaceWithLine(FollowFile &f, const std::string &line);

// Appends ordinary rows at `rowsPerSecond` for `seconds`: every millisecond
// the rows that are due, in one write of whole lines, as a logger that
// flushes each line does when its rows come faster than it is scheduled.
// The rows are counted but not kept in `content`.
void appendAtRate(FollowFile &f, double rowsPerSecond, double seconds);

// Removes the folder and everything in it.
void removeFollowFile(const FollowFile &f);

} // namespace launch_bench

#endif
