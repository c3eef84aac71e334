/*
 * Checks, loads and saves world files, and puts failures into words for the user. A load opens the
 * file, walks its bytes with worldFileProblem and only then fills the world, so a file the check
 * rejects leaves the world untouched. In these checks an empty string means no problem was found.
 * folderProblem stands apart: it looks at a path's folder after a write has failed.
 */
#include "editor/EditorFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "world/LevelData.h"
#include "world/WFile.h"

namespace {

// Walks the bytes of a world file the way the loader reads them, checking that each count fits.
class Reader {
public:
    Reader(const unsigned char* b, std::size_t n) : bytes(b), size(n) {}
    bool uint(uint64_t& v) {
        // at never passes size, so this subtraction cannot wrap below zero, whereas adding a large
        // n to at in skip could overflow.
        if (size - at < 4) return false;
        // The highest byte comes first: 0, 0, 1, 2 reads as 258.
        v = (uint64_t(bytes[at]) << 24) | (uint64_t(bytes[at + 1]) << 16) | (uint64_t(bytes[at + 2]) << 8) |
            uint64_t(bytes[at + 3]);
        at += 4;
        return true;
    }
    bool skip(uint64_t n) {
        if (size - at < n) return false;
        at += static_cast<std::size_t>(n);
        return true;
    }

private:
    const unsigned char* bytes;
    std::size_t size;
    std::size_t at = 0;
};

std::string systemReason(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

namespace EditorFiles {

std::string worldFileProblem(const unsigned char* bytes, std::size_t size) {
    Reader r(bytes, size);
    uint64_t version, sx, sy, w, h;
    if (!r.uint(version)) return "The file is too short to be a world.";
    if (version != 1) return "The file is not a world of a version this editor reads.";
    if (!r.uint(sx) || !r.uint(sy) || !r.uint(w) || !r.uint(h)) return "The file is too short to be a world.";
    if (w == 0 || h == 0 || !r.skip(2 * w * h)) return "The world's tiles do not fit in the file.";
    uint64_t triggers;
    // A count has at most 32 bits, so 16 times it still fits in 64.
    if (!r.uint(triggers) || !r.skip(16 * triggers)) return "The world's triggers do not fit in the file.";
    uint64_t vw, vh;
    if (!r.uint(vw) || !r.uint(vh) || !r.skip(vw * vh)) return "The world's views do not fit in the file.";
    uint64_t points;
    if (!r.uint(points)) return "The world's save points do not fit in the file.";
    // A huge false count ends early, since each point uses at least 12 bytes.
    for (uint64_t i = 0; i < points; ++i) {
        uint64_t x, y, length;
        if (!r.uint(x) || !r.uint(y) || !r.uint(length) || length > WFile::MAX_STRING || !r.skip(length)) {
            return "The world's save points do not fit in the file.";
        }
    }
    return "";
}

bool readWorldFile(LevelData& world, const std::string& path, std::string& reason) {
    WFile file;
    file.open(path, FILEIO_READ);
    if (!file.opened()) {
        reason = systemReason(file.error());
        return false;
    }
    const WFile::Content* content = file.getNSData();
    reason = worldFileProblem(content->data(), content->size());
    if (!reason.empty()) return false;
    world.loadFromHandle(&file);
    world.setBackupMode(true);
    return true;
}

bool writeWorldFile(LevelData& world, const std::string& path, std::string& reason) {
    WFile file;
    file.open(path, FILEIO_WRITE);
    if (!file.opened()) {
        reason = systemReason(file.error());
        return false;
    }
    world.saveToHandle(&file);
    // The save counts as done only once close() succeeds too.
    if (!file.close()) {
        reason = systemReason(file.error());
        return false;
    }
    return true;
}

std::string folderProblem(const std::string& path, const std::string& otherwise) {
    const std::string::size_type slash = path.find_last_of('/');
    // "a.png" gives ".", "/a.png" gives "/" and "/x/a.png" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return systemReason(errno);
    if (!S_ISDIR(st.st_mode)) return systemReason(ENOTDIR);
    // Creating a file in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return systemReason(errno);
    return otherwise;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // A folder counts as existing too, and any stat failure counts as absent.
    return stat(path.c_str(), &st) == 0;
}

}  // namespace EditorFiles
