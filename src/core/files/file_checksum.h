// A cheap fingerprint of a data file: the sum over every byte of its value
// times its 0-based position, in 64 bits. Used to notice a picture that was
// replaced or damaged.
#pragma once

#include <cstdint>

// 0 when the file cannot be opened or read.
int64_t ComputeFileChecksum(const char* path);
