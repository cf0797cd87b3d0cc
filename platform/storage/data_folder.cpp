#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace fw {
namespace fs = std::filesystem;

namespace {

struct FolderState {
    std::mutex mutex;
    fs::path overridePath;
    // The last folder we failed to create, so a failing folder is reported once, not on every call.
    fs::path reportedFailure;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + text + "'".
std::string Quoted(const fs::path& path) {
    std::string text;
    text.reserve(path.native().size() + 2);
    text += '\'';
    text += path.native();
    text += '\'';
    return text;
}

// Writes all of `bytes`, going on after short writes and signals.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    return true;
}

// The temp file prefix AtomicWriteFile uses beside `path`: "<name>.tmp-".
std::string TempPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp-";
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

fs::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is invalid by the convention and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "ferrowind";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home && home[0]) return fs::path(home) / ".local" / "share" / "ferrowind";
    // No home at all (a bare service account): the working folder is the only place we can still use.
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return (ec ? fs::path(".") : here) / "ferrowind-data";
}

void DataFolder::Set(fs::path path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overridePath = std::move(path);
}

fs::path DataFolder::Path() {
    auto& s = State();
    fs::path folder;
    {
        std::lock_guard lock(s.mutex);
        folder = s.overridePath;
    }
    if (folder.empty()) folder = Default();

    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // An empty folder handed to the game becomes the game's own.
        if (fs::is_empty(folder, ec) && !ec) DataFolder::Claim(folder);
        return folder;
    }
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder)) DataFolder::Claim(folder);
    if (ec || !fs::is_directory(folder)) {
        std::lock_guard lock(s.mutex);
        if (s.reportedFailure != folder) {
            s.reportedFailure = folder;
            Log::Error("Cannot create the data folder " + Quoted(folder) + ": " +
                       (ec ? ec.message() : std::string("it is not a folder")) +
                       ". Settings and progress cannot be saved until it can be created.");
        }
    }
    return folder;
}

void DataFolder::Claim(const fs::path& folder) {
    std::string error;
    AtomicWriteFile(folder / kOwnerMarker, "This folder belongs to the game; resetting the game empties it.\n", &error);
}

bool DataFolder::IsOwned(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / kOwnerMarker, ec) && !fs::is_symlink(folder / kOwnerMarker, ec);
}

fs::path MakeTempDataFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "ferrowind-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        int err = errno;
        Log::Error("Cannot create a temporary data folder under " + Quoted(base) + ": " + ErrnoText(err));
        return {};
    }
    return fs::path(buffer.data());
}

bool AtomicWriteFile(const fs::path& path, std::string_view bytes, std::string* error) {
    if (path.filename().empty()) {
        SetError(error, "no file name in " + Quoted(path));
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / (TempPrefix(path) + "XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        SetError(error, "cannot create a temporary file in " + Quoted(folder) + ": " + ErrnoText(err));
        return false;
    }
    // Each caller saves errno first: building the message may change it.
    auto fail = [&](int err, const std::string& what) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.data());
        SetError(error, what + ": " + ErrnoText(err));
        return false;
    };
    // mkostemp makes the file private to us; a data file is an ordinary user file.
    ::fchmod(fd, 0644);
    if (!WriteAll(fd, bytes)) {
        int err = errno;
        return fail(err, "cannot write " + Quoted(tempName.data()));
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        return fail(err, "cannot flush " + Quoted(tempName.data()) + " to disk");
    }
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) {
        int err = errno;
        return fail(err, "cannot close " + Quoted(tempName.data()));
    }
    if (::rename(tempName.data(), path.c_str()) != 0) {
        int err = errno;
        return fail(err, "cannot replace " + Quoted(path));
    }

    // The rename lives in the folder: flush it too so the new name survives a power cut. The file itself
    // is already complete, so a failure here does not make the write fail.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void RemoveStaleTempFiles(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = TempPrefix(path);
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    std::vector<fs::path> stale;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Exactly the names mkostemp makes: the prefix and six characters.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(ec))
            stale.push_back(it->path());
    }
    for (auto& file : stale) fs::remove(file, ec);
}

ReadStatus ReadWholeFile(const fs::path& path, std::string& bytes, std::string* error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
        if (err == ENOENT || err == ENOTDIR) return ReadStatus::Missing;
        SetError(error, "cannot open " + Quoted(path) + ": " + ErrnoText(err));
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        SetError(error, Quoted(path) + " is not a regular file");
        return ReadStatus::Failed;
    }
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            bytes.clear();
            SetError(error, "cannot read " + Quoted(path) + ": " + ErrnoText(err));
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        bytes.append(chunk, size_t(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

fs::path KeepAside(const fs::path& path, std::string_view reason) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const std::string base = path.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int counter = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++counter)
        aside = base + "-" + std::to_string(counter);

    if (::rename(path.c_str(), aside.c_str()) != 0) {
        int err = errno;
        Log::Error(std::string(reason) + " Could not move it aside to " + Quoted(aside) + ": " +
                   ErrnoText(err) + ".");
        return {};
    }
    Log::Error(std::string(reason) + " The bad file was moved to " + Quoted(aside) + ".");
    return aside;
}

}  // namespace fw
