#pragma once
// SerializedBuffer: a keyed value container (bytes, floats, integers, strings, each in its own
// map ordered by key) with one file form, used by the settings, saved games and entity records.
//
// File form: a 4-byte record total, then every byte record, every float record, every string
// record and every integer record, each group in ascending key order. A record is a type byte
// (0 byte, 1 float, 2 string, 3 integer), the key as a string and the value.
#include <map>
#include <string>

class WFile;

class SerializedBuffer {
public:
    SerializedBuffer();

    void addUnsignedChar(const std::string& key, unsigned char value);
    void addFloat(const std::string& key, float value);
    void addInt(const std::string& key, int value);
    void addString(const std::string& key, const std::string& value);

    unsigned char readUnsignedChar(const std::string& key, unsigned char def) const;
    float readFloat(const std::string& key, float def) const;
    int readInt(const std::string& key, int def) const;
    std::string readString(const std::string& key, const std::string& def) const;

    bool hasUnsignedChar(const std::string& key) const;
    bool hasFloat(const std::string& key) const;
    bool hasInt(const std::string& key) const;
    bool hasString(const std::string& key) const;

    // Appends the file form to a handle opened for writing.
    void writeBufferToFile(WFile* file) const;
    // Reads one file form at the handle's read position and adds every record to this buffer.
    // Stops early at the end of the content, however many records the total claims.
    void readBufferFromFile(WFile* file);

    // Number of records the file form holds.
    unsigned int recordCount() const;

private:
    std::map<std::string, float> floats;
    std::map<std::string, unsigned char> bytes;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};
