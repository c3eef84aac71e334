#include "world/WFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// Reads the whole file at `path`; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, WFile::Content& out) {
    // Opened without blocking, so a pipe or device in a file's place cannot hold the program in
    // open(); after the type check the descriptor blocks again for plain reads.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    // Only regular files of a sane size: no data file comes near the limit, and a device or a
    // pipe could otherwise be read forever.
    int refused = 0;
    if (fstat(fd, &st) != 0) refused = errno;
    else if (!S_ISREG(st.st_mode)) refused = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (st.st_size > kMaxFileSize) refused = EFBIG;
    if (refused != 0) {
        ::close(fd);
        errno = refused;
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Read straight into the content; a file that grew since fstat is read on to its end.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    unsigned char more[4096];
    for (;;) {
        const bool full = filled == out.size();
        unsigned char* into = full ? more : out.data() + filled;
        ssize_t got = ::read(fd, into, full ? sizeof more : out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        if (full) {
            if (out.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxFileSize)) {
                ::close(fd);
                return false;
            }
            out.insert(out.end(), more, more + got);
        }
        filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
    ::close(fd);
    return true;
}

// Whether the file at `path` may be replaced: a regular file we may write, or a symbolic link
// (the link itself is replaced, never the file it points to). Anything else in the name's place
// (a folder, a pipe, a device) is refused with errno set. Sets errno to ENOENT when nothing is
// there. Nothing is opened, so a pipe cannot block.
bool canReplace(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return true;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return access(path.c_str(), W_OK) == 0;
}

// The folder a missing file would be made in: the path up to its last "/".
std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a file could be made at `path`: its folder exists and takes new files. Nothing is
// created, so a write that fails later leaves no empty file behind.
bool canCreate(const std::string& path) {
    struct stat st;
    const std::string folder = folderOf(path);
    if (stat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Writes `data` to a temporary file beside `path`, flushes it and renames it over `path`. On
// failure *error holds the system's error number of the step that failed.
// A symbolic link at `path` is replaced by the new file, never written through: a link planted
// in the data folder must not make a save overwrite a file elsewhere.
bool replaceFileAtomically(const std::string& path, const std::vector<unsigned char>& data, int* error) {
    const std::string& target = path;
    std::string temp = target + ".tmpXXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        *error = errno;
        return false;
    }
    temp = name.data();

    struct stat st;
    mode_t mode = 0644;
    if (lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    (void)fchmod(fd, mode);  // keep the old file's permissions where allowed
    bool ok = writeAll(fd, data.data(), data.size()) && fsync(fd) == 0;
    if (!ok) *error = errno;
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        *error = errno;
        ok = false;
    }
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable, so a power cut cannot bring back the old file.
    const std::string folder = folderOf(target);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

WFile::WFile() : isOpened(false), isClosed(false), mode(FILEIO_READ), readPosition(0), errorNumber(0) {}

WFile::~WFile() = default;

void WFile::open(const std::string& filePath, FILEIOMODE openMode) {
    if (isOpened) return;  // a handle serves one file only
    errorNumber = 0;
    if (openMode == FILEIO_READ) {
        if (!readWholeFile(filePath, content)) {
            errorNumber = errno;
            return;
        }
    } else if (openMode == FILEIO_WRITE) {
        // The bytes reach the disk only at close; a missing file is made then, never now.
        if (!canReplace(filePath)) {
            const bool missing = errno == ENOENT;
            if (!missing || !canCreate(filePath)) {
                errorNumber = errno;
                std::printf("File cannot be written: %s\n", filePath.c_str());
                return;
            }
        }
        pending.clear();
    } else {
        return;
    }
    path = filePath;
    mode = openMode;
    readPosition = 0;
    isOpened = true;
}

bool WFile::opened() const { return isOpened; }

void WFile::openFromMemory(const void* data, std::size_t size) {
    if (isOpened || size > static_cast<std::size_t>(kMaxFileSize)) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    content.assign(bytes, bytes + size);
    mode = FILEIO_READ;
    readPosition = 0;
    isOpened = true;
}

bool WFile::close() {
    if (!isOpened || isClosed) return false;
    isClosed = true;
    if (mode == FILEIO_WRITE) {
        bool ok = replaceFileAtomically(path, pending, &errorNumber);
        pending.clear();
        pending.shrink_to_fit();
        if (!ok) {
            std::printf("Failed to write file: %s\n", path.c_str());
            isOpened = false;
            return false;
        }
    }
    return true;
}

bool WFile::readable() const { return isOpened && mode == FILEIO_READ; }
bool WFile::writable() const { return isOpened && !isClosed && mode == FILEIO_WRITE; }

// Hands out `count` bytes at the read position. When fewer are left the position moves to the
// end and nothing is handed out, so a read never goes outside the content.
bool WFile::take(std::size_t count, const unsigned char** out) {
    if (!readable()) return false;
    if (bytesLeft() < count) {
        readPosition = static_cast<unsigned int>(content.size());
        return false;
    }
    *out = content.data() + readPosition;
    readPosition += static_cast<unsigned int>(count);
    return true;
}

void WFile::putuint(unsigned int value) {
    const unsigned char b[4] = {static_cast<unsigned char>(value >> 24),
                                static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value)};
    putNSData(b, 4);
}

void WFile::putint(int value) { putuint(static_cast<unsigned int>(value)); }

void WFile::putfloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const unsigned char b[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                static_cast<unsigned char>(bits >> 16),
                                static_cast<unsigned char>(bits >> 24)};
    putNSData(b, 4);
}

void WFile::putuchar(unsigned char value) { putNSData(&value, 1); }

void WFile::putbool(bool value) { putuchar(value ? 1 : 0); }

void WFile::putstring(const std::string& value) {
    if (!writable()) return;
    const unsigned int n = value.size() > MAX_STRING ? MAX_STRING : static_cast<unsigned int>(value.size());
    putuint(n);
    putNSData(value.data(), n);
}

unsigned int WFile::getuint() {
    if (!readable()) return 0;
    // Too short to hold any number: the agreed "not a number" answer, position unchanged.
    if (content.size() < 4) return 42;
    const unsigned char* b;
    if (!take(4, &b)) return 0;
    return (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
           (static_cast<unsigned int>(b[2]) << 8) | static_cast<unsigned int>(b[3]);
}

int WFile::getint() {
    const unsigned char* b;
    if (!take(4, &b)) return 0;
    return static_cast<int>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                            (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]));
}

