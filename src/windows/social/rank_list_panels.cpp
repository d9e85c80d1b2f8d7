/*
 * Runs four list windows that open empty and fill when an answer arrives. BCRankListPanel loads
 * the thumb picture, has each window place its controls through Layout, and routes the mouse to
 * thumbs, buttons and bars. Poll copies an answer into the window's own rows with the count
 * clamped, and Draw reads only those rows. The siege and arena windows detect an answer by a
 * changed serial, the level ranking takes it from a mailbox by kind, and the hall of fame waits
 * for a flag raised through MarkHallOfFameReady. The hall of fame has no BCScrollBar and does its
 * own scrolling and thumb dragging.
 */
#include "windows/social/rank_list_panels.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr uint16_t kMsgLevelRank = 455;
constexpr int kListFont = 5;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr int kThumbWidth = 16, kThumbHeight = 17;
constexpr int kQuarvEdition = 1, kGlobalEdition = 4;

const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";
const char* const kLevelTab = ".\\img\\inter\\guild\\level_rank";
const char* const kMoneyTab = ".\\img\\inter\\guild\\money_rank";

void DrawLine(int x, int y, uint32_t color, const char* text) {
  BCDxFont* font = g_pDxFonts[kListFont];
  if (font && text && *text) font->DrawText(x, y, color, text, 0);
}

// Without a font or a measured extent the width is 0, which makes DrawCentred start the text at
// the middle of the column.
int TextWidth(const char* text) {
  BCDxFont* font = g_pDxFonts[kListFont];
  PlatTextSize size;
  if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// Centred in a column of that width.
void DrawCentred(int x, int width, int y, uint32_t color, const char* text) {
  if (!text || !*text) return;
  // A 20-pixel text in a 50-pixel column starts 15 pixels in. A text wider than the column gets a
  // negative offset and sticks out on both sides.
  DrawLine(x + (width - TextWidth(text)) / 2, y, color, text);
}

// The 16 bytes of a received name, always ended.
void CopyName(char (&to)[RANK_NAME_SIZE], const char* from) {
  // Copies 16 bytes whatever the name's length, so the source must have that many readable. The
  // array reference accepts only buffers of RANK_NAME_SIZE, which ties GUILD_NAME_SIZE to the same
  // value.
  std::memcpy(to, from, RANK_NAME_SIZE - 1);
  to[RANK_NAME_SIZE - 1] = '\0';
}

// A null callback also drops that arrow's picture, so a bar without arrows uses the same path with
// two nulls.
void FillArrows(ButtonDef (&arrows)[2], int upX, int upY, int downX, int downY, UIButtonCallback up,
                UIButtonCallback down) {
  arrows[0].iId = 0;
  arrows[0].x = upX;
  arrows[0].y = upY;
  arrows[0].pszName = up ? kUpArrow : nullptr;
  arrows[0].byKind = up ? BUTTON_PICTURE_TGA_3 : BUTTON_PICTURE_NONE;
  arrows[0].pfnLCallback = up;
  arrows[1].iId = 1;
  arrows[1].x = downX;
  arrows[1].y = downY;
  arrows[1].pszName = down ? kDownArrow : nullptr;
  arrows[1].byKind = down ? BUTTON_PICTURE_TGA_3 : BUTTON_PICTURE_NONE;
  arrows[1].pfnLCallback = down;
}

void PlaceBar(BCScrollBar& bar, const ButtonDef (&arrows)[2], BCImage* thumb, int trackX, int trackTop, int trackBottom,
              int moveOnly) {
  if (moveOnly)
    bar.Move(arrows, thumb, kThumbWidth, kThumbHeight, trackX, trackTop, trackX + kThumbWidth, trackBottom);
  else
    bar.Create(arrows, thumb, kThumbWidth, kThumbHeight, trackX, trackTop, trackX + kThumbWidth, trackBottom);
}

template <class Panel>
Panel* Window(int id) {
  // The cast gives null both for a missing panel and for one of another class, so callers need a
  // single test.
  return dynamic_cast<Panel*>(g_bcUI.GetPanel(id));
}

// The panel id comes in as the button's first argument, which each Layout sets through SetArgs.
// That lets one callback serve all four close buttons.
int32_t CloseWindow(intptr_t id, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(int(id));
  if (!panel) return 0;
  panel->Close();
  return 1;
}
int32_t ListDownOf(intptr_t id, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(int(id));
  return panel ? panel->ListDown() : 0;
}
int32_t ListUpOf(intptr_t id, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(int(id));
  return panel ? panel->ListUp() : 0;
}
int32_t HallOfFameUp(intptr_t, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(HALL_OF_FAME_PANEL_ID);
  if (!panel) return 0;
  panel->ScrollUp();
  return 1;
}
int32_t HallOfFameDown(intptr_t, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(HALL_OF_FAME_PANEL_ID);
  if (!panel) return 0;
  panel->ScrollDown();
  return 1;
}
void SetArgs(BCButton* button, intptr_t arg1) {
  if (button) button->m_iLArg1 = arg1;
}

void DrawButtons(BCPanel* panel) {
  for (BCButton* button : panel->m_apButtons)
    if (button) button->Draw();
}
}  // namespace

