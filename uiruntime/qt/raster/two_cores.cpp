// two_cores.cpp - see two_cores.h.
#include "two_cores.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Runs a job's two halves at once by handing part 1 to a single lasting thread while the caller
// does part 0. The mutex guards m_job, m_done and m_stop, through which the two threads signal
// each other. Without a helper thread, Run_in_two_parts does both parts in turn.
class Helper {
public:
    Helper()
    {
        // A count of 0, meaning unknown, is also treated as a single core.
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

    void run(const std::function<void(int)> &job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only the address is kept; the job outlives its use because run waits for m_done.
            m_job = &job;
            m_done = false;
        }
        m_wake.notify_one();
        job(0);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [this] { return m_done; });
        m_job = nullptr;
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // Testing m_done stops a finished job from running again before the caller clears
            // m_job.
            m_wake.wait(lock, [this] { return m_stop || (m_job && !m_done); });
            if (m_stop)
                return;
            const std::function<void(int)> *job = m_job;
            // Unlocked so that both halves can overlap.
            lock.unlock();
            (*job)(1);
            lock.lock();
            m_done = true;
            m_finished.notify_one();
        }
    }

    std::thread m_thread;
    bool m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    const std::function<void(int)> *m_job = nullptr;
    bool m_done = true, m_stop = false;
};

Helper &helper()
{
    static Helper instance;
    return instance;
}

} // namespace

void Run_in_two_parts(const std::function<void(int part)> &job)
{
    Helper &h = helper();
    if (!h.running()) {
        job(0);
        job(1);
        return;
    }
    h.run(job);
}

int Parallel_parts() { return helper().running() ? 2 : 1; }
