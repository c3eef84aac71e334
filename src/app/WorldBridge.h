/*
 * Supplies the folder functions from the platform headers when both exist, and otherwise from
 * inline versions that read runOptions at each call.
 */
#pragma once
// Temporary: the platform folder functions until the platform layer is on main.
#if __has_include("platform/OSX.h") && __has_include("platform/Directories.h")
#include "platform/Directories.h"
#include "platform/OSX.h"
#else
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunOptions.h"
inline std::string DocumentResource(const std::string& name) {
    std::string base = runOptions.dataDir;
    if (base.empty()) {
        // With HOME unset the base becomes "./.local/share/quorvant", under the current directory.
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.local/share/quorvant";
    }
    return base + "/" + name;
}
inline std::string OSXResource(const std::string& name) {
    std::string base = runOptions.resourceDir.empty() ? QV_BUILD_RESOURCES : runOptions.resourceDir;
    return base + "/" + name;
}
inline bool DirectoryExists(const std::string& p) { return std::filesystem::is_directory(p); }
inline bool DirectoryCreate(const std::string& p) {
    std::error_code ec;
    // Makes only the last folder of the path, so its parent must exist. An existing folder also
    // gives false, and the error code keeps failures from throwing.
    return std::filesystem::create_directory(p, ec);
}
inline void setDocumentFolderOverride(const std::string&) {}
inline void setResourceFolderOverride(const std::string&) {}
inline void DirectoryListFilesInto(const std::string&, std::vector<std::string>*, const std::string&) {}
#endif
