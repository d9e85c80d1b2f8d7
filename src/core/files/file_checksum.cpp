#include "core/files/file_checksum.h"

#include "core/files/file_access.h"

int64_t ComputeFileChecksum(const char* path) {
  if (!path) return 0;
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(path, &size);
  if (!bytes) return 0;
  // Unsigned arithmetic: a long file wraps instead of overflowing.
  uint64_t sum = 0;
  for (uint32_t i = 0; i < size; ++i) sum += uint64_t(bytes[i]) * i;
  delete[] bytes;
  return static_cast<int64_t>(sum);
}
