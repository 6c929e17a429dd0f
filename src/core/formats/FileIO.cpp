#include "core/formats/FileIO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

IoResult WriteInPlace(const std::string& target, std::string_view bytes) {
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return Fail(e);
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return Fail(errno);
    return {};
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

IoResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveTarget(path);
    struct stat st;
    bool existed = stat(target.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) return Fail(EISDIR);
    mode_t mode = existed ? (st.st_mode & 07777) : 0666;

    auto slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = (dir == "/" ? std::string() : dir) + "/." + base + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        // A writable file in a folder we may not create files in: overwrite in place,
        // the only way left to save it.
        int e = errno;
        if (existed && (e == EACCES || e == EPERM || e == EROFS) && access(target.c_str(), W_OK) == 0)
            return WriteInPlace(target, bytes);
        return Fail(e);
    }
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        done += static_cast<size_t>(n);
    }
    if (existed) {
        if (fchmod(fd, mode) != 0) return abandon(errno);
        // Keep the owner when we may (root editing another user's file); ignore refusal.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to change */ }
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

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace bq
