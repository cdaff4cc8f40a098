// reference_options.cpp - the reading options, the plain way: a line at a
// time, with string copies and the C library's conversions.
#include "reference_options.h"

#include "dataset/dataset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a data file's bytes under the reading options as the answer Open is compared with.
// Reference_options_read cuts out a line, separated rewrites its separators, and the comment test
// and item count decide whether the line is dropped, gives the names, becomes a row or ends the
// data. takeRow turns a row's tokens into floats through convert, less the offsets the first row
// fixed.
bool isItemByte(char b) { return static_cast<unsigned char>(b) >= 33 && static_cast<unsigned char>(b) <= 126; }

bool isLineEnds(const std::string &token)
{
    for (char c : token)
        if (c != '\r' && c != '\v' && c != '\f' && c != '\n')
            return false;
    return true;
}

// A line of READ_CSV, a byte at a time: its tokens, split at spaces, tabs
// and the field separators, with an empty field ("") where two separators
// have nothing between them, one begins the line, or one ends it (the
// line's end after it, \r and all, is that empty field), the newline a
// token of its own after a space, as strtok leaves it; and its items,
// the runs of bytes from ! to ~ and the empty fields.  A line of nothing
// but empty fields has no item.
std::vector<std::string> csvTokens(const std::string &line, int options, long long *items,
                                   std::string *firstItem = nullptr, bool wide = false,
                                   bool fields = false)
{
    enum { START, TOKEN, SEPARATOR } field = START, before = START;
    std::vector<std::string> out;
    std::string token;
    bool inToken = false, inItem = false, inQuote = false;
    long long count = 0, empties = 0;
    auto endItem = [&] {
        count += inItem;
        inItem = false;
    };
    // The first item's first two bytes, "" when it is an empty field.
    bool firstSeen = false;
    std::string first;
    auto empty = [&] {
        out.emplace_back();
        count++;
        empties++;
        firstSeen = true;
    };
    // A field's spaces after its text are no part of it.
    auto endToken = [&] {
        if (fields)
            while (!token.empty() && (token.back() == ' ' || token.back() == '\t'))
                token.pop_back();
        out.push_back(token);
        inToken = false;
    };
    size_t i = 0;
    for (; i < line.size() && line[i] != '\n'; i++) {
        const char b = line[i];
        if (inQuote) {
            // Up to the closing quote, a doubled one a quote in the text.
            token += b;
            if (b == '"' && i + 1 < line.size() && line[i + 1] == '"')
                token += line[++i];
            else if (b == '"')
                inQuote = false;
            continue;
        }
        const bool fieldSeparator = b == ';' || (b == ',' && !(options & READ_DECIMAL_COMMA));
        const bool space = b == ' ' || b == '\t';
        if (fields && space && !fieldSeparator) {
            endItem();
            if (inToken)
                token += b;
            continue;
        }
        if (fieldSeparator || space) {
            endItem();
            if (inToken)
                endToken();
            if (fieldSeparator) {
                if (field != TOKEN)
                    empty();
                field = SEPARATOR;
            }
            continue;
        }
        if (isItemByte(b) || (wide && static_cast<unsigned char>(b) >= 0x80)) {
            if (!inItem && !firstSeen) {
                firstSeen = true;
                first = line.substr(i, 2);
            }
            inItem = true;
        } else {
            endItem();
        }
        if (!inToken) {
            inToken = true;
            before = field;
            field = TOKEN;
            token.clear();
            inQuote = fields && b == '"';
        }
        token += b;
    }
    endItem();
    if (inToken && fields)
        while (!token.empty() && (token.back() == ' ' || token.back() == '\t'))
            token.pop_back();
    if (inToken && before == SEPARATOR && isLineEnds(token))
        empty();
    else if (inToken)
        out.push_back(token);
    else if (field == SEPARATOR)
        empty();
    else if (i < line.size())
        out.emplace_back("\n"); // the newline, a token of its own after a space
    *items = count == empties ? 0 : count;
    if (firstItem)
        *firstItem = first;
    return out;
}

