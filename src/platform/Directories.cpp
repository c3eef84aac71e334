/*
 * Tests, creates, cleans and lists folders through POSIX calls and std::filesystem. A listing
 * gathers the names of the whole tree through a recursive helper and filters them by suffix
 * afterwards, so the log also shows files that are left out. The std::filesystem queries report
 * through error codes, and an entry that cannot be examined is passed over.
 */
#include "platform/Directories.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

bool DirectoryExists(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as one. Refusing the empty path here also
    // lets DirectoryListFilesInto call back() on its path.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirectoryCreate(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) {
        std::printf("Directory creation succeeded.\n");
        return true;
    }
    std::printf("Directory creation failed. Failure reason: %s\n", std::strerror(errno));
    return false;
}

namespace {

// Walks `dir` depth first, each folder's entries in name order so the listing is the same on
// every run; `prefix` is the path of `dir` relative to the folder the walk started in. Links to
// folders are not followed, which keeps a link loop from walking forever.
void walk(const fs::path& dir, const std::string& prefix, std::vector<std::string>& names) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  return a.path().filename().native() < b.path().filename().native();
              });
    for (const fs::directory_entry& e : entries) {
        const std::string name = prefix + e.path().filename().native();
        std::error_code sec;
        // Links are settled before is_directory, which would follow them: a link to a file is
        // listed, one to a folder or to nothing is dropped.
        if (e.is_symlink(sec)) {
            if (fs::is_regular_file(e.path(), sec)) names.push_back(name);
            continue;
        }
        if (e.is_directory(sec))
            walk(e.path(), name + "/", names);
        else if (e.exists(sec))
            names.push_back(name);
    }
}

}  // namespace

void DirectoryListFilesInto(const std::string& path, std::vector<std::string>* out,
                            const std::string& suffix) {
    if (!out || !DirectoryExists(path)) return;
    std::string folder = path;
    if (folder.back() != '/') folder += "/";
    std::vector<std::string> names;
    walk(fs::path(folder), "", names);
    for (const std::string& n : names) {
        std::printf("\t\tFile: %s\n", n.c_str());
        // With suffix dat, castle.dat has 10 characters and its dot at 10 - 3 - 1 = 6. The size
        // test keeps that index from wrapping below zero and refuses a bare .dat.
        if (n.size() <= suffix.size() + 1 || n[n.size() - suffix.size() - 1] != '.') continue;
        // The suffix comes without its dot: the character before it goes too.
        const std::string stem = n.substr(0, n.size() - (suffix.size() + 1));
        std::printf("\t\tName: %s\n", stem.c_str());
        if (n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) out->push_back(stem);
    }
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        const std::size_t at = name.rfind(".tmp");
        std::error_code sec;
        // Ten is ".tmp" plus six characters: in a.dat.tmpAb12Cd the last ".tmp" is at 5 and the
        // size is 15.
        if (at == std::string::npos || at + 10 != name.size() || !it->is_regular_file(sec)) continue;
        const auto written = fs::last_write_time(it->path(), sec);
        // A file whose time cannot be read is kept.
        if (sec || now - written < std::chrono::seconds(10)) continue;
        if (fs::remove(it->path(), sec)) {
            std::printf("Removed the unfinished save %s\n", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}
