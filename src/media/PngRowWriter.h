#pragma once
// A PNG file written a row at a time (8-bit RGBA, rows compressed as they come), so that a
// picture can be made band by band without ever holding all of it. The bytes go to a temporary
// file beside the target, which is renamed over the target only once the last row is in and the
// file is on disk; an export stopped or failed half-way leaves the old file (if any) as it was
// and no temporary file behind.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct z_stream_s;

class PngRowWriter {
public:
    PngRowWriter();
    ~PngRowWriter();  // removes the temporary file of an unfinished picture
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // Starts a picture of width x height pixels (both at least 1) for `path`; false, with
    // error() set to the system's error number, when the temporary file cannot be made.
    bool open(const std::string& path, unsigned width, unsigned height);
    // The next row from the top: width RGBA pixels. False once anything has failed.
    bool writeRow(const unsigned char* rgba);
    // After the last row: completes the file, puts it on disk and renames it over the target.
    bool finish();

    int error() const { return errorNumber; }
    unsigned rowsWritten() const { return rows; }

private:
    bool fail(int error);
    bool put(const unsigned char* data, std::size_t size);
    bool chunk(const char* type, const unsigned char* data, std::size_t size);
    // Compresses what the stream holds; full output buffers become IDAT chunks (all that is left
    // when `last`).
    bool deflateInto(bool last);
    void discard();

    std::unique_ptr<z_stream_s> stream;
    bool streamOpen = false;
    std::vector<unsigned char> out;  // compressed bytes for the next IDAT chunk
    std::vector<unsigned char> row;  // filter byte and one row of pixels
    std::string target, temp;
    int fd = -1;
    unsigned width = 0, height = 0, rows = 0;
    int errorNumber = 0;
    bool failed = false;
};
