// BCUI: the one UI manager. It owns every game window in a fixed table of
// 99 slots whose index is the window's identity, their front-to-back
// order, the quest notice, the NPC dialogs and the UI event queue.
// Main thread only, except the event queue's post wrappers.
#pragma once

#include <memory>
#include <mutex>

#include "ui/panel.h"
#include "uimgr/ui_event.h"
#include "windows/quest/quest_info_panel.h"

class BCNpcDialog;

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

  // The windows (ui_panels.cpp). Init builds the layout rows for the screen
  // size, makes every window of the table for the edition (a second Init
  // releases the first one's windows) and puts them front to back in table
  // order; 1.
  int Init(int arg);
  // Zone entry: window 14 shows for class 2 only; the inventory, the gamble
  // and the black-hole windows close; 1.
  int SetPanelSkins(int characterClass);
  // Frees every window Init made and empties its slot.
  void Release();
  ~BCUI();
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
  // The earlier name of BringPanelToFront.
  void BringToFront(int index) { BringPanelToFront(index); }

  // Depth and focus (ui_window_table.cpp). Depth 0 is the front; a hidden
  // window goes to 10000. The depth list holds the windows sorted by depth,
  // ties in table order, then the empty slots.
  void BringPanelToFront(int index);
  // On a press: the front-most visible window under the point that accepts
  // the focus, passing over the minibar, the chat and the game tip.
  void FocusPanelAt(int x, int y);
  // 1 when the point is on a visible window (tested in table order).
  int HitTest(int x, int y);
  // No mask is ever loaded: 0.
  int HitTestHudMask(int, int) { return 0; }
  // Single windows; an index outside the table answers 0 or does nothing.
  int IsPanelVisible(int index) const;
  void ClosePanel(int index);
  void DeactivateInvPanel();
  void RefreshHotSlotBar();
  void RefreshSkillPanel();

  static constexpr int NPC_DIALOG_COUNT = 3;
  BCPanel* m_apPanels[PANEL_TABLE_SIZE] = {};
  // The windows Init made; a slot filled through SetPanel is not owned.
  std::unique_ptr<BCPanel> m_apOwnedPanels[PANEL_TABLE_SIZE];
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

// The layout rows every window keeps a pointer to: the main table and the
// Kel edition's, rebuilt from the screen size by every Init.
extern PanelDef g_panelDefs[PANEL_TABLE_SIZE];
extern PanelDef g_panelDefsKel[PANEL_TABLE_SIZE];

extern BCUI g_bcUI;
