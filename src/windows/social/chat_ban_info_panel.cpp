/*
 * Shows the chat-ban list from a private copy, sorted by name, with a scrollable range of rows.
 * Refresh takes the copy and resets the range m_iFirst to m_iLast; the arrows and the thumb move
 * that range, and drawing, the row buttons and unbanning all work from it. Poll compares the copy
 * with the live list while the window is visible and refreshes on a difference. Pressing a row's
 * button leaves the copy alone and merely passes the name to RequestChatUnban.
 */
#include "windows/social/chat_ban_info_panel.h"

#include <algorithm>
#include <cstring>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/place_panel_button.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/list_row_scroll.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kRowFont = 5;  // the UI's 10-point normal font
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kQuarvEdition = 1, kGlobalEdition = 4;
constexpr int kGlobalThumbShift = 46;
constexpr int kThumbTrackTop = 84, kThumbTrackBottom = 250, kThumbDragTravel = 166;
constexpr int kNameColumnWidth = 210;

const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";
const char* const kUnbanButton = ".\\img\\inter\\common\\chubang";

BCShowChatBanInfoPanel* Window() {
  return dynamic_cast<BCShowChatBanInfoPanel*>(g_bcUI.GetPanel(CHAT_BAN_INFO_PANEL_ID));
}

int32_t CloseWindow(intptr_t, intptr_t, BCButton*) {
  if (BCShowChatBanInfoPanel* panel = Window()) panel->Close();
  return 1;
}
int32_t ScrollUpButton(intptr_t, intptr_t, BCButton*) {
  if (BCShowChatBanInfoPanel* panel = Window()) panel->ScrollUp();
  return 1;
}
int32_t ScrollDownButton(intptr_t, intptr_t, BCButton*) {
  if (BCShowChatBanInfoPanel* panel = Window()) panel->ScrollDown();
  return 1;
}
int32_t UnbanButton(intptr_t row, intptr_t, BCButton*) {
  if (BCShowChatBanInfoPanel* panel = Window()) panel->UnbanRow(int(row));
  return 1;
}

int TextWidth(BCDxFont* font, const char* text) {
  PlatTextSize size;
  if (!font || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// Folds just the ASCII letters; other bytes, such as those of multi-byte names, pass through
// unchanged.
uint8_t Fold(uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c - 'A' + 'a') : c; }

// Strict order for std::sort, so names equal apart from letter case give false both ways. The loop
// stops at the first difference or at the end of a; it cannot run past b, whose terminator differs
// from any nonzero byte. "Bob" comes before "bobby" because 0 is less than 'b'.
bool NameBefore(const char* a, const char* b) {
  const auto* p = reinterpret_cast<const uint8_t*>(a);
  const auto* q = reinterpret_cast<const uint8_t*>(b);
  while (*p && Fold(*p) == Fold(*q)) {
    ++p;
    ++q;
  }
  return Fold(*p) < Fold(*q);
}
}  // namespace

BCShowChatBanInfoPanel::~BCShowChatBanInfoPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCShowChatBanInfoPanel::EditionShift() {
  if (g_iNationCode == kQuarvEdition) return 30;
  if (g_iNationCode == kGlobalEdition) return 46;
  return 0;
}

int BCShowChatBanInfoPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  // Frees the picture of an earlier Init before loading another.
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  m_iFirst = m_iLast = m_iCount = 0;
  m_bThumbDrag = 0;
  ShowRowButtons();
  return 1;
}

void BCShowChatBanInfoPanel::Layout(int moveOnly) {
  const int x = OriginX() + EditionShift(), y = OriginY();
  PlacePanelButton(this, 0, x + 309, y + 32, kCloseButton, CloseWindow, 0, moveOnly);
  PlacePanelButton(this, 1, x + 303, y + 66, kUpArrow, ScrollUpButton, 0, moveOnly);
  PlacePanelButton(this, 2, x + 303, y + 268, kDownArrow, ScrollDownButton, 0, moveOnly);
  for (int k = 0; k < CHAT_BAN_VISIBLE_ROWS; ++k)
    PlacePanelButton(this, CHAT_BAN_ROW_CONTROLS + k, x + 238, y + 68 + 24 * k, kUnbanButton, UnbanButton, k, moveOnly);
}

void BCShowChatBanInfoPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

int BCShowChatBanInfoPanel::Toggle() {
  OpenOrClose();
  return m_bVisible;
}

void BCShowChatBanInfoPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  Refresh();
  StoreVisible(1);
}

void BCShowChatBanInfoPanel::Close() {
  if (!m_bVisible) return;
  StoreVisible(0);
  g_bcUI.CloseChinguOptionMenuPanel();
}

// Sorts pointers and leaves the names in list order, which HasChanged relies on when it compares
// index by index. The pointers lead into m_aszNames, so they stay good only as long as that array
// does.
void BCShowChatBanInfoPanel::Refresh() {
  const int count = GetChatBanCount();
  std::memset(m_aszNames, 0, sizeof m_aszNames);
  std::fill(std::begin(m_apSorted), std::end(m_apSorted), nullptr);
  // At most the 50 entries the list holds, each read inside the count.
  const int copied = std::min(count, NAME_LIST_MAX);
  for (int i = 0; i < copied; ++i) {
    // Copies one byte less than the field holds; the memset above supplies the terminator for a
    // name that fills it.
    if (const char* name = GetChatBanName(i)) std::strncpy(m_aszNames[i], name, NAME_LIST_NAME_SIZE - 1);
    m_apSorted[i] = m_aszNames[i];
  }
  if (copied > 1) std::sort(m_apSorted, m_apSorted + copied, NameBefore);
  m_iCount = count;
  m_iFirst = 0;
  m_bThumbDrag = 0;
  // The last shown row, counted from 0: 4 names give 3, and 9 or 20 names give 8. An empty list
  // gives -1, which makes the row range empty for drawing and for the buttons.
  m_iLast = count < CHAT_BAN_VISIBLE_ROWS + 1 ? count - 1 : CHAT_BAN_VISIBLE_ROWS - 1;
  ShowRowButtons();
}

