// A circuit save under faults: a write that fails, a program killed in the middle of a save, two
// programs saving into one file, another program holding the file's lock, and a file in the old
// 8-bit encoding. Each compares the file's bytes before and after.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <vector>

#include "model/saved_circuits.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

class SavedCircuitFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Temp.Path.empty()); }
    void TearDown() override { SetIniLockWait(std::chrono::seconds(5)); }

    void WriteFile(const std::string& content) const { std::ofstream(Path, std::ios::binary) << content; }
    std::string FileText() const { return FileBytes(Path); }
    // The names in the folder other than the lock file, sorted.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().filename() != ".CIRCUITS.INI.lock")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempFolder Temp{"corvane-faults"};
    fs::path Folder = Temp.Path;
    std::string Path = CircuitsFilePath(Folder.string());
};

SavedCircuit Circuit(const std::string& description, const std::string& idle) {
    SavedCircuit c;
    c.Description = description;
    c.Tube = 15;
    c.NumberOfTubes = "2";
    c.Transformer = 40;
    c.BiasMethod = "Cathode";
    c.HeaterVoltage = 1;
    c.PSType = 1;
    c.IdleCurrent = idle;
    return c;
}

// `circuits` full sections of other circuits, then "Old Amp".
std::string CircuitsFile(int circuits) {
    std::string list = "[Circuits]\n";
    std::string sections;
    for (int i = 0; i < circuits; ++i) {
        const std::string name = "Circuit " + std::to_string(i);
        list += name + "=1\n";
        sections += "\n[" + name +
                    "]\nDescription=kept for later\nTube=3\nNumber of Tubes=1\nTransformer=23\n"
                    "Bias Method=Fixed\nHeater Voltage=0\nCenter-Tapped=0\nPS Type=0\nInput Voltage=10\n"
                    "Idle Current=70\nB+ Voltage=450\nCathode Resistor=0\nPrimary Resistance=455\n"
                    "Primary Impedance=4800\n";
    }
    list += "Old Amp=1\n";
    sections += "\n[Old Amp]\nDescription=the old one\nTube=8\nNumber of Tubes=1\nTransformer=23\n"
                "Bias Method=Fixed\nHeater Voltage=0\nCenter-Tapped=0\nPS Type=0\nInput Voltage=10\n"
                "Idle Current=70\nB+ Voltage=450\nCathode Resistor=0\nPrimary Resistance=455\n"
                "Primary Impedance=4800\nNote=a key of the user's own\n";
    return list + sections;
}

std::string SaveError(const std::string& path, const std::string& name, const SavedCircuit& circuit) {
    try {
        TIniFile file(path);
        WriteSavedCircuit(file, name, circuit);
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "(no error)";
}

bool IsLeftover(const std::string& name) {
    return name.starts_with(".CIRCUITS.INI.") && name != ".CIRCUITS.INI.lock";
}

} // namespace

TEST_F(SavedCircuitFaults, ASaveIsOneReplaceOfTheFile) {
    WriteFile(CircuitsFile(3));
    ReplaceCounter replaces(Path);
    TIniFile file(Path);
    WriteSavedCircuit(file, "New Amp", Circuit("new", "65"));
    EXPECT_EQ(replaces.Count(), 1);
    WriteSavedCircuit(file, "Old Amp", Circuit("overwritten", "66"));
    EXPECT_EQ(replaces.Count(), 2);
    EXPECT_EQ(ReadSavedCircuit(TIniFile(Path), "Old Amp").IdleCurrent, "66");
}

