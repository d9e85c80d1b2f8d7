// The minibar (panel 6): the HUD cluster of shortcut buttons that open and
// close the main windows, plus the few buttons it places elsewhere on the
// screen: the ride button, the quest-list switch, the PK toggle (the
// forced-attack lock of the option file) and the tutorial button.
//
// The window keeps no state of its own apart from its buttons. Each button
// draws its own picture, blended; the ride button is enabled only while
// bit 0x80 of the player's state word is set, and the tutorial button by
// SetMinibarMark.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class BCButton;
class BCToggleButton;
class BCAnimationButton;

inline constexpr int BUT_LIST_PANEL_ID = 6;
inline constexpr int BUT_LIST_BUTTON_COUNT = 17;  // controls 0..16

enum ButListButton {
  BUT_LIST_STAT = 0,
  BUT_LIST_INVENTORY,
  BUT_LIST_SKILL,
  BUT_LIST_FRIEND,
  BUT_LIST_GUILD,
  BUT_LIST_QUEST,
  BUT_LIST_PARTY,
  BUT_LIST_EMOTICON,
  BUT_LIST_HELP,
  BUT_LIST_MENU,
  BUT_LIST_CASH,
  BUT_LIST_RIDE,
  BUT_LIST_QUEST_ALL,
  BUT_LIST_QUEST_SOME,
  BUT_LIST_QUEST_LIST,
  BUT_LIST_NPC_INFO,
  BUT_LIST_INSTANT_MSG,
};
inline constexpr int BUT_LIST_PK_TOGGLE_ID = 106;
inline constexpr int BUT_LIST_TUTORIAL_ID = 107;

// 1 while a window of the PK toggle's blocking set is shown: the toggle then
// neither reacts nor shows its tooltip.
int IsPkToggleBlocked();

// Buttons of the minibar that no other window shares.
// The menu button: while a trade runs, text 1207 as a system line and 0;
// else the in-game menu key.
int32_t OnMinibarMenuButton(intptr_t, intptr_t, BCButton*);
// The NPC information window (84): closed when shown, else opened in front.
int32_t OnMinibarNpcInfoButton(intptr_t, intptr_t, BCButton*);
// The instant-message window (87): closed when shown, else (with a player
// unit) opened with the NPC dialogs hidden.
int32_t OnMinibarInstantMsgButton(intptr_t, intptr_t, BCButton*);
// The tutorial button: a shown tutorial contents window (83) closes, else
// the tutorial entry window (82) toggles.
int32_t OnMinibarTutorialButton(intptr_t, intptr_t, BCButton*);

class BCButListPanel : public BCPanel {
 public:
  BCButListPanel() : BCPanel(BUT_LIST_PANEL_ID) {}
  ~BCButListPanel() override;

  // BCPanel::Init and Layout(0); the cash button off in the global edition
  // (on in the Quarv edition); the PK toggle takes the option file's flag;
  // the ride button off; shown. 1.
  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // 0 creates every control, 1 moves the existing ones to their places.
  void Layout(int moveOnly) override;
  // Enables or disables the ride button.
  void SetButtonEnabled(int enabled) override;
  int HitTest(int x, int y) override;
  int OnButtonLButtonUp(int x, int y, int button) override;
  int OnButtonLButtonDown(int x, int y, int button) override;
  void Draw() override;
  void DrawHudLayer() override;
  void DrawTooltip() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Enables or disables the tutorial button.
  void SetTutorialEnabled(int on);

  BCToggleButton* m_pPkToggle = nullptr;
  BCAnimationButton* m_pTutorial = nullptr;
};
