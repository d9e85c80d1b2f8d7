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

// A large file read whole is better mapped than copied: its pages are
// already in the system's file cache, so mapping them costs neither fresh
// memory nor a copy. Answers the first size bytes of the open file
// descriptor fd, mapped read-only, or null when the file is smaller than a
// large buffer (read it instead) or cannot be mapped. The file must hold at
// least size bytes and must not be cut short while mapped.
const uint8_t* PlatMapLargeFile(int fd, size_t size);
// As PlatMapLargeFile for a file of any size but 0: for a file read once
// and copied elsewhere (a picture made into a texture), where mapping its
// cached pages costs less than copying them into a buffer first. Null when
// it cannot be mapped (read it instead).
const uint8_t* PlatMapFile(int fd, size_t size);
// Unmaps what PlatMapLargeFile or PlatMapFile answered for the same size
// (null is ignored).
void PlatUnmapLargeFile(const uint8_t* image, size_t size);

// Zeroed memory that its caller fills whole at once (a block of records
// made in one go, a texture level copied from its picture). Its pages are
// made in one call when it is taken instead of a fault for each on first
// write, which costs about a third less. Null when no memory can be had;
// size must not be 0. A caller that fills only the first madeBytes (a
// picture smaller than its texture) has only their pages made: the rest
// still read as zeros and are made when first written.
uint8_t* PlatAllocFilledPages(size_t size, size_t madeBytes);
inline uint8_t* PlatAllocFilledPages(size_t size) { return PlatAllocFilledPages(size, size); }
// Gives back what PlatAllocFilledPages answered for the same size (null is
// ignored).
void PlatFreeFilledPages(uint8_t* pages, size_t size);
