// The two-core runner when jobs throw or call it again: the exception
// reaches the caller only once neither thread is in the job, and the runner
// keeps working afterwards.
#include "two_cores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Waits for a flag another thread sets.  The bound only keeps a broken
// runner from hanging the test; reaching it fails the test.
bool waitFor(const std::atomic<bool> &flag)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Every piece of a plain run is done exactly once, and by both threads'
// workers when there are two.
void expectRunsEveryPieceOnce()
{
    const int pieces = 64;
    std::vector<std::atomic<int>> runs(pieces);
    std::atomic<bool> sawHelper{false};
    Run_in_pieces(pieces, [&](int piece, int worker) {
        ASSERT_TRUE(worker == 0 || worker == 1);
        runs[size_t(piece)]++;
        if (worker == 1)
            sawHelper = true;
    });
    for (int piece = 0; piece < pieces; piece++)
        EXPECT_EQ(runs[size_t(piece)].load(), 1) << "piece " << piece;
    if (Parallel_workers() == 1) {
        EXPECT_FALSE(sawHelper.load());
    }
}

struct Thrower {
    const char *name;
    bool callerThrows, helperThrows;
};

// Named in the test list by its case, not by its bytes.
void PrintTo(const Thrower &c, std::ostream *out) { *out << c.name; }

class TwoCoresThrow : public ::testing::TestWithParam<Thrower> {};

// Two pieces, one per thread: the caller's piece holds on until the helper
// is in its own, so both are in the job at once.  Whichever throws, the
// other's piece must have run to its end before the caller sees the
// exception: the helper's piece waits for the caller's throw and only then
// finishes, which a runner that returned early would leave unfinished.
TEST_P(TwoCoresThrow, TheOtherThreadFinishesAndTheFirstThrowReachesTheCaller)
{
    if (Parallel_workers() < 2)
        GTEST_SKIP() << "one core: no helper to throw on";
    const Thrower c = GetParam();
    std::atomic<bool> helperIn{false}, callerOut{false}, helperFinished{false}, callerFinished{false};
    std::atomic<bool> lost{false};
    std::string caught;
    try {
        Run_in_pieces(2, [&](int, int worker) {
            if (worker == 1) {
                helperIn = true;
                // The caller is done with its piece, by a throw or not.
                if (!waitFor(callerOut))
                    lost = true;
                if (c.helperThrows)
                    throw std::runtime_error("helper");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                helperFinished = true;
                return;
            }
            if (!waitFor(helperIn))
                lost = true;
            callerOut = true;
            if (c.callerThrows)
                throw std::runtime_error("caller");
            callerFinished = true;
        });
    } catch (const std::runtime_error &e) {
        caught = e.what();
    }
    ASSERT_FALSE(lost.load()) << "the two threads never met";
    if (c.callerThrows && c.helperThrows) {
        EXPECT_TRUE(caught == "caller" || caught == "helper") << caught;
    } else {
        EXPECT_EQ(caught, c.callerThrows ? "caller" : "helper");
    }
    if (!c.helperThrows) {
        EXPECT_TRUE(helperFinished.load()) << "the caller saw the throw while the helper was still in the job";
    }
    if (!c.callerThrows) {
        EXPECT_TRUE(callerFinished.load());
    }
    expectRunsEveryPieceOnce();
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoCoresThrow,
                         ::testing::Values(Thrower{"OnCaller", true, false}, Thrower{"OnHelper", false, true},
                                           Thrower{"OnBoth", true, true}),
                         [](const ::testing::TestParamInfo<Thrower> &info) { return std::string(info.param.name); });

} // namespace

// A throw stops the hand-out: pieces not yet begun are not run, and none
// runs twice.  The other pieces take a millisecond each, so a runner that
// went on handing them out would run all 400 long before the throw could
// be missed.
TEST(TwoCores, AThrowStopsThePiecesNotYetBegun)
{
    const int pieces = 400;
    std::vector<std::atomic<int>> runs(pieces);
    EXPECT_THROW(Run_in_pieces(pieces,
                               [&](int piece, int) {
                                   runs[size_t(piece)]++;
                                   if (piece == 0)
                                       throw std::runtime_error("first");
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               }),
                 std::runtime_error);
    int ran = 0;
    for (const auto &r : runs) {
        EXPECT_LE(r.load(), 1);
        ran += r.load();
    }
    EXPECT_LT(ran, pieces);
    expectRunsEveryPieceOnce();
}

// Called from inside a job, on either thread, the inner pieces all run at
// once on the thread that asked, as its worker; nothing deadlocks.  The two
// outer pieces wait for each other, so that one runs on each thread.
TEST(TwoCores, ACallFromInsideAJobRunsOnThatThreadAlone)
{
    const int inner = 5;
    const bool two = Parallel_workers() == 2;
    std::atomic<bool> in[2] = {{false}, {false}};
    std::atomic<bool> mismatch{false}, lost{false};
    std::vector<std::atomic<int>> innerRuns(2 * inner);
    std::atomic<int> workersSeen{0};
    Run_in_pieces(2, [&](int piece, int worker) {
        workersSeen |= 1 << worker;
        in[worker] = true;
        if (two && !waitFor(in[1 - worker]))
            lost = true;
        const std::thread::id self = std::this_thread::get_id();
        Run_in_pieces(inner, [&](int innerPiece, int innerWorker) {
            if (innerWorker != worker || std::this_thread::get_id() != self)
                mismatch = true;
            innerRuns[size_t(piece * inner + innerPiece)]++;
        });
    });
    ASSERT_FALSE(lost.load()) << "the two threads never met";
    EXPECT_EQ(workersSeen.load(), two ? 3 : 1);
    EXPECT_FALSE(mismatch.load());
    for (const auto &r : innerRuns)
        EXPECT_EQ(r.load(), 1);
    expectRunsEveryPieceOnce();
}

// A second thread calling while a call is in progress is refused with
// std::logic_error and runs nothing; the call in progress is unharmed.
TEST(TwoCores, ACallFromASecondThreadMeanwhileIsRefused)
{
    std::atomic<int> secondRan{0}, firstRan{0};
    bool refused = false;
    Run_in_pieces(1, [&](int, int) {
        firstRan++;
        std::thread other([&] {
            try {
                Run_in_pieces(4, [&](int, int) { secondRan++; });
            } catch (const std::logic_error &) {
                refused = true;
            }
        });
        other.join();
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(secondRan.load(), 0);
    EXPECT_EQ(firstRan.load(), 1);
    // Once the first call is over, another thread may call.
    std::thread later([] { expectRunsEveryPieceOnce(); });
    later.join();
    expectRunsEveryPieceOnce();
}