float WFile::getfloat() {
    const unsigned char* b;
    if (!take(4, &b)) return 0.0f;
    const uint32_t bits = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

unsigned char WFile::getuchar() {
    const unsigned char* b;
    if (!take(1, &b)) return 0;
    return b[0];
}

bool WFile::getbool() { return getuchar() != 0; }

std::string WFile::getstring() {
    if (!readable()) return std::string();
    unsigned int n = getuint();
    if (n > MAX_STRING) n = MAX_STRING;
    // Only what is left of the content can be read; the text ends at its first zero byte.
    const std::size_t available = n < bytesLeft() ? n : bytesLeft();
    if (available == 0) return std::string();
    const unsigned char* start = content.data() + readPosition;
    readPosition += static_cast<unsigned int>(available);
    const void* zero = std::memchr(start, 0, available);
    const std::size_t length = zero ? static_cast<const unsigned char*>(zero) - start : available;
    return std::string(reinterpret_cast<const char*>(start), length);
}

const WFile::Content* WFile::getNSData() const { return readable() ? &content : nullptr; }

void WFile::putNSData(const std::vector<unsigned char>& block) { putNSData(block.data(), block.size()); }

void WFile::putNSData(const void* data, std::size_t size) {
    if (!writable() || size == 0) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    pending.insert(pending.end(), bytes, bytes + size);
}

const unsigned char* WFile::getBlock(std::size_t count, std::size_t* got) {
    const std::size_t n = count < bytesLeft() ? count : bytesLeft();
    *got = n;
    if (n == 0) return nullptr;
    const unsigned char* start = content.data() + readPosition;
    readPosition += static_cast<unsigned int>(n);
    return start;
}

std::size_t WFile::bytesLeft() const {
    if (!readable() || readPosition >= content.size()) return 0;
    return content.size() - readPosition;
}

unsigned int WFile::getReadPosition() const { return readPosition; }
