// BCInGameMenu: the one system menu of the game world. Its modes are the
// main menu the player opens with the menu key (0), the server's choice
// dialog (1), the forced return to the login screen (2), the result screens
// of the special zones (3, 4, 6, 7) and a waiting notice (5). Every way out
// of the world the player can choose ends here: the menu sets the pending
// transition, or asks the server to let the player leave (message 15).
//
// Contracts:
// - A mode change builds its controls on the next RunModal; a button that
//   closes the menu leaves state 3 (not drawn, no mouse) until the next
//   mode change.
// - While a mouse event is routed, ClearControls and Release only mark the
//   release as pending: a callback that changes the mode never deletes the
//   button that runs it. RunModal releases on the next pass.
// - Main thread only; the network side asks for mode changes through UI
//   events and writes the ranking records the draws read.
#pragma once

#include <cstdint>

#include "ui/menu.h"

class BCButton;
class BCMessageMenu;
class BCNpcDialog;

enum InGameMenuMode : int32_t {
  IN_GAME_MENU_MAIN = 0,
  IN_GAME_MENU_CHOICE = 1,
  IN_GAME_MENU_LOGOUT_NOTICE = 2,
  IN_GAME_MENU_PLAYER_RANKING = 3,
  IN_GAME_MENU_ZONE_NOTICE = 4,
  IN_GAME_MENU_WAITING_NOTICE = 5,
  IN_GAME_MENU_TOP_THREE = 6,
  IN_GAME_MENU_SIDE_RANKING = 7,
};

// The mode-6 screen continues by itself this long after its button shows.
inline constexpr uint32_t IN_GAME_MENU_AUTO_CONTINUE_MS = 10000;

class BCInGameMenu : public BCMenu {
 public:
  BCInGameMenu();
  ~BCInGameMenu() override;

  int RunModal() override;
  int Update() override;
  int Open() override;
  int ClearControls() override;
  int Release() override;
  void Draw() override;
  // Mode 1 is refused over the result screens (3, 4, 6, 7).
  int ChangeMode(int mode) override;
  int Reset() override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  using BCMenu::OnChar;
  using BCMenu::OnImeComposition;

  int GetMode() const { return m_iMode; }
  BCMessageMenu* GetMessageMenu() const { return m_pMessageMenu; }
  BCNpcDialog* GetDialog() const { return m_pDialog; }

  BCMessageMenu* m_pMessageMenu = nullptr;  // owned
  BCNpcDialog* m_pDialog = nullptr;         // owned
  int32_t m_bRouting = 0;
  int32_t m_bReleasePending = 0;
  int32_t m_bCloseAfterChoice = 0;
  uint32_t m_dwModeTime = 0;
  // Set when the player asks to leave the game; the zone load clears it.
  int32_t m_bExitRequested = 0;

 private:
  void OpenMainMenu();
  void OpenChoiceDialog();
  void OpenLogoutNotice();
  void OpenResultScreen();
  // Draws of the result screens.
  void DrawRankTable(int left, int top, int title);
  void DrawSideTable(int left, int top);
  void DrawTopThree(int left, int top);
  void DrawNotice(int left, int top, int width, int text);
  template <class Fn>
  int Route(Fn fn);
};

extern BCInGameMenu g_bcInGameMenu;

// Closes the main menu (mode 0) when it is open; 1 when it did.
int CloseInGameMainMenu();
// Marks a made choice of mode 1; the next RunModal closes the menu. 1 when
// the choice dialog is open.
int CloseInGameMenuAfterChoice();
// Shows text 145 without buttons, marks the exit as requested and sends
// message 15 with an empty body.
void RequestExitGame();
// The quit notice's answer: the process quits at the next loop check. 1.
int QuitGameCallback();
// The menu button of the menu bar and the menu key: closes an open menu, or
// opens the main menu when nothing holds the player. 1, or 0 while a
// consignment window is shown.
int32_t OnMenuButton(intptr_t arg1, intptr_t arg2, BCButton* button);
