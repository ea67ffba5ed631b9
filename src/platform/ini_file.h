#pragma once
// The profile (INI) file service the program's two INI files are written through.
//
// Sections in square brackets, key=value lines, ';' comment lines. Section and key names match
// without regard to case and are cut to 127 characters; values read up to 255 characters,
// trimmed. Lengths count characters (UTF-8 sequences), and a cut never splits one. A UTF-8
// byte-order mark at the start of the file is skipped, and kept on rewrite; lines may end in
// CR LF or LF. Where a name occurs twice, the first occurrence counts. A missing file, section or
// key reads as the default. Writing a key replaces its value in place and keeps every other line
// in order; a new key goes at the end of its section, a new section at the end of the file.
// Lines that cannot be parsed are kept and ignored.
//
// Every write goes to a temporary file beside the target, renamed into place; a failed write
// raises EInOutError "Unable to write to %s" and leaves the old file as it was. So does a target
// that may not be written (no write permission, or no write bit at all) and one that exists but
// cannot be read. A temporary file that an interrupted write of this service left behind is
// removed at the next write to the same file.
//
// One object stands for one operation on the file: the file is read once, at the first call
// that needs it, and every later call of the same object is served from that copy, which the
// object's own writes keep equal to the file. A new object reads the file afresh.
#include <memory>
#include <string>
#include <vector>

// A section or key name as the file keeps it: blanks dropped at both ends, cut to 127
// characters.
std::string IniName(const std::string& name);

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    ~TIniFile();
    TIniFile(const TIniFile& other);
    TIniFile& operator=(const TIniFile& other);
    TIniFile(TIniFile&&) noexcept;
    TIniFile& operator=(TIniFile&&) noexcept;

    const std::string& FileName() const noexcept { return FileName_; }

    // False when the file exists but cannot be read; every read then gives its default.
    bool Readable() const;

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

    struct Contents;

private:
    [[noreturn]] void Fail() const;
    // The file as read by this object's first call.
    const Contents& Loaded() const;
    // A copy of the file's contents to change; raises the write error when the file exists but
    // cannot be read.
    Contents LoadForWrite() const;
    // Writes the contents to a temporary file beside the target and renames it into place; then
    // they are this object's copy of the file.
    void Save(Contents contents);

    std::string FileName_;
    mutable std::unique_ptr<Contents> Cache_;
};
