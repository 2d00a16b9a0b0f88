#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/save/NrbfFormat.h"

namespace SaveTests {

using Bytes = std::vector<uint8_t>;

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Building and patching streams by hand
inline Bytes I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline Bytes Str(std::string_view s) { return Cat({Bytes{uint8_t(s.size())}, Text(s)}); }
inline Bytes Ref(int32_t id) { return Cat({{9}, I32(id)}); }

// Replaces the one occurrence of `from`; a pattern that is missing or ambiguous is a broken test
inline Bytes Patched(Bytes bytes, const Bytes& from, const Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end()) << "pattern not found";
    if (at == bytes.end()) return bytes;
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << "pattern is ambiguous";
    size_t offset = static_cast<size_t>(at - bytes.begin());
    bytes.erase(bytes.begin() + offset, bytes.begin() + offset + from.size());
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

// A SaveData whose settings are a SaveData whose settings are ... `levels` deep
inline Bytes DeeplyNested(int levels) {
    Bytes stream = Cat({{0}, I32(1), I32(-1), I32(1), I32(0), {0x0C}, I32(2), Str(Helpers::Nrbf::kGameLibrary)});
    for (int i = 0; i < levels; ++i) {
        Bytes level = Cat({{0x05},
                           I32(i + 1),
                           Str(Helpers::Nrbf::kSaveDataClass),
                           I32(1),
                           Str("m_settings"),
                           {4},
                           Str(Helpers::Nrbf::kSettingsClass),
                           I32(2),
                           I32(2)});
        stream.insert(stream.end(), level.begin(), level.end());
    }
    return stream;
}

// A formatter-written file from data/
inline std::vector<uint8_t> Golden(const std::string& name) {
    return ReadBytes(std::filesystem::path(SAVE_TEST_DATA_DIR) / (name + ".dat"));
}

// A fresh folder under the system's temporary folder, removed with the fixture
class ScratchFolder {
public:
    ScratchFolder() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            m_path = base / ("slashway-save-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(m_path)) break;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace SaveTests
