/*
 * Checks WFile from both sides: the exact bytes that its put calls produce, and the values and
 * read position that its get calls give back. Bytes come from bytesWritten or are built by hand
 * with concat and u32, then reach a reader through openWith, so layout and reading are tested
 * apart. The later tests use real paths in a scratch folder and compare the disk before and after
 * close, since put calls only gather bytes and close writes them out. The last ones place links,
 * pipes, folders and an overlong name in the way and check opened, close and error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "WorldTestFiles.h"
#include "world/WFile.h"

using namespace worldtest;

namespace {

// One row of the encoding table. checkRead has to consume every byte that write produced, because
// the loop checks afterwards that nothing is left.
struct EncodingCase {
    const char* name;
    std::function<void(WFile&)> write;
    Bytes expected;
    std::function<void(WFile&)> checkRead;
};

}  // namespace

TEST(WFile, EncodesEveryValueTypeAndReadsItBack) {
    // The expected bytes pin a mixed byte order: integers go high byte first (258 = 1 * 256 + 2
    // gives 0, 0, 1, 2), floats low byte first (1.0 is 0x3F800000 and is stored as 00 00 80 3F).
    // Changing either order would make existing files unreadable.
    const EncodingCase cases[] = {
        {"uint 258", [](WFile& f) { f.putuint(258); }, {0, 0, 1, 2},
         [](WFile& f) { EXPECT_EQ(f.getuint(), 258u); }},
        {"int -2", [](WFile& f) { f.putint(-2); }, {0xFF, 0xFF, 0xFF, 0xFE},
         [](WFile& f) { EXPECT_EQ(f.getint(), -2); }},
        {"float 1.0", [](WFile& f) { f.putfloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F},
         [](WFile& f) { EXPECT_EQ(f.getfloat(), 1.0f); }},
        {"float -0.5", [](WFile& f) { f.putfloat(-0.5f); }, {0x00, 0x00, 0x00, 0xBF},
         [](WFile& f) { EXPECT_EQ(f.getfloat(), -0.5f); }},
        {"uchar", [](WFile& f) { f.putuchar(200); }, {200},
         [](WFile& f) { EXPECT_EQ(f.getuchar(), 200); }},
        {"bools", [](WFile& f) { f.putbool(true); f.putbool(false); }, {1, 0},
         [](WFile& f) { EXPECT_TRUE(f.getbool()); EXPECT_FALSE(f.getbool()); }},
        {"string abc", [](WFile& f) { f.putstring("abc"); }, {0, 0, 0, 3, 'a', 'b', 'c'},
         [](WFile& f) { EXPECT_EQ(f.getstring(), "abc"); }},
        {"empty string then uint", [](WFile& f) { f.putstring(""); f.putuint(7); },
         {0, 0, 0, 0, 0, 0, 0, 7},
         [](WFile& f) { EXPECT_EQ(f.getstring(), ""); EXPECT_EQ(f.getuint(), 7u); }},
        {"raw block", [](WFile& f) { f.putNSData(Bytes{9, 8, 7}); }, {9, 8, 7},
         [](WFile& f) {
             // Both calls must return the same buffer, or the two iterators would not form a
             // range. Looking at the block this way does not move the read position: getBlock
             // below still finds all three bytes.
             EXPECT_EQ(Bytes(f.getNSData()->begin(), f.getNSData()->end()), (Bytes{9, 8, 7}));
             std::size_t got = 0;
             // Asks for more than there is: with 3 bytes left, a request for 10 reports 3.
             f.getBlock(10, &got);
             EXPECT_EQ(got, 3u);
         }},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = bytesWritten(c.write);
        EXPECT_EQ(bytes, c.expected);
        WFile in;
        openWith(in, bytes);
        c.checkRead(in);
        // Catches a getter that returns the right value but takes too few bytes, which would shift
        // every later read.
        EXPECT_EQ(in.bytesLeft(), 0u);
    }
}

TEST(WFile, CutsStringsTo1024BytesAndStopsTextAtAZeroByte) {
    const std::string longText(2000, 'q');
    const Bytes stored = bytesWritten([&](WFile& f) { f.putstring(longText); });
    // Four bytes of length, then the text. The length says 1024 and not 2000, so a reader stays in
    // step with what was really stored.
    ASSERT_EQ(stored.size(), 4u + 1024u);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), u32(1024));

    WFile in;
    openWith(in, concat({stored, u32(1024), Bytes(1024, 'z'),    // exactly 1024 bytes: kept whole
                         u32(4), {'a', 'b', 0, 'c'}, u32(77),    // text ends at the zero byte
                         u32(5000), text("rest")}));             // longer than what is left
    EXPECT_EQ(in.getstring(), longText.substr(0, 1024));
    EXPECT_EQ(in.getstring(), std::string(1024, 'z'));
    EXPECT_EQ(in.getstring(), "ab");
    EXPECT_EQ(in.getuint(), 77u);  // read after all four bytes of the string
    // The length claims 5000 but four bytes remain, so the string is made of those four.
    EXPECT_EQ(in.getstring(), "rest");
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(WFile, FilesShorterThanFourBytesReadAsFortyTwo) {
    WFile three;
    openWith(three, {5, 6, 7}, "three.bin");
    EXPECT_EQ(three.getuint(), 42u);
    EXPECT_EQ(three.getuchar(), 5);  // the guard did not move the position

    WFile one;
    openWith(one, {42}, "one.bin");
    EXPECT_EQ(one.getuint(), 42u);

    WFile empty;
    openWith(empty, {}, "empty.bin");
    EXPECT_EQ(empty.getuint(), 42u);
    // The 42 given for a short file must not turn into 42 characters of text: with no bytes there,
    // the string is empty.
    EXPECT_EQ(empty.getstring(), "");
}

TEST(WFile, ReadsPastTheEndYieldZeroAndStayInsideTheContent) {
    WFile in;
    openWith(in, {0, 0, 0, 9, 2, 0xAB});
    EXPECT_EQ(in.getuint(), 9u);
    EXPECT_TRUE(in.getbool());  // any non-zero byte is true
    // The content has six bytes, so the rule of 42 for short files does not apply. Four went to
    // the number and one to the bool, and the failed read still uses up the last one, leaving the
    // position at 6.
    EXPECT_EQ(in.getuint(), 0u);  // one byte left: too few for a number
    EXPECT_EQ(in.getReadPosition(), 6u);
    EXPECT_EQ(in.getuchar(), 0);
    EXPECT_EQ(in.getint(), 0);
    EXPECT_EQ(in.getfloat(), 0.0f);
    EXPECT_FALSE(in.getbool());
    EXPECT_EQ(in.getstring(), "");
    EXPECT_EQ(in.getReadPosition(), 6u);
}

TEST(WFile, ValuesAreDroppedOrZeroInTheWrongModeOrWhenUnopened) {
    const std::string dir = scratchDir();
    const std::string path = dir + "/data.bin";
    writeBytes(path, {1, 2, 3, 4});

    WFile reader;
    reader.open(path, FILEIO_READ);
    reader.putuchar(9);
    reader.putstring("x");
    // Closing a reader succeeds even though its put calls were dropped, and the file keeps its
    // four bytes.
    EXPECT_TRUE(reader.close());
    EXPECT_EQ(readBytes(path), (Bytes{1, 2, 3, 4}));

    WFile writer;
    writer.open(path, FILEIO_WRITE);
    EXPECT_EQ(writer.getuint(), 0u);
    EXPECT_EQ(writer.getstring(), "");
    // Opening for writing does not load the old content, so there is no block to hand out.
    EXPECT_EQ(writer.getNSData(), nullptr);

    WFile unopened;
    unopened.putuint(1);
    EXPECT_EQ(unopened.getuint(), 0u);
    EXPECT_FALSE(unopened.close());

    WFile badMode;
    badMode.open(path, static_cast<FILEIOMODE>(7));
    EXPECT_FALSE(badMode.opened());

    WFile missing;
    missing.open(dir + "/no-such-file", FILEIO_READ);
    EXPECT_FALSE(missing.opened());
    WFile folder;
    folder.open(dir, FILEIO_READ);
    EXPECT_FALSE(folder.opened());
}

TEST(WFile, WritesReachTheDiskOnlyAtCloseAndReplaceTheWholeFile) {
    const std::string dir = scratchDir();
    const std::string path = dir + "/save.dat";
    writeBytes(path, Bytes(100, 0xEE));
    {
        // The inner scope destroys the handle without a close, which must throw its bytes away and
        // not save them.
        WFile neverClosed;
        neverClosed.open(path, FILEIO_WRITE);
        neverClosed.putuint(1);
    }
    EXPECT_EQ(readBytes(path), Bytes(100, 0xEE));

    WFile f;
    f.open(path, FILEIO_WRITE);
    f.putuchar(42);
    EXPECT_EQ(readBytes(path), Bytes(100, 0xEE));
    EXPECT_TRUE(f.close());
    // Writing over the old file in place would leave 42 followed by 99 bytes of 0xEE.
    EXPECT_EQ(readBytes(path), (Bytes{42}));  // the longer old content is gone
    f.putuchar(1);
    EXPECT_FALSE(f.close());  // a handle writes once
    EXPECT_EQ(readBytes(path), (Bytes{42}));

    // A missing file is made only when its bytes are written; nothing but the target is left
    // in the folder.
    WFile fresh;
    fresh.open(dir + "/new.dat", FILEIO_WRITE);
    EXPECT_TRUE(fresh.opened());
    EXPECT_FALSE(std::filesystem::exists(dir + "/new.dat"));
    fresh.putuint(5);
    EXPECT_TRUE(fresh.close());
    EXPECT_EQ(readBytes(dir + "/new.dat"), u32(5));
    // The two entries are save.dat and new.dat; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

TEST(WFile, ALinkInTheWayIsReplacedByTheNewFileAndNeverWrittenThrough) {
    const std::string dir = scratchDir() + "/data", outside = scratchDir() + "/elsewhere";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(outside);
    writeBytes(outside + "/precious.txt", {1, 2, 3});
    std::filesystem::create_symlink(outside + "/precious.txt", dir + "/game.settings");
    // This link points at a file that does not exist. Writing through it would create
    // nothing-yet.txt in the other folder, which the end of the test rules out.
    std::filesystem::create_symlink(outside + "/nothing-yet.txt", dir + "/dangling.sav");

    WFile reader;  // reading through a link is still allowed
    reader.open(dir + "/game.settings", FILEIO_READ);
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(reader.getuchar(), 1);

    for (const char* name : {"/game.settings", "/dangling.sav"}) {
        WFile f;
        f.open(dir + name, FILEIO_WRITE);
        f.putuchar(9);
        ASSERT_TRUE(f.close()) << name;
        // is_symlink looks at the name itself and not at its target, so this shows that the link
        // is gone and a file of its own stands there.
        EXPECT_FALSE(std::filesystem::is_symlink(dir + name)) << name;
        EXPECT_EQ(readBytes(dir + name), (Bytes{9})) << name;
    }
    EXPECT_EQ(readBytes(outside + "/precious.txt"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(outside + "/nothing-yet.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1) << "no temporary file left there";
}

TEST(WFile, APipeOrFolderInAFilesPlaceIsRefusedWithoutBlocking) {
    const std::string dir = scratchDir();
    // Opening a pipe normally waits until the other end is opened too, and nobody opens it here.
    ASSERT_EQ(mkfifo((dir + "/pipe.sav").c_str(), 0644), 0);
    std::filesystem::create_directory(dir + "/folder.sav");
    alarm(10);  // a blocking open would hang here for ever; the alarm ends the test run instead
    for (const char* name : {"/pipe.sav", "/folder.sav"}) {
        WFile r;
        r.open(dir + name, FILEIO_READ);
        EXPECT_FALSE(r.opened()) << name;
        WFile w;
        w.open(dir + name, FILEIO_WRITE);
        EXPECT_FALSE(w.opened()) << name;
        EXPECT_NE(w.error(), 0) << name;
    }
    // Cancels the alarm, which would otherwise end the process during a later test.
    alarm(0);
}

TEST(WFile, AFailedWriteKeepsTheOldFileAndIsReportedLikeAFailedOpen) {
    // A name so long that no temporary file can be made beside it: the write must fail.
    const std::string path = scratchDir() + "/" + std::string(250, 'n');
    // 250 characters still fit the usual limit of 255 for a file name, so the file itself can be
    // made; a longer name beside it cannot.
    writeBytes(path, {7, 7, 7});
    WFile f;
    f.open(path, FILEIO_WRITE);
    // The open succeeds, so a caller learns of this failure from close alone and must check its
    // result.
    ASSERT_TRUE(f.opened());
    f.putuint(1);
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.opened());
    EXPECT_EQ(f.error(), ENAMETOOLONG) << "the system's reason is kept for the message";
    EXPECT_EQ(readBytes(path), (Bytes{7, 7, 7}));

    WFile noFolder;
    // A missing folder is noticed at open already, unlike the long name above, which fails at
    // close.
    noFolder.open(scratchDir() + "/missing/x.dat", FILEIO_WRITE);
    EXPECT_FALSE(noFolder.opened());
    EXPECT_EQ(noFolder.error(), ENOENT);
}
