// Small button callbacks of the windows that only forward to the UI
// manager or to one window of its table. Each answers 1 unless said; one
// that names a missing window does nothing.
#pragma once

#include <cstdint>

class BCButton;
class BCPanel;
struct LayoutRect;

// Closes the automatic pick-up options (55); 0 when it does not exist.
int32_t CloseAutoPickOptionPanel(intptr_t, intptr_t, BCButton*);
// Hides the inventory without the side effects of its close.
int32_t OnInvCloseButton(intptr_t, intptr_t, BCButton*);
// Toggles the automatic potion options (64) and raises them when shown;
// 0 when they do not exist.
int32_t ToggleAutoPotionPanel(intptr_t, intptr_t, BCButton*);
// The inventory's warehouse button: the warehouse toggled with the first
// argument, the inventory (0) and message box 0 closed.
int32_t OnInvWarehouseButton(intptr_t mode, intptr_t, BCButton*);
// OK of the second friend-campaign window's level box; the first argument
// is the level the window was opened with. A player below it gets text 602,
// an empty name 101, the player's own name (in any case) 604, each in a
// one-button box, and 0; otherwise the confirmation is asked and 1.
int32_t OnCampaignLevelOk(intptr_t level, intptr_t, BCButton*);
// OK of the seasonal exchanges (58, 63): their exchange requests.
int32_t OnXMasMarbleOk(intptr_t, intptr_t, BCButton*);
int32_t OnWaterMelonOk(intptr_t, intptr_t, BCButton*);
// Closes the second friend-campaign window (61).
int32_t CloseCampaignPanel2(intptr_t, intptr_t, BCButton*);
// Closes the quest journal (27).
int32_t OnCloseButtonRelay(intptr_t, intptr_t, BCButton*);
// The runnable-quest windows 72 and 73: close when shown, else open with
// 0 (or 1) and raise.
int32_t ToggleRunnableQuestPanel(intptr_t, intptr_t, BCButton*);
int32_t ToggleRunnableQuestPanel2(intptr_t, intptr_t, BCButton*);
// Second argument: the window index, checked against the table.
int32_t ClosePanelByIndex(intptr_t, intptr_t index, BCButton*);
int32_t SetPanelFilterByIndex(intptr_t mode, intptr_t index, BCButton*);
int32_t PanelListDownByIndex(intptr_t, intptr_t index, BCButton*);
int32_t PanelListUpByIndex(intptr_t, intptr_t index, BCButton*);
// The inventory's page and costume-view buttons: the first argument is the
// window whose page or view flips while it is shown.
int32_t OnInvPageButton(intptr_t index, intptr_t, BCButton*);
int32_t OnInvFashionButton(intptr_t index, intptr_t, BCButton*);
// Cancel of the count boxes: input boxes 10 (the part exchange, as
// OpenItemCountBox opens it); 9, 13, 11 and 12 are closed by their set-up's
// cancel actions (ui_box_actions.h).
int32_t CloseItemCountBox(intptr_t, intptr_t, BCButton*);
// Close buttons of the seasonal exchanges (58, 63) and the cancel of the
// alliance name box (59).
int32_t CloseXMasMarblePanel(intptr_t, intptr_t, BCButton*);
int32_t CloseWaterMelonPanel(intptr_t, intptr_t, BCButton*);
int32_t CloseAlliancePanel(intptr_t, intptr_t, BCButton*);
// The quest-information display flag (0 or 1) the quest information windows
// read; the button-list window's button flips it.
extern int g_bQuestInfoShown;
int32_t ToggleQuestInfoFlag(intptr_t, intptr_t, BCButton*);
// Opens the game-tip window (71) with that tip; restarts its timer. 1, and
// nothing when the window does not exist.
int OpenGameTipPanel(int tipId);
int RestartGameTipPanel();

class BCUI;
// 1 when the manager's first message box exists, is open and carries tag
// 100.
int IsMessageBox0Kind100(const BCUI& ui);
// 1 when the point lies in a window's extra rectangle (the chat and
// emoticon windows keep one, relative to the window's top-left corner),
// all four edges included.
int IsInPanelSubRect(const BCPanel& window, const LayoutRect& rect, int x, int y);
// 1 when the manager's reserved third input box is open.
int IsInputBox2Open(const BCUI& ui);
