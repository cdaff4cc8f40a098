// reference_format.cpp - reads the fuzz input's bytes the plain way, a line
// at a time with strtok and sscanf, as the answer Open must agree with.
#include "reference_format.h"

#include "dataset/dataset.h"

#include <cstdio>
#include <cstring>
#include <string>

ReferenceDataset Reference_format_read(const char *bytes, size_t size)
{
    ReferenceDataset d;
    // A byte order mark at the start is no data.
    size_t at = size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    while (d.rows < 100000 && at < size) {
        const char *nl = static_cast<const char *>(std::memchr(bytes + at, '\n', size - at));
        const size_t end = nl ? size_t(nl - bytes) + 1 : size;
        std::string line(bytes + at, end - at);
        at = end;
        line = line.c_str(); // a NUL ends the line's content
        const int n = Count_item_in_string(line.c_str());
        if (n == 0)
            break;
        for (auto &c : d.cells)
            c.push_back(0.0f);
        int c = 0;
        while (c < 10 && c < n) {
            char *token = std::strtok(c == 0 ? &line[0] : nullptr, " \t");
            if (!token)
                break;
            std::sscanf(token, "%f", &d.cells[c][size_t(d.rows)]);
            c++;
        }
        if (d.rows == 0)
            d.columns = c;
        d.rows++;
    }
    return d;
}
