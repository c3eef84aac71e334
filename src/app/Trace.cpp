/*
 * Builds one JSON object per frame and appends it to a file as one line. The screen's name is
 * escaped, but its extra members are inserted as they come, so they must already be valid JSON.
 * Writing and closing do nothing while no file is open.
 */
#include "app/Trace.h"

#include <cstdio>

#include "app/cScreen.h"

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // As signed chars, UTF-8 bytes from 0x80 up would be negative and be escaped as control
    // characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string traceLine(long frame, const std::string& screenName, cScreen* screen) {
    std::string line = "{\"frame\": " + std::to_string(frame) + ", \"screen\": " +
                       jsonString(screenName);
    std::string extra = screen ? screen->traceExtra() : "";
    if (!extra.empty()) line += ", " + extra;
    return line + "}";
}

bool TraceWriter::open(const std::string& path) {
    out.open(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

bool TraceWriter::isOpen() const { return out.is_open(); }

void TraceWriter::write(const std::string& line) {
    if (!out.is_open()) return;
    out << line << '\n';
    out.flush();  // a trace is most useful when the run ends badly
}

void TraceWriter::close() {
    if (out.is_open()) out.close();
}
