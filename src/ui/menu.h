// BCMenu: the base of the screens that take over the whole UI while they
// run (character selection with login and server selection, the in-game
// menu, the message box). A menu is not in the UI manager's window table:
// its owner keeps it, drives it and draws it. It shows one mode at a time;
// the subclass builds that mode's controls from constant tables, and the
// state and result fields tell the owner what to do next.
//
// Contracts:
// - The menu owns every control and picture in its slots.
// - A callback run from the menu's own routing (a button, an edit box's
//   Enter) may replace the controls (ClearControls, ChangeMode, a new
//   message on the same box): the replaced controls leave the slots at once
//   but are freed only when the routing returns, and the walk stops at the
//   replacement, so no freed control is ever called.
// - Both resets clear the result callback: an owner sets it after
//   ChangeMode or ClearControls.
// - Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/window_messages.h"
#include "ui/button_def.h"
#include "ui/edit_box_def.h"

class BCButton;
class BCSetButton;
class BCMenuLabel;
class BCMenuEditBox;
class BCImage;

inline constexpr int MENU_MAX_BUTTONS = 30;
inline constexpr int MENU_MAX_SET_BUTTONS = 10;
inline constexpr int MENU_MAX_LABELS = 20;
inline constexpr int MENU_MAX_EDIT_BOXES = 10;
inline constexpr int MENU_MAX_PICTURES = 3;

enum MenuState : int32_t {
  MENU_STATE_IDLE = 0,
  MENU_STATE_MODE_CHANGED = 1,  // the owner is to call Open
  MENU_STATE_OPEN = 2,
  MENU_STATE_CLOSING = 3,  // the owner is to finish the menu
};

enum MenuResult : int32_t {
  MENU_RESULT_RUNNING = 0,
  MENU_RESULT_GO_ON = 1,
  MENU_RESULT_QUIT = 2,
};

typedef int32_t (*MenuResultCallback)(int32_t arg1, int32_t arg2, int32_t arg3);

class BCMenu {
 public:
  BCMenu() = default;
  virtual ~BCMenu();
  BCMenu(const BCMenu&) = delete;
  BCMenu& operator=(const BCMenu&) = delete;

  virtual int RunModal() { return 0; }
  virtual int Update() { return 0; }
  virtual int Open();
  // result, state := 0, needs-redraw := 1; every control and picture
  // deleted and the result callback cleared.
  virtual int ClearControls();
  // The same deletions, mode, state and result left as they are.
  virtual int Release();
  // Pictures, set buttons, edit boxes, labels, then buttons on top.
  virtual void Draw();
  // Reset, previous mode := the mode Reset left, mode := the new one,
  // state := 1. 1.
  virtual int ChangeMode(int mode);
  // result, state, mode := 0, needs-redraw := 1, then ClearControls.
  virtual int Reset();
  virtual void Close() { m_iState = MENU_STATE_CLOSING; }
  virtual void SetResultCallback(MenuResultCallback callback) { m_pfnResultCallback = callback; }
  virtual MenuResultCallback GetResultCallback() { return m_pfnResultCallback; }
  // Each row until the id -1 makes a control in the next free slot; rows
  // past the slots are ignored. 1.
  virtual int CreateButtons(const ButtonDef* rows);
  virtual int CreateSetButtons(const ButtonDef* rows);
  virtual int CreateEditBoxes(const EditBoxDef* rows);
  virtual void SetResult(int result) { m_iResult = result; }
  // The number of buttons and set buttons that took the release.
  virtual int OnLButtonUp(int x, int y);
  // Buttons, set buttons, then edit boxes (which enable or disable
  // themselves). 1.
  virtual int OnLButtonDown(int x, int y);
  virtual int OnRButtonUp(int x, int y);
  virtual int OnRButtonDown(int x, int y);
  virtual int OnMouseMove(int x, int y);
  // To every edit box; only an enabled one with a field uses it.
  virtual void OnChar(int ch);
  virtual void OnKeyDown(int) {}
  virtual void OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  virtual void OnEscape() {}

  int32_t m_iMode = 0;
  int32_t m_iPrevMode = 0;
  int32_t m_iState = MENU_STATE_IDLE;
  int32_t m_iTag = 0;
  int32_t m_bNeedsRedraw = 0;
  int32_t m_iResult = MENU_RESULT_RUNNING;
  BCButton* m_apButtons[MENU_MAX_BUTTONS] = {};
  BCSetButton* m_apSetButtons[MENU_MAX_SET_BUTTONS] = {};
  BCMenuLabel* m_apLabels[MENU_MAX_LABELS] = {};
  BCMenuEditBox* m_apEditBoxes[MENU_MAX_EDIT_BOXES] = {};
  BCImage* m_apImages[MENU_MAX_PICTURES] = {};
  int32_t m_aiImagePos[MENU_MAX_PICTURES][2] = {};
  MenuResultCallback m_pfnResultCallback = nullptr;

 protected:
  // Held while the menu walks its controls: controls taken out of the
  // slots meanwhile wait in the menu until the outermost scope ends.
  class RoutingScope {
   public:
    explicit RoutingScope(BCMenu* menu) : m_pMenu(menu) { ++menu->m_iRoutingDepth; }
    ~RoutingScope();
    RoutingScope(const RoutingScope&) = delete;
    RoutingScope& operator=(const RoutingScope&) = delete;

   private:
    BCMenu* m_pMenu;
  };
  // Changes each time the slots are emptied; a walk that sees it change
  // stops.
  uint32_t ControlsGeneration() const { return m_dwControlsGeneration; }
  // Puts the picture (owned, or none) into the slot at (x, y); a picture
  // already there is dropped as ClearControls drops it.
  void SetPicture(int slot, BCImage* picture, int x, int y);

 private:
  // Empties every slot; the controls are freed now, or when the routing
  // returns when a walk is running.
  void DropControls();
  void FreeDetached();

  int32_t m_iRoutingDepth = 0;
  uint32_t m_dwControlsGeneration = 0;
  std::vector<BCButton*> m_detachedButtons;  // set buttons too
  std::vector<BCMenuLabel*> m_detachedLabels;
  std::vector<BCMenuEditBox*> m_detachedEditBoxes;
  std::vector<BCImage*> m_detachedImages;
};