bool isComment(const std::string &line, bool wide)
{
    size_t i = 0;
    while (i < line.size() && !isItemByte(line[i]) &&
           !(wide && static_cast<unsigned char>(line[i]) >= 0x80))
        i++;
    if (i == line.size())
        return false;
    return line[i] == '#' || line[i] == '%' ||
           (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/');
}

// Whether a READ_CSV file is one of fields, judged from its first lines
// that end in a newline and have a byte from ! to ~, comments left out, up
// to eight: half of them or more hold a field separator outside quotes.
bool splitBySeparators(const char *bytes, size_t size, int options)
{
    if (!(options & READ_CSV))
        return false;
    const std::string separators = (options & READ_DECIMAL_COMMA) ? ";" : ";,";
    int lines = 0, split = 0;
    std::string line;
    for (size_t i = 0; i < size && lines < 8; i++) {
        if (bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        if (std::any_of(line.begin(), line.end(), isItemByte) && !((options & READ_COMMENTS) && isComment(line, false))) {
            lines++;
            bool quoted = false, found = false;
            for (char c : line) {
                quoted ^= c == '"';
                found |= !quoted && separators.find(c) != std::string::npos;
            }
            split += found;
        }
        line.clear();
    }
    return lines > 0 && 2 * split >= lines;
}

// Whether the line's first item begins with #, % or //.  With READ_CSV an
// empty field is an item too, and one that comes first is no comment.
// `fields`: the line's spaces are in its fields.
bool isCommentLine(const std::string &line, int options, bool wide, bool fields)
{
    if (!(options & READ_CSV))
        return isComment(line, wide);
    long long items = 0;
    std::string first;
    csvTokens(line, options, &items, &first, wide, fields);
    return !first.empty() &&
           (first[0] == '#' || first[0] == '%' || (first[0] == '/' && first.size() == 2 && first[1] == '/'));
}

// The first min(count, limit) tokens of a line.
std::vector<std::string> tokens(std::string line, long long count, size_t limit)
{
    std::vector<std::string> out;
    for (char *t = std::strtok(&line[0], " \t"); t && (long long)out.size() < count && out.size() < limit;
         t = std::strtok(nullptr, " \t"))
        out.push_back(t);
    return out;
}

// Count_item_in_string, bytes above 127 items too (`wide`): a names line's
// words may be of any script.
long long countItems(const std::string &line, bool wide)
{
    if (!wide)
        return Count_item_in_string(line.c_str());
    long long n = 0;
    bool in = false;
    for (char c : line) {
        const bool item = isItemByte(c) || static_cast<unsigned char>(c) >= 0x80;
        n += item && !in;
        in = item;
    }
    return n;
}

// The items a row or a names line (`wide`) takes of `line`, at most
// `limit`, and how many items the line has (Count_item_in_string's view,
// with empty fields, and a names line's words of any script).
std::vector<std::string> lineTokens(const std::string &line, int options, size_t limit,
                                    long long *items, bool wide, bool fields)
{
    if (!(options & READ_CSV)) {
        *items = countItems(line, wide);
        return tokens(line, *items, limit);
    }
    // A names line's fields are its names, spaces and quotes and all, in a
    // file of fields.
    std::vector<std::string> all = csvTokens(line, options, items, nullptr, wide, fields);
    if ((long long)all.size() > *items)
        all.resize(size_t(*items));
    if (all.size() > limit)
        all.resize(limit);
    return all;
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
    // An empty field of READ_CSV is a missing value.
    if (token.empty() && (options & READ_CSV))
        return {true, std::nanf(""), std::nan("")};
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
    // Only the first row sets the column count and offsets; a first item that is no finite number,
    // or is 0, leaves its column without an offset.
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
            // Subtracting in double keeps small steps: 1700000836.0 less 1700000835.9 gives about
            // 0.1, though floats there lie 128 apart. An unreadable item counts as 0.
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
    size_t firstItems = 0;
    // A byte order mark at the start is no data.
    size_t at = size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    // A names line's fields are its names, spaces and all, in a file of
    // fields.
    const bool csvFields = splitBySeparators(bytes + at, size - at, options);
    for (int lineNumber = 1; d.rows < 100000 && at < size; lineNumber++) {
        const char *nl = static_cast<const char *>(std::memchr(bytes + at, '\n', size - at));
        const size_t end = nl ? size_t(nl - bytes) + 1 : size;
        std::string line(bytes + at, end - at);
        at = end;
        line = std::string(line.c_str()); // a NUL ends the line's content
        long long n = 0;
        const std::vector<std::string> named = lineTokens(line, options, 256, &n, namesPending, namesPending && csvFields);
        if ((options & READ_COMMENTS) && isCommentLine(line, options, namesPending, namesPending && csvFields))
            continue;
        if (n == 0 && (options & READ_COMMENTS) && d.rows == 0)
            continue;
        if (n > 0 && namesPending) {
            namesPending = false;
            d.named = true;
            d.names = named;
            continue;
        }
        if (n == 0)
            break;
        if (d.rows == 0)
            firstItems = named.size();
        takeRow(d, std::vector<std::string>(named.begin(), named.begin() + std::min<size_t>(named.size(), 10)),
                options, lineNumber);
    }
    // Names that do not match the first row's items one for one name
    // nothing.
    if (d.named && d.rows > 0 && d.names.size() != firstItems)
        d.names.clear();
    return d;
}
