// row_labels.h - the words a file gives each of its rows (a city's name
// beside its numbers), kept for the graph's readout in one block of text
// rather than a string a row: a file has up to 100000 rows.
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
    // Copies `numRows` texts: row i's the UTF-8 at labels + i * stride, up
    // to its NUL or `stride` bytes, whichever comes first (a text that
    // fills its stride ends there; nothing past it is read).  `labels` not
    // null, numRows >= 0 and stride >= 1 (checked); the caller keeps its
    // array.
    RowLabels(const char *labels, int stride, int numRows);

    // Row `row`'s words (row >= 0): "" for a row past the table or one
    // given none.  Bytes that are not UTF-8 show as replacement characters.
    QString at(int row) const;

private:
    std::string m_text;         // every row's words, one after the other
    std::vector<size_t> m_ends; // where row i's end in m_text; they begin where row i - 1's end
};

#endif
