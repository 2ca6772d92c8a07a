/*
 * Reads, replaces and opens files for appending through POSIX calls, accepting only regular files
 * as sources or append targets. Read and OpenForAppend open first and then inspect the descriptor,
 * so the file checked is the file used. WriteReplacing builds the new contents in a neighbouring
 * temporary file and publishes them with a rename as its last step. Failures are reported through
 * the error string, and the descriptor is closed on each path except OpenForAppend's success.
 */
#include "platform/core/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sw {
namespace {

// Reads errno, so call it before close or unlink, which may overwrite the value.
std::string Why(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string RegularFile::RefusalOf(const std::string& path) {
    struct stat info {};
    // Any stat failure gives the empty string, not just a missing file, so an empty result does
    // not promise that Read will succeed. Links are followed, so the target's type decides.
    if (::stat(path.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {};
    return std::string("refused: ") + KindOf(info.st_mode) + ", not a regular file";
}

bool RegularFile::Read(const std::string& path, std::size_t maxBytes, std::string& out,
                       std::string& error) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Why("cannot open");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = Why("cannot inspect");
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::string("refused: ") + KindOf(info.st_mode) + ", not a regular file";
        ::close(fd);
        return false;
    }
    // Refuses by the reported size before reading anything; a file of exactly maxBytes passes. The
    // loop below counts again, because this size is only a snapshot.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = "refused: " + std::to_string(info.st_size) + " bytes, more than " +
                std::to_string(maxBytes);
        ::close(fd);
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Why("cannot read");
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            // Grew while being read.
            error = "refused: more than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
        // Bytes gather directly in the caller's string, so a failure partway leaves the earlier
        // chunks there; use the contents only when the result is true.
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool RegularFile::WriteReplacing(const std::string& path, const std::string& text,
                                 std::string& error, Durability durability) {
    const std::string temporary = path + ".tmp";
    // A stale temporary (or a link planted in its place) is removed, not written through.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = temporary + ": " + Why("cannot remove the old temporary file");
        return false;
    }
    // O_EXCL makes the open fail if anything, a link included, has appeared under this name since
    // the unlink.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temporary + ": " + Why("cannot create");
        return false;
    }
    std::size_t written = 0;
    // One write may accept only part of the text, so each pass continues from the first unwritten
    // byte. Empty text skips the loop and yields an empty file.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = temporary + ": " + Why("cannot write");
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // A full disk may only show at the flush; the rename must not publish a short file.
    if (durability == Durability::PowerCut && ::fsync(fd) != 0) {
        error = temporary + ": " + Why("cannot flush");
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = temporary + ": " + Why("cannot close");
        ::unlink(temporary.c_str());
        return false;
    }
    // The temporary sits in the same folder, hence normally on the same file system, where rename
    // swaps the name in one step: readers see the old file or the new one. If path is a link, the
    // link itself is replaced.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + Why("cannot replace");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

int RegularFile::OpenForAppend(const std::string& path, std::string& error) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " +
                (errno == ELOOP ? std::string("refused: a symbolic link") : Why("cannot open"));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": refused: not a regular file";
        ::close(fd);
        return -1;
    }
    // The caller now owns the descriptor and must close it.
    return fd;
}

}  // namespace sw
