// row_labels.cpp - the rows' words, read a row at a time where they lie.
#include "row_labels.h"

#include <cassert>
#include <cstring>

RowLabels::RowLabels(const char *labels, int stride, int numRows)
    : m_labels(labels), m_stride(stride), m_rows(numRows)
{
    assert(labels && stride >= 1 && numRows >= 0);
}

QString RowLabels::at(int row) const
{
    assert(row >= 0);
    if (row >= m_rows)
        return QString();
    const char *text = m_labels + size_t(row) * size_t(m_stride);
    const void *nul = std::memchr(text, '\0', size_t(m_stride));
    const size_t length = nul ? size_t(static_cast<const char *>(nul) - text) : size_t(m_stride);
    return QString::fromUtf8(text, qsizetype(length));
}
