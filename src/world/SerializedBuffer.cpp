/*
 * Keeps named values in four separate maps, one per type, and turns them into a flat run of tagged
 * records in a WFile and back. The add methods fill the maps, and the read methods look a key up
 * and fall back to the caller's default. Writing puts a record count first, then a type byte, key
 * and value per entry. Reading uses that type byte to pick the map, so it does not depend on the
 * order of the records.
 */
#include "world/SerializedBuffer.h"

#include "world/WFile.h"

namespace {

// These numbers are written to the file, so changing one makes existing data load as another type
// or be skipped.
enum RecordType : unsigned char { TYPE_BYTE = 0, TYPE_FLOAT = 1, TYPE_STRING = 2, TYPE_INT = 3 };

template <typename Map>
typename Map::mapped_type lookup(const Map& map, const std::string& key,
                                 const typename Map::mapped_type& def) {
    // Uses find because operator[] would insert a missing key and cannot be called on a const map.
    auto it = map.find(key);
    return it == map.end() ? def : it->second;
}

}  // namespace

SerializedBuffer::SerializedBuffer() = default;

// Adding a key again replaces its value within the same type; the same key under another type is a
// separate entry.
void SerializedBuffer::addUnsignedChar(const std::string& key, unsigned char value) { bytes[key] = value; }
void SerializedBuffer::addFloat(const std::string& key, float value) { floats[key] = value; }
void SerializedBuffer::addInt(const std::string& key, int value) { ints[key] = value; }
void SerializedBuffer::addString(const std::string& key, const std::string& value) { strings[key] = value; }

unsigned char SerializedBuffer::readUnsignedChar(const std::string& key, unsigned char def) const {
    return lookup(bytes, key, def);
}
float SerializedBuffer::readFloat(const std::string& key, float def) const { return lookup(floats, key, def); }
int SerializedBuffer::readInt(const std::string& key, int def) const { return lookup(ints, key, def); }
std::string SerializedBuffer::readString(const std::string& key, const std::string& def) const {
    return lookup(strings, key, def);
}

bool SerializedBuffer::hasUnsignedChar(const std::string& key) const { return bytes.count(key) != 0; }
bool SerializedBuffer::hasFloat(const std::string& key) const { return floats.count(key) != 0; }
bool SerializedBuffer::hasInt(const std::string& key) const { return ints.count(key) != 0; }
bool SerializedBuffer::hasString(const std::string& key) const { return strings.count(key) != 0; }

// A key held as both a byte and an int counts as 2, matching the two records written for it.
unsigned int SerializedBuffer::recordCount() const {
    return static_cast<unsigned int>(floats.size() + bytes.size() + strings.size() + ints.size());
}

void SerializedBuffer::writeBufferToFile(WFile* file) const {
    file->putuint(recordCount());
    for (const auto& e : bytes) {
        file->putuchar(TYPE_BYTE);
        file->putstring(e.first);
        file->putuchar(e.second);
    }
    for (const auto& e : floats) {
        file->putuchar(TYPE_FLOAT);
        file->putstring(e.first);
        file->putfloat(e.second);
    }
    for (const auto& e : strings) {
        file->putuchar(TYPE_STRING);
        file->putstring(e.first);
        file->putstring(e.second);
    }
    for (const auto& e : ints) {
        file->putuchar(TYPE_INT);
        file->putstring(e.first);
        file->putuint(static_cast<unsigned int>(e.second));
    }
}

// The maps are not emptied first: loaded records join the entries already held and replace those
// with the same type and key.
void SerializedBuffer::readBufferFromFile(WFile* file) {
    const unsigned int total = file->getuint();
    // Every record takes at least one byte, so a damaged total ends with the content.
    for (unsigned int i = 0; i < total && file->bytesLeft() > 0; ++i) {
        switch (file->getuchar()) {
            case TYPE_BYTE: {
                std::string key = file->getstring();
                addUnsignedChar(key, file->getuchar());
                break;
            }
            case TYPE_FLOAT: {
                std::string key = file->getstring();
                addFloat(key, file->getfloat());
                break;
            }
            case TYPE_STRING: {
                // The key is read in its own statement because C++ does not fix the order in which
                // call arguments are evaluated, and key and value could swap.
                std::string key = file->getstring();
                addString(key, file->getstring());
                break;
            }
            case TYPE_INT: {
                std::string key = file->getstring();
                // Undoes the cast made on writing: -1 is stored as 4294967295 and comes back as
                // -1.
                addInt(key, static_cast<int>(file->getuint()));
                break;
            }
            default:
                break;  // unknown type: the byte alone is the record
        }
    }
}
