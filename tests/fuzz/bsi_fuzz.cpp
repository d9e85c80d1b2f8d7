// Special-effect files (".BSI") on arbitrary bytes; every part the file
// names reads as a small box model, so the per-frame arrays meet real parts.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/scene/sfx_bsi.h"
#include "fuzz/fuzz_support.h"
#include "support/bsi_writer.h"
#include "support/model_writer.h"

namespace {
std::string& Box() {
  static std::string box = model_writer::Write(model_writer::MakeBox());
  return box;
}

uint8_t* ReadPart(const char* name, int, uint32_t* outSize) {
  // Parts are models; a picture the reader lacks stays empty.
  if (std::strstr(name, ".B3D") == nullptr && std::strstr(name, ".b3d") == nullptr) return nullptr;
  uint8_t* bytes = new uint8_t[Box().size()];
  std::memcpy(bytes, Box().data(), Box().size());
  *outSize = uint32_t(Box().size());
  return bytes;
}

std::vector<std::string> Seeds() {
  bsi_writer::File plain;
  plain.modelName = "spark";
  bsi_writer::File scrolled = plain;
  scrolled.frameCount = 3;
  scrolled.scrollU = {0.0f, 0.5f, 1.0f};
  scrolled.scrollV = {1.0f, 0.5f, 0.0f};
  scrolled.pictureCount = 2;
  scrolled.pictureIndex = {0, 1, 0};
  scrolled.pictureName = "flare";
  scrolled.pictureExt = "dds";
  bsi_writer::File parts = scrolled;
  parts.partCount = 3;
  return {bsi_writer::Write(plain), bsi_writer::Write(scrolled), bsi_writer::Write(parts)};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  BCSfxBSI effect;
  effect.LoadFromMemory(data, uint32_t(size), ReadPart, 0);
  return 0;
}
