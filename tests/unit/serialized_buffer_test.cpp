/*
 * Pins down the byte form of a SerializedBuffer and checks that reading undoes writing. Buffers
 * are written through a WFile and the bytes compared with arrays put together by hand, while the
 * reverse path feeds such arrays to the reader. The form is a record count, then for each record a
 * type byte, the key's length, the key and the value. Type bytes are 0 for unsigned char, 1 for
 * float, 2 for string and 3 for int.
 */
#include <gtest/gtest.h>

#include "WorldTestFiles.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

using namespace worldtest;

namespace {

Bytes fileForm(const SerializedBuffer& b) {
    return bytesWritten([&](WFile& f) { b.writeBufferToFile(&f); });
}

SerializedBuffer readBack(const Bytes& bytes) {
    WFile f;
    openWith(f, bytes, "buffer.bin");
    SerializedBuffer b;
    b.readBufferFromFile(&f);
    return b;
}

}  // namespace

TEST(SerializedBuffer, WritesTheKnownFileForms) {
    EXPECT_EQ(fileForm(SerializedBuffer()), u32(0));

    SerializedBuffer saved;
    saved.addInt("hidden", 5);  // added first, written last: bytes come before integers
    saved.addUnsignedChar("powerups", 7);
    EXPECT_EQ(fileForm(saved), concat({u32(2), {0}, u32(8), text("powerups"), {7},
                                       {3}, u32(6), text("hidden"), u32(5)}));

    SerializedBuffer position;
    position.addFloat("x", 1.0f);
    EXPECT_EQ(fileForm(position), concat({u32(1), {1}, u32(1), text("x"), {0x00, 0x00, 0x80, 0x3F}}));

    // Keys are ordered byte by byte as unsigned values, a prefix first.
    SerializedBuffer order;
    order.addUnsignedChar("\xC3", 1);
    order.addUnsignedChar("zz", 2);
    order.addUnsignedChar("z", 3);
    // As a signed char 0xC3 would be negative and sort before "z", which is 0x7A; taken as
    // unsigned it is 195 and comes last.
    EXPECT_EQ(fileForm(order), concat({u32(3), {0}, u32(1), text("z"), {3}, {0}, u32(2), text("zz"), {2},
                                       {0}, u32(1), {0xC3}, {1}}));

    SerializedBuffer all;
    all.addString("name", "Oed");
    all.addInt("b", -1);
    all.addInt("a", 3);
    all.addFloat("f", 2.0f);
    all.addUnsignedChar("c", 1);
    // Records are sorted by type byte first and by key second, so "name" of type 2 precedes "a" of
    // type 3. A string value carries its own length, and -1 is stored as 0xFFFFFFFF.
    EXPECT_EQ(fileForm(all),
              concat({u32(5), {0}, u32(1), text("c"), {1},                    //
                      {1}, u32(1), text("f"), {0x00, 0x00, 0x00, 0x40},       //
                      {2}, u32(4), text("name"), u32(3), text("Oed"),         //
                      {3}, u32(1), text("a"), u32(3),                         //
                      {3}, u32(1), text("b"), u32(0xFFFFFFFF)}));
}

TEST(SerializedBuffer, KeepsOneValuePerKeyAndTypeAndReadsWithDefaults) {
    SerializedBuffer b;
    b.addInt("k", 1);
    b.addInt("k", 2);
    b.addFloat("x", 0.25f);
    b.addString("x", "text");
    b.addUnsignedChar("x", 9);
    // Each type has its own set of keys: "x" counts three times, and "k" once because the second
    // addInt replaced the first.
    EXPECT_EQ(b.recordCount(), 4u);
    EXPECT_EQ(b.readInt("k", 0), 2);
    EXPECT_EQ(b.readInt("missing", 5), 5);
    EXPECT_FALSE(b.hasInt("x"));
    EXPECT_TRUE(b.hasFloat("x"));
    EXPECT_TRUE(b.hasString("x"));
    EXPECT_TRUE(b.hasUnsignedChar("x"));
    EXPECT_EQ(b.readFloat("x", 0), 0.25f);
    EXPECT_EQ(b.readString("x", ""), "text");
    EXPECT_EQ(b.readString("y", "none"), "none");
    EXPECT_EQ(b.readUnsignedChar("x", 0), 9);

    // Reading back and writing again gives the same bytes.
    const Bytes bytes = fileForm(b);
    const SerializedBuffer again = readBack(bytes);
    EXPECT_EQ(again.readInt("k", 0), 2);
    EXPECT_EQ(again.readFloat("x", 0), 0.25f);
    // Comparing the bytes also covers the string and the unsigned char, which are not read back
    // one by one above.
    EXPECT_EQ(fileForm(again), bytes);
}

TEST(SerializedBuffer, SeveralBuffersShareOneFileWithOtherDataBetween) {
    SerializedBuffer first, second;
    first.addInt("slot", 3);
    second.addString("class", "cSlime");
    const Bytes bytes = bytesWritten([&](WFile& f) {
        first.writeBufferToFile(&f);
        f.putstring("marker");
        second.writeBufferToFile(&f);
        f.putuint(99);
    });
    WFile f;
    openWith(f, bytes);
    SerializedBuffer a, b;
    // Each read has to stop right after its own last record; one byte too many or too few would
    // spoil the marker and what follows it.
    a.readBufferFromFile(&f);
    EXPECT_EQ(f.getstring(), "marker");
    b.readBufferFromFile(&f);
    EXPECT_EQ(f.getuint(), 99u);
    EXPECT_EQ(a.readInt("slot", 0), 3);
    EXPECT_FALSE(a.hasString("class"));
    EXPECT_EQ(b.readString("class", ""), "cSlime");
}

TEST(SerializedBuffer, ReaderAcceptsAnyOrderUnknownTypesAndDamagedTotals) {
    // An unknown type byte is a record of one byte; a repeated key keeps the later value.
    const SerializedBuffer b = readBack(concat({u32(4), {3}, u32(1), text("k"), u32(1), {9},
                                                {3}, u32(1), text("k"), u32(8),
                                                {0}, u32(1), text("a"), {4}}));
    // The total of 4 includes the unknown record, which is read past but not kept; with the
    // repeated "k" merged, two records remain.
    EXPECT_EQ(b.readInt("k", 0), 8);
    EXPECT_EQ(b.readUnsignedChar("a", 0), 4);
    EXPECT_EQ(b.recordCount(), 2u);

    // A total far beyond the content ends with the content.
    const SerializedBuffer damaged = readBack(concat({u32(0xFFFFFFFF), {3}, u32(1), text("z"), u32(6)}));
    EXPECT_EQ(damaged.readInt("z", 0), 6);
    EXPECT_EQ(damaged.recordCount(), 1u);

    WFile unopened;
    SerializedBuffer empty;
    empty.readBufferFromFile(&unopened);
    EXPECT_EQ(empty.recordCount(), 0u);
}
