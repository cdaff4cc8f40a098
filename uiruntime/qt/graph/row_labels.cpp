// row_labels.cpp - the rows' words, copied into one block and read back a
// row at a time.
#include "row_labels.h"

#include <cassert>
#include <cstring>

RowLabels::RowLabels(const char *labels, int stride, int numRows)
{
    assert(labels && stride >= 1 && numRows >= 0);
    m_ends.reserve(size_t(numRows));
    for (int i = 0; i < numRows; i++) {
        const char *text = labels + size_t(i) * size_t(stride);
        const void *nul = std::memchr(text, '\0', size_t(stride));
        const size_t length = nul ? size_t(static_cast<const char *>(nul) - text) : size_t(stride);
        m_text.append(text, length);
        m_ends.push_back(m_text.size());
    }
}

QString RowLabels::at(int row) const
{
    assert(row >= 0);
    if (size_t(row) >= m_ends.size())
        return QString();
    const size_t begin = row == 0 ? 0 : m_ends[size_t(row) - 1];
    return QString::fromUtf8(m_text.data() + begin, qsizetype(m_ends[size_t(row)] - begin));
}
