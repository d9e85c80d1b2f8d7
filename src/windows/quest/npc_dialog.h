// An NPC dialog window, centred on the screen by its background picture.
// A page of the script table shows as wrapped text lines and a menu of
// choices; each choice is a text button that runs its entry of the NPC
// action table (npc_dialog_page.cpp). The same window shows the scrolling
// lists (npc_dialog_lists.cpp); its close, scroll and back buttons and the
// coordinate box are its frame (npc_dialog_frame.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/window_messages.h"
#include "ui/money_input_box.h"

class BCImage;
class BCTxtButton;
struct BSScriptRecord;

inline constexpr int NPC_DIALOG_IMAGE_COUNT = 4;
inline constexpr int NPC_DIALOG_ROW_COUNT = 69;
inline constexpr int NPC_DIALOG_TEXT_LINES = 30;
inline constexpr int NPC_DIALOG_LINE_BYTES = 121;  // 120 and the terminator
// The page the in-game menu shows takes its first choice by itself this
// long after it opened.
inline constexpr int NPC_DIALOG_AUTO_CHOICE_PAGE = 1440;
inline constexpr uint32_t NPC_DIALOG_AUTO_CHOICE_MS = 3000;
// The action codes a menu line may carry; a line outside them is not shown.
inline constexpr int NPC_DIALOG_FIRST_ACTION = 1;
inline constexpr int NPC_DIALOG_LAST_ACTION = 137;
// Race-bound quests refuse the other races with texts 700 to 703.
inline constexpr int NPC_DIALOG_RACE_TEXT = 700;

// The NPC kind of the dialog opened last; the NPC shop and the UI manager's
// service callbacks read it.
extern int g_iLastNpcKind;

class BCButton;
// Which of the four instances a dialog is; its frame follows from it.
enum NpcDialogKind : int32_t {
  NPC_DIALOG_KIND_NONE = -1,  // constructed, not initialised
  NPC_DIALOG_KIND_NPC = 0,
  NPC_DIALOG_KIND_PORTAL = 1,
  NPC_DIALOG_KIND_BOSS = 2,
  NPC_DIALOG_KIND_MENU = 3,  // the in-game menu's page
};
// The five-choice list's labels, one row per destination zone of a gate
// that offers a choice: rows of five labels, a null label ends a row. The
// start-up fills them from the text table (FillTextPointerCopies); a label
// equal to the one before it is shown once, and unlisted rows stay empty.
inline constexpr int CHOICE_LABEL_ROWS = 45;
inline constexpr int CHOICE_LABEL_COUNT = 5;
extern const char* g_aChoiceLabels[CHOICE_LABEL_ROWS][CHOICE_LABEL_COUNT];
// Unit action of a five-choice row: the list's value and the choice.
inline constexpr uint32_t UNIT_ACTION_CHOICE = 7036;
int32_t OnChoiceRowClick(intptr_t value, intptr_t choice, BCButton* button);
// Unit action of a teleport row: destination, the list's value, the row's
// warp point.
inline constexpr uint32_t UNIT_ACTION_TELEPORT = 8010;
// The destination and boss lists open only with a player free to leave: not
// posing, no shop set-up, trade or consignment window, no box of kind 100,
// no match running.
bool NpcListOpenAllowed();
// Unit action of a boss-list row: the boss unit's id.
inline constexpr uint32_t UNIT_ACTION_BOSS_WARP = 8028;
int32_t OnBossRowClick(intptr_t bossId, intptr_t, BCButton* button);
// The frame buttons' callbacks (npc_dialog_frame.cpp); each answers 1.
int32_t OnNpcDialogCloseButton(intptr_t, intptr_t, BCButton* button);
int32_t OnNpcDialogScrollUp(intptr_t, intptr_t, BCButton* button);
int32_t OnNpcDialogScrollDown(intptr_t, intptr_t, BCButton* button);
int32_t OnPortalDialogClose(intptr_t, intptr_t, BCButton* button);
int32_t OnPortalDialogScrollUp(intptr_t, intptr_t, BCButton* button);
int32_t OnPortalDialogScrollDown(intptr_t, intptr_t, BCButton* button);
int32_t OnBossDialogClose(intptr_t, intptr_t, BCButton* button);
// Posts UI event 8: the NPC dialog closes, then opens for npcKind on
// scriptId (the page's parent).
int32_t OnNpcDialogBack(intptr_t npcKind, intptr_t scriptId, BCButton* button);
// Wraps the text into lines of at most 300 pixels and shows them in the
// shared tooltip box at (x, y) in the colour.
void ShowNpcEntryHelp(int x, int y, const char* text, uint32_t colour);
int32_t OnTeleportRowClick(intptr_t row, intptr_t value, BCButton* button);
int32_t OnTeleportRowRightClick(intptr_t row, intptr_t value, BCButton* button);

