// The option file on arbitrary bytes: read into the live record, applied,
// and written back.
#include <cstdint>

#include "core/state/client_options.h"
#include "frontend/option_file.h"
#include "fuzz/fuzz_support.h"

namespace {
std::vector<std::string> Seeds() {
  ClientOptions options;
  options.SetDefaults();
  std::string bytes(reinterpret_cast<const char*>(&options), sizeof options);
  return {bytes, bytes.substr(0, bytes.size() / 2), std::string(sizeof options, '\xFF')};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  fuzz::WriteFile("img/inter/option/orun.opt", data, size);
  LoadClientOptions();
  SaveClientOptions();
  return 0;
}
