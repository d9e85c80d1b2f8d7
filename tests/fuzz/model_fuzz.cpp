// The model files (B3D, B3A, B3B, B3R) on arbitrary bytes: the first byte
// picks the kind, the rest is the file image.
#include <cstdint>
#include <vector>

#include "engine/model/btf.h"
#include "fuzz/fuzz_support.h"
#include "support/model_writer.h"

namespace {
std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  const model_writer::File files[] = {model_writer::MakeBox(), model_writer::MakeSkinnedStrip(),
                                      model_writer::MakeAnimation(3, 2), model_writer::MakeGrid(3, 2)};
  for (const model_writer::File& f : files)
    for (char kind = 0; kind < 4; ++kind) s.push_back(std::string(1, kind) + model_writer::Write(f));
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  CBTF model;
  const uint8_t* image = data + 1;
  uint32_t n = uint32_t(size - 1);
  switch (data[0] % 4) {
    case 0: model.LoadB3DFromMemory(image, n); break;
    case 1: model.LoadB3AFromMemory(image, n); break;
    case 2: model.LoadB3BFromMemory(image, n); break;
    default: model.LoadB3RFromMemory(image, n); break;
  }
  return 0;
}