class BCNpcDialog {
 public:
  BCNpcDialog() = default;
  ~BCNpcDialog();
  BCNpcDialog(const BCNpcDialog&) = delete;
  BCNpcDialog& operator=(const BCNpcDialog&) = delete;

  // The size of the first present background picture.
  void SetBackgroundSize(int width, int height) {
    m_iBackWidth = width;
    m_iBackHeight = height;
  }
  // Centres the dialog: left = (W - width) / 2, top = (H - height) / 2,
  // right = left + width - 1, bottom = top + height - 1; then creates (0)
  // or moves (1) its frame buttons, back button and coordinate box.
  void Layout(int moveOnly);
  // After a change of screen size: centred again, the frame at its initial
  // place and placed for the mode, the rows of an open page or list moved
  // with the window (their order and pitch kept).
  void Relayout();

  // ---- the three UI-manager instances (npc_dialog_frame.cpp) ----
  // Each: not shown, its pictures loaded (a null or empty name leaves the
  // slot empty), the thumb picture, the lines cleared, the frame laid out,
  // 14 rows in view, a 16 by 17 thumb. 0 as soon as a named picture does
  // not load (that slot stays empty, the rest is skipped).
  int InitNpc(const char* image0, const char* image1, const char* image2, const char* image3);
  int InitPortal(const char* image0, const char* image1, const char* image2);
  int InitBoss(const char* image0);
  // Moves the close button (and in one layout the scroll buttons) to the
  // place of the mode and background picture.
  void PlaceFrameButtons();
  // 1 while shown with the point on a row or on a shown frame button.
  int HitTest(int x, int y) const;
  // The help text of the row under the mouse, in the shared tooltip box.
  void UpdateHoverHelp();
  // The five-choice list, the NPC dialog's talk page: text 458 above the
  // choices of the label row; a choice sends unit action 7036 with the
  // value and its index. Refused only while the destination table is too
  // large.
  void OpenChoiceList(int value, int tableRow);
  // Wraps the text into the lines as a page does, without the line-break
  // tag, to 290 pixels (415 in the global edition); the line count.
  int SetPlainText(const char* text);
  // Closes the coordinate box, while it may be open.
  void CloseCoordinateBox();
  void ShowScrollButtons(int shown);
  // Loads picture slot 0 to 3 from the file, replacing what it held; a
  // picture that does not load leaves the slot empty. 1 when it loaded.
  int LoadImage(int slot, const char* path);
  // While shown: the background picture at the dialog's corner, the page's
  // text lines and its choices.
  void Draw();

