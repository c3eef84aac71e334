// Reading the text sources: whole-file load with a size bound, and number parsing that reports
// the line of a bad value instead of guessing.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace qvaudio {

// Thrown for every fault in a source file; the message names the file position.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a text file of at most maxBytes; throws SourceError when it is missing or too large.
std::string readTextFile(const std::string& path, size_t maxBytes = 1 << 20);

// Splits into lines and strips "#" comments and surrounding blanks (empty lines are kept, so the
// index + 1 is the line number).
std::vector<std::string> sourceLines(const std::string& text);

// Splits a line at blanks.
std::vector<std::string> words(const std::string& line);

// Parses a whole word as a finite number, else throws with "line N: what".
double parseNumber(const std::string& word, int line, const char* what);

// parseNumber, then checks lo <= value <= hi.
double parseInRange(const std::string& word, int line, const char* what, double lo, double hi);

[[noreturn]] void failAt(int line, const std::string& message);

}  // namespace qvaudio
