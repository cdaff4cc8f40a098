// plot_cells.h - the values a plot draws: its own, or the program's read
// where they lie.  A refresh of a large file would otherwise copy every
// column into the graph first, and keep it twice.
#ifndef COLVANTRIX_UIRUNTIME_QT_PLOT_CELLS_H
#define COLVANTRIX_UIRUNTIME_QT_PLOT_CELLS_H

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

class PlotCells {
public:
    PlotCells() = default;
    // Values the plot owns.
    explicit PlotCells(std::vector<float> own)
        : m_own(std::move(own)), m_data(m_own.data()), m_size(m_own.size())
    {
    }
    // Values someone else owns and keeps, unchanged, while the plot lives
    // (uiruntime.h says how long the run-time may read them).
    PlotCells(const float *data, size_t size) : m_data(data), m_size(size)
    {
        assert(data || size == 0);
    }
    // A vector's buffer stays where it is when the vector is moved, so
    // the pointer moved with it stays good; the one moved from holds none.
    PlotCells(PlotCells &&other) noexcept
        : m_own(std::move(other.m_own)), m_data(other.m_data), m_size(other.m_size)
    {
        other.m_data = nullptr;
        other.m_size = 0;
    }
    PlotCells &operator=(PlotCells &&other) noexcept
    {
        if (this != &other) {
            m_own = std::move(other.m_own);
            m_data = other.m_data;
            m_size = other.m_size;
            other.m_data = nullptr;
            other.m_size = 0;
        }
        return *this;
    }
    PlotCells(const PlotCells &) = delete;
    PlotCells &operator=(const PlotCells &) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const float *data() const { return m_data; }
    const float *begin() const { return m_data; }
    const float *end() const { return m_data + m_size; }
    float operator[](size_t i) const
    {
        assert(i < m_size);
        return m_data[i];
    }

private:
    std::vector<float> m_own;
    const float *m_data = nullptr;
    size_t m_size = 0;
};

#endif