int32_t OnSelectRankKind(intptr_t kind, intptr_t, BCButton*) {
  // A click on the tab already shown ends in SelectKind, which refuses it; the answer here is 1
  // all the same.
  if (auto* panel = Window<BCGetUnitLevelRankPanel>(LEVEL_RANK_PANEL_ID)) panel->SelectKind(int(kind));
  return 1;
}

const char* RankClassText(int charClass) {
  if (charClass >= 0 && charClass <= 3) return TextOf(17 + charClass);
  if (charClass == 5) return TextOf(138);
  return nullptr;
}

// ---- The shared part

BCRankListPanel::BCRankListPanel(int panelId, int barCount) : BCPanel(panelId), m_iBarCount(barCount) {}

BCRankListPanel::~BCRankListPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCRankListPanel::Init(const PanelDef* def, int arg) {
  const int loaded = BCPanel::Init(def, arg);
  // Init may run again on the same panel, so the earlier picture is freed first. The new one must
  // be loaded before Layout, which hands the pointer to the scroll bars.
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(RANK_LIST_THUMB_PICTURE);
  // Layout and ResetSlots are virtual and run from here because a call from the base constructor
  // would not reach the derived window's versions.
  Layout(0);
  ResetSlots();
  (void)loaded;  // a window without its background still works
  return 1;
}

void BCRankListPanel::Release() {
  BCPanel::Release();
  delete m_pThumb;
  // Nulling the pointer keeps the destructor from deleting the picture a second time.
  m_pThumb = nullptr;
}

void BCRankListPanel::Close() { StoreVisible(0); }

void BCRankListPanel::CloseTopmost() {
  // Goes through the virtual Close, so the hall of fame also shuts its option menu on this path.
  if (m_bVisible) Close();
}

void BCRankListPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

int BCRankListPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  ToEveryButton(handler, x, y);
  return 1;
}

int BCRankListPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // Thumbs are tested before anything else, and a hit ends the press here: neither the buttons nor
  // the bars see it. Where two thumbs could both match, the lower bar index wins.
  for (int i = 0; i < m_iBarCount; ++i)
    if (m_aBars[i].IsOnThumb(x, y)) {
      m_abDragging[i] = 1;
      return 1;
    }
  ToButtons(&BCButton::OnLButtonDown, x, y);
  for (int i = 0; i < m_iBarCount; ++i) m_aBars[i].OnLButtonDown(x, y);
  return 1;
}

int BCRankListPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // Both flags drop wherever the button is released and however many bars the window has, so no
  // drag outlives the press.
  m_abDragging[0] = m_abDragging[1] = 0;
  ToButtons(&BCButton::OnLButtonUp, x, y);
  for (int i = 0; i < m_iBarCount; ++i) m_aBars[i].OnLButtonUp(x, y);
  return 1;
}

int BCRankListPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // Only the flag is tested, not the pointer's position, so a drag goes on after the pointer has
  // left the thumb.
  for (int i = 0; i < m_iBarCount; ++i)
    if (m_abDragging[i]) m_aBars[i].DragThumbTo(x, y);
  ToButtons(&BCButton::OnMouseMove, x, y);
  for (int i = 0; i < m_iBarCount; ++i) m_aBars[i].OnMouseMove(x, y);
  return 1;
}

int BCRankListPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnRButtonDown, x, y);
  for (int i = 0; i < m_iBarCount; ++i) m_aBars[i].OnRButtonDown(x, y);
  return 1;
}

int BCRankListPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnRButtonUp, x, y);
  for (int i = 0; i < m_iBarCount; ++i) m_aBars[i].OnRButtonUp(x, y);
  return 1;
}

// ---- The siege schedule

void BCGetSiegeInfoPanel::Layout(int moveOnly) {
  PlacePanelButton(this, 0, m_iLeft + 250, m_iTop + 27, kCloseButton, CloseWindow, 0, moveOnly);
  SetArgs(m_apButtons[0], SIEGE_INFO_PANEL_ID);
  ButtonDef arrows[2];
  // The names run crosswise: the upper arrow gets ListDownOf, which reaches ListDown and moves the
  // bar with LineUp. The lower arrow goes through ListUp to LineDown. Swapping only one link would
  // reverse an arrow.
  FillArrows(arrows, OriginX() + 244, OriginY() + 129, OriginX() + 244, OriginY() + 258, ListDownOf, ListUpOf);
  arrows[0].iLArg1 = arrows[1].iLArg1 = SIEGE_INFO_PANEL_ID;
  PlaceBar(m_aBars[0], arrows, m_pThumb, m_iLeft + 245, m_iTop + 147, m_iTop + 257, moveOnly);
}

void BCGetSiegeInfoPanel::ResetSlots() {
  std::memset(m_abyHead, 0, sizeof m_abyHead);
  m_szAttacker[0] = m_szDefender[0] = '\0';
  // The names themselves stay in the array; a count of 0 is enough to hide them, since Draw stops
  // at m_iCount.
  m_iCount = 0;
}

void BCGetSiegeInfoPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  ResetSlots();
  m_aBars[0].SetRange(0, SIEGE_VISIBLE_ROWS);
  // Only an answer that arrives from now on fills the window.
  m_uSeenSerial = g_siegeInfo.GetSerial();
  StoreVisible(1);
}

void BCGetSiegeInfoPanel::Poll() {
  if (!m_bVisible) return;
  // Held from the serial check through the copy, so that the serial remembered and the data read
  // belong to the same answer.
  std::lock_guard<std::recursive_mutex> lock(g_siegeInfo.GetLock());
  const uint32_t serial = g_siegeInfo.GetSerial();
  if (serial == m_uSeenSerial) return;
  m_uSeenSerial = serial;
  static BSSiegeInfo copy;
  g_siegeInfo.Read(&copy);
  std::memcpy(m_abyHead, copy.abyHead, SIEGE_HEAD_SIZE);
  CopyName(m_szAttacker, copy.szAttacker);
  CopyName(m_szDefender, copy.szDefender);
  int count = copy.iCount;
  // The count comes from the received record, so it is brought into 0..SIEGE_NAME_MAX before it
  // bounds the copy loop.
  if (count < 0) count = 0;
  if (count > SIEGE_NAME_MAX) count = SIEGE_NAME_MAX;
  for (int i = 0; i < count; ++i) CopyName(m_aszNames[i], copy.aszNames[i]);
  m_iCount = count;
  m_aBars[0].SetRange(count, SIEGE_VISIBLE_ROWS);
  // The new range may no longer fit a drag in progress, so the drag ends here and the player has
  // to grab the thumb again.
  m_abDragging[0] = 0;
}