// Comparing the names as well as the count catches one name removed and another added between two
// polls. An entry that cannot be read counts as a change.
int BCShowChatBanInfoPanel::HasChanged() const {
  const int count = GetChatBanCount();
  if (count != m_iCount) return 1;
  for (int i = 0; i < count && i < NAME_LIST_MAX; ++i) {
    const char* name = GetChatBanName(i);
    if (name == nullptr || !SameListName(name, m_aszNames[i])) return 1;
  }
  return 0;
}

void BCShowChatBanInfoPanel::Poll() {
  if (m_bVisible && HasChanged()) Refresh();
}

const char* BCShowChatBanInfoPanel::SortedName(int i) const {
  // Checks the array size as well as m_iCount, because Refresh stores the full count even if it
  // copied fewer names.
  if (i < 0 || i >= NAME_LIST_MAX || i >= m_iCount) return nullptr;
  return m_apSorted[i];
}

void BCShowChatBanInfoPanel::ScrollUp() {
  ScrollRowsUp(m_iCount, CHAT_BAN_VISIBLE_ROWS, &m_iFirst, &m_iLast);
  ShowRowButtons();
}

void BCShowChatBanInfoPanel::ScrollDown() {
  ScrollRowsDown(m_iCount, CHAT_BAN_VISIBLE_ROWS, &m_iFirst, &m_iLast);
  ShowRowButtons();
}

void BCShowChatBanInfoPanel::SetFirstRow(int v) {
  if (ScrollRowsTo(v, m_iCount, CHAT_BAN_VISIBLE_ROWS, &m_iFirst, &m_iLast)) ShowRowButtons();
}

int BCShowChatBanInfoPanel::ThumbOffset() const {
  return RowsThumbOffset(m_iLast, m_iCount, CHAT_BAN_VISIBLE_ROWS, CHAT_BAN_THUMB_TRAVEL);
}

// Row k counts from the first shown row: with m_iFirst at 4, k = 2 means sorted position 6. Rows
// past m_iLast are ignored.
void BCShowChatBanInfoPanel::UnbanRow(int k) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  if (k < 0 || k >= CHAT_BAN_VISIBLE_ROWS || m_iFirst + k > m_iLast) return;
  if (const char* name = SortedName(m_iFirst + k)) RequestChatUnban(name);
}

// Must follow each change of the range, so that no button stands beside an empty row. Rows 3 to 11
// show nine buttons, the empty range 0 to -1 none.
void BCShowChatBanInfoPanel::ShowRowButtons() {
  const int shown = m_iLast - m_iFirst + 1;
  for (int k = 0; k < CHAT_BAN_VISIBLE_ROWS; ++k)
    if (BCButton* unban = m_apButtons[CHAT_BAN_ROW_CONTROLS + k]) unban->m_bShown = k < shown ? 1 : 0;
}

int BCShowChatBanInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  ToEveryButton(handler, x, y);
  return 1;
}

// A negative offset means there is no thumb to grab. The edges count as hits, so the area is 18 by
// 19 pixels.
int BCShowChatBanInfoPanel::ThumbAt(int x, int y) const {
  const int offset = ThumbOffset();
  if (offset < 0) return 0;
  const int left = OriginX() + EditionShift() + 303, top = OriginY() + 82 + offset;
  return left <= x && x <= left + 17 && top <= y && y <= top + 18;
}

void BCShowChatBanInfoPanel::DragThumbTo(int y) {
  // With nine names or fewer there is nothing to scroll, so a drag leaves the range as it is.
  if (m_iCount <= CHAT_BAN_VISIBLE_ROWS) return;
  const int top = OriginY() + kThumbTrackTop, bottom = OriginY() + kThumbTrackBottom;
  SetFirstRow(RowsDraggedFirst(y, top, bottom, kThumbDragTravel, m_iCount, CHAT_BAN_VISIBLE_ROWS));
}

void BCShowChatBanInfoPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  ShowRowButtons();
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();

  const int x = OriginX(), y = OriginY();
  BCDxFont* font = g_pDxFonts[kRowFont];
  for (int row = m_iFirst, k = 0; row <= m_iLast && k < CHAT_BAN_VISIBLE_ROWS; ++row, ++k) {
    const char* name = SortedName(row);
    if (!font || !name || !*name) continue;
    // Centres the name in its column: one 60 pixels wide starts at 17 + 75 = 92 from the window's
    // origin. The 24-pixel step matches the unban buttons placed in Layout.
    font->DrawText(x + 17 + (kNameColumnWidth - TextWidth(font, name)) / 2, y + 67 + 24 * k, kWhite, name,
                   DX_FONT_STYLE_PLAIN);
  }
  const int offset = ThumbOffset();
  if (m_pThumb && offset >= 0) {
    const int shift = g_iNationCode == kGlobalEdition ? kGlobalThumbShift : 0;
    m_pThumb->Draw(float(x + 305 + shift), float(y + kThumbTrackTop + offset), 0, 1.0f, 1.0f);
  }
}
