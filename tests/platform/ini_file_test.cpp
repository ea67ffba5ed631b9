#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = (fs::temp_directory_path() / "corvane-ini-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        Folder_ = folder;
        Path_ = (Folder_ / "CORVANE.INI").string();
    }
    void TearDown() override { fs::remove_all(Folder_); }

    void WriteFile(const std::string& content) const { std::ofstream(Path_, std::ios::binary) << content; }
    std::string FileText() const {
        std::ifstream in(Path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path Folder_;
    std::string Path_;
};

// A settings file as a user might have left it: comments, keys of its own, a damaged line,
// blanks around names and values, CR LF line ends.
constexpr const char* kSettings = "; written by hand\r\n"
                                  "[Position]\r\n"
                                  "Left=12\r\n"
                                  "  Top = 34  \r\n"
                                  "Height=0x1F\r\n"
                                  "Width=0XfF\r\n"
                                  "Bad=12abc\r\n"
                                  "Neg=-5\r\n"
                                  "\r\n"
                                  "[Options]\r\n"
                                  "Expanded=1\r\n"
                                  "LongForm=0\r\n"
                                  "ShowHints=7\r\n"
                                  "RMS=yes\r\n"
                                  "Blank=\r\n"
                                  "FontName=  MS Sans Serif  \r\n"
                                  "this line has no equals sign\r\n"
                                  "=no name\r\n"
                                  "[no closing bracket\r\n"
                                  "Resolution=Fine\r\n"
                                  "Custom=kept\r\n"
                                  "\r\n"
                                  "[Install]\r\n"
                                  "Directory=/opt/corvane\r\n"
                                  "[options]\r\n"
                                  "Late=1\r\n";

TEST_F(IniFile, ReadsValuesByTheProfileRules) {
    WriteFile(kSettings);
    const TIniFile ini(Path_);

    struct IntCase {
        const char* section;
        const char* key;
        long want;
    };
    const IntCase ints[] = {
        {"Position", "Left", 12},   {"POSITION", "top", 34}, {"Position", "Height", 31},
        {"Position", "Width", 255}, {"Position", "Bad", -1}, {"Position", "Neg", -5},
        {"Position", "None", -1},   {"Nowhere", "Left", -1}, {"Options", "FontName", -1},
        {"Options", "Late", -1}, // only the first section of a name counts
    };
    for (const auto& c : ints) {
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -1), c.want) << c.section << "/" << c.key;
    }

    struct BoolCase {
        const char* key;
        bool def;
        bool want;
    };
    const BoolCase bools[] = {
        {"Expanded", false, true}, {"LongForm", true, false}, {"ShowHints", false, true},
        {"RMS", false, false},     {"RMS", true, true},       {"Missing", true, true},
    };
    for (const auto& c : bools) {
        EXPECT_EQ(ini.ReadBool("Options", c.key, c.def), c.want) << c.key << " default " << c.def;
    }

    EXPECT_EQ(ini.ReadString("Options", "FontName", "x"), "MS Sans Serif");
    EXPECT_EQ(ini.ReadString("Options", "Blank", "x"), ""); // present but empty is not missing
    EXPECT_EQ(ini.ReadString("Options", "Resolution", "x"), "Fine");
    EXPECT_EQ(ini.ReadString("Install", "Directory", "x"), "/opt/corvane");
    EXPECT_EQ(ini.ReadString("Install", "Nothing", "default"), "default");

    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Position", "Options", "Install"}));
    EXPECT_EQ(ini.ReadSection("options"),
              (std::vector<std::string>{"Expanded", "LongForm", "ShowHints", "RMS", "Blank", "FontName",
                                        "Resolution", "Custom"}));
    EXPECT_TRUE(ini.SectionExists("install"));
    EXPECT_FALSE(ini.SectionExists("no closing bracket"));
}

TEST_F(IniFile, MissingFileReadsAsDefaults) {
    const TIniFile ini(Path_);
    EXPECT_EQ(ini.ReadInteger("Position", "Height", 100), 100);
    EXPECT_TRUE(ini.ReadBool("Options", "LongForm", true));
    EXPECT_EQ(ini.ReadString("Options", "FontName", "MS Sans Serif"), "MS Sans Serif");
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_TRUE(ini.ReadSection("Circuits").empty());
    EXPECT_FALSE(ini.SectionExists("Circuits"));
    EXPECT_FALSE(fs::exists(Path_));
}