  // ---- script pages (npc_dialog_page.cpp) ----
  // The in-game menu's dialog: not shown, the picture in slot 0 and the
  // window centred on it (a picture that does not load centres a 0 by 0
  // window and answers 0), its frame created at its first places.
  int InitCentered(const char* picture);
  // The zone's service page of the in-game menu, narrow, first choice by
  // itself on page 1440. 0 (nothing shown) when the page is missing.
  int OpenZonePage();
  // Wraps text textIndex of the script into the lines and makes one choice
  // button per entry with a label (quest lines only while the quest may be
  // shown), first entry first.
  void BuildPage(const BSScriptRecord* script, int textIndex, int narrow);
  // The page a quest line of the script leads to, chosen by the player's
  // record of the quest: start, unfulfilled, fulfilled or completed page of
  // the line's step. A quest bound to another race shows its refusal box.
  void OpenQuestPage(const BSScriptRecord* script, int entryIndex);
  // A quest's line shows unless the player completed it and it cannot be
  // taken again; no definition or no player hides it.
  static bool IsQuestEntryShown(int questId);
  // As Open, in mode 3 (the page with the back button); nothing when the
  // script is missing beyond keeping the kind and script.
  void OpenWithBack(int npcKind, int scriptId, int textIndex, int imageIndex);
  // Not shown; the choices go, or only once the running mouse pass ends.
  void ReleaseControls();
  // Every frame of the in-game menu: on page 1440, 3000 ms after opening,
  // the first choice runs by itself, on every call until the page changes.
  void Update();
  int GetRowCount() const;
  BCTxtButton* GetRow(int index) const {
    return index >= 0 && index < NPC_DIALOG_ROW_COUNT ? m_apRows[index] : nullptr;
  }
  // The number of text lines stored by the last page.
  int m_iLineCount = 0;
  char m_aszLines[NPC_DIALOG_TEXT_LINES][NPC_DIALOG_LINE_BYTES] = {};
  BCTxtButton* m_apRows[NPC_DIALOG_ROW_COUNT] = {};  // owned
  int32_t m_iVisibleLines = 26;
  int32_t m_iNpcKind = 0;
  int32_t m_iScriptId = 0;
  int32_t m_bBusy = 0;
  int32_t m_bReleasePending = 0;
  uint32_t m_dwOpenedAt = 0;
  int32_t m_iMode = 0;
  int32_t m_iImageIndex = 0;
  int32_t m_iVisibleRows = 14;
  int32_t m_iThumbWidth = 16, m_iThumbHeight = 17;

  // ---- the scrolling lists (npc_dialog_lists.cpp) ----
  // The portal dialog's destination lists, 13 rows shown at once: the warp
  // list's rows warp at once (OnWarpListRow), the teleport list's move for a
  // fee (OnTeleportRowClick) and take typed coordinates on a right click.
  // Refused (nothing changes) while NpcListOpenAllowed is false.
  void OpenWarpList(int value);
  void OpenTeleportList(int value);
  // The boss dialog's list of the current zone's bosses that have a unit
  // definition, the first 13 in view; the same refusals.
  void OpenBossList();
  // The teleport list's coordinate box for the row, while allowed.
  void OpenCoordinateBox(int row, int value);
  // Enables the rows firstVisible to lastVisible, disables the others and
  // moves each to its line below the list's top.
  void PlaceListRows();
  void ScrollTo(int first);
  // The thumb's offset down its track, -1 when every row shows.
  int GetThumbOffset() const;
  int IsOnThumb(int x, int y) const;
  // A drag of the thumb to height y scrolls to the matching first row.
  void DragThumbTo(int y);
  int32_t m_iItemCount = 0;
  int32_t m_iFirstVisible = 0, m_iLastVisible = 0;
  int32_t m_bDragging = 0;
  int32_t m_iThumbX = 0, m_iTrackTop = 0;
  int32_t m_bInputAllowed = 0;