int BCGetSiegeInfoPanel::ListDown() {
  m_aBars[0].LineUp();
  return 1;
}

int BCGetSiegeInfoPanel::ListUp() {
  m_aBars[0].LineDown();
  return 1;
}

void BCGetSiegeInfoPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  DrawButtons(this);
  const int x = OriginX(), y = OriginY();
  // Joins two bytes, low one first: 0xE8 and 0x07 give 0x07E8, which is 2024. The five fields
  // print without leading zeros, so minute 5 of hour 9 shows as 9:5.
  auto field = [&](int i) { return int(uint16_t(m_abyHead[2 * i] | (m_abyHead[2 * i + 1] << 8))); };
  char date[64];
  std::snprintf(date, sizeof date, "%d-%d-%d %d:%d", field(0), field(1), field(2), field(3), field(4));
  DrawLine(x + 128, y + 60, kWhite, date);
  DrawLine(x + 128, y + 81, kWhite, m_szAttacker);
  DrawLine(x + 128, y + 104, kWhite, m_szDefender);
  const BCScrollBar& bar = m_aBars[0];
  // The bar's first and last row choose the slice, and m_iCount bounds it again in case the bar's
  // range reaches past the filled rows. k counts screen lines, so the third visible name is drawn
  // at 155 + 40.
  for (int row = bar.m_iFirst, k = 0; row <= bar.m_iLast && row < m_iCount; ++row, ++k)
    if (row >= 0) DrawLine(x + 21, y + 155 + 20 * k, kWhite, m_aszNames[row]);
  m_aBars[0].Draw();
}

// ---- The arena ranking

void BCGetDragonArenaRankPanel::Layout(int moveOnly) {
  PlacePanelButton(this, 0, m_iLeft + 255, m_iTop + 27, kCloseButton, CloseWindow, 0, moveOnly);
  SetArgs(m_apButtons[0], ARENA_RANK_PANEL_ID);
  ButtonDef none[2];
  // Two null callbacks leave both lists without arrows; they scroll by their thumbs.
  FillArrows(none, 0, 0, 0, 0, nullptr, nullptr);
  PlaceBar(m_aBars[0], none, m_pThumb, m_iLeft + 251, m_iTop + 82, m_iTop + 151, moveOnly);
  PlaceBar(m_aBars[1], none, m_pThumb, m_iLeft + 251, m_iTop + 209, m_iTop + 281, moveOnly);
}

void BCGetDragonArenaRankPanel::ResetSlots() {
  m_lists[0] = ArenaRankRows{};
  m_lists[1] = ArenaRankRows{};
}

void BCGetDragonArenaRankPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  ResetSlots();
  m_aBars[0].SetRange(0, ARENA_LIST_ROWS);
  m_aBars[1].SetRange(0, ARENA_LIST_ROWS);
  // Taking the current serial as already seen keeps an answer from before the opening out of the
  // window; Poll reacts only to the next change.
  m_uSeenSerial = g_arenaRank.GetSerial();
  StoreVisible(1);
}

void BCGetDragonArenaRankPanel::Poll() {
  if (!m_bVisible) return;
  std::lock_guard<std::recursive_mutex> lock(g_arenaRank.GetLock());
  const uint32_t serial = g_arenaRank.GetSerial();
  if (serial == m_uSeenSerial) return;
  m_uSeenSerial = serial;
  ArenaRank copy{};
  g_arenaRank.Read(&copy);
  for (int l = 0; l < 2; ++l) {
    int count = copy.lists[l].iCount;
    if (count < 0) count = 0;
    if (count > ARENA_LIST_ROWS) count = ARENA_LIST_ROWS;
    ArenaRankRows& rows = m_lists[l];
    // Cleared before filling, so a shorter answer leaves no names or values of a longer one
    // behind. A received count of 9 is cut to 5 and a negative one to 0.
    rows = ArenaRankRows{};
    for (int i = 0; i < count; ++i) {
      CopyName(rows.aszNames[i], copy.lists[l].aszNames[i]);
      rows.aiValues[i] = copy.lists[l].aiValues[i];
    }
    rows.iCount = count;
    m_aBars[l].SetRange(count, ARENA_LIST_ROWS);
    m_abDragging[l] = 0;
  }
}

