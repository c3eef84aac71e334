// Feeds arbitrary bytes to the serialized buffer reader, then checks that what it kept survives
// a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "world/SerializedBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    WFile in;
    in.openFromMemory(data, size);
    SerializedBuffer buffer;
    buffer.readBufferFromFile(&in);
    if (in.getReadPosition() > size) std::abort();
    // A second buffer right after the first, as saved games do.
    SerializedBuffer next;
    next.readBufferFromFile(&in);

    WFile out;
    fuzzsupport::openScratchWriter(out);
    buffer.writeBufferToFile(&out);
    const auto& written = out.pendingData();

    WFile again;
    again.openFromMemory(written.data(), written.size());
    SerializedBuffer copy;
    copy.readBufferFromFile(&again);
    if (again.bytesLeft() != 0 || copy.recordCount() != buffer.recordCount()) std::abort();
    WFile rewritten;
    fuzzsupport::openScratchWriter(rewritten);
    copy.writeBufferToFile(&rewritten);
    if (rewritten.pendingData() != written) std::abort();
    return 0;
}
