#include "frontend/front_end_menus.h"

#include <cstring>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "net/msg_thread.h"
#include "platform/system/clock.h"

namespace {
constexpr uint32_t kFrameMs = 16;

struct Choice {
  int bMade = 0;
  char szName[FRONT_END_NAME_SIZE] = {};
  int iZone = 0;
};
Choice g_choice;
FrontEndEntry g_eLastEntry = FRONT_END_NONE;

int RunModal(FrontEndEntry entry, char* outName, int* outZone) {
  g_eLastEntry = entry;
  for (;;) {
    if (!PumpOneMessage()) {
      g_bcMsgThread.Close();
      return 0;
    }
    if (g_choice.bMade) {
      g_choice.bMade = 0;
      if (outName) std::memcpy(outName, g_choice.szName, FRONT_END_NAME_SIZE);
      if (outZone) *outZone = g_choice.iZone;
      return 1;
    }
    if (GfxGetDevice()) {
      GfxClear(0xFF000000u);
      GfxPresent();
    }
    Sleep(kFrameMs);
  }
}
}  // namespace

int RunLoginMenu(int, int, char* outName, int* outZone) { return RunModal(FRONT_END_LOGIN, outName, outZone); }

int RunServerSelectMenu(int, int, char* outName, int* outZone) {
  return RunModal(FRONT_END_SERVER_SELECT, outName, outZone);
}

int RunCharSelectAgain(int, int, char* outName, int* outZone) {
  return RunModal(FRONT_END_CHAR_SELECT_AGAIN, outName, outZone);
}

void FrontEndChooseCharacter(const char* name, int zone) {
  g_choice.bMade = 1;
  std::memset(g_choice.szName, 0, sizeof g_choice.szName);
  if (name) std::strncpy(g_choice.szName, name, FRONT_END_NAME_SIZE - 1);
  g_choice.iZone = zone;
}

FrontEndEntry GetLastFrontEndEntry() { return g_eLastEntry; }
