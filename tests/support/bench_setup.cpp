/*
 * Gives a benchmark a temporary working directory and a null graphics device installed as the
 * global one.
 */
#include "support/bench_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"

BenchTempDir::~BenchTempDir() {
  if (m_path.empty()) return;
  std::error_code ignored;
  // The process steps out before its working directory is deleted; errors are ignored because a
  // destructor has no way to report them.
  std::filesystem::current_path("/tmp", ignored);
  std::filesystem::remove_all(m_path, ignored);
}

int BenchTempDir::Enter(const char* pattern) {
  // mkdtemp writes the final name into its argument, so it gets a writable copy with the
  // terminating zero.
  std::vector<char> name(pattern, pattern + std::char_traits<char>::length(pattern) + 1);
  if (!mkdtemp(name.data())) return 0;
  // Stored before chdir, so the folder is removed even if entering it fails.
  m_path = name.data();
  return chdir(m_path.c_str()) == 0 ? 1 : 0;
}

GfxNullDevice* StartNullDevice(int width, int height) {
  GfxPresentParams params;
  params.BackBufferWidth = width;
  params.BackBufferHeight = height;
  GfxNullDevice* device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
  if (device->Init() != GFX_OK) {
    device->Release();
    return nullptr;
  }
  g_pD3DDevice = device;
  return device;
}