int BCGetDragonArenaRankPanel::ListDown() {
  m_aBars[0].LineUp();
  return 1;
}

int BCGetDragonArenaRankPanel::ListUp() {
  m_aBars[0].LineDown();
  return 1;
}

void BCGetDragonArenaRankPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  DrawButtons(this);
  const int x = OriginX(), y = OriginY();
  const int listTop[2] = {67, 195};
  for (int l = 0; l < 2; ++l) {
    const BCScrollBar& bar = m_aBars[l];
    const ArenaRankRows& rows = m_lists[l];
    for (int row = bar.m_iFirst, k = 0; row <= bar.m_iLast && row < rows.iCount; ++row, ++k) {
      if (row < 0) continue;
      char rank[16], value[16];
      std::snprintf(rank, sizeof rank, "%d", row + 1);
      std::snprintf(value, sizeof value, "%d", int(rows.aiValues[row]));
      // Each list has its own top, and k restarts at 0 for each: the second list's third line is
      // at 195 + 40 = 235.
      const int ly = y + listTop[l] + 20 * k;
      DrawLine(x + 31, ly, kWhite, rank);
      DrawLine(x + 54, ly, kWhite, rows.aszNames[row]);
      DrawLine(x + 198, ly, kWhite, value);
    }
    m_aBars[l].Draw();
  }
}

// ---- The level and money ranking

void BCGetUnitLevelRankPanel::Layout(int moveOnly) {
  PlacePanelButton(this, 0, m_iLeft + 446, m_iTop + 25, kCloseButton, CloseWindow, 0, moveOnly);
  SetArgs(m_apButtons[0], LEVEL_RANK_PANEL_ID);
  PlacePanelButton(this, 1, OriginX() + 13, OriginY() + 43, kLevelTab, OnSelectRankKind, 0, moveOnly);
  // This argument is the kind that OnSelectRankKind passes on, 0 for the left tab and 1 for the
  // right. It has to match the index in m_apTabs, because Draw checks the tab whose index equals
  // m_iKind.
  SetArgs(m_apButtons[1], 0);
  PlacePanelButton(this, 2, OriginX() + 116, OriginY() + 43, kMoneyTab, OnSelectRankKind, 0, moveOnly);
  SetArgs(m_apButtons[2], 1);
  // These are second pointers to buttons held in m_apButtons, taken again at each layout so that
  // they follow whatever button is in the slot.
  m_apTabs[0] = m_apButtons[1];
  m_apTabs[1] = m_apButtons[2];
  // Neither arrow has a picture or a callback. The track a relayout moves
  // to is not the one the window was created with: kept as it is.
  ButtonDef arrows[2];
  arrows[0].iId = -1;
  const int top = moveOnly ? LEVEL_RANK_MOVED_TRACK_TOP : LEVEL_RANK_TRACK_TOP;
  const int bottom = moveOnly ? LEVEL_RANK_MOVED_TRACK_BOTTOM : LEVEL_RANK_TRACK_BOTTOM;
  // The right edge is 266, one less than the 251 + 16 that PlaceBar would compute, so this window
  // calls Move and Create itself.
  const int left = m_iLeft + LEVEL_RANK_TRACK_LEFT, right = m_iLeft + LEVEL_RANK_TRACK_RIGHT;
  if (moveOnly)
    m_aBars[0].Move(arrows, m_pThumb, kThumbWidth, kThumbHeight, left, m_iTop + top, right, m_iTop + bottom);
  else
    m_aBars[0].Create(arrows, m_pThumb, kThumbWidth, kThumbHeight, left, m_iTop + top, right, m_iTop + bottom);
}

