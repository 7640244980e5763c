// Allocation failures map to their result codes. The array forms of new
// and delete are replaced in this program, and the library's calls reach
// them too, so a test can make one chosen allocation fail.

#include "pakexp/pakexp.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

std::size_t failSizeAtLeast = 0; // 0: nothing fails
int failAfter = 0;               // allocations of that size to let through first

void* allocate(std::size_t size)
{
    if (failSizeAtLeast && size >= failSizeAtLeast && failAfter-- == 0)
        return nullptr;
    return std::malloc(size ? size : 1);
}

} // namespace

void* operator new[](std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc{};
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace pakexp_test;
using testing_support::TempDir;

TEST(OutOfMemory, EachBufferHasItsResultCode)
{
    TempDir dir;
    testing_support::writeFile(dir.file("test.zip"), buildZip({deflatedMember("a.txt", sampleText(1000))}));
    std::filesystem::create_directory(dir.file("out"));
    const auto extract = [&] {
        return ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0, 0);
    };

    const std::uint16_t expected[] = {ZR_NOMEM_WORK, ZR_NOMEM_NAMES, ZR_NOMEM_INPUT, ZR_NOMEM_OUTPUT};
    for (int which = 0; which < 4; ++which) {
        failSizeAtLeast = 65535;
        failAfter = which;
        EXPECT_EQ(extract(), expected[which]) << which;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/a.txt"))) << which;
    }
    // The Deflate window is larger than the four buffers.
    failSizeAtLeast = 65536;
    failAfter = 0;
    EXPECT_EQ(extract(), ZR_EXTRACT);
    failSizeAtLeast = 0;
    EXPECT_EQ(extract(), ZR_OK);
}

} // namespace
