// The UI event queue: the worker thread posts 136-byte events that the UI
// manager runs in its main-thread update. At most 20 wait; a further one is
// dropped without notice.
//
// PLACEHOLDER for the UI manager: only the event record and its locked
// queue with the post wrappers; the windows and the event handling come
// with the UI manager.
#pragma once

#include <cstdint>
#include <mutex>

#include "ui/panel.h"
#include "windows/quest/quest_info_panel.h"

class BCNpcDialog;

inline constexpr int UI_EVENT_QUEUE_SIZE = 20;
inline constexpr int UI_EVENT_NAME_SIZE = 17;
inline constexpr int UI_EVENT_SIZE = 136;

enum UIEventKind {
  UIE_SERVER_NOTICE = 40,
};

struct UIEvent {
  int32_t iKind;
  int32_t iPointer;
  int32_t a, b, c, d, e;
  uint8_t byPad28[4];
  char szName1[UI_EVENT_NAME_SIZE];
  char szName2[UI_EVENT_NAME_SIZE];
  uint8_t abyResult[UI_EVENT_SIZE - 66];
};
static_assert(sizeof(UIEvent) == UI_EVENT_SIZE, "a UI event is 136 bytes");

class BCUI {
 public:
  // Copies the event into the queue when fewer than 20 wait; else drops it.
  void PostUIEvent(const UIEvent& event);
  void PostUIEventKind(int iKind);
  void PostUIEventInt(int iKind, int a);
  void PostUIEventNames(int iKind, const char* pszName1, const char* pszName2, int b, int c);
  // Main thread: moves the queued events out, oldest first; answers how many.
  int TakeUIEvents(UIEvent* pOut, int iMax);

  // The per-frame UI step, the edition-1 health notice and the closing
  // notice box (placeholders in ui_update.cpp until the UI manager lands).
  void Update();
  void ShowHealthNotice();
  void ShowClosingNotice();
  // Lets every window add what lies under the cursor to the tooltip box
  // (ui_tooltip_pass.cpp).
  void TooltipPass();

  // The windows (ui_panels.cpp). Until the windows land, Init fills every
  // empty slot of the panel table with a bare panel of that index.
  int Init(int mode);
  void SetPanelSkins(int skinIndex);
  // Opens the quick-slot bar (panel 5) when it is not shown and brings it
  // to the front.
  void OpenQuickSlotBar();
  // Closes every shown window except the panels 5, 6, 8, 9, 12 and 14.
  void CloseAllPanelsExcept();
  void ResetEscapeRequestCount() { m_iEscapeRequestCount = 0; }
  void CloseTalkWindows();
  // Lays every window out again for the current screen size.
  void RelayoutPanels();
  // Puts a window into its slot (null empties it); the depth list keeps
  // every index, front to back, and skips empty slots when walked.
  void SetPanel(int index, BCPanel* panel);
  BCPanel* GetPanel(int index) const;
  void BringToFront(int index);

  static constexpr int NPC_DIALOG_COUNT = 3;
  BCPanel* m_apPanels[PANEL_TABLE_SIZE] = {};
  int m_aiDepthOrder[PANEL_TABLE_SIZE];
  BCQuestInfoPanel m_questInfoPanel;
  BCNpcDialog* m_apNpcDialogs[NPC_DIALOG_COUNT] = {};
  int m_iEscapeRequestCount = 0;
  int m_iSkinIndex = 0;

  BCUI();

 private:
  std::recursive_mutex m_csEvent;
  UIEvent m_aEvents[UI_EVENT_QUEUE_SIZE];
  int m_iEventCount = 0;
};

extern BCUI g_bcUI;
