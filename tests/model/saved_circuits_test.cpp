#include "model/saved_circuits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/ini_file.h"

namespace fs = std::filesystem;

namespace {

class SavedCircuits : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = (fs::temp_directory_path() / "corvane-circuits-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        Folder = folder;
        Path = CircuitsFilePath(Folder.string());
    }
    void TearDown() override { fs::remove_all(Folder); }

    void WriteFile(const std::string& content) const { std::ofstream(Path, std::ios::binary) << content; }
    std::string FileText() const {
        std::ifstream in(Path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path Folder;
    std::string Path;
};

SavedCircuit Example() {
    SavedCircuit c;
    c.Description = "Two 300Bs, cathode bias";
    c.Tube = 15;
    c.NumberOfTubes = "2";
    c.Transformer = 0;
    c.BiasMethod = "Cathode";
    c.HeaterVoltage = 1;
    c.CenterTapped = 1;
    c.PSType = 1;
    c.InputVoltage = "12.5";
    c.IdleCurrent = "80";
    c.BPlus = "420";
    c.CathodeResistor = "1k";
    c.PrimaryResistance = "120";
    c.PrimaryImpedance = "3500";
    return c;
}

TEST_F(SavedCircuits, SavingWritesTheListEntryAndTheFourteenKeysInOrder) {
    TIniFile file(Path);
    WriteSavedCircuit(file, "My 300B", Example());
    EXPECT_EQ(FileText(), "[Circuits]\n"
                          "My 300B=1\n"
                          "\n"
                          "[My 300B]\n"
                          "Description=Two 300Bs, cathode bias\n"
                          "Tube=15\n"
                          "Number of Tubes=2\n"
                          "Transformer=0\n"
                          "Bias Method=Cathode\n"
                          "Heater Voltage=1\n"
                          "Center-Tapped=1\n"
                          "PS Type=1\n"
                          "Input Voltage=12.5\n"
                          "Idle Current=80\n"
                          "B+ Voltage=420\n"
                          "Cathode Resistor=1k\n"
                          "Primary Resistance=120\n"
                          "Primary Impedance=3500\n");

    const SavedCircuit back = ReadSavedCircuit(file, "my 300b");
    const SavedCircuit want = Example();
    EXPECT_EQ(back.Description, want.Description);
    EXPECT_EQ(back.Tube, want.Tube);
    EXPECT_EQ(back.NumberOfTubes, want.NumberOfTubes);
    EXPECT_EQ(back.Transformer, want.Transformer);
    EXPECT_TRUE(back.CathodeBias());
    EXPECT_EQ(back.HeaterVoltage, 1);
    EXPECT_EQ(back.CenterTapped, 1);
    EXPECT_EQ(back.PSType, 1);
    EXPECT_EQ(back.InputVoltage, "12.5");
    EXPECT_EQ(back.IdleCurrent, "80");
    EXPECT_EQ(back.BPlus, "420");
    EXPECT_EQ(back.CathodeResistor, "1k");
    EXPECT_EQ(back.PrimaryResistance, "120");
    EXPECT_EQ(back.PrimaryImpedance, "3500");
    EXPECT_EQ(ReadCircuitDescription(file, "My 300B"), "Two 300Bs, cathode bias");
}

TEST_F(SavedCircuits, MissingFileOrNameReadsEveryDefault) {
    EXPECT_TRUE(ReadCircuitNames(TIniFile(Path)).empty());
    WriteFile("[Circuits]\nHalf=1\n[Half]\nTube=3\nBias Method=cathode\nTransformer=twelve\n");
    for (const char* name : {"Nowhere", "", "Half"}) {
        SCOPED_TRACE(name);
        const SavedCircuit c = ReadSavedCircuit(TIniFile(Path), name);
        const bool half = std::string(name) == "Half";
        EXPECT_EQ(c.Tube, half ? 3 : 8);
        // Only the exact text selects cathode bias; a number that does not convert is the default.
        EXPECT_FALSE(c.CathodeBias());
        EXPECT_EQ(c.Transformer, 23);
        EXPECT_EQ(c.Description, "");
        EXPECT_EQ(c.NumberOfTubes, "1");
        EXPECT_EQ(c.HeaterVoltage + c.CenterTapped + c.PSType, 0);
        EXPECT_EQ(c.InputVoltage + "|" + c.IdleCurrent + "|" + c.BPlus + "|" + c.CathodeResistor + "|" +
                      c.PrimaryResistance + "|" + c.PrimaryImpedance,
                  "10|70|450|0|455|4800");
    }
}

TEST_F(SavedCircuits, SavingAnExistingNameReplacesItsValuesAndKeepsForeignKeys) {
    WriteFile("[Circuits]\nZeta=1\nalpha=1\n\n[ALPHA]\nDescription=old\nNotes=keep me\nTube=2\n");
    TIniFile file(Path);
    SavedCircuit c;
    c.Description = "new";
    WriteSavedCircuit(file, "Alpha", c);
    EXPECT_EQ(ReadCircuitNames(file), (std::vector<std::string>{"Zeta", "alpha"}));
    EXPECT_EQ(ReadCircuitDescription(file, "alpha"), "new");
    EXPECT_EQ(ReadSavedCircuit(file, "alpha").Tube, 8);
    EXPECT_EQ(file.ReadString("Alpha", "Notes", ""), "keep me");
}

TEST_F(SavedCircuits, TheListShowsOnlyTheNamesThatFitTheBuffer) {
    // 63 names of 127 bytes take 63 * 128 = 8064 of the 8192 bytes with their end marks.
    std::string head = "[Circuits]\n";
    std::vector<std::string> full;
    for (int i = 0; i < 63; ++i) {
        std::string name = std::to_string(1000 + i);
        name.resize(kMaxCircuitNameLength, 'x');
        full.push_back(name);
        head += name + "=1\n";
    }
    struct Case {
        std::size_t Tail; // length of the 64th name
        std::size_t Listed;
    };
    // Then the tail name and "B" and "C": whatever overflows is left out, later names too.
    for (const Case c : {Case{123, 66}, Case{125, 65}, Case{126, 64}}) {
        SCOPED_TRACE(c.Tail);
        WriteFile(head + std::string(c.Tail, 't') + "=1\nB=1\nC=1\n");
        std::vector<std::string> want = full;
        for (const std::string& extra : {std::string(c.Tail, 't'), std::string("B"), std::string("C")})
            if (want.size() < c.Listed)
                want.push_back(extra);
        EXPECT_EQ(ReadCircuitNames(TIniFile(Path)), want);
    }
}

TEST_F(SavedCircuits, AFailedWriteRaisesTheServiceError) {
    const std::string path = CircuitsFilePath((Folder / "gone").string());
    TIniFile file(path);
    try {
        WriteSavedCircuit(file, "A", SavedCircuit{});
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
}

TEST_F(SavedCircuits, ACircuitIsSavedWhenItsSectionIsInTheFile) {
    EXPECT_FALSE(IsCircuitSaved(TIniFile(Path), "My Amp"));
    WriteFile("[Circuits]\nMy Amp=1\nListed Only=1\n[My Amp]\nTube=3\n[Unlisted]\nTube=4\n[]\nTube=5\n");
    const TIniFile file(Path);
    struct Case {
        const char* Name;
        bool Saved;
    };
    for (const Case c :
         {Case{"My Amp", true}, Case{"  my amp ", true}, Case{"Unlisted", true}, Case{"Listed Only", false},
          Case{"My Ampp", false}, Case{"", false}, Case{"  ", false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsCircuitSaved(file, c.Name), c.Saved);
    }
}

TEST(SavedCircuitsPath, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(CircuitsFilePath("/home/amp"), "/home/amp/CIRCUITS.INI");
    EXPECT_EQ(CircuitsFilePath("/home/amp/"), "/home/amp/CIRCUITS.INI");
    EXPECT_EQ(CircuitsFilePath("/"), "/CIRCUITS.INI");
}

TEST(SavedCircuitsNames, NamesTheFileCannotHoldUnchanged) {
    struct Case {
        std::string Name;
        bool Fault;
    };
    const auto repeat = [](const std::string& part, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += part;
        return text;
    };
    const std::string e = "\xC3\xA9"; // "é", two bytes and one character
    const Case cases[] = {
        {"My amp", false},
        {repeat(e, 70), false},
        {repeat(e, 127), false},
        {repeat(e, 128), true},
        {std::string(126, 'n') + e, false},
        {"  padded  ", false}, // the file drops the blanks both ways
        {"6L6 (SE) #2; v1.5", false},
        {"a=b", true}, // would list as "a"
        {"a]b", true}, // its section would read as "a"
        {"two\nlines", true},
        {"cr\r", true},
        {";comment", true},
        {"  ;comment", true},
        {"[section", true},
        {std::string(127, 'n'), false},
        {std::string(128, 'n'), true}, // cut to 127, it could overwrite another circuit
        {"circuits", true},            // its keys would join the list of names
        {" CIRCUITS ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CircuitNameFault(c.Name).has_value(), c.Fault);
    }
    EXPECT_TRUE(IsBlankCircuitName(" \t "));
    EXPECT_FALSE(IsBlankCircuitName(" x "));
}

} // namespace
