/*
 * Compresses pixel rows into a PNG stream and swaps the finished file in for the target. The calls
 * must come as one open, one writeRow for each row and one finish; the same object can then open
 * another picture. Pixels pass from the row buffer through deflate into the output buffer, which
 * goes out as an IDAT chunk when it is full. The first failure is remembered and stops writeRow
 * and finish until the next open.
 */
#include "media/PngRowWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
constexpr std::size_t IDAT_SIZE = 1 << 16;

void bigEndian(unsigned char* at, unsigned long value) {
    at[0] = (unsigned char)(value >> 24);
    at[1] = (unsigned char)(value >> 16);
    at[2] = (unsigned char)(value >> 8);
    at[3] = (unsigned char)value;
}

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

PngRowWriter::PngRowWriter() : stream(std::make_unique<z_stream_s>()) {}

PngRowWriter::~PngRowWriter() { discard(); }

void PngRowWriter::discard() {
    // Each resource has its own mark (streamOpen, fd, temp), reset once it is let go, so this
    // works after an open that stopped half-way and can run twice.
    if (streamOpen) deflateEnd(stream.get());
    streamOpen = false;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temp.empty()) unlink(temp.c_str());
    temp.clear();
}

bool PngRowWriter::fail(int error) {
    if (!failed) errorNumber = error;
    failed = true;
    return false;
}

bool PngRowWriter::open(const std::string& path, unsigned w, unsigned h) {
    discard();
    failed = false;
    errorNumber = 0;
    rows = 0;
    width = w;
    height = h;
    target = path;
    // Rows are limited so that one row with its filter byte fits in a chunk length.
    if (w == 0 || h == 0 || w > (1u << 24)) return fail(EINVAL);
    std::string name = path + ".tmpXXXXXX";
    fd = mkstemp(&name[0]);
    if (fd < 0) return fail(errno);
    // Remembered only once the file exists, so that discard never unlinks a name that mkstemp did
    // not create.
    temp = name;
    // The old file's permissions where there is one; else those of a new file.
    struct stat st;
    mode_t mode = 0644;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    (void)fchmod(fd, mode);

    *stream = z_stream_s();
    if (deflateInit(stream.get(), Z_DEFAULT_COMPRESSION) != Z_OK) return fail(ENOMEM);
    streamOpen = true;
    out.assign(IDAT_SIZE, 0);
    stream->next_out = out.data();
    stream->avail_out = (uInt)out.size();
    row.assign((std::size_t)w * 4 + 1, 0);  // filter byte 0: the row as it is

    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[13];
    bigEndian(header, w);
    bigEndian(header + 4, h);
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // the standard filters
    header[12] = 0;  // not interlaced
    return put(SIGNATURE, sizeof SIGNATURE) && chunk("IHDR", header, sizeof header);
}

bool PngRowWriter::put(const unsigned char* data, std::size_t size) {
    if (failed) return false;
    while (size > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped; a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        size -= (std::size_t)n;
    }
    return true;
}

bool PngRowWriter::chunk(const char* type, const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    bigEndian(head, (unsigned long)size);
    std::memcpy(head + 4, type, 4);
    // The checksum covers the type and the data but not the length, as PNG requires.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, (uInt)size);
    unsigned char tail[4];
    bigEndian(tail, crc);
    return put(head, 8) && (size == 0 || put(data, size)) && put(tail, 4);
}

bool PngRowWriter::deflateInto(bool last) {
    for (;;) {
        const int result = deflate(stream.get(), last ? Z_FINISH : Z_NO_FLUSH);
        // A full buffer can mean that deflate still holds output, so the loop goes round again
        // even when all input is taken. That extra call may find nothing to do and return
        // Z_BUF_ERROR, which is no failure.
        if (result == Z_STREAM_ERROR) return fail(EIO);
        const bool full = stream->avail_out == 0;
        if (full || (last && result == Z_STREAM_END)) {
            const std::size_t used = out.size() - stream->avail_out;
            if (used > 0 && !chunk("IDAT", out.data(), used)) return false;
            stream->next_out = out.data();
            stream->avail_out = (uInt)out.size();
        }
        if (last ? result == Z_STREAM_END : (!full && stream->avail_in == 0)) return true;
    }
}

bool PngRowWriter::writeRow(const unsigned char* rgba) {
    if (failed || !streamOpen) return false;
    if (rows >= height) return fail(EINVAL);
    // Byte 0 stays the filter byte, so a width of 3 gives 12 bytes of pixels in a row of 13.
    // deflateInto returns true only when all input is taken, which frees the buffer for the next
    // row.
    std::memcpy(row.data() + 1, rgba, (std::size_t)width * 4);
    stream->next_in = row.data();
    stream->avail_in = (uInt)row.size();
    if (!deflateInto(false)) return false;
    ++rows;
    return true;
}

bool PngRowWriter::finish() {
    if (failed || !streamOpen) return false;
    if (rows != height) return fail(EINVAL);
    stream->next_in = nullptr;
    stream->avail_in = 0;
    if (!deflateInto(true) || !chunk("IEND", nullptr, 0)) return false;
    deflateEnd(stream.get());
    streamOpen = false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (fsync(fd) != 0) return fail(errno);
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) return fail(errno);
    if (std::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    temp.clear();
    // The rename itself on disk too, so that a power cut cannot bring back the old file.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}
