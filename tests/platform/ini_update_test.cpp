// One update of an INI file: its writes replace the file once when it ends, and nothing when it
// fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

class IniUpdate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Folder.Path.empty()); }
    // Binary mode keeps "\r\n" and "\n" as given, which the byte comparisons need. The temporary
    // stream closes at the end of the statement, before a TIniFile opens the file.
    void WriteFile(const std::string& content) const { std::ofstream(Path, std::ios::binary) << content; }

    // Must stay above Path, whose initialiser reads it.
    TTempFolder Folder{"corvane-update"};
    std::string Path = (Folder.Path / "CORVANE.INI").string();
};

} // namespace

TEST_F(IniUpdate, TheWritesOfAnUpdateReplaceTheFileOnce) {
    WriteFile("[Position]\r\nLeft=1\r\n; kept\r\n[Install]\r\nDirectory=/opt\r\n");
    ReplaceCounter replaces(Path);
    TIniFile ini(Path);
    ini.Update([](TIniFile& file) {
        file.WriteInteger("Position", "Left", 2);
        file.WriteInteger("Position", "Top", 3);
        // Reads within the update see its own writes.
        file.WriteInteger("Options", "Sum", file.ReadInteger("Position", "Left", 0) + 40);
        file.DeleteKey("Install", "Directory");
    });
    EXPECT_EQ(replaces.Count(), 1);
    // Top joins the end of its section, behind the comment line. Deleting the only key leaves the
    // [Install] heading, and the new section follows an empty line. Sum is 2 + 40, from the Left
    // just written.
    EXPECT_EQ(FileBytes(Path),
              "[Position]\r\nLeft=2\r\n; kept\r\nTop=3\r\n[Install]\r\n\r\n[Options]\r\nSum=42\r\n");
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 3);
}

TEST_F(IniUpdate, AnUpdateThatFailsWritesNothingAndForgetsItsChanges) {
    const std::string old = "[Position]\nLeft=1\n";
    WriteFile(old);
    ReplaceCounter replaces(Path);
    TIniFile ini(Path);
    EXPECT_THROW(ini.Update([](TIniFile& file) {
        file.WriteInteger("Position", "Left", 2);
        throw EPlatformError("stopped");
    }),
                 EPlatformError);
    // The same object is read again: the 2 set before the exception must be gone from it.
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), 1);
    {
        // The old content is 18 bytes, so the limit of 20 has room for it but not for the 31 bytes
        // with the longer value.
        const FileSizeLimit full(old.size() + 2);
        try {
            ini.Update([](TIniFile& file) { file.WriteString("Position", "Left", "a longer value"); });
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path);
        }
    }
    EXPECT_EQ(ini.ReadString("Position", "Left", ""), "1");
    EXPECT_EQ(replaces.Count(), 0);
    EXPECT_EQ(FileBytes(Path), old);
}
