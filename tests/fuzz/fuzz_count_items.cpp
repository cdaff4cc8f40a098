// fuzz_count_items.cpp - Count_item_in_string on arbitrary bytes, held to
// an item's definition: a byte from 33 to 126 whose predecessor is not one.
#include "dataset/dataset.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const std::string line(reinterpret_cast<const char *>(bytes), size);
    const char *s = line.c_str(); // stops at the first NUL, as the counter does
    int expected = 0;
    bool previous = false;
    for (const char *p = s; *p; p++) {
        const unsigned char b = static_cast<unsigned char>(*p);
        const bool item = b >= 33 && b <= 126;
        expected += item && !previous;
        previous = item;
    }
    if (Count_item_in_string(s) != expected) {
        std::fprintf(stderr, "Count_item_in_string says %d, expected %d\n", Count_item_in_string(s), expected);
        std::abort();
    }
    return 0;
}
