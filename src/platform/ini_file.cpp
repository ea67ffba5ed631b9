#include "platform/ini_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/ini_text.h"

namespace {

constexpr std::size_t kMaxNameLength = 127;
constexpr std::size_t kMaxValueLength = 255;

// The length of the UTF-8 sequence that starts at `at`, or 1 for a byte that starts none (a
// file in another encoding): such a byte counts as a character of its own.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (at + length > text.size())
        return 1;
    for (std::size_t i = at + 1; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 1;
    return length;
}

// Cuts to at most `length` characters, never inside one.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() <= length)
        return text;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < length; ++count)
        at += SequenceLength(text, at);
    text.resize(at);
    return text;
}

std::string Name(const std::string& name) {
    return Cut(TrimBlanks(name), kMaxNameLength);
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
    std::string Name;     // section or key name, trimmed and cut, as UTF-8
    std::string Spelling; // the key's name as the file holds it, trimmed and cut
    std::string Value;    // key value, trimmed, as the file holds it
};

ParsedLine Parse(const std::string& line) {
    ParsedLine parsed;
    const std::string text = TrimBlanks(line);
    if (text.empty() || text[0] == ';')
        return parsed;
    if (text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos)
            return parsed;
        parsed.Kind = LineKind::Section;
        parsed.Name = TextAsUtf8(Name(text.substr(1, close - 1)));
        return parsed;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return parsed;
    parsed.Kind = LineKind::Key;
    parsed.Spelling = Name(text.substr(0, equals));
    parsed.Name = TextAsUtf8(parsed.Spelling);
    parsed.Value = TrimBlanks(text.substr(equals + 1));
    return parsed;
}

using Lines = std::vector<std::string>;
using ParsedLines = std::vector<ParsedLine>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

struct TIniFile::Contents {
    bool Readable = true;       // false: the file exists but could not be read
    bool ByteOrderMark = false; // the file began with one; it is written back
    std::string LineEnd = "\n"; // CR LF when the file's first line ended so
    Lines Text;                 // the lines, without their ends
    ParsedLines Parsed;         // one for each line of Text

    void Insert(std::size_t at, std::string line) {
        Parsed.insert(Parsed.begin() + static_cast<std::ptrdiff_t>(at), Parse(line));
        Text.insert(Text.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }
    void Replace(std::size_t at, std::string line) {
        Parsed[at] = Parse(line);
        Text[at] = std::move(line);
    }
    void Erase(std::size_t from, std::size_t to) {
        Parsed.erase(Parsed.begin() + static_cast<std::ptrdiff_t>(from),
                     Parsed.begin() + static_cast<std::ptrdiff_t>(to));
        Text.erase(Text.begin() + static_cast<std::ptrdiff_t>(from),
                   Text.begin() + static_cast<std::ptrdiff_t>(to));
    }
};

namespace {

using Contents = TIniFile::Contents;

// The whole file in one read. nullopt when it exists but cannot be read (a folder in its place
// included); a missing file reads as empty.
std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<std::string>(std::string()) : std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace();
        text->reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                text.reset();
                break;
            }
            if (n == 0)
                break;
            text->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

Contents Load(const std::string& fileName) {
    Contents contents;
    const std::optional<std::string> text = ReadWholeFile(fileName);
    if (!text) {
        contents.Readable = false;
        return contents;
    }
    std::string_view rest(*text);
    if (rest.starts_with(kByteOrderMark)) {
        contents.ByteOrderMark = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
            if (contents.Text.empty())
                contents.LineEnd = "\r\n";
        }
        contents.Text.emplace_back(line);
    }
    contents.Parsed.reserve(contents.Text.size());
    for (const std::string& line : contents.Text)
        contents.Parsed.push_back(Parse(line));
    return contents;
}

// Lines of the first section of that name: [header, end). Nothing when there is none.
struct SectionSpan {
    std::size_t Header = 0;
    std::size_t End = 0;
};

std::optional<SectionSpan> FindSection(const ParsedLines& lines, const std::string& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Kind != LineKind::Section || !SameTextIgnoringCase(lines[i].Name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].Kind != LineKind::Section)
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const ParsedLines& lines, const SectionSpan& span,
                                   const std::string& key) {
    for (std::size_t i = span.Header + 1; i < span.End; ++i)
        if (lines[i].Kind == LineKind::Key && SameTextIgnoringCase(lines[i].Name, key))
            return i;
    return std::nullopt;
}

