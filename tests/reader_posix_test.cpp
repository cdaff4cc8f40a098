// Linux only: what depends on POSIX facilities the Windows build has no
// counterpart for: a locale built with localedef, and a FIFO.
#include "support/dataset_fixture.h"

#include <clocale>
#include <locale.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Qt hands the desktop's locale to the C library at start; a decimal-comma
// locale must not change what a file means.
TEST_F(DatasetTest, CellsAreTheSameUnderADecimalCommaLocale)
{
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    const char *found = nullptr;
    for (const char *n : names) {
        locale_t l = newlocale(LC_ALL_MASK, n, (locale_t)0);
        if (l) {
            freelocale(l);
            found = n;
            break;
        }
    }
    if (!found)
        GTEST_SKIP() << "no decimal-comma locale on this machine (scripts/test builds one "
                        "with localedef when the locales package is there)";

    TempFile file("20.66 0x1.8p1 20.66abc 1,5 -7.25e-3\n");
    ASSERT_EQ(Open(file.path()), 1);
    std::vector<float> inC(5);
    for (int c = 0; c < 5; c++)
        inC[size_t(c)] = cell(c, 0);
    EXPECT_EQ(inC[0], 20.66f);
    EXPECT_EQ(inC[1], 3.0f);

    ASSERT_NE(setlocale(LC_ALL, found), nullptr);
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const int opened = Open(file.path());
    setlocale(LC_ALL, "C");
    ASSERT_EQ(opened, 1);
    for (int c = 0; c < 5; c++)
        EXPECT_EQ(cell(c, 0), inC[size_t(c)]) << "column " << c;
}

} // namespace
