#pragma once
// Small helpers for tests of the file layer: scratch folders under the build tree and whole-file
// byte access.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "world/WFile.h"

namespace worldtest {

using Bytes = std::vector<unsigned char>;

// A folder named after the running test, emptied on the test's first call.
inline std::string scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path dir = std::filesystem::path(QV_TEST_TMP) / "world" / name;
    static std::string prepared;
    if (prepared != name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prepared = name;
    }
    return dir.string();
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes a write handle puts on disk for what `write` does to it.
inline Bytes bytesWritten(const std::function<void(WFile&)>& write) {
    const std::string path = scratchDir() + "/written.bin";
    WFile f;
    f.open(path, FILEIO_WRITE);
    EXPECT_TRUE(f.opened());
    write(f);
    EXPECT_TRUE(f.close());
    return readBytes(path);
}

// Opens a read handle on a scratch file holding `bytes`.
inline void openWith(WFile& f, const Bytes& bytes, const std::string& name = "input.bin") {
    const std::string path = scratchDir() + "/" + name;
    writeBytes(path, bytes);
    f.open(path, FILEIO_READ);
    ASSERT_TRUE(f.opened());
}

inline void appendU32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes u32(uint32_t v) {
    Bytes b;
    appendU32(b, v);
    return b;
}

inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace worldtest
