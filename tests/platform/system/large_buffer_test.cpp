#include "platform/system/large_buffer.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Buffers of every size class hold what is written over their whole extent,
// each apart from the others, and free again.
TEST(LargeBufferTest, EverySizeHoldsItsWholeExtentApartFromTheOthers) {
  const size_t sizes[] = {0, 1, 4096, (size_t(2) << 20) - 64, size_t(2) << 20, (size_t(5) << 20) + 3};
  uint8_t* buffers[6] = {};
  for (int i = 0; i < 6; ++i) {
    buffers[i] = PlatAllocLargeBuffer(sizes[i]);
    ASSERT_NE(buffers[i], nullptr) << sizes[i];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffers[i]) % 16, 0u) << sizes[i];
    for (size_t b = 0; b < sizes[i]; ++b) buffers[i][b] = uint8_t(b * 7 + size_t(i));
  }
  for (int i = 0; i < 6; ++i) {
    size_t wrong = 0;
    for (size_t b = 0; b < sizes[i]; ++b) wrong += buffers[i][b] != uint8_t(b * 7 + size_t(i));
    EXPECT_EQ(wrong, 0u) << sizes[i];
    for (int j = 0; j < 6; ++j) {
      if (i == j || !sizes[i] || !sizes[j]) continue;
      EXPECT_TRUE(buffers[i] + sizes[i] <= buffers[j] || buffers[j] + sizes[j] <= buffers[i]) << i << " " << j;
    }
  }
  for (uint8_t* buffer : buffers) PlatFreeLargeBuffer(buffer);
  PlatFreeLargeBuffer(nullptr);
}

}  // namespace

namespace {
// A large file maps whole and read-only with exactly its bytes; a small one
// is left to be read (null), as is a descriptor that is not open.
TEST(LargeBufferTest, LargeFileMapsItsBytesAndSmallFileIsLeftToBeRead) {
  char path[] = "/tmp/large-buffer-test-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string bytes(size_t(3) << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 13 + i / 4096);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  const uint8_t* image = PlatMapLargeFile(fd, bytes.size());
#if !defined(__SANITIZE_ADDRESS__)
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::memcmp(image, bytes.data(), bytes.size()), 0);
#endif
  PlatUnmapLargeFile(image, bytes.size());
  EXPECT_EQ(PlatMapLargeFile(fd, 4096), nullptr);
  EXPECT_EQ(PlatMapLargeFile(-1, bytes.size()), nullptr);
  PlatUnmapLargeFile(nullptr, bytes.size());
  close(fd);
  unlink(path);
}
}  // namespace

namespace {
// Pages filled in part: the pages of the bytes the caller fills are made at
// once and the rest are not, yet the whole extent reads as zeros and takes
// what is written anywhere in it.
TEST(LargeBufferTest, PagesFilledInPartMakeOnlyTheFilledOnesAndReadZeroElsewhere) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t size = 64 * page + 100;
  const struct {
    size_t made;
    size_t residentPages;  // of the first pages, the rest are not made
  } kCases[] = {{size, 65}, {10 * page, 10}, {10 * page + 1, 11}, {0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.made);
    uint8_t* pages = PlatAllocFilledPages(size, c.made);
    ASSERT_NE(pages, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    std::vector<unsigned char> resident(65);
    ASSERT_EQ(mincore(pages, size, resident.data()), 0);
    for (size_t i = 0; i < resident.size(); ++i) EXPECT_EQ((resident[i] & 1) != 0, i < c.residentPages) << i;
#endif
    size_t set = 0;
    for (size_t b = 0; b < size; ++b) set += pages[b] != 0;
    EXPECT_EQ(set, 0u);
    for (size_t b = 0; b < size; ++b) pages[b] = uint8_t(b * 5 + 1);
    size_t wrong = 0;
    for (size_t b = 0; b < size; ++b) wrong += pages[b] != uint8_t(b * 5 + 1);
    EXPECT_EQ(wrong, 0u);
    PlatFreeFilledPages(pages, size);
  }
}
}  // namespace

namespace {
// Any file but an empty one maps with exactly its bytes; an empty file or a
// descriptor that is not open is left to be read (null).
TEST(LargeBufferTest, AnyFileButAnEmptyOneMapsItsBytes) {
  char path[] = "/tmp/large-buffer-test-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(PlatMapFile(fd, 0), nullptr);
  std::string bytes(5000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + 7);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  const uint8_t* image = PlatMapFile(fd, bytes.size());
#if !defined(__SANITIZE_ADDRESS__)
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::memcmp(image, bytes.data(), bytes.size()), 0);
#endif
  PlatUnmapLargeFile(image, bytes.size());
  EXPECT_EQ(PlatMapFile(-1, bytes.size()), nullptr);
  close(fd);
  unlink(path);
}
}  // namespace