TEST_F(IniFile, NamesAreCutTo127AndValuesReadTo255Characters) {
    TIniFile ini(Path_);
    const std::string longSection(200, 's');
    const std::string longKey = std::string(127, 'k') + "tail";
    ini.WriteString(longSection, longKey, std::string(300, 'v'));

    const std::string cutSection(127, 's');
    const std::string cutKey(127, 'k');
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{cutSection});
    EXPECT_EQ(ini.ReadSection(cutSection), std::vector<std::string>{cutKey});
    // Any name that agrees in its first 127 characters is the same name.
    EXPECT_EQ(ini.ReadString(cutSection + "other", cutKey + "other", ""), std::string(255, 'v'));
    // The whole value stays in the file.
    EXPECT_NE(FileText().find(std::string(300, 'v')), std::string::npos);
}

TEST_F(IniFile, RewriteKeepsEveryOtherLineInPlace) {
    WriteFile(kSettings);
    TIniFile ini(Path_);
    ini.WriteInteger("position", "LEFT", -40);   // existing key: replaced in place, spelling kept
    ini.WriteBool("Options", "RMS", true);       // "1"
    ini.WriteBool("Options", "Expanded", false); // "0"
    ini.WriteString("Position", "Right", "7");   // new key: end of its section, before the blank
    ini.WriteString("Install", "Extra", "a\nb"); // a line break cannot split the line
    ini.WriteString("Circuits", "My Amp", "1");  // new section: end of file
    // The file's CR LF line ends stay, for the new lines too.
    const std::string want = "; written by hand\n"
                             "[Position]\n"
                             "Left=-40\n"
                             "  Top = 34  \n"
                             "Height=0x1F\n"
                             "Width=0XfF\n"
                             "Bad=12abc\n"
                             "Neg=-5\n"
                             "Right=7\n"
                             "\n"
                             "[Options]\n"
                             "Expanded=0\n"
                             "LongForm=0\n"
                             "ShowHints=7\n"
                             "RMS=1\n"
                             "Blank=\n"
                             "FontName=  MS Sans Serif  \n"
                             "this line has no equals sign\n"
                             "=no name\n"
                             "[no closing bracket\n"
                             "Resolution=Fine\n"
                             "Custom=kept\n"
                             "\n"
                             "[Install]\n"
                             "Directory=/opt/corvane\n"
                             "Extra=a b\n"
                             "[options]\n"
                             "Late=1\n"
                             "\n"
                             "[Circuits]\n"
                             "My Amp=1\n";
    std::string crlf;
    for (const char c : want)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(FileText(), crlf);
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), -40);
    EXPECT_EQ(ini.ReadString("Install", "Extra", ""), "a b");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CORVANE.INI"});
}

TEST_F(IniFile, EraseSectionAndDeleteKeyRemoveOnlyTheirLines) {
    WriteFile("[A]\nx=1\ny=2\n\n[B]\nz=3\n[a]\nw=4\n");
    TIniFile ini(Path_);
    ini.DeleteKey("A", "X");
    EXPECT_EQ(FileText(), "[A]\ny=2\n\n[B]\nz=3\n[a]\nw=4\n");
    ini.EraseSection("a"); // both sections of the name go
    EXPECT_EQ(FileText(), "[B]\nz=3\n");
    ini.DeleteKey("B", "missing");
    ini.EraseSection("missing");
    EXPECT_EQ(FileText(), "[B]\nz=3\n");
}

