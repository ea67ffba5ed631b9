#pragma once
// Faults injected into the files a test writes, and what a test needs to see their effect: a
// limit on the size of written files (a full disk for this process), a count of the times a
// file is put into place, and the bytes of a file.
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A new empty folder below the system's temporary folder, removed with all it holds when the
// object goes.
class TTempFolder {
public:
    explicit TTempFolder(const char* prefix) {
        std::string folder =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(folder.data()) != nullptr)
            Path = folder;
    }
    ~TTempFolder() {
        std::error_code ec;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::filesystem::path Path; // empty when it could not be made
};

// Limits the size of files this process may write, so that a write fails for any user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Saved_);
        OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Saved_);
        std::signal(SIGXFSZ, OldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved_{};
    void (*OldHandler_)(int) = nullptr;
};

// Counts the times a file of that name is renamed into its folder from now on: each is one
// replace of the file.
class ReplaceCounter {
public:
    explicit ReplaceCounter(const std::filesystem::path& file)
        : Name_(file.filename().string()), Fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // The creations come between the renames, so that the system does not merge two
        // renames in a row into one event.
        ::inotify_add_watch(Fd_, file.parent_path().c_str(), IN_MOVED_TO | IN_CREATE);
    }
    ~ReplaceCounter() { ::close(Fd_); }
    ReplaceCounter(const ReplaceCounter&) = delete;
    ReplaceCounter& operator=(const ReplaceCounter&) = delete;

    // The replaces since the counter was made.
    int Count() {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(Fd_, buffer, sizeof buffer);
            if (n <= 0)
                return Count_;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && Name_ == event->name)
                    ++Count_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    std::string Name_;
    int Fd_ = -1;
    int Count_ = 0;
};

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