void BCGetUnitLevelRankPanel::OnRankAnswer(int kind, int count, const UnitLevelRankRecord* rows) {
  if (kind != m_iKind) return;
  ResetSlots();
  // A null row pointer counts as an empty answer. The old rows are already gone by then, so the
  // list ends up empty rather than unchanged.
  if (rows == nullptr || count < 0) count = 0;
  if (count > LEVEL_RANK_ROWS) count = LEVEL_RANK_ROWS;
  for (int i = 0; i < count; ++i) {
    LevelRankRow& row = m_aRows[i];
    CopyName(row.szName, rows[i].szName);
    row.byClass = rows[i].byValue;
    row.wLevel = rows[i].wValue;
    int64_t money = 0;
    // The money lies in a plain byte array, where an int64_t may be misaligned; copying the bytes
    // avoids reading through a cast pointer.
    std::memcpy(&money, rows[i].abExtra, sizeof money);
    row.i64Money = money;
  }
  m_iCount = count;
}

void BCGetUnitLevelRankPanel::ResetSlots() {
  for (LevelRankRow& row : m_aRows) row = LevelRankRow{};
  m_iCount = 0;
}

void BCGetUnitLevelRankPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  ResetSlots();
  m_iKind = 0;
  g_unitLevelRankPanel.SetShownMode(0);
  // The range stays empty even after an answer, because Draw ignores the bar and lists every row.
  // With 20 rows the last is at 92 + 18 * 19 = 434.
  m_aBars[0].SetRange(0, 5);
  const uint8_t kind = 0;
  SendRequestBody(kMsgLevelRank, &kind, 1);
  StoreVisible(1);
}

int BCGetUnitLevelRankPanel::SelectKind(int kind) {
  if (kind == m_iKind || kind < 0 || kind > 1) return 0;
  // The kind changes before the rows are cleared and the request leaves, so from here on Poll asks
  // the mailbox for the new kind only.
  m_iKind = kind;
  ResetSlots();
  g_unitLevelRankPanel.SetShownMode(kind);
  const uint8_t byte = uint8_t(kind);
  SendRequestBody(kMsgLevelRank, &byte, 1);
  return 1;
}

void BCGetUnitLevelRankPanel::Poll() {
  if (!m_bVisible) return;
  UnitLevelRankRecord records[UNIT_LEVEL_RANK_MAX];
  const int n = g_unitLevelRankPanel.TakeRankList(m_iKind, records, UNIT_LEVEL_RANK_MAX);
  // A negative result means there is nothing to take and keeps the rows on screen, while 0 goes on
  // and clears them. As m_iKind is passed along, the kind test in OnRankAnswer passes on this
  // path; the choice by kind happens in TakeRankList.
  if (n < 0) return;
  OnRankAnswer(m_iKind, n, records);
}

void BCGetUnitLevelRankPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  DrawButtons(this);
  // DrawButtons has already drawn the tabs with their previous check state. The loop at the end
  // draws them again, so the new state shows in this same frame and on top of the rows.
  for (int i = 0; i < 2; ++i)
    if (m_apTabs[i]) m_apTabs[i]->SetCheck(i == m_iKind ? 1 : 0);
  const int x = m_iLeft, y = m_iTop;
  DrawCentred(x + 17, 50, y + 68, kWhite, TextOf(1506));
  DrawCentred(x + 70, 176, y + 68, kWhite, TextOf(1507));
  DrawCentred(x + 249, 78, y + 68, kWhite, TextOf(1508));
  DrawCentred(x + 331, 121, y + 68, kWhite, TextOf(m_iKind == 0 ? 1510 : 1511));
  for (int i = 0; i < m_iCount; ++i) {
    const LevelRankRow& row = m_aRows[i];
    const int ry = y + 92 + 18 * i;
    char rank[16], value[32];
    std::snprintf(rank, sizeof rank, "%d", i + 1);
    if (m_iKind == 0)
      std::snprintf(value, sizeof value, "%d", int(row.wLevel));
    else
      std::snprintf(value, sizeof value, "%" PRId64, row.i64Money);
    DrawCentred(x + 17, 50, ry, kYellow, rank);
    DrawCentred(x + 70, 176, ry, kYellow, row.szName);
    DrawCentred(x + 249, 78, ry, kYellow, RankClassText(row.byClass));
    DrawCentred(x + 331, 121, ry, kYellow, value);
  }
  for (BCButton* tab : m_apTabs)
    if (tab) tab->Draw();
}

