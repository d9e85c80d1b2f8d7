#include "engine/sound/bgm.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/sound/sound_options.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_stream.h"
#include "platform/file/file_system.h"
#include "platform/text/code_page.h"

PlatMusicStream* g_pBgmGraph = nullptr;

int BgmCreate() {
  // A stream left behind would keep the output open and could still play.
  BgmRelease();
  g_pBgmGraph = PlatMusicStream::Create();
  return g_pBgmGraph ? 1 : 0;
}

void BgmRelease() {
  delete g_pBgmGraph;
  g_pBgmGraph = nullptr;
}

int BgmOpenFile(const char* path) {
  if (g_pBgmGraph == nullptr || path == nullptr) return 0;
  if (std::strlen(path) >= size_t(BGM_MAX_PATH)) return 0;
  // Track names are text of the edition's code page; the file system's names
  // are UTF-8.
  std::string utf8 = PlatCodePageToUtf8(path, PlatGetActiveCodePage());
  std::string real = PlatResolvePath(utf8.c_str());
  if (!PlatPathExists(utf8.c_str()) || PlatIsDirectory(utf8.c_str())) return 0;
  return g_pBgmGraph->Open(real.c_str());
}

int BgmPlay() {
  if (g_pBgmGraph == nullptr) return 0;
  // The volume is set before the start rather than after it, so the first
  // block does not sound at full volume.
  g_pBgmGraph->SetVolume(std::clamp(g_iBgmVolume, PLAT_VOLUME_MIN, PLAT_VOLUME_MAX));
  return g_pBgmGraph->Play();
}

void BgmStop() {
  if (g_pBgmGraph) g_pBgmGraph->Stop();
}

void BgmSetVolume(int volume) {
  if (g_pBgmGraph) g_pBgmGraph->SetVolume(std::clamp(volume, PLAT_VOLUME_MIN, PLAT_VOLUME_MAX));
}

int BgmIsFinished() { return g_pBgmGraph ? g_pBgmGraph->IsFinished() : 0; }

int BgmStartTrack(const char* path) {
  if (IsBgmOff()) return 0;
  BgmStop();
  BgmRelease();
  if (!BgmCreate()) return 0;
  if (!BgmOpenFile(path)) return 0;
  return BgmPlay();
}