// Names in order of first occurrence, each once (letter case ignored).
class UniqueNames {
public:
    void Add(const std::string& name) {
        if (Seen.insert(LowerCaseAscii(name)).second)
            Names.push_back(name);
    }
    std::vector<std::string> Names;

private:
    std::unordered_set<std::string> Seen;
};

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files of a write to `target` are named ".NAME.XXXXXX" beside it.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporary files that a write of this service left when it was cut short. A write
// holds a lock on its temporary file until the file is in place, so a file that can be locked
// belongs to no write in progress. Only regular files of this user are touched.
void RemoveLeftovers(const std::filesystem::path& folder, const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name, prefix))
            continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

std::atomic<long> LockWaitMilliseconds{5000};

// The lock file of an update of `target`: ".NAME.lock" beside it. It stays in place: removing it
// could let a second program lock a new file while a third still holds the old one.
std::string LockFilePath(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return (folder / ("." + target.filename().string() + ".lock")).string();
}

// An advisory lock held for the whole read-change-write of an update; other programs that
// update the same file wait for it. Gives up after the wait of SetIniLockWait.
class TUpdateLock {
public:
    template <class OnFailure> TUpdateLock(const std::filesystem::path& target, OnFailure fail) {
        const std::string path = LockFilePath(target);
        Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (Fd < 0) // a lock file that another user made and that this one may only read
            Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (Fd < 0)
            fail();
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(LockWaitMilliseconds.load());
        while (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                ::close(Fd);
                fail();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~TUpdateLock() { ::close(Fd); }
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

private:
    int Fd = -1;
};

// False for a file that exists and may not be written: a rename would replace it all the same.
// A file without any write permission counts as read-only also for a user whom permissions do
// not stop.
bool MayReplace(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    return (info.st_mode & 0222) != 0 && ::access(target.c_str(), W_OK) == 0;
}

} // namespace

std::string IniName(const std::string& name) {
    return Name(name);
}

void RemoveIniLeftovers(const std::string& fileName) {
    const std::filesystem::path target(fileName);
    RemoveLeftovers(target.has_parent_path() ? target.parent_path() : ".", target);
}

void SetIniLockWait(std::chrono::milliseconds wait) {
    LockWaitMilliseconds = static_cast<long>(wait.count());
}

TIniFile::TIniFile(std::string fileName) : FileName_(std::move(fileName)) {}
TIniFile::~TIniFile() = default;
TIniFile::TIniFile(const TIniFile& other)
    : FileName_(other.FileName_), Cache_(other.Cache_ ? std::make_unique<Contents>(*other.Cache_) : nullptr) {
}
TIniFile& TIniFile::operator=(const TIniFile& other) {
    if (this != &other)
        *this = TIniFile(other);
    return *this;
}
TIniFile::TIniFile(TIniFile&&) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&&) noexcept = default;

const TIniFile::Contents& TIniFile::Loaded() const {
    if (!Cache_)
        Cache_ = std::make_unique<Contents>(Load(FileName_));
    return *Cache_;
}

