#include "platform/ini_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/convert.h"
#include "platform/errors.h"

namespace {

constexpr std::size_t kMaxNameLength = 127;
constexpr std::size_t kMaxValueLength = 255;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Cuts to at most `length` bytes without splitting a UTF-8 sequence.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() <= length)
        return text;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    text.resize(length);
    return text;
}

std::string Name(const std::string& name) {
    return Cut(Trim(name), kMaxNameLength);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// A line break inside a value or name would split it into lines of its own.
std::string SingleLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

enum class LineKind { Section, Key, Other };

struct ParsedLine {
    LineKind Kind = LineKind::Other;
    std::string Name;  // section or key name, trimmed and cut
    std::string Value; // key value, trimmed
};

ParsedLine Parse(const std::string& line) {
    ParsedLine parsed;
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';')
        return parsed;
    if (text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos)
            return parsed;
        parsed.Kind = LineKind::Section;
        parsed.Name = Name(text.substr(1, close - 1));
        return parsed;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return parsed;
    parsed.Kind = LineKind::Key;
    parsed.Name = Name(text.substr(0, equals));
    parsed.Value = Trim(text.substr(equals + 1));
    return parsed;
}

using Lines = std::vector<std::string>;

// Reads the lines of the file, with CR LF or LF ends. nullopt when the file exists but cannot be
// read; a missing file gives no lines.
std::optional<Lines> Load(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT)
            return Lines{};
        return std::nullopt;
    }
    Lines lines;
    std::string line;
    bool pending = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
        } else {
            line += static_cast<char>(c);
            pending = true;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    if (pending) {
        if (line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Lines of the first section of that name: [header, end). Nothing when there is none.
struct SectionSpan {
    std::size_t Header = 0;
    std::size_t End = 0;
};

std::optional<SectionSpan> FindSection(const Lines& lines, const std::string& section, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const ParsedLine parsed = Parse(lines[i]);
        if (parsed.Kind != LineKind::Section || !SameName(parsed.Name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && Parse(lines[end]).Kind != LineKind::Section)
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const Lines& lines, const SectionSpan& span, const std::string& key) {
    for (std::size_t i = span.Header + 1; i < span.End; ++i) {
        const ParsedLine parsed = Parse(lines[i]);
        if (parsed.Kind == LineKind::Key && SameName(parsed.Name, key))
            return i;
    }
    return std::nullopt;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : FileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const std::optional<Lines> lines = Load(FileName_);
    if (!lines)
        return def;
    const auto span = FindSection(*lines, Name(section));
    if (!span)
        return def;
    const auto line = FindKey(*lines, *span, Name(key));
    if (!line)
        return def;
    return Cut(Parse((*lines)[*line]).Value, kMaxValueLength);
}

long TIniFile::ReadInteger(const std::string& section, const std::string& key, long def) const {
    std::string text = ReadString(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);
    return StrToIntDef(text, def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string sectionName = Name(SingleLine(section));
    const std::string keyName = Name(SingleLine(key));
    const std::string text = SingleLine(value);
    Lines lines = LoadForWrite();
    if (const auto span = FindSection(lines, sectionName)) {
        if (const auto line = FindKey(lines, *span, keyName)) {
            // The key keeps its spelling and place; only the value changes.
            lines[*line] = Parse(lines[*line]).Name + "=" + text;
        } else {
            // After the section's last non-blank line, so a blank line before the next section stays.
            std::size_t at = span->End;
            while (at > span->Header + 1 && Trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyName + "=" + text);
        }
    } else {
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + sectionName + "]");
        lines.push_back(keyName + "=" + text);
    }
    Save(lines);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, long value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const {
    const std::optional<Lines> lines = Load(FileName_);
    return lines && FindSection(*lines, Name(section)).has_value();
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    const std::optional<Lines> lines = Load(FileName_);
    if (!lines)
        return keys;
    const auto span = FindSection(*lines, Name(section));
    if (!span)
        return keys;
    for (std::size_t i = span->Header + 1; i < span->End; ++i) {
        const ParsedLine parsed = Parse((*lines)[i]);
        if (parsed.Kind != LineKind::Key)
            continue;
        bool seen = false;
        for (const std::string& k : keys)
            seen = seen || SameName(k, parsed.Name);
        if (!seen)
            keys.push_back(parsed.Name);
    }
    return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> sections;
    const std::optional<Lines> lines = Load(FileName_);
    if (!lines)
        return sections;
    for (const std::string& line : *lines) {
        const ParsedLine parsed = Parse(line);
        if (parsed.Kind != LineKind::Section)
            continue;
        bool seen = false;
        for (const std::string& s : sections)
            seen = seen || SameName(s, parsed.Name);
        if (!seen)
            sections.push_back(parsed.Name);
    }
    return sections;
}

void TIniFile::EraseSection(const std::string& section) {
    const std::string name = Name(section);
    Lines lines = LoadForWrite();
    bool changed = false;
    // Every section of that name goes, so the section is gone for the readers too.
    while (const auto span = FindSection(lines, name)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->Header),
                    lines.begin() + static_cast<std::ptrdiff_t>(span->End));
        changed = true;
    }
    if (changed)
        Save(lines);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    Lines lines = LoadForWrite();
    const auto span = FindSection(lines, Name(section));
    if (!span)
        return;
    const auto line = FindKey(lines, *span, Name(key));
    if (!line)
        return;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*line));
    Save(lines);
}

void TIniFile::Fail() const {
    throw EInOutError("Unable to write to " + FileName_);
}

std::vector<std::string> TIniFile::LoadForWrite() const {
    // A file that exists but cannot be read is not replaced by one that lacks its lines.
    std::optional<Lines> lines = Load(FileName_);
    if (!lines)
        Fail();
    return std::move(*lines);
}

void TIniFile::Save(const std::vector<std::string>& lines) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(FileName_);
    // Through a symbolic link the file it points at is replaced, not the link.
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec)
            Fail();
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        Fail();
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();

    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += '\n';
    }
    bool ok = ::fchmod(fd, mode) == 0;
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        Fail();
    }
}