TEST_F(IniFile, FirstWriteCreatesTheFileWithTheUsualMode) {
    TIniFile ini(Path_);
    ini.WriteInteger("Position", "Left", 5);
    EXPECT_EQ(FileText(), "[Position]\nLeft=5\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(Path_).permissions(), static_cast<fs::perms>(0666 & ~mask));

    // A rewrite keeps the mode the file had.
    fs::permissions(Path_, static_cast<fs::perms>(0640));
    ini.WriteInteger("Position", "Left", 6);
    EXPECT_EQ(fs::status(Path_).permissions(), static_cast<fs::perms>(0640));
}

std::string WriteError(auto&& call) {
    try {
        call();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(IniFile, FailedWriteRaisesAndLeavesTheOldFile) {
    const std::string old = "[Position]\nLeft=1\n";
    WriteFile(old);
    TIniFile ini(Path_);
    {
        const FileSizeLimit limit(8);
        EXPECT_EQ(WriteError([&] { ini.WriteString("Position", "Left", "2"); }),
                  "Unable to write to " + Path_);
    }
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CORVANE.INI"}); // no temporary file left

    const std::string elsewhere = (Folder_ / "missing" / "CIRCUITS.INI").string();
    TIniFile nowhere(elsewhere);
    EXPECT_EQ(WriteError([&] { nowhere.WriteString("Circuits", "A", "1"); }),
              "Unable to write to " + elsewhere);
    EXPECT_EQ(nowhere.ReadString("Circuits", "A", "none"), "none");
}

// Runs `body` in a child process that has given up the superuser's rights (tests often run as
// root, whom permissions do not stop), as the owner of the test folder. The child reports what
// failed on its error output and exits with 0 only when every check held.
constexpr uid_t kOrdinaryUser = 65534;

void AsOrdinaryUser(const fs::path& folder, const std::function<std::string()>& body) {
    EXPECT_EXIT(
        {
            std::string fault;
            if (::geteuid() == 0 && (::chown(folder.c_str(), kOrdinaryUser, kOrdinaryUser) != 0 ||
                                     ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
                fault = "cannot give up the superuser's rights";
            if (fault.empty())
                fault = body();
            std::fputs(fault.c_str(), stderr);
            std::_Exit(fault.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(IniFile, UnreadableFileIsNotOverwritten) {
    const std::string old = "[Position]\nLeft=1\n";
    WriteFile(old);
    // Its owner may write it but not read it; the folder lets the owner replace it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Path_.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    }
    fs::permissions(Path_, fs::perms::owner_write);
    AsOrdinaryUser(Folder_, [this]() -> std::string {
        const TIniFile reader(Path_);
        if (reader.Readable() || reader.ReadInteger("Position", "Left", 9) != 9)
            return "the unreadable file was read";
        TIniFile ini(Path_);
        if (WriteError([&] { ini.WriteString("Position", "Top", "2"); }) != "Unable to write to " + Path_)
            return "the write was not refused";
        return {};
    });
    fs::permissions(Path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CORVANE.INI"});

    // A folder in the file's place cannot be read by anyone.
    fs::remove(Path_);
    fs::create_directory(Path_);
    TIniFile folder(Path_);
    EXPECT_FALSE(folder.Readable());
    EXPECT_EQ(folder.ReadString("Position", "Left", "none"), "none");
    EXPECT_EQ(WriteError([&] { folder.WriteString("Position", "Left", "2"); }),
              "Unable to write to " + Path_);
    EXPECT_TRUE(fs::is_directory(Path_));
}

TEST_F(IniFile, AFileThatMayNotBeWrittenIsNotReplaced) {
    const std::string old = "[Circuits]\nMy Amp=1\n";
    struct Case {
        const char* What;
        fs::perms Mode;
        bool AsOrdinary; // as an ordinary user who owns the file and may write the folder
    };
    const Case cases[] = {
        {"read-only for everyone", static_cast<fs::perms>(0444), false},
        {"read-only for its owner", static_cast<fs::perms>(0400), false},
        {"read-only for its owner", static_cast<fs::perms>(0400), true},
        {"writable for others but not for its owner", static_cast<fs::perms>(0466), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Path_);
        WriteFile(old);
        fs::permissions(Path_, c.Mode);
        const auto attempt = [this]() -> std::string {
            TIniFile ini(Path_);
            if (WriteError([&] { ini.WriteString("Circuits", "Other", "1"); }) !=
                "Unable to write to " + Path_)
                return "the write was not refused";
            if (ini.ReadSection("Circuits") != std::vector<std::string>{"My Amp"})
                return "the refused key was kept";
            return {};
        };
        if (c.AsOrdinary) {
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(Path_.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
            }
            AsOrdinaryUser(Folder_, attempt);
        } else {
            EXPECT_EQ(attempt(), "");
        }
        EXPECT_EQ(FileText(), old);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CORVANE.INI"});
        EXPECT_EQ(fs::status(Path_).permissions(), c.Mode);
    }
    // Once the user allows it again, the write goes through.
    fs::permissions(Path_, static_cast<fs::perms>(0644));
    TIniFile ini(Path_);
    ini.WriteString("Circuits", "Other", "1");
    EXPECT_EQ(FileText(), old + "Other=1\n");
}

// Lengths are counted in characters: "é" takes two bytes in the file and counts as one.
TEST_F(IniFile, LengthsCountCharactersAndACutNeverSplitsOne) {
    const auto repeat = [](const std::string& part, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += part;
        return text;
    };
    const std::string e = "\xC3\xA9";            // é
    const std::string clef = "\xF0\x9D\x84\x9E"; // a character of four bytes
    TIniFile ini(Path_);
    ini.WriteString(repeat(e, 130), repeat(e, 70), "1");
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{repeat(e, 127)});
    EXPECT_EQ(ini.ReadSection(repeat(e, 127)), std::vector<std::string>{repeat(e, 70)});

    struct Case {
        std::string Stored;
        std::string Read;
    };
    const Case cases[] = {
        {repeat(e, 300), repeat(e, 255)},
        {repeat(clef, 256), repeat(clef, 255)},
        {std::string(254, 'v') + e + "tail", std::string(254, 'v') + e},
        {std::string(255, 'v') + e, std::string(255, 'v')},
        {repeat("a" + e, 200), repeat("a" + e, 127) + "a"},
        // Text that is not UTF-8 is Windows-1252, one character a byte, read out as UTF-8.
        {std::string(300, '\xE9'), repeat(e, 255)},
        {"\xE9" + repeat(e, 300), e + repeat("\xC3\x83\xC2\xA9", 127)}, // "é", then "Ã©" 127 times
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        WriteFile("[S]\nK=" + cases[i].Stored + "\n");
        EXPECT_EQ(TIniFile(Path_).ReadString("S", "K", ""), cases[i].Read);
        EXPECT_EQ(FileText(), "[S]\nK=" + cases[i].Stored + "\n"); // the file keeps it whole
    }
}

TEST_F(IniFile, AByteOrderMarkIsSkippedAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    WriteFile(bom + "[Circuits]\r\nMy Amp=1\r\n\r\n[My Amp]\r\nTube=15\r\n");
    TIniFile ini(Path_);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Circuits", "My Amp"}));
    EXPECT_EQ(ini.ReadSection("Circuits"), std::vector<std::string>{"My Amp"});
    EXPECT_EQ(ini.ReadInteger("My Amp", "Tube", 8), 15);
    // The next save joins the one list of names instead of starting a second one.
    ini.WriteString("Circuits", "Other", "1");
    EXPECT_EQ(FileText(), bom + "[Circuits]\r\nMy Amp=1\r\nOther=1\r\n\r\n[My Amp]\r\nTube=15\r\n");
    // Only a mark at the very start is one.
    WriteFile("[A]\n" + bom + "[B]\nk=1\n");
    EXPECT_FALSE(TIniFile(Path_).SectionExists("B"));
}

TEST_F(IniFile, AWriteRemovesWhatAnInterruptedWriteLeftBehind) {
    const std::string old = "[Position]\nLeft=1\n";
    WriteFile(old);
    const auto put = [this](const std::string& name) {
        std::ofstream(Folder_ / name, std::ios::binary) << "[Position]\nLeft=half written";
    };
    put(".CORVANE.INI.aB3xQ9");   // left by a write that was cut short
    put(".CORVANE.INI.Zz0000");   // and another
    put(".CORVANE.INI.busy01");   // a write in progress holds its file locked
    put(".CORVANE.INI.toolong1"); // not a name the service gives
    put(".CIRCUITS.INI.aB3xQ9");  // left by a write to another file
    put("CORVANE.INI.bak");
    fs::create_directory(Folder_ / ".CORVANE.INI.dir123");
    const int busy = ::open((Folder_ / ".CORVANE.INI.busy01").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    TIniFile ini(Path_);
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), 1);
    EXPECT_EQ(FolderEntries().size(), 8u) << "reading removes nothing";
    ini.WriteInteger("Position", "Left", 2);
    ::close(busy);

    std::vector<std::string> left = FolderEntries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{".CIRCUITS.INI.aB3xQ9", ".CORVANE.INI.busy01", ".CORVANE.INI.dir123",
                                        ".CORVANE.INI.toolong1", "CORVANE.INI", "CORVANE.INI.bak"}));
    EXPECT_EQ(FileText(), "[Position]\nLeft=2\n");
}

TEST_F(IniFile, OneObjectReadsTheFileOnceAndKeepsItsCopyEqualToTheFile) {
    WriteFile("[Position]\nLeft=1\nTop=2\n");
    TIniFile ini(Path_);
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), 1);
    // A change made behind its back after the first read is not seen by the same operation...
    WriteFile("[Position]\nLeft=10\nTop=20\n");
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 2);
    // ...but by the next one.
    EXPECT_EQ(TIniFile(Path_).ReadInteger("Position", "Top", 0), 20);

    // Its own writes are part of its copy, and a failed one is not.
    TIniFile writer(Path_);
    writer.WriteInteger("Position", "Left", 11);
    EXPECT_EQ(writer.ReadInteger("Position", "Left", 0), 11);
    {
        const FileSizeLimit limit(8);
        EXPECT_EQ(WriteError([&] { writer.WriteString("Position", "Top", "21"); }),
                  "Unable to write to " + Path_);
    }
    EXPECT_EQ(writer.ReadInteger("Position", "Top", 0), 20);
    EXPECT_EQ(FileText(), "[Position]\nLeft=11\nTop=20\n");
}

} // namespace
