#pragma once
// WFile: the one reader and writer of the game's data files.
//
// A read handle loads the whole file at open and hands out values from a read position; a write
// handle collects every value in memory and puts the bytes on disk only at close. Integers are
// 4 bytes big-endian, floats 4-byte IEEE 754 singles little-endian, strings a 4-byte big-endian
// length (at most 1024) followed by the raw bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum FILEIOMODE : int32_t { FILEIO_READ = 0, FILEIO_WRITE = 1 };

class WFile {
public:
    // Longest string putstring stores and getstring reads.
    static constexpr unsigned int MAX_STRING = 1024;

    WFile();
    ~WFile();
    WFile(const WFile&) = delete;
    WFile& operator=(const WFile&) = delete;

    // Opens `path` once in `mode`; success is asked with opened(). Any other mode does nothing.
    void open(const std::string& path, FILEIOMODE mode);
    bool opened() const;
    // Opens a read handle over a copy of `size` bytes instead of a file (for tools and tests).
    void openFromMemory(const void* data, std::size_t size);
    // Does nothing on an unopened or already closed handle (returns false).
    // Write mode: writes the pending bytes to a temporary file beside the target and renames it
    // over the target, so a failed write never leaves a half-written file. A failed write leaves
    // the old file untouched, clears the opened flag and returns false. True otherwise.
    bool close();

    void putuint(unsigned int value);
    void putint(int value);
    void putfloat(float value);
    void putuchar(unsigned char value);
    void putbool(bool value);
    void putstring(const std::string& value);

    // A read past the end of the content yields zero (or "") and leaves the position at the end.
    unsigned int getuint();
    int getint();
    float getfloat();
    unsigned char getuchar();
    bool getbool();
    std::string getstring();

    // The whole content of a read handle; null in write mode or when unopened.
    const std::vector<unsigned char>* getNSData() const;
    // Write mode: appends raw bytes with no length in front.
    void putNSData(const std::vector<unsigned char>& block);
    void putNSData(const void* data, std::size_t size);

    // Write mode: the bytes collected so far, not yet on disk.
    const std::vector<unsigned char>& pendingData() const { return pending; }

    // Read mode: hands out up to `count` bytes at the read position without copying them and
    // moves the position on by the number handed out (stored in *got; fewer at the end).
    const unsigned char* getBlock(std::size_t count, std::size_t* got);

    // Read mode: how many content bytes are still unread (0 otherwise). Loaders stop on 0.
    std::size_t bytesLeft() const;
    unsigned int getReadPosition() const;

private:
    bool readable() const;
    bool writable() const;
    bool take(std::size_t count, const unsigned char** out);

    bool isOpened;
    bool isClosed;
    FILEIOMODE mode;
    std::vector<unsigned char> content;
    std::vector<unsigned char> pending;
    std::string path;
    unsigned int readPosition;
};
