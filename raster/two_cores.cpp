// two_cores.cpp - the helper thread behind Run_in_pieces, and what happens
// when a job throws or calls the runner again.
#include "two_cores.h"

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// The worker this thread runs pieces as while inside a job, else -1: how a
// call from inside a job is told from a first call.
thread_local int t_worker = -1;

// One call's pieces and its first failure, shared by the two threads.  It
// lives on the caller's stack, so the helper may only touch it between
// taking it and reporting back, which the caller waits for.
class PieceRun {
public:
    PieceRun(int pieces, const std::function<void(int, int)> &job) : m_pieces(pieces), m_job(job) {}

    // Takes pieces until none is left or a job has thrown.  Never throws:
    // what a job throws is kept for the caller, so that neither thread
    // unwinds while the other may still be in the job.
    void work(int worker) noexcept
    {
        const int outer = t_worker;
        t_worker = worker;
        try {
            while (!m_failed.load(std::memory_order_relaxed)) {
                const int piece = m_next.fetch_add(1, std::memory_order_relaxed);
                if (piece >= m_pieces)
                    break;
                m_job(piece, worker);
            }
        } catch (...) {
            fail(std::current_exception());
        }
        t_worker = outer;
    }

    // Rethrows the first failure, if any; call once both threads are out.
    void rethrowFailure()
    {
        std::exception_ptr error;
        {
            std::lock_guard<std::mutex> lock(m_errorMutex);
            error = m_error;
        }
        if (error)
            std::rethrow_exception(error);
    }

private:
    void fail(std::exception_ptr error) noexcept
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        if (!m_error)
            m_error = std::move(error);
        m_failed.store(true, std::memory_order_relaxed);
    }

    const int m_pieces;
    const std::function<void(int, int)> &m_job;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_failed{false};
    std::mutex m_errorMutex;
    std::exception_ptr m_error;
};

class Helper {
public:
    Helper()
    {
        if (std::thread::hardware_concurrency() < 2)
            return;
        try {
            m_thread = std::thread([this] { loop(); });
            m_running = true;
        } catch (...) {
            m_running = false;
        }
    }
    ~Helper()
    {
        if (!m_running)
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    bool running() const { return m_running; }

    // Shares `run` with the helper; returns once the helper is out of it or
    // will never enter it.
    void run(PieceRun &run)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_run = &run;
            m_started = false;
            m_done = false;
        }
        m_wake.notify_one();
        run.work(0);
        std::unique_lock<std::mutex> lock(m_mutex);
        // A helper that has not begun finds nothing to start once m_run is
        // cleared, and is not waited for.
        if (m_started)
            m_finished.wait(lock, [this] { return m_done; });
        m_run = nullptr;
        m_done = true;
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || (m_run && !m_started); });
            if (m_stop)
                return;
            m_started = true;
            PieceRun *run = m_run;
            lock.unlock();
            run->work(1);
            lock.lock();
            m_done = true;
            m_finished.notify_one();
        }
    }

    std::thread m_thread;
    bool m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    PieceRun *m_run = nullptr;
    bool m_started = false, m_done = true, m_stop = false;
};

Helper &helper()
{
    static Helper instance;
    return instance;
}

// Held by the one call in progress that is not inside a job.
std::atomic<bool> g_busy{false};

class BusyGuard {
public:
    BusyGuard()
    {
        if (g_busy.exchange(true, std::memory_order_acquire))
            throw std::logic_error("Run_in_pieces: called from a second thread while a call is in progress");
    }
    ~BusyGuard() { g_busy.store(false, std::memory_order_release); }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
};

} // namespace

void Run_in_pieces(int pieces, const std::function<void(int piece, int worker)> &job)
{
    assert(pieces >= 0);
    assert(job);
    if (t_worker >= 0) {
        const int worker = t_worker;
        for (int piece = 0; piece < pieces; piece++)
            job(piece, worker);
        return;
    }
    BusyGuard busy;
    PieceRun run(pieces, job);
    Helper &h = helper();
    if (pieces <= 1 || !h.running())
        run.work(0);
    else
        h.run(run);
    run.rethrowFailure();
}

int Parallel_workers() { return helper().running() ? 2 : 1; }
