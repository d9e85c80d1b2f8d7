#include "platform/system/large_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
// The record in front of the bytes: how the buffer was made and its extent.
constexpr size_t kHeader = 64;
struct Header {
  size_t mapped;  // 0: from malloc, else the length of the mapping
};

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer checks reads past a heap block, not past a mapping.
constexpr bool kMapLargeBuffers = false;
#else
constexpr bool kMapLargeBuffers = true;
#endif

// Makes the pages of a range writable and present in one call (Linux 5.14).
#if defined(MADV_POPULATE_WRITE)
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif
}  // namespace

uint8_t* PlatAllocLargeBuffer(size_t size) {
  const size_t total = size + kHeader;
  if (total < size) return nullptr;
  if (!kMapLargeBuffers || total < kHugePage) {
    auto* block = static_cast<uint8_t*>(std::malloc(total));
    if (!block) return nullptr;
    reinterpret_cast<Header*>(block)->mapped = 0;
    return block + kHeader;
  }
  // Huge pages need an aligned start: map one huge page more and trim.
  const size_t length = (total + kHugePage - 1) / kHugePage * kHugePage;
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* start = static_cast<uint8_t*>(raw);
  auto* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
  if (base > start) munmap(start, size_t(base - start));
  const size_t tail = size_t(start + length + kHugePage - (base + length));
  if (tail > 0) munmap(base + length, tail);
  madvise(base, length, MADV_HUGEPAGE);  // a hint: without huge pages the buffer still works
  reinterpret_cast<Header*>(base)->mapped = length;
  return base + kHeader;
}

const uint8_t* PlatMapLargeFile(int fd, size_t size) {
  if (!kMapLargeBuffers || fd < 0 || size < kHugePage) return nullptr;
  // Populated at once: one call maps every cached page instead of a fault
  // for each group of them on first read.
  void* image = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (image == MAP_FAILED) return nullptr;
  return static_cast<const uint8_t*>(image);
}

const uint8_t* PlatMapFile(int fd, size_t size) {
  if (!kMapLargeBuffers || fd < 0 || size == 0) return nullptr;
  void* image = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (image == MAP_FAILED) return nullptr;
  return static_cast<const uint8_t*>(image);
}

void PlatUnmapLargeFile(const uint8_t* image, size_t size) {
  if (image) munmap(const_cast<uint8_t*>(image), size);
}

void PlatFreeLargeBuffer(uint8_t* buffer) {
  if (!buffer) return;
  uint8_t* block = buffer - kHeader;
  const size_t mapped = reinterpret_cast<Header*>(block)->mapped;
  if (mapped == 0)
    std::free(block);
  else
    munmap(block, mapped);
}

uint8_t* PlatAllocFilledPages(size_t size, size_t madeBytes) {
  if (size == 0) return nullptr;
  if (!kMapLargeBuffers) return static_cast<uint8_t*>(std::calloc(size, 1));
  const bool whole = madeBytes >= size;
  void* pages =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (whole ? MAP_POPULATE : 0), -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  // A system without the populate advice leaves the pages to fault on
  // first write, as any fresh memory does.
  if (!whole && madeBytes > 0) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    madvise(pages, (madeBytes + page - 1) / page * page, kPopulateWrite);
  }
  return static_cast<uint8_t*>(pages);
}

void PlatFreeFilledPages(uint8_t* pages, size_t size) {
  if (!pages) return;
  if (!kMapLargeBuffers)
    std::free(pages);
  else
    munmap(pages, size);
}
