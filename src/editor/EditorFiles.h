#pragma once
// Reading and writing world files for the editor, with the reason when it fails: a file is
// checked whole before it replaces the world in memory, and a save reports the system's error.
#include <cstddef>
#include <string>

class LevelData;

namespace EditorFiles {
// Why `size` bytes are not a world file ("" when they are one): the version, the length, and
// that every count fits in what follows it.
std::string worldFileProblem(const unsigned char* bytes, std::size_t size);
// Loads the world file at `path` into `world`; on failure the world is untouched and `reason`
// says why.
bool readWorldFile(LevelData& world, const std::string& path, std::string& reason);
// Saves `world` to `path` (a temporary file renamed over it); on failure the old file is
// untouched, no new file is left and `reason` holds the system's message.
bool writeWorldFile(LevelData& world, const std::string& path, std::string& reason);
bool fileExists(const std::string& path);
// Why a new file at `path` could not be written, as far as its folder tells: missing, read-only,
// not a folder; `otherwise` when the folder takes files.
std::string folderProblem(const std::string& path, const std::string& otherwise);
}  // namespace EditorFiles
