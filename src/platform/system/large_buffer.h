// Buffers for whole files read at start-up (megabytes each). Fresh memory
// costs a page fault per 4 KiB page on first write, which for a large file
// costs more than reading it; a buffer of two megabytes or more is asked
// from the system in huge pages where it grants them, so it faults a few
// times instead of a few thousand. The contents start undefined, as new[]'s.
#pragma once

#include <cstddef>
#include <cstdint>

// Null when no memory can be had.
uint8_t* PlatAllocLargeBuffer(size_t size);
// Frees a buffer of PlatAllocLargeBuffer (null is ignored).
void PlatFreeLargeBuffer(uint8_t* buffer);