bool TIniFile::Readable() const {
    return Loaded().Readable;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const ParsedLines& lines = Loaded().Parsed;
    const auto span = FindSection(lines, Name(section));
    if (!span)
        return def;
    const auto line = FindKey(lines, *span, Name(key));
    if (!line)
        return def;
    return Cut(TextAsUtf8(lines[*line].Value), kMaxValueLength);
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
    Change([&](Contents& contents) {
        if (const auto span = FindSection(contents.Parsed, sectionName)) {
            if (const auto line = FindKey(contents.Parsed, *span, keyName)) {
                // The key keeps its spelling and place; only the value changes.
                contents.Replace(*line, contents.Parsed[*line].Spelling + "=" + text);
            } else {
                // After the section's last non-blank line, so a blank line before the next
                // section stays.
                std::size_t at = span->End;
                while (at > span->Header + 1 && TrimBlanks(contents.Text[at - 1]).empty())
                    --at;
                contents.Insert(at, keyName + "=" + text);
            }
        } else {
            if (!contents.Text.empty() && !TrimBlanks(contents.Text.back()).empty())
                contents.Insert(contents.Text.size(), std::string());
            contents.Insert(contents.Text.size(), "[" + sectionName + "]");
            contents.Insert(contents.Text.size(), keyName + "=" + text);
        }
        return true;
    });
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, long value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const {
    return FindSection(Loaded().Parsed, Name(section)).has_value();
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    const ParsedLines& lines = Loaded().Parsed;
    const auto span = FindSection(lines, Name(section));
    if (!span)
        return {};
    UniqueNames keys;
    for (std::size_t i = span->Header + 1; i < span->End; ++i)
        if (lines[i].Kind == LineKind::Key)
            keys.Add(lines[i].Name);
    return std::move(keys.Names);
}

std::vector<std::string> TIniFile::ReadSections() const {
    UniqueNames sections;
    for (const ParsedLine& line : Loaded().Parsed)
        if (line.Kind == LineKind::Section)
            sections.Add(line.Name);
    return std::move(sections.Names);
}

void TIniFile::EraseSection(const std::string& section) {
    const std::string name = Name(section);
    Change([&](Contents& contents) {
        bool changed = false;
        // Every section of that name goes, so the section is gone for the readers too.
        while (const auto span = FindSection(contents.Parsed, name)) {
            contents.Erase(span->Header, span->End);
            changed = true;
        }
        return changed;
    });
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    Change([&](Contents& contents) {
        const auto span = FindSection(contents.Parsed, Name(section));
        if (!span)
            return false;
        const auto line = FindKey(contents.Parsed, *span, Name(key));
        if (!line)
            return false;
        contents.Erase(*line, *line + 1);
        return true;
    });
}

void TIniFile::Fail() const {
    throw EInOutError("Unable to write to " + FileName_);
}

void TIniFile::Change(const std::function<bool(Contents&)>& apply) {
    if (InUpdate_) {
        // Inside an update the copy read under the lock takes the change; the file is written
        // once, when the update ends.
        apply(*Cache_);
        return;
    }
    Contents contents = LoadForWrite();
    if (apply(contents))
        Save(std::move(contents));
}

void TIniFile::Update(const std::function<void(TIniFile&)>& change) {
    if (InUpdate_) {
        change(*this);
        return;
    }
    const TUpdateLock lock(Target(), [this] { Fail(); });
    // Read afresh: another program may have written the file since this object last read it.
    Cache_ = std::make_unique<Contents>(Load(FileName_));
    if (!Cache_->Readable)
        Fail();
    InUpdate_ = true;
    try {
        change(*this);
    } catch (...) {
        InUpdate_ = false;
        Cache_.reset();
        throw;
    }
    InUpdate_ = false;
    // A failed write drops the copy, so that the next read sees the file as it stayed.
    Contents contents = std::move(*Cache_);
    Cache_.reset();
    Save(std::move(contents));
}

TIniFile::Contents TIniFile::LoadForWrite() const {
    // A file that exists but cannot be read is not replaced by one that lacks its lines.
    const Contents& contents = Loaded();
    if (!contents.Readable)
        Fail();
    return contents;
}

std::filesystem::path TIniFile::Target() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(FileName_);
    // Through a symbolic link the file it points at is replaced, not the link.
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec)
            Fail();
    }
    return target;
}

void TIniFile::Save(Contents contents) {
    namespace fs = std::filesystem;
    const fs::path target = Target();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!MayReplace(target))
        Fail();
    RemoveLeftovers(folder, target);

    std::string temp = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        Fail();
    // Held until the file is in place: the lock tells a later write that this file is no leftover.
    ::flock(fd, LOCK_EX);
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();

    std::string content;
    if (contents.ByteOrderMark)
        content += kByteOrderMark;
    content.reserve(content.size() + contents.Text.size() * (contents.LineEnd.size() + 24));
    for (const std::string& line : contents.Text) {
        content += line;
        content += contents.LineEnd;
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
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        Fail();
    }
    Cache_ = std::make_unique<Contents>(std::move(contents));
}