TEST_F(SavedCircuitFaults, AWriteThatFailsLeavesTheFileAsItWas) {
    const std::string old = CircuitsFile(20);
    struct Case {
        const char* What;
        std::string Name;
    };
    const Case cases[] = {{"a new circuit", "New Amp"}, {"over a saved one", "Old Amp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(old);
        {
            // Room for part of the new file, not for all of it: a full disk.
            const FileSizeLimit limit(old.size() + 10);
            EXPECT_EQ(SaveError(Path, c.Name, Circuit("a description long enough to need the room", "61")),
                      "Unable to write to " + Path);
        }
        EXPECT_EQ(FileText(), old);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CIRCUITS.INI"});
    }
}

// A child process saves over "Old Amp" and is killed at points of its save: at once, when the
// n-th temporary file of its save appears (a save that wrote key by key would be cut between its
// keys), once that file holds some of the new text, and not at all. The file then holds the old
// circuit or the new one, whole, and what the kill left is removed at the next start.
TEST_F(SavedCircuitFaults, AProgramKilledInTheMiddleOfASaveLeavesTheOldFileOrTheNewOne) {
    const std::string old = CircuitsFile(6000); // about 2 MB, so a save takes a while
    const SavedCircuit replacement = Circuit("the new one", "62");
    WriteFile(old);
    {
        TIniFile file(Path);
        WriteSavedCircuit(file, "Old Amp", replacement);
    }
    const std::string saved = FileText();
    ASSERT_NE(saved, old);

    struct Case {
        const char* What;
        int TemporaryFiles; // kill when this many have been seen; 0 at once, -1 never
        bool PartOfTheText; // and the last one holds some text
    };
    const Case cases[] = {{"at once", 0, false},
                          {"when the temporary file appears", 1, false},
                          {"when it holds part of the text", 1, true},
                          {"at the second temporary file", 2, false},
                          {"at the fifth", 5, false},
                          {"at the fourteenth", 14, false},
                          {"not at all", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (int round = 0; round < 3; ++round) {
            WriteFile(old);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                TIniFile file(Path);
                WriteSavedCircuit(file, "Old Amp", replacement);
                std::_Exit(0);
            }
            // Watch the folder until the moment comes or the save is over.
            std::vector<std::string> seen;
            int status = 0;
            bool over = false;
            while (c.TemporaryFiles != 0 && !over) {
                bool moment = false;
                for (const auto& entry : fs::directory_iterator(Folder)) {
                    const std::string name = entry.path().filename().string();
                    if (!IsLeftover(name))
                        continue;
                    if (std::find(seen.begin(), seen.end(), name) == seen.end())
                        seen.push_back(name);
                    std::error_code ec;
                    moment = static_cast<int>(seen.size()) == c.TemporaryFiles &&
                             (!c.PartOfTheText || (fs::file_size(entry.path(), ec) > 0 && !ec));
                }
                if (moment)
                    break;
                over = ::waitpid(child, &status, WNOHANG) == child;
            }
            if (!over) {
                ::kill(child, SIGKILL);
                ASSERT_EQ(::waitpid(child, &status, 0), child);
            }
            const std::string after = FileText();
            EXPECT_TRUE(after == old || after == saved) << "a file of " << after.size() << " bytes";
            if (c.TemporaryFiles < 0) {
                EXPECT_EQ(after, saved);
            }
            // The program's next start removes what the kill left.
            RemoveIniLeftovers(Path);
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CIRCUITS.INI"});
        }
    }
}

// Two programs each save circuits of their own into one file at the same time; every circuit of
// both is kept, whole.
TEST_F(SavedCircuitFaults, TwoProgramsSavingIntoOneFileKeepEveryCircuit) {
    WriteFile(CircuitsFile(2000));
    constexpr int kEach = 15;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* program : {"A", "B"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char start = 0;
            const bool started = ::read(go[0], &start, 1) == 0; // both start when the pipe closes
            int failures = started ? 0 : 1;
            for (int i = 0; i < kEach; ++i) {
                const std::string name = std::string(program) + " " + std::to_string(i);
                if (SaveError(Path, name, Circuit(name, std::to_string(40 + i))) != "(no error)")
                    ++failures;
            }
            std::_Exit(failures);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const TIniFile file(Path);
    const std::vector<std::string> listed = file.ReadSection(kCircuitsSection);
    EXPECT_EQ(listed.size(), 2000u + 1u + 2u * kEach);
    for (const char* program : {"A", "B"}) {
        for (int i = 0; i < kEach; ++i) {
            const std::string name = std::string(program) + " " + std::to_string(i);
            SCOPED_TRACE(name);
            EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
            const SavedCircuit read = ReadSavedCircuit(file, name);
            EXPECT_EQ(read.Description, name);
            EXPECT_EQ(read.IdleCurrent, std::to_string(40 + i));
            EXPECT_EQ(read.Transformer, 40);
            EXPECT_EQ(read.PSType, 1);
        }
    }
}

// What another program saved after this one first read the file is kept by this one's save.
TEST_F(SavedCircuitFaults, ASaveReadsTheFileAfreshAndKeepsWhatAnotherSavedMeanwhile) {
    WriteFile(CircuitsFile(2));
    TIniFile early(Path);
    ASSERT_EQ(ReadCircuitNames(early).size(), 3u);
    {
        TIniFile other(Path);
        WriteSavedCircuit(other, "Theirs", Circuit("theirs", "50"));
    }
    WriteSavedCircuit(early, "Mine", Circuit("mine", "51"));
    const TIniFile file(Path);
    EXPECT_EQ(ReadCircuitNames(file),
              (std::vector<std::string>{"Circuit 0", "Circuit 1", "Old Amp", "Theirs", "Mine"}));
    EXPECT_EQ(ReadSavedCircuit(file, "Theirs").IdleCurrent, "50");
    EXPECT_EQ(ReadSavedCircuit(file, "Mine").IdleCurrent, "51");
}

TEST_F(SavedCircuitFaults, ALockHeldByAnotherProgramFailsTheSaveAndLeavesTheFile) {
    const std::string old = CircuitsFile(2);
    WriteFile(old);
    SetIniLockWait(std::chrono::milliseconds(200));
    const int held = ::open((Folder / ".CIRCUITS.INI.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(SaveError(Path, "Old Amp", Circuit("blocked", "60")), "Unable to write to " + Path);
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CIRCUITS.INI"});
    // Once the other program lets go, the save goes through.
    ::close(held);
    EXPECT_EQ(SaveError(Path, "Old Amp", Circuit("free", "60")), "(no error)");
    EXPECT_EQ(ReadCircuitDescription(TIniFile(Path), "Old Amp"), "free");
}

// A file written by an older system in Windows-1252: "Schön" is the bytes 53 63 68 F6 6E.
TEST_F(SavedCircuitFaults, ACircuitNamedInThe8BitEncodingIsListedRecalledAndOverwritten) {
    const std::string old = "[Circuits]\r\nSch\xF6n=1\r\nPlain=1\r\n\r\n"
                            "[Sch\xF6n]\r\nDescription=Verst\xE4rker f\xFCr 300B \x80 20\r\nTube=15\r\n"
                            "Idle Current=75\r\nNotiz=\xE4\r\n\r\n"
                            "[Plain]\r\nTube=3\r\n";
    WriteFile(old);
    {
        const TIniFile file(Path);
        EXPECT_EQ(ReadCircuitNames(file), (std::vector<std::string>{"Sch\xC3\xB6n", "Plain"}));
        EXPECT_TRUE(IsCircuitSaved(file, "Sch\xC3\xB6n"));
        EXPECT_EQ(ReadCircuitDescription(file, "Sch\xC3\xB6n"),
                  "Verst\xC3\xA4rker f\xC3\xBCr 300B \xE2\x82\xAC 20"); // "Verstärker für 300B € 20"
        const SavedCircuit read = ReadSavedCircuit(file, "Sch\xC3\xB6n");
        EXPECT_EQ(read.Tube, 15);
        EXPECT_EQ(read.IdleCurrent, "75");
    }
    // Saved over under the name as shown: the same section and list entry, their bytes kept;
    // only the values change, and new text goes in as UTF-8.
    {
        TIniFile file(Path);
        SavedCircuit c;
        c.Description = "f\xC3\xBCr zwei";
        c.IdleCurrent = "80";
        WriteSavedCircuit(file, "Sch\xC3\xB6n", c);
    }
    const std::string after = FileText();
    EXPECT_EQ(after,
              "[Circuits]\r\nSch\xF6n=1\r\nPlain=1\r\n\r\n"
              "[Sch\xF6n]\r\nDescription=f\xC3\xBCr zwei\r\nTube=8\r\nIdle Current=80\r\nNotiz=\xE4\r\n"
              "Number of Tubes=1\r\nTransformer=23\r\nBias Method=Fixed\r\nHeater Voltage=0\r\n"
              "Center-Tapped=0\r\nPS Type=0\r\nInput Voltage=10\r\nB+ Voltage=450\r\n"
              "Cathode Resistor=0\r\nPrimary Resistance=455\r\nPrimary Impedance=4800\r\n\r\n"
              "[Plain]\r\nTube=3\r\n");
    // A new name goes in as UTF-8.
    {
        TIniFile file(Path);
        WriteSavedCircuit(file,
                          "Gr\xC3\xB6\xC3\x9F"
                          "e",
                          SavedCircuit{});
    }
    EXPECT_NE(FileText().find("\r\nGr\xC3\xB6\xC3\x9F"
                              "e=1\r\n"),
              std::string::npos);
    EXPECT_NE(FileText().find("\r\n[Gr\xC3\xB6\xC3\x9F"
                              "e]\r\n"),
              std::string::npos);
}
