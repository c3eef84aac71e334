#pragma once
// WFile: the one reader and writer of the game's data files.
//
// A read handle loads the whole file at open and hands out values from a read position; a write
// handle collects every value in memory and puts the bytes on disk only at close. Integers are
// 4 bytes big-endian, floats 4-byte IEEE 754 singles little-endian, strings a 4-byte big-endian
// length (at most 1024) followed by the raw bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An allocator that leaves new bytes uninitialised: a file's content is read straight over them,
// so zero-filling them first would only cost time.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

enum FILEIOMODE : int32_t { FILEIO_READ = 0, FILEIO_WRITE = 1 };

class WFile {
public:
    using Content = std::vector<unsigned char, UninitializedAllocator<unsigned char>>;

    // Longest string putstring stores and getstring reads.
    static constexpr unsigned int MAX_STRING = 1024;

    WFile();
    ~WFile();
    WFile(const WFile&) = delete;
    WFile& operator=(const WFile&) = delete;

    // Opens `path` once in `mode`; success is asked with opened(). Any other mode does nothing.
    // Read mode takes regular files of up to 64 MiB only (far above any data file). Write mode
    // checks that the file can be written (or made, when missing) but makes nothing yet.
    void open(const std::string& path, FILEIOMODE mode);
    bool opened() const;
    // The system's error number of the last failed open or close (0 when none failed).
    int error() const { return errorNumber; }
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
    const Content* getNSData() const;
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
    Content content;
    std::vector<unsigned char> pending;
    std::string path;
    unsigned int readPosition;
    int errorNumber;
};
