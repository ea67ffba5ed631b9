#pragma once
// The profile (INI) file service the program's two INI files are written through.
//
// Sections in square brackets, key=value lines, ';' comment lines. Section and key names match
// without regard to case and are cut to 127 characters; values read up to 255 characters,
// trimmed. Where a name occurs twice, the first occurrence counts. A missing file,
// section or key reads as the default. Writing a key replaces its value in place and keeps every
// other line in order; a new key goes at the end of its section, a new section at the end of the
// file. Every write goes to a temporary file renamed into place; a failed write raises
// EInOutError "Unable to write to %s" and leaves the old file as it was. Lines that cannot be
// parsed are kept and ignored.
#include <string>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const noexcept { return FileName_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else reads as def.
    long ReadInteger(const std::string& section, const std::string& key, long def) const;
    // True for any non-zero integer.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, long value);
    // Written as "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // True when the file holds the section's header, with keys or without.
    bool SectionExists(const std::string& section) const;
    // The key names of a section, in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    // The section names, in file order.
    std::vector<std::string> ReadSections() const;
    // Removes the section (every one of that name) with all its lines.
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);

private:
    [[noreturn]] void Fail() const;
    // The file's lines for a change; raises the write error when the file exists but cannot be read.
    std::vector<std::string> LoadForWrite() const;
    // Writes the lines (LF ends) to a temporary file beside the target and renames it into place.
    void Save(const std::vector<std::string>& lines) const;

    std::string FileName_;
};
