// The WAV files of the sound effects, as the loader reads them (all
// little-endian): five header words (RIFF tag, RIFF size, WAVE tag, format
// tag, format-chunk size) that are not checked; the PCM format (format tag,
// channels, samples per second, bytes per second, block align, bits per
// sample) and, only when the format chunk is 18 bytes, the extra-size word;
// then chunk headers (tag, size): one JUNK and then one fact chunk may be
// skipped, in that order and each of at most 1,024 bytes, and the next chunk
// must be the data chunk, whose bytes are the samples.
#pragma once

#include <cstdint>

inline constexpr uint32_t WAV_HEADER_WORDS = 5;
inline constexpr uint32_t WAV_HEADER_FORMAT_SIZE_WORD = 4;  // index of the format-chunk size
inline constexpr uint32_t WAV_PCM_FORMAT_BYTES = 16;
inline constexpr uint32_t WAV_FORMAT_SIZE_WITH_EXTRA = 18;
inline constexpr uint32_t WAV_SKIPPED_CHUNK_MAX = 1024;

// Chunk tags as little-endian words.
constexpr uint32_t WavTag(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
         uint32_t(uint8_t(t[3])) << 24;
}
inline constexpr uint32_t WAV_TAG_JUNK = WavTag("JUNK");
inline constexpr uint32_t WAV_TAG_FACT = WavTag("fact");
inline constexpr uint32_t WAV_TAG_DATA = WavTag("data");
