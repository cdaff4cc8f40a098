// read_dump - what the reader makes of files and tokens, written out bit
// for bit, so that two builds (Linux and Windows) can be compared with cmp.
//
//   read_dump OUT FILE...          Open each FILE; write its result, counts
//                                  and every cell of its rows as hex bits
//   read_dump --tokens OUT HEXFILE  convert each token (one per line, hex
//                                  encoded) with Scan_float; write ok and bits
//   read_dump --corpus DIR SEED N   write the hand-picked tokens (less
//                                  glibc's mis-roundings) and N seeded random
//                                  tokens to DIR/tokens.hex, the random ones as data
//                                  rows to DIR/corpus.dat, and a few files of
//                                  random bytes to DIR/bytes_K.dat
//
// Output files are written as bytes, so both builds write the same ones.
#include "app/app.h"
#include "dataset/dataset.h"
#include "dataset/reader/scan_float.h"
#include "graph/graph.h"
#include "support/token_corpus.h"
#include "uiruntime_fake.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

int dumpFiles(const char *out, int count, char **files)
{
    FILE *o = std::fopen(out, "wb");
    if (!o)
        return 2;
    panelHandle = 7;
    Initialize_DATA();
    for (int i = 0; i < count; i++) {
        const int opened = Open(files[i]);
        std::fprintf(o, "%s: open %d failure %d rows %d columns %d left %d\n", files[i], opened,
                     opened ? 0 : Open_failure(), data.numRows, data.numColumns,
                     opened ? Open_left_out() : 0);
        for (int r = 0; r < data.numRows; r++) {
            for (int c = 0; c < DATA_MAX_COLUMNS; c++)
                std::fprintf(o, c ? " %08x" : "%08x", unsigned(floatBits(data.column[c][r])));
            std::fputc('\n', o);
        }
    }
    Finish();
    return std::fclose(o) == 0 ? 0 : 2;
}

std::string hexEncode(const std::string &s)
{
    static const char digits[] = "0123456789abcdef";
    std::string h;
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

int dumpTokens(const char *out, const char *hexFile)
{
    std::ifstream in(hexFile, std::ios::binary);
    FILE *o = std::fopen(out, "wb");
    if (!in || !o)
        return 2;
    std::string line;
    while (std::getline(in, line)) {
        std::string token;
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            token += char(std::stoi(line.substr(i, 2), nullptr, 16));
        float f = 0;
        const int ok = Scan_float(token.data(), token.data() + token.size(), &f);
        std::fprintf(o, "%d %08x\n", ok, ok ? unsigned(floatBits(f)) : 0u);
    }
    return std::fclose(o) == 0 ? 0 : 2;
}

int makeCorpus(const std::string &dir, unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::ofstream tokens(dir + "/tokens.hex", std::ios::binary);
    std::ofstream rows(dir + "/corpus.dat", std::ios::binary);
    int inRow = 0;
    for (const std::string &t : adversarialTokens())
        if (!isGlibcMisround(t))
            tokens << hexEncode(t) << '\n';
    for (int i = 0; i < count; i++) {
        const std::string t = randomToken(rng);
        tokens << hexEncode(t) << '\n';
        // In a data file a newline ends the row, so it cannot be inside.
        if (t.find('\n') != std::string::npos)
            continue;
        rows << t << (++inRow % 10 ? ' ' : '\n');
    }
    rows << '\n';
    for (int k = 0; k < 4; k++) {
        std::ofstream bytes(dir + "/bytes_" + std::to_string(k) + ".dat", std::ios::binary);
        // Digits, separators, CR, Ctrl-Z, NUL and high bytes, mostly digits.
        static const char pool[] = "0123456789.-+e \t\t\r\n\x1a\x80\xff";
        for (int i = 0; i < 20000; i++)
            bytes << (rng() % 4 ? pool[rng() % 15] : pool[rng() % (sizeof pool)]);
    }
    return tokens && rows ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--tokens") == 0)
        return dumpTokens(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--corpus") == 0)
        return makeCorpus(argv[2], unsigned(std::stoul(argv[3])), std::stoi(argv[4]));
    if (argc >= 2 && argv[1][0] != '-')
        return dumpFiles(argv[1], argc - 2, argv + 2);
    std::fprintf(stderr, "usage: read_dump OUT FILE... | --tokens OUT HEXFILE | --corpus DIR SEED N\n");
    return 2;
}
