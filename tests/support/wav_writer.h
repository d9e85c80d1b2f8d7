// Writes WAV images byte by byte from the RIFF layout, so tests can make
// ordinary files and odd chunk layouts alike.
#pragma once

#include <cstdint>
#include <string>

struct WavFormat {
  uint16_t formatTag = 1;  // PCM
  uint16_t channels = 1;
  uint32_t samplesPerSec = 22050;
  uint16_t bitsPerSample = 16;
};

// The format chunk ("fmt " tag, size, body) with a body of chunkSize bytes:
// the 16 standard bytes, then (from 18 bytes on) the extra-size word
// chunkSize - 18 and zero bytes up to the size. Block align and bytes per
// second follow from the format.
std::string WavFormatChunk(const WavFormat& format, uint32_t chunkSize = 16);
// A chunk: 4-byte tag, 32-bit size of the body, the body.
std::string WavChunk(const char* tag, const std::string& body);
// A chunk whose size field says declaredSize whatever the body holds.
std::string WavChunkDeclared(const char* tag, uint32_t declaredSize, const std::string& body);
// "RIFF", the RIFF size, "WAVE", then the chunks as given.
std::string WavRiff(const std::string& chunks);
// An ordinary file: 16-byte format chunk and one data chunk.
std::string WavFile(const WavFormat& format, const std::string& samples);

// A sine of the given frequency and peak amplitude (of 32767) as 16-bit
// little-endian samples, the same value on every channel.
std::string SineSamples16(uint32_t samplesPerSec, uint16_t channels, double hz, double amplitude, uint32_t frames);
// Silence in 8-bit unsigned samples.
std::string SilentSamples8(uint32_t bytes);