  // ---- the UI manager's front (npc_dialog_openers.cpp) ----
  // Opens the page of the script for an NPC kind: nothing for script 0;
  // the kind, script and picture kept; with the script, its page built
  // wide and shown; mode 0.
  void Open(int npcKind, int scriptId, int textIndex, int imageIndex);
  // The same in the second opening state, the page with the back button
  // (mode 3).
  void OpenInState3(int npcKind, int scriptId, int textIndex, int imageIndex);
  // The quest offered on a line of an NPC page.
  void OpenQuestEntry(intptr_t pageRecord, int entry);
  // Not shown, the input closed, the choices released.
  void Close();
  void ScrollUp();
  void ScrollDown();
  // The item-driven pages of the portal dialog and the boss list. (The
  // NPC's talk page is the five-choice list, OpenChoiceList.)
  void OpenScrollPage(int itemId);
  void OpenScrollPage2(int itemId);
  void OpenBossPage();
  // The dialog's embedded input (the move coordinates) and its two texts:
  // the box's fields, or the kept texts when the box has no fields (its
  // picture did not load); "" while nothing is typed.
  void StartInput(int a, int value);
  void CloseInput();
  const char* GetInputText1() const;
  const char* GetInputText2() const;
  int32_t m_iTextIndex = 0;
  int32_t m_bInputOpen = 0;
  int32_t m_iInputRow = 0, m_iInputValue = 0;
  char m_szInputText1[16] = {};
  char m_szInputText2[16] = {};

  // The input handlers the UI manager's routers call. Each answers 0 while
  // not shown and hands the event to the coordinate box while it is open;
  // the mouse handlers pass the event to the rows and the frame buttons, a
  // callback running inside the pass never deleting its own button. The
  // key handlers take nothing (0) while the box is closed.
  int OnChar(int ch);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int virtualKey);
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);

  // The frame (owned; null until initialised or when a picture failed).
  BCButton* m_pCloseButton = nullptr;
  BCButton* m_pScrollUpButton = nullptr;
  BCButton* m_pScrollDownButton = nullptr;
  BCButton* m_pBackButton = nullptr;   // shown in mode 3
  BCButton* m_pSpareButton = nullptr;  // never filled
  // The teleport list's coordinate box (two digit fields).
  BCMoneyInputBox m_inputBox;
  BCImage* m_pThumbImage = nullptr;  // owned
  uint32_t m_dwLastBlink = 0;
  int32_t m_iKind = NPC_DIALOG_KIND_NONE;

  int m_iBackWidth = 0, m_iBackHeight = 0;
  int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  int m_bVisible = 0;
  // Set while the dialog's own text input takes the keyboard.
  int m_bTextInputState = 0;
  BCImage* m_apImages[NPC_DIALOG_IMAGE_COUNT] = {};

 private:
  void DrawPage();
  void DrawFrame();
  // Loads the pictures of the slots, stopping at the first that fails.
  int LoadInitImages(const char* const* names, int count);
  // The shared tail of the three initialisations.
  int FinishInit(int kind);
  // Creates (moveOnly 0) or moves the frame buttons to their first place.
  void LayoutFrame(int moveOnly);
  // The frame buttons a mouse pass reaches (the back button only in mode
  // 3) into out; their count, at most 4.
  int FrameButtonsForPass(BCButton* out[4]) const;
  int InputBoxOpen() const { return m_bInputOpen && m_inputBox.m_bOpen; }
  // The mouse pass over the choices: busy around it, then a release asked
  // for meanwhile.
  template <class Fn>
  int PassToRows(Fn fn);
  void EndPass();
  void FreeRetiredRows();
  // Takes the rows out of the dialog; inside a mouse pass they are retired
  // and freed when it ends.
  void DropRows();
  // The start of every portal list: the old rows dropped, the portal
  // dialog's thumb column and track, the text lines cleared.
  void StartPortalList();
  // The warp (mode 1) or teleport (mode 4) list of the 68 destinations.
  void OpenDestinationList(int value, int mode);
  int RowsLButtonUp(int x, int y);
  int RowsLButtonDown(int x, int y);
  int RowsRButtonUp(int x, int y);
  int RowsRButtonDown(int x, int y);
  int RowsMouseMove(int x, int y);
  // Rows a page built inside a mouse pass replaced; freed when it ends.
  std::vector<BCTxtButton*> m_retiredRows;
};
