/*
 * Files are built from the inside out: a body is finished first, then gets its tag and size, and
 * WavRiff wraps the joined chunks. Sizes are thus taken from finished bytes, except where
 * WavChunkDeclared is given another.
 */
#include "support/wav_writer.h"

#include <cmath>
#include <numbers>

#include "support/le_bytes.h"

std::string WavFormatChunk(const WavFormat& f, uint32_t chunkSize) {
  std::string body;
  // For 16-bit stereo this is 2 * 2 = 4, which at 22050 samples makes 88200 bytes per second.
  uint16_t blockAlign = uint16_t(f.channels * (f.bitsPerSample / 8));
  PutLe16(body, f.formatTag);
  PutLe16(body, f.channels);
  PutLe32(body, f.samplesPerSec);
  PutLe32(body, f.samplesPerSec * blockAlign);
  PutLe16(body, blockAlign);
  PutLe16(body, f.bitsPerSample);
  if (chunkSize >= 18) PutLe16(body, uint16_t(chunkSize - 18));
  // Also shortens: a chunkSize of 12 keeps just the first 12 bytes.
  body.resize(chunkSize, '\0');
  return WavChunk("fmt ", body);
}

std::string WavChunk(const char* tag, const std::string& body) {
  return WavChunkDeclared(tag, uint32_t(body.size()), body);
}

std::string WavChunkDeclared(const char* tag, uint32_t declaredSize, const std::string& body) {
  // Takes exactly four characters, hence the space in "fmt ".
  std::string s(tag, 4);
  PutLe32(s, declaredSize);
  return s + body;
}

std::string WavRiff(const std::string& chunks) {
  std::string s = "RIFF";
  // The 4 counts "WAVE"; the tag and the size field are left out.
  PutLe32(s, uint32_t(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

std::string WavFile(const WavFormat& format, const std::string& samples) {
  return WavRiff(WavFormatChunk(format) + WavChunk("data", samples));
}

std::string SineSamples16(uint32_t samplesPerSec, uint16_t channels, double hz, double amplitude, uint32_t frames) {
  std::string s;
  s.reserve(size_t(frames) * channels * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // The amplitude must stay within 32767 to fit int16_t.
    double v = std::round(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / samplesPerSec));
    for (uint16_t c = 0; c < channels; ++c) PutLe16(s, uint16_t(int16_t(v)));
  }
  return s;
}

std::string SilentSamples8(uint32_t bytes) { return std::string(bytes, char(0x80)); }
