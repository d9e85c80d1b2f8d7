/*
 * Runs the front end from one of three entry points: login, server selection, or the character
 * list again. Each clears the slot table, loads the scene, picks a starting mode and runs the
 * modal loop, then hands back the chosen character's name, zone and class. An answer of 0 means no
 * character was handed back.
 */
#include "frontend/front_end_menus.h"

#include <cstring>
#include <mutex>

#include "frontend/char_slots.h"
#include "frontend/front_end_hooks.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "net/msg_thread.h"
#include "platform/system/clock.h"

int g_iChosenCharClass = 0;
int g_iLoginNoticeText = 0;

namespace {
constexpr int kTextListRefused = 99;
constexpr int kTextNoAnswer = 96;

void ClearSlotsAndLoad() {
  {
    // The lock covers only the clearing and is released before the scene loads. The thirteenth
    // record, g_newCharSlot, is not cleared.
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * CHAR_SLOT_COUNT);
  }
  g_bEnterGameRefused.store(0);
  g_bcSelCharMenu.LoadScene();
}

void ResetRenderStates() {
  if (g_frontEndHooks.pfnResetRenderStates) g_frontEndHooks.pfnResetRenderStates();
}

// The loop, and the hand-back of the chosen character.
int RunAndHandBack(char* outName, int* outZone) {
  if (!g_bcSelCharMenu.RunModal()) {
    g_bcMsgThread.Close();
    return 0;
  }
  g_bcSelCharMenu.UnloadScene();
  return HandBackSelectedChar(outName, outZone);
}

int RunFrom(int mode, char* outName, int* outZone) {
  g_bcSelCharMenu.ChangeMode(mode);
  return RunAndHandBack(outName, outZone);
}
}  // namespace

int HandBackSelectedChar(char* outName, int* outZone) {
  // Held over both the look-up and the copying, because slot points into the table the worker
  // fills.
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  const CharSlotInfo* slot = FindCharSlot(g_bcSelCharMenu.m_iSelectedSlot);
  if (slot == nullptr) return 0;
  if (outName) {
    // Zeroing first and copying at most FRONT_END_NAME_SIZE - 1 bytes keeps the name terminated.
    std::memset(outName, 0, FRONT_END_NAME_SIZE);
    std::memcpy(outName, slot->szName, strnlen(slot->szName, FRONT_END_NAME_SIZE - 1));
  }
  // The 16-bit value is read as signed, so 65535 comes out as -1.
  if (outZone) *outZone = int(int16_t(slot->iValueA));
  g_iChosenCharClass = slot->byClass;
  return 1;
}

int RunLoginMenu(int, int, char* outName, int* outZone) {
  ClearSlotsAndLoad();
  g_bcSelCharMenu.ChangeMode(SC_MENU_ID_LOGIN);
  // Taken and cleared before the loop runs, so a notice is shown for one login screen only.
  const int notice = g_iLoginNoticeText;
  g_iLoginNoticeText = 0;
  if (notice != 0) g_bcSelCharMenu.ShowMessageText(notice, 1);
  return RunAndHandBack(outName, outZone);
}

int RunServerSelectMenu(int, int, char* outName, int* outZone) {
  ResetRenderStates();
  ClearSlotsAndLoad();
  return RunFrom(SC_MENU_ID_SEL_SERVER, outName, outZone);
}

int RunCharSelectAgain(int, int, char* outName, int* outZone) {
  ResetRenderStates();
  ClearSlotsAndLoad();
  // Without a list the player would be left with nothing: the login screen
  // opens instead, saying why.
  int textId = kTextNoAnswer;
  int listed = 0;
  if (SendCharListRequest()) {
    const uint32_t start = timeGetTime();
    for (;;) {
      // 1 means the list has arrived and -1 that it was refused; any other value keeps the wait
      // going. A failed send, a lost connection or a timeout leaves textId at kTextNoAnswer.
      const int flag = g_bcMsgThread.m_iReplyStatus.load();
      if (flag == 1) {
        listed = 1;
        break;
      }
      if (flag == -1) {
        textId = kTextListRefused;
        break;
      }
      // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it is 32
      // milliseconds.
      if (!g_bcMsgThread.IsConnected() || timeGetTime() - start >= FRONT_END_CHAR_LIST_AGAIN_TIMEOUT) break;
      // The window keeps answering while the list is awaited; closing it
      // ends the front end.
      if (g_frontEndHooks.pfnPumpWaitMessage && !g_frontEndHooks.pfnPumpWaitMessage()) {
        g_bcMsgThread.Close();
        return 0;
      }
      Sleep(1);
    }
  }
  if (!listed) {
    g_bcMsgThread.Close();
    g_bcSelCharMenu.ChangeMode(SC_MENU_ID_LOGIN);
    g_bcSelCharMenu.ShowMessageText(textId, 1);
    return RunAndHandBack(outName, outZone);
  }
  // The answer has been used up, so the reply state is reset before the menu runs and cannot be
  // taken for the reply to a later request.
  g_bcMsgThread.m_iReplyResult.store(-1);
  g_bcMsgThread.m_iReplyStatus.store(0);
  return RunFrom(SC_MENU_ID_SEL_CHAR, outName, outZone);
}
