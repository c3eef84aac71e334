#pragma once
// Desktop platform services on Linux: the resource folder, the per-user data folder and small
// string helpers. Platform strings are UTF-8 std::string; callers join paths with "/".
#include <string>
#include <vector>

// The resource folder + "/" + name. The folder is the override (--resources DIR), else
// $QUORVANT_RESOURCES, else the first of these that holds the game's files: the build tree's
// resources (only for a program run from the build tree), the data folder beside the running
// binary (../share/quorvant), the data folder of the configured install prefix.
std::string BundleResource(const std::string& name);
// As BundleResource; logs and returns "" when no resource folder exists.
std::string OSXResource(const std::string& name);
// The per-user folder that holds "Quorvant Data" + "/" + name. The folder is, in this order:
// the override (--data-dir DIR), $QUORVANT_DATA_HOME, $XDG_DATA_HOME, ~/.local/share.
std::string DocumentResource(const std::string& name);

// Empty strings remove the override.
void setResourceFolderOverride(const std::string& dir);
void setDocumentFolderOverride(const std::string& dir);
// The folders themselves (without a trailing "/"); resourceFolder() is "" when none is found.
std::string resourceFolder();
// The resource folders looked at, in order (only the override or $QUORVANT_RESOURCES when set).
std::vector<std::string> resourceFolderCandidates();
// Whether `dir` holds the game's resources (the sprite sheet and the story world).
bool resourcesPresent(const std::string& dir);
std::string documentFolder();

// A platform string from UTF-8 bytes (the identity here).
std::string NSStd(const std::string& utf8);
std::string concat(const std::string& a, const std::string& b);
// A platform string from bytes read as Mac Roman (converted to UTF-8).
std::string CFStringRefFromStdString(const std::string& macRoman);
// Decimal text of a number.
std::string intToString(int value);
// 1, -1 or 0.
int sgn(double value);
