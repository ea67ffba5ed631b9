#pragma once
// The profile (INI) file service the program's two INI files are written through.
//
// Sections in square brackets, key=value lines, ';' comment lines. Section and key names match
// without regard to case and are cut to 127 characters; values read up to 255 characters,
// trimmed. Lengths count characters (UTF-8 sequences), and a cut never splits one. Names and
// values that are not valid UTF-8 are read as Windows-1252 (files brought from older systems)
// and handed out as UTF-8; a name given in UTF-8 finds the same name stored in 8 bits, and a
// key rewritten keeps the bytes of its name. New text is written as given (UTF-8). A UTF-8
// byte-order mark at the start of the file is skipped, and kept on rewrite; lines may end in CR
// LF or LF, and a file whose first line ends in CR LF is rewritten with CR LF throughout. Where a
// name occurs twice, the first occurrence counts. A missing file, section or key reads as the
// default. Writing a key replaces its value in place and keeps every other line in order; a new
// key goes at the end of its section, a new section at the end of the file. Lines that cannot be
// parsed are kept and ignored.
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
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A section or key name as the file keeps it: blanks dropped at both ends, cut to 127
// characters.
std::string IniName(const std::string& name);

// Removes what writes to this file left behind when they were cut short (as each write does
// too); the program calls it at start for its INI files.
void RemoveIniLeftovers(const std::string& fileName);

// How long an update waits for another program's update of the same file; 5 seconds unless a
// test shortens it.
void SetIniLockWait(std::chrono::milliseconds wait);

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

    // One user action's writes as one replace of the file. Holds the advisory lock of the file
    // (".NAME.lock" beside it) for the whole read-change-write, so that two programs updating
    // the same file keep each other's changes: under the lock the file is read afresh, `change`
    // reads and writes this object's copy of it, and when it returns the copy replaces the file
    // once. After any fault the file holds either its old contents or the new ones, whole.
    // Raises "Unable to write to %s" and leaves the file as it is when the lock cannot be had
    // within the wait of SetIniLockWait, when the file exists but cannot be read, or when the
    // write fails; an exception from `change` leaves the file as it is too.
    void Update(const std::function<void(TIniFile&)>& change);

    struct Contents;

private:
    [[noreturn]] void Fail() const;
    // The file as read by this object's first call.
    const Contents& Loaded() const;
    // A copy of the file's contents to change; raises the write error when the file exists but
    // cannot be read.
    Contents LoadForWrite() const;
    // Applies a change to the contents: inside an update to the copy read under the lock, else
    // to a copy of the file that replaces it when `apply` says it changed.
    void Change(const std::function<bool(Contents&)>& apply);
    // The file that a write replaces: the target of a symbolic link in its place.
    std::filesystem::path Target() const;
    // Writes the contents to a temporary file beside the target and renames it into place; then
    // they are this object's copy of the file.
    void Save(Contents contents);

    std::string FileName_;
    mutable std::unique_ptr<Contents> Cache_;
    bool InUpdate_ = false;
};
