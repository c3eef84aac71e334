/*
 * Decides where the game reads its resources and where it keeps its documents, and supplies small
 * text and number helpers. For both folders an override set by the program comes first, then an
 * environment variable, then places worked out from the system. Resources are looked for in a list
 * of candidates, while the document folder is created on demand. The choice is made anew on each
 * request, so a changed override takes effect at the next call; only the automatic candidate list
 * is kept.
 */
#include "platform/OSX.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Directories.h"

#ifndef QV_INSTALL_DATA_DIR
#define QV_INSTALL_DATA_DIR "/usr/local/share/quorvant"
#endif
#ifndef QV_BUILD_RESOURCES
#define QV_BUILD_RESOURCES ""
#endif
// The installed data folder relative to the installed binary's folder, so that an installed tree
// moved to another prefix still finds its data.
#ifndef QV_DATA_FROM_BINARY
#define QV_DATA_FROM_BINARY "../share/quorvant"
#endif

namespace {

std::string resourceOverride;
std::string documentOverride;

// Makes an unset variable look like an empty one, so callers test just for empty; building a
// std::string from getenv's null would be undefined.
std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The size test keeps the root "/" from being emptied.
std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives ".". The root and "." are their own
// parents, which createFolders relies on to stop.
std::string parentOf(const std::string& path) {
    const std::string::size_type slash = withoutTrailingSlash(path).find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string runningBinary() {
    char exe[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
}

// True when the running program lives inside the build tree that generated the resources, so a
// developer's build never picks up an older installed copy of the data (and an installed
// program never reads the build tree's).
bool runningFromBuildTree() {
    const std::string buildResources = QV_BUILD_RESOURCES;
    if (buildResources.empty()) return false;
    const std::string exePath = runningBinary();
    // The closing slash makes the prefix end at a folder name: with resources in /src/build/res,
    // /src/build/game matches but /src/build2/game does not.
    const std::string buildDir = parentOf(buildResources) + "/";
    return exePath.compare(0, buildDir.size(), buildDir) == 0;
}

bool regularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// HOME wins over the account's entry in the user database, so a user can redirect it; the current
// folder is the last resort.
std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Creates a folder and its missing parents (the base data folder may not exist yet on a fresh
// account).
void createFolders(const std::string& dir) {
    if (dir.empty() || DirectoryExists(dir)) return;
    const std::string parent = parentOf(dir);
    // Parents come first because mkdir makes one level only. The comparison ends the recursion at
    // a path that is its own parent.
    if (parent != dir) createFolders(parent);
    mkdir(dir.c_str(), 0755);
}

// Unicode code points for the bytes 0x80 to 0xFF, indexed by the byte minus 0x80, so the order of
// the entries must not change.
const unsigned short kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7
};

// Writes one, two or three bytes, which covers code points below 0x10000; the table's 16-bit
// entries stay within that. 0xC4 becomes C3 84, and 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned int cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// An empty string takes the override away again.
void setResourceFolderOverride(const std::string& dir) { resourceOverride = dir; }
void setDocumentFolderOverride(const std::string& dir) { documentOverride = dir; }

// A named folder is the sole candidate, so the automatic places are not tried behind it. Otherwise
// the order is the search order of resourceFolder: build tree, data beside the binary, fixed
// install folder.
std::vector<std::string> resourceFolderCandidates() {
    if (!resourceOverride.empty()) return {withoutTrailingSlash(resourceOverride)};
    const std::string fromEnv = envValue("QUORVANT_RESOURCES");
    if (!fromEnv.empty()) return {withoutTrailingSlash(fromEnv)};
    // Computed once: the binary does not move while it runs.
    static const std::vector<std::string> automatic = [] {
        std::vector<std::string> dirs;
        if (runningFromBuildTree()) dirs.push_back(QV_BUILD_RESOURCES);
        const std::string exe = runningBinary();
        if (!exe.empty()) {
            // A binary in /opt/q/bin with "../share/quorvant" gives /opt/q/share/quorvant. The
            // normalising works on the text alone and does not ask the disk.
            const std::filesystem::path beside = std::filesystem::path(parentOf(exe)) / QV_DATA_FROM_BINARY;
            dirs.push_back(withoutTrailingSlash(beside.lexically_normal().string()));
        }
        dirs.push_back(QV_INSTALL_DATA_DIR);
        return dirs;
    }();
    return automatic;
}

// Both files must be there, so a partly filled folder is passed over in the automatic search.
bool resourcesPresent(const std::string& dir) {
    return !dir.empty() && regularFile(dir + "/8bitquor.png") && regularFile(dir + "/quorvant.dat");
}

std::string resourceFolder() {
    // A folder named on purpose is used as it is; of the automatic ones the first that holds
    // the game's files wins (an empty leftover folder does not hide the real one).
    const bool named = !resourceOverride.empty() || !envValue("QUORVANT_RESOURCES").empty();
    const std::vector<std::string> candidates = resourceFolderCandidates();
    // No check for the files here: a mistaken name is handed back instead of being silently
    // replaced by another copy.
    if (named) return candidates[0];
    for (const std::string& dir : candidates)
        if (resourcesPresent(dir)) return withoutTrailingSlash(dir);
    return std::string();
}

// Each call also creates the folder when it is missing, so a caller can write into it without a
// separate set-up step.
std::string documentFolder() {
    std::string dir = documentOverride;
    if (dir.empty()) dir = envValue("QUORVANT_DATA_HOME");
    if (dir.empty()) {
        // A relative XDG_DATA_HOME is invalid and ignored.
        const std::string xdg = envValue("XDG_DATA_HOME");
        dir = (!xdg.empty() && xdg[0] == '/') ? xdg : homeFolder() + "/.local/share";
    }
    dir = withoutTrailingSlash(dir);
    createFolders(dir);
    return dir;
}

std::string OSXResource(const std::string& name) {
    const std::string dir = resourceFolder();
    // Without this test the result would be "/" plus the name, a path in the root folder.
    if (dir.empty()) {
        std::printf("bundle is nil... thus no resources path can be found.\n");
        return std::string();
    }
    return dir + "/" + name;
}

std::string BundleResource(const std::string& name) { return OSXResource(name); }

std::string DocumentResource(const std::string& name) { return documentFolder() + "/" + name; }

std::string NSStd(const std::string& utf8) { return utf8; }

std::string concat(const std::string& a, const std::string& b) { return a + b; }

std::string CFStringRefFromStdString(const std::string& macRoman) {
    std::string out;
    out.reserve(macRoman.size());
    // The unsigned loop variable matters: as a signed char, a byte from 0x80 up would be negative,
    // pass for ASCII and never reach the table.
    for (unsigned char c : macRoman) appendUtf8(out, c < 0x80 ? c : kMacRomanHigh[c - 0x80]);
    return out;
}

std::string intToString(int value) {
    // The longest 32-bit value, -2147483648, needs 11 characters and the terminating zero.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// NaN fails both comparisons and so gives 0.
int sgn(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
