// two_cores.cpp - see two_cores.h.
#include "two_cores.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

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

    void run(const std::function<void(int)> &work)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work = &work;
            m_started = false;
            m_done = false;
        }
        m_wake.notify_one();
        work(0);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_started) {
            // Every piece is done; the helper will find nothing to start.
            m_work = nullptr;
            m_done = true;
            return;
        }
        m_finished.wait(lock, [this] { return m_done; });
        m_work = nullptr;
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || (m_work && !m_started); });
            if (m_stop)
                return;
            m_started = true;
            const std::function<void(int)> *work = m_work;
            lock.unlock();
            (*work)(1);
            lock.lock();
            m_done = true;
            m_finished.notify_one();
        }
    }

    std::thread m_thread;
    bool m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    const std::function<void(int)> *m_work = nullptr;
    bool m_started = false, m_done = true, m_stop = false;
};

Helper &helper()
{
    static Helper instance;
    return instance;
}

} // namespace

void Run_in_pieces(int pieces, const std::function<void(int piece, int worker)> &job)
{
    std::atomic<int> next{0};
    const std::function<void(int)> work = [&](int worker) {
        for (int piece = next.fetch_add(1); piece < pieces; piece = next.fetch_add(1))
            job(piece, worker);
    };
    Helper &h = helper();
    if (pieces <= 1 || !h.running()) {
        work(0);
        return;
    }
    h.run(work);
}

int Parallel_workers() { return helper().running() ? 2 : 1; }
