// Windows only: what the Windows side of the reader's seam adds: UTF-8
// paths through the wide-character API, and files that another program
// holds open for writing.
#include "support/dataset_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <windows.h>

namespace {

TEST_F(DatasetTest, AUtf8PathWithNonAsciiNamesOpens)
{
    const std::string utf8Dir = "colvantrix d\xc3\xa9j\xc3\xa0 \xe6\x97\xa5";
    const std::string utf8Name = "donn\xc3\xa9" "es \xce\xb1\xce\xb2.dat";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / std::filesystem::u8path(utf8Dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / std::filesystem::u8path(utf8Name);
    std::ofstream(file, std::ios::binary) << "1 2\n3 4\n";
    const std::string path = (std::filesystem::temp_directory_path().generic_u8string()) + "/" +
                             utf8Dir + "/" + utf8Name;
    EXPECT_EQ(Open(path.c_str()), 1) << path;
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(cell(1, 1), 4.0f);
    std::filesystem::remove_all(dir);
}

TEST_F(DatasetTest, AFileHeldOpenForWritingIsRead)
{
    TempFile file("");
    const std::wstring wide = std::filesystem::u8path(file.path()).wstring();
    // A logger that lets others read but not write, as most do.
    const HANDLE writer = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, NULL,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer, "5 6 7\n", 6, &written, NULL));
    EXPECT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numColumns, 3);
    EXPECT_EQ(cell(2, 0), 7.0f);
    CloseHandle(writer);
}

TEST_F(DatasetTest, CtrlZDoesNotEndTheFile)
{
    // Text mode would stop at the Ctrl-Z; the bytes after it are rows too,
    // as they are on Linux.
    TempFile file("1 2\r\n\x1a" "3 4\r\n5 6\r\n");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 3);
    EXPECT_EQ(cell(1, 2), 6.0f);
}

} // namespace
