#pragma once
// The per-frame trace: one JSON object per line,
// {"frame": N, "screen": "<name>", ...the screen's own members...}.
#include <fstream>
#include <string>

class cScreen;

// A JSON string literal for `text`, quotes included.
std::string jsonString(const std::string& text);
// The trace line of one frame (without the line break); `screen` may be null.
std::string traceLine(long frame, const std::string& screenName, cScreen* screen);

class TraceWriter {
public:
    bool open(const std::string& path);
    bool isOpen() const;
    void write(const std::string& line);
    void close();

private:
    std::ofstream out;
};
