// The compiled effect files (".fxo") on arbitrary bytes: the first byte
// picks which of the three files the manager loads, the rest is the file.
// The effect is made on the null device or refused with a line; a refused
// file leaves no effect behind, and the manager releases what it made.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/effects/dx_effect_mgr.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "support/effect_files.h"

namespace {
const char* const kPaths[3] = {SHADOW_MAP_EFFECT_FILE, DRAW_BY_SHADOW_MAP_EFFECT_FILE, BLUR_EFFECT_FILE};

std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  for (int i = 0; i < 3; ++i) s.push_back(std::string(1, char(i)) + MakeEffectFileImage(kEffectFilePaths[i]));
  s.push_back(std::string(1, 0));
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::StartNullDevice(1024, 768);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  const int which = data[0] % 3;
  fuzz::WriteFile(kEffectFilePaths[which], data + 1, size - 1);
  GfxEffect* effect = reinterpret_cast<GfxEffect*>(1);
  const int ok = LoadEffectFile(kPaths[which], &effect);
  if (ok != (effect != nullptr ? 1 : 0)) std::abort();
  GfxSafeRelease(effect);
  // The manager's own loads of the same file, then its release.
  g_bcDxEffectMgr.LoadShadowEffects();
  g_bcDxEffectMgr.LoadBlurEffect();
  g_bcDxEffectMgr.Release();
  return 0;
}
