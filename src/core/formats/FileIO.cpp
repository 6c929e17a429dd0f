#include "core/formats/FileIO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bq {
namespace {

IoResult Fail(int err) { return IoResult{false, std::strerror(err)}; }

// The path a write should really replace: the end of a symlink chain.
std::string ResolveTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        ssize_t n = readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) return p;
        std::string link(buf, static_cast<size_t>(n));
        if (!link.empty() && link[0] == '/') {
            p = link;
        } else {
            auto slash = p.rfind('/');
            p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
        }
    }
    return p;
}

// Overwrites a file in place without ever leaving it half written: the space for
// the new length is reserved first, so a full disk fails before a byte changes.
IoResult WriteInPlace(const std::string& target, std::string_view bytes) {
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    auto fail = [&](int err) {
        ::close(fd);
        return Fail(err);
    };
    struct stat st;
    if (fstat(fd, &st) != 0) return fail(errno);
    if (static_cast<off_t>(bytes.size()) > st.st_size) {
        const int r = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        // posix_fallocate reports the error itself; file systems without it fall
        // back to writing, which also fails before the old bytes are touched
        // only where blocks are missing, so refuse what plainly cannot fit.
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) return fail(r);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return fail(errno);
    if (fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) return Fail(errno);
    return {};
}

// Extended attributes, ACLs included, go over to the file that replaces the old one.
void CopyExtendedAttributes(const std::string& from, int toFd) {
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::listxattr(from.c_str(), names.data(), names.size());
    if (size <= 0) return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(size);) {
        const char* name = names.c_str() + i;
        const ssize_t len = ::getxattr(from.c_str(), name, nullptr, 0);
        if (len >= 0) {
            std::string value(static_cast<std::size_t>(len), '\0');
            if (::getxattr(from.c_str(), name, value.data(), value.size()) == len)
                (void)::fsetxattr(toFd, name, value.data(), value.size(), 0);
        }
        i += std::strlen(name) + 1;
    }
}

// The temporary name beside `base`: ".NAME.XXXXXX", with NAME shortened so the
// whole fits the file system's limit on names.
std::string TempPrefix(const std::string& dir, const std::string& base) {
    long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (max <= 0) max = 255;
    const std::size_t room = static_cast<std::size_t>(max) - 8; // "." and ".XXXXXX"
    std::string name = base.size() > room ? base.substr(0, room) : base;
    // Never cut a UTF-8 character in half.
    while (!name.empty() && name.size() < base.size() && (static_cast<unsigned char>(base[name.size()]) & 0xC0) == 0x80)
        name.pop_back();
    return (dir == "/" ? std::string() : dir) + "/." + name + ".";
}

// A save killed halfway leaves its temporary file; the next save removes those of
// the same document that are ours and not fresh (another save may be running).
void RemoveStaleTemporaries(const std::string& prefix) {
    const auto slash = prefix.rfind('/');
    const std::string dir = slash == 0 ? "/" : prefix.substr(0, slash);
    const std::string start = prefix.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0) continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (now - st.st_mtime < 60) continue;
        ::unlink(path.c_str());
    }
    ::closedir(d);
}

} // namespace

IoResult ReadFileBytes(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return Fail(e);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(EISDIR);
    }
    std::string data;
    if (S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    size_t used = 0;
    for (;;) {
        // Read straight into the string when its size is known; fall back to a buffer for pipes.
        if (data.capacity() > used) {
            data.resize(data.capacity());
            ssize_t n = ::read(fd, data.data() + used, data.size() - used);
            if (n < 0) {
                if (errno == EINTR) continue;
                int e = errno;
                ::close(fd);
                return Fail(e);
            }
            if (n == 0) break;
            used += static_cast<size_t>(n);
            continue;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return Fail(e);
        }
        if (n == 0) break;
        data.resize(used);
        data.append(buf, static_cast<size_t>(n));
        used = data.size();
    }
    ::close(fd);
    data.resize(used);
    out.swap(data);
    return {};
}

PieceSource OnePiece(std::string_view bytes) {
    return [bytes, given = false]() mutable -> std::optional<std::string_view> {
        if (given) return std::nullopt;
        given = true;
        return bytes;
    };
}

IoResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return WriteFileAtomic(path, OnePiece(bytes));
}

IoResult WriteFileAtomic(const std::string& path, const PieceSource& next) {
    // Everything at once, for the writes that must know the length first.
    auto whole = [&] {
        std::string all;
        while (const std::optional<std::string_view> piece = next()) all += *piece;
        return all;
    };
    const std::string target = ResolveTarget(path);
    struct stat st;
    bool existed = stat(target.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (existed && !S_ISREG(st.st_mode)) return Fail(EINVAL);
    // A file the user may not write is not replaced, though the folder would allow it.
    if (existed && access(target.c_str(), W_OK) != 0) return Fail(errno);
    // Another user's file would change owner, and a file with several names would
    // lose the others: both are written in place instead.
    if (existed && (st.st_nlink > 1 || (st.st_uid != geteuid() && geteuid() != 0)))
        return WriteInPlace(target, whole());
    mode_t mode = existed ? (st.st_mode & 07777) : 0666;
    auto slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string prefix = TempPrefix(dir, base);
    RemoveStaleTemporaries(prefix);
    std::string tmp = prefix + "XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        // A writable file in a folder we may not create files in: overwrite in place,
        // the only way left to save it.
        int e = errno;
        if (existed && (e == EACCES || e == EPERM || e == EROFS)) return WriteInPlace(target, whole());
        return Fail(e);
    }
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(err);
    };
    // A source that throws (its own input failed) leaves the target as it was.
    try {
        while (const std::optional<std::string_view> piece = next()) {
            for (size_t done = 0; done < piece->size();) {
                ssize_t n = ::write(fd, piece->data() + done, piece->size() - done);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    return abandon(errno);
                }
                done += static_cast<size_t>(n);
            }
        }
    } catch (...) {
        abandon(0);
        throw;
    }
    if (existed) {
        if (fchmod(fd, mode) != 0) return abandon(errno);
        // Keep the owner and group when we may (root editing another user's file).
        if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to change */ }
        CopyExtendedAttributes(target, fd);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        if (fchmod(fd, mode & ~mask) != 0) return abandon(errno);
    }
    if (fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return Fail(e);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return Fail(e);
    }
    return {};
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

IoResult FileReader::Open(const std::string& path, std::size_t pieceSize) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    result_ = {};
    if (fd_ < 0) return result_ = Fail(errno);
    struct stat st;
    if (fstat(fd_, &st) != 0) result_ = Fail(errno);
    else if (S_ISDIR(st.st_mode)) result_ = Fail(EISDIR);
    if (!result_) {
        ::close(fd_);
        fd_ = -1;
        return result_;
    }
    buffer_.assign(pieceSize ? pieceSize : 1, '\0');
    return result_;
}

std::optional<std::string_view> FileReader::Next() {
    if (fd_ < 0) return std::nullopt;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) return std::string_view(buffer_.data(), static_cast<std::size_t>(n));
        if (n < 0) result_ = Fail(errno);
        ::close(fd_);
        fd_ = -1;
        return std::nullopt;
    }
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace bq
