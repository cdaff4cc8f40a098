// reference_options.cpp - the reading options, the plain way: a line at a
// time, with string copies and the C library's conversions.
#include "reference_options.h"

#include "dataset/dataset.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isItemByte(char b) { return static_cast<unsigned char>(b) >= 33 && static_cast<unsigned char>(b) <= 126; }

// The line with the separators READ_CSV adds made spaces.
std::string separated(std::string line, int options)
{
    if (options & READ_CSV)
        for (char &c : line)
            if (c == ';' || (c == ',' && !(options & READ_DECIMAL_COMMA)))
                c = ' ';
    return line;
}

bool isComment(const std::string &line)
{
    size_t i = 0;
    while (i < line.size() && !isItemByte(line[i]))
        i++;
    if (i == line.size())
        return false;
    return line[i] == '#' || line[i] == '%' ||
           (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/');
}

std::vector<std::string> tokens(std::string line, int count)
{
    std::vector<std::string> out;
    for (char *t = std::strtok(&line[0], " \t"); t && (int)out.size() < count && (int)out.size() < 10;
         t = std::strtok(nullptr, " \t"))
        out.push_back(t);
    return out;
}

// What a token converts to: whether sscanf stores a float, the float, and
// strtod's double.
struct Read {
    bool ok;
    float single;
    double twin;
};

Read convert(std::string token, int options)
{
    if (options & READ_DECIMAL_COMMA)
        for (char &c : token)
            if (c == ',')
                c = '.';
    Read r = {false, 0.0f, 0.0};
    r.ok = std::sscanf(token.c_str(), "%f", &r.single) == 1;
    if (r.ok)
        r.twin = std::strtod(token.c_str(), nullptr);
    else
        r.single = 0.0f;
    return r;
}

void takeRow(ReferenceOptionsRead &d, const std::vector<std::string> &items, int options, int line)
{
    for (auto &c : d.cells)
        c.push_back(0.0f);
    const size_t row = size_t(d.rows);
    if (d.rows == 0) {
        d.columns = (int)items.size();
        for (size_t c = 0; c < items.size() && (options & READ_RELATIVE); c++) {
            const Read r = convert(items[c], options);
            if (r.ok && std::isfinite(r.twin) && r.twin != 0.0)
                d.offsets[c] = r.twin;
        }
    }
    for (size_t c = 0; c < 10; c++) {
        const double offset = d.offsets[c];
        if (c < items.size()) {
            const Read r = convert(items[c], options);
            d.cells[c][row] = offset == 0.0 ? r.single : (float)((r.ok ? r.twin : 0.0) - offset);
        } else if ((int)c < d.columns && offset != 0.0) {
            d.cells[c][row] = (float)(0.0 - offset);
        }
    }
    d.lines.push_back(line);
    d.rows++;
}

} // namespace

ReferenceOptionsRead Reference_options_read(const char *bytes, size_t size, int options)
{
    ReferenceOptionsRead d;
    bool namesPending = (options & READ_NAMES) != 0;
    // A byte order mark at the start is no data.
    size_t at = size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    for (int lineNumber = 1; d.rows < 100000 && at < size; lineNumber++) {
        const char *nl = static_cast<const char *>(std::memchr(bytes + at, '\n', size - at));
        const size_t end = nl ? size_t(nl - bytes) + 1 : size;
        std::string line(bytes + at, end - at);
        at = end;
        line = separated(line.c_str(), options); // a NUL ends the line's content
        const int n = Count_item_in_string(line.c_str());
        if ((options & READ_COMMENTS) && isComment(line))
            continue;
        if (n == 0 && (options & READ_COMMENTS) && d.rows == 0)
            continue;
        if (n > 0 && namesPending) {
            namesPending = false;
            d.named = true;
            d.names = tokens(line, n);
            continue;
        }
        if (n == 0)
            break;
        takeRow(d, tokens(line, n), options, lineNumber);
    }
    // Names that do not match the rows' items one for one name nothing.
    if (d.named && d.rows > 0 && (int)d.names.size() != d.columns)
        d.names.clear();
    return d;
}
