/*
 * Loads source text and breaks it down in steps: whole file, cleaned lines, words, checked
 * numbers. Every fault leaves as a SourceError, and those about a value pass through failAt, which
 * puts the line number in front.
 */
#include "TextInput.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qvaudio {

std::string readTextFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError("cannot open " + path);
    std::string text;
    char buffer[4096];
    // The last read usually comes up short and fails, yet gcount still holds its bytes: a
    // 10000-byte file arrives as 4096, 4096 and 1808. Testing the size inside the loop stops an
    // oversized file early.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) throw SourceError(path + " is larger than the allowed size");
    }
    return text;
}

std::vector<std::string> sourceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        size_t first = line.find_first_not_of(" \t\r");
        size_t last = line.find_last_not_of(" \t\r");
        // With no first character the line was blank or only a comment, and an empty string keeps
        // its place in the numbering.
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
    }
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

void failAt(int line, const std::string& message) {
    throw SourceError("line " + std::to_string(line) + ": " + message);
}

double parseNumber(const std::string& word, int line, const char* what) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // The end test rejects trailing characters as in "12x"; isfinite rejects "nan", "inf" and
    // overflow such as "1e999", so the range check never meets a NaN, which would pass both of its
    // comparisons.
    if (word.empty() || *end != '\0' || !std::isfinite(value))
        failAt(line, std::string("bad number for ") + what + ": '" + word + "'");
    return value;
}

double parseInRange(const std::string& word, int line, const char* what, double lo, double hi) {
    double value = parseNumber(word, line, what);
    if (value < lo || value > hi) {
        std::ostringstream msg;
        msg << what << " must be between " << lo << " and " << hi << ", got " << word;
        failAt(line, msg.str());
    }
    return value;
}

}  // namespace qvaudio
