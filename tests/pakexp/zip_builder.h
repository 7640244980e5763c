#pragma once

// Test-only: ZIP archives put together byte by byte, so a test can hold
// any member, method, flag, size or name it needs, valid or not.

#include <cstdint>
#include <string>
#include <vector>

namespace pakexp_test {

struct Member {
    std::string name;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::string data;              // as stored in the archive
    std::uint32_t crc = 0;
    std::uint32_t size = 0;        // uncompressed
    std::uint16_t dosTime = 0x6000; // 12:00:00
    std::uint16_t dosDate = 0x5A21; // 2025-01-01
};

std::uint32_t crcOf(const std::string& bytes);

Member storedMember(const std::string& name, const std::string& content);
// Raw Deflate from zlib at the given level and strategy (zlib's numbers).
Member deflatedMember(const std::string& name, const std::string& content, int level = 6, int strategy = 0);
// Data encoded elsewhere (shrink, implode) with the content it stands for.
Member encodedMember(const std::string& name, std::uint16_t method, std::uint16_t flags,
                     const std::string& data, const std::string& content);

// Local headers, then (unless left out) a central directory and its end record.
std::string buildZip(const std::vector<Member>& members, bool centralDirectory = true);

// Deterministic test content: words and punctuation, or bytes of all values.
std::string sampleText(std::size_t size, std::uint32_t seed = 1);
std::string sampleBinary(std::size_t size, std::uint32_t seed = 1);

} // namespace pakexp_test