// ---- The hall of fame

int BCHallOfFameListPanel::EditionShift() {
  if (g_iNationCode == kQuarvEdition) return 30;
  if (g_iNationCode == kGlobalEdition) return 46;
  return 0;
}

void BCHallOfFameListPanel::Layout(int moveOnly) {
  const int s = EditionShift();
  PlacePanelButton(this, 0, m_iLeft + s + 309, m_iTop + 32, kCloseButton, CloseWindow, 0, moveOnly);
  SetArgs(m_apButtons[0], HALL_OF_FAME_PANEL_ID);
  PlacePanelButton(this, 1, m_iLeft + s + 303, m_iTop + 66, kUpArrow, HallOfFameUp, 0, moveOnly);
  PlacePanelButton(this, 2, m_iLeft + s + 303, m_iTop + 268, kDownArrow, HallOfFameDown, 0, moveOnly);
}

void BCHallOfFameListPanel::ResetSlots() {
  m_iCount = 0;
  m_iFirst = 0;
  // A last row of -1 below a first row of 0 describes an empty slice, so the loop in Draw does not
  // run.
  m_iLast = -1;
}

void BCHallOfFameListPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  StoreVisible(1);
  // Lowering the flag drops an answer announced before the opening. With the count at 0 as well,
  // old names stay hidden until the flag rises again.
  m_bReady = 0;
  m_iCount = 0;
}

int BCHallOfFameListPanel::Toggle() {
  OpenOrClose();
  return m_bVisible;
}

void BCHallOfFameListPanel::Close() {
  // The early return keeps a call on a hidden window from closing an option menu that may be open
  // for another reason.
  if (!m_bVisible) return;
  StoreVisible(0);
  g_bcUI.CloseChinguOptionMenuPanel();
}

void BCHallOfFameListPanel::Poll() {
  if (!m_bVisible || !m_bReady) return;
  HallOfFame copy{};
  g_hallOfFame.Read(&copy);
  int count = copy.iCount;
  if (count < 0) count = 0;
  if (count > HALL_OF_FAME_ROWS) count = HALL_OF_FAME_ROWS;
  for (int i = 0; i < count; ++i) {
    CopyName(m_aszNames[i], copy.aszNames[i]);
    m_awClasses[i] = copy.awValues[i];
  }
  m_iCount = count;
  m_iFirst = 0;
  // Six rows give a last row of 5, thirty rows give 8, and no rows give -1, which is the empty
  // slice again. A new answer also puts the list back at the top.
  m_iLast = count < 10 ? count - 1 : HALL_OF_FAME_VISIBLE_ROWS - 1;
  m_bReady = 0;
}

