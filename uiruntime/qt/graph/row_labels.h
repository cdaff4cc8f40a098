// row_labels.h - the words a file gives each of its rows (a city's name
// beside its numbers), read for the graph's readout where the caller keeps
// them: a file read whole can have millions of rows, and a followed one
// gives them again at every refresh.
#ifndef COLVANTRIX_UIRUNTIME_QT_ROW_LABELS_H
#define COLVANTRIX_UIRUNTIME_QT_ROW_LABELS_H

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

class RowLabels {
public:
    // None: every row's words are "".
    RowLabels() = default;
    // `numRows` texts: row i's the UTF-8 at labels + i * stride, up to its
    // NUL or `stride` bytes, whichever comes first (a text that fills its
    // stride ends there; nothing past it is read).  `labels` not null,
    // numRows >= 0 and stride >= 1 (checked).  Read where they lie: the
    // caller keeps them there, unchanged, for as long as this is used.
    RowLabels(const char *labels, int stride, int numRows);

    // Row `row`'s words (row >= 0): "" for a row past the table or one
    // given none.  Bytes that are not UTF-8 show as replacement characters.
    QString at(int row) const;

private:
    const char *m_labels = nullptr;
    int m_stride = 1, m_rows = 0;
};

#endif
