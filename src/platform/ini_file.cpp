// Placeholder; the profile service replaces this file.
#include "platform/ini_file.h"

TIniFile::TIniFile(std::string fileName) : FileName_(std::move(fileName)) {}
std::string TIniFile::ReadString(const std::string&, const std::string&, const std::string& def) const {
    return def;
}
long TIniFile::ReadInteger(const std::string&, const std::string&, long def) const { return def; }
bool TIniFile::ReadBool(const std::string&, const std::string&, bool def) const { return def; }
void TIniFile::WriteString(const std::string&, const std::string&, const std::string&) {}
void TIniFile::WriteInteger(const std::string&, const std::string&, long) {}
void TIniFile::WriteBool(const std::string&, const std::string&, bool) {}
bool TIniFile::SectionExists(const std::string&) const { return false; }
std::vector<std::string> TIniFile::ReadSection(const std::string&) const { return {}; }
std::vector<std::string> TIniFile::ReadSections() const { return {}; }
void TIniFile::EraseSection(const std::string&) {}
void TIniFile::DeleteKey(const std::string&, const std::string&) {}
