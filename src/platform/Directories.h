#pragma once
// File-system operations on folders. Paths are UTF-8 strings.
#include <string>
#include <vector>

// True when something exists at the path and it is a directory.
bool DirectoryExists(const std::string& path);
// Creates the one directory (its parent must exist) and logs the outcome; true on success.
bool DirectoryCreate(const std::string& path);
// Removes the temporary files that an interrupted atomic write left in the folder (names ending
// in ".tmp" and six more characters, older than ten seconds so that another running copy's write in
// progress is left alone). Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);
// Appends to `out` the names (relative to `path`, subfolders included) of the files below the
// folder that end in "." and `suffix` (given without its dot), each without the suffix and its dot:
// castle.dat gives castle, w/c.dat gives w/c, castle_dat gives nothing. A missing folder leaves
// `out` untouched.
void DirectoryListFilesInto(const std::string& path, std::vector<std::string>* out,
                            const std::string& suffix);