void BCHallOfFameListPanel::ScrollUp() {
  if (m_iCount > HALL_OF_FAME_VISIBLE_ROWS) {
    if (m_iFirst > 0) {
      // Both ends move together, which keeps the slice nine rows long; the thumb position and the
      // drag code rely on that length.
      --m_iFirst;
      --m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = m_iCount - 1;
  }
}

void BCHallOfFameListPanel::ScrollDown() {
  if (m_iCount > HALL_OF_FAME_VISIBLE_ROWS) {
    if (m_iLast < m_iCount - 1) {
      ++m_iFirst;
      ++m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = m_iCount - 1;
  }
}

int BCHallOfFameListPanel::ThumbOffset() const {
  // Besides hiding the thumb when all rows fit, this keeps the divisor below from being 0 at
  // exactly nine rows.
  if (m_iCount <= HALL_OF_FAME_VISIBLE_ROWS) return -1;
  // Scales the scrolled rows to the track. With 50 rows, 41 are hidden: a last row of 8 gives 0,
  // 28 gives 20 * 167 / 41 = 81, and 49 gives the full 167.
  return (m_iLast - (HALL_OF_FAME_VISIBLE_ROWS - 1)) * HALL_OF_FAME_THUMB_TRAVEL /
         (m_iCount - HALL_OF_FAME_VISIBLE_ROWS);
}

int BCHallOfFameListPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const int offset = ThumbOffset();
  if (offset >= 0) {
    // The hit box starts two pixels left of and above the place where Draw puts the thumb, and its
    // edges count as inside. A change to one position needs the same change in the other.
    const int left = m_iLeft + EditionShift() + 303, top = m_iTop + 82 + offset;
    if (left <= x && x <= left + 17 && top <= y && y <= top + 18) {
      m_bThumbDragging = 1;
      return 1;
    }
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCHallOfFameListPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bThumbDragging = 0;
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

int BCHallOfFameListPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bThumbDragging && m_iCount > HALL_OF_FAME_VISIBLE_ROWS) {
    int cy = y;
    if (cy < m_iTop + 84) cy = m_iTop + 84;
    if (cy > m_iTop + 250) cy = m_iTop + 250;
    // Maps the clamped pointer, 0 to 166 pixels down the track, to the first row. With 50 rows, 83
    // pixels give 41 * 83 / 166 = 20.5, and adding 0.49 truncates to 20; the bottom gives 41, so
    // rows 41 to 49 show.
    const int first = int(double(m_iCount - HALL_OF_FAME_VISIBLE_ROWS) * (cy - (m_iTop + 84)) / 166 + 0.49);
    if (first >= 0 && first + HALL_OF_FAME_VISIBLE_ROWS <= m_iCount) {
      m_iFirst = first;
      m_iLast = first + HALL_OF_FAME_VISIBLE_ROWS - 1;
    }
  }
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

void BCHallOfFameListPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  DrawButtons(this);
  const int x = OriginX(), y = OriginY();
  // Bounded by the count as well as by m_iLast, because Open resets only the count and leaves the
  // earlier slice in place.
  for (int row = m_iFirst, k = 0; row <= m_iLast && row < m_iCount; ++row, ++k) {
    if (row < 0) continue;
    DrawCentred(x + 17, 210, y + 67 + 24 * k, kWhite, m_aszNames[row]);
    DrawCentred(x + 231, 66, y + 67 + 24 * k, kWhite, RankClassText(m_awClasses[row]));
  }
  const int offset = ThumbOffset();
  // The picture may have failed to load; the rows still show and the thumb's hit box still works
  // without it.
  if (m_pThumb && offset >= 0)
    m_pThumb->Draw(float(m_iLeft + EditionShift() + 305), float(m_iTop + 84 + offset), 0, 1.0f, 1.0f);
}

void MarkHallOfFameReady(BCPanel* panel) {
  // Only raises the flag. The rows are copied by the next Poll of a visible window, and a null or
  // different panel is ignored.
  if (auto* list = dynamic_cast<BCHallOfFameListPanel*>(panel)) list->m_bReady = 1;
}

// ---- The opener nothing in the game calls

void BCUI::OpenLevelRankPanel() {
  if (!g_bcMyUnit.GetUnit()) return;
  HideNpcDialog();
  BCPanel* panel = GetPanel(LEVEL_RANK_PANEL_ID);
  if (!panel) return;
  // Open returns at once when the window is already visible, but the call after it still brings
  // that window to the front.
  panel->Open();
  BringToFront(LEVEL_RANK_PANEL_ID);
}
