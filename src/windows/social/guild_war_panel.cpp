/*
 * Runs the war declaration window: it keeps the target name, the chosen option and the duration
 * until they are read through the getters. Init builds the buttons and radio rows, and
 * OpenWithName then fills in the name and options and shows the first two rows. The options on
 * view are m_iFirst to m_iLast, both included, while m_iSelected counts from the first option and
 * not from the first row. Whatever moves the view must therefore call UpdateRadios afterwards.
 * Mouse events pass through ToControls to the radios and then the buttons.
 */
#include "windows/social/guild_war_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"
#include "rules/key_bindings.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/set_button.h"
#include "ui/ui_object.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kFont = 5;  // the UI's standard 10-point font
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu;
constexpr int kTextOption0 = 590, kTextOption1 = 591;
constexpr int kThumbRows = 5;  // the thumb shows with more options than this
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kRadioPicture = ".\\img\\inter\\guild\\gwar_req_body_line";
// Each radio row's one-line position and its two-line pair.
constexpr int kRowX[GUILD_WAR_RADIO_ROWS] = {19, 19, 6};
constexpr int kRowY[GUILD_WAR_RADIO_ROWS] = {65, 97, 129};
constexpr int kRadioX = 19;
// Pixels from an option's first text line down to its second.
constexpr int kLineStep = 14;

int FontWidth(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size;
  // A width of 0 counts as fitting, so without a font only the byte limit breaks an option's text.
  if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

void DrawAt(int x, int y, const char* text, uint32_t color) {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font && text && *text) font->DrawText(x, y, color, text, DX_FONT_STYLE_PLAIN);
}

struct ButtonRow {
  int x, y;
  const char* picture;
  UIButtonCallback left, right;
  intptr_t leftArg, rightArg;
  int fromWindow;  // the plus and minus buttons sit from the window origin
};
// A row's place here is its button id and its slot in m_apButtons, so the table must not grow past
// PANEL_BUTTON_COUNT. Plus and minus carry a step of 1 for the left button and 10 for the right.
const ButtonRow kButtons[] = {
    {306, 26, ".\\img\\inter\\common\\menu_x", OnGuildWarClose, nullptr, 0, 0, 0},
    {298, 62, ".\\img\\inter\\common\\sc_up", OnGuildWarListUp, nullptr, 0, 0, 0},
    {298, 196, ".\\img\\inter\\common\\sc_down", OnGuildWarListDown, nullptr, 0, 0, 0},
    {184, 272, ".\\img\\inter\\common\\plus_", OnGuildWarStakeUp, OnGuildWarStakeUp, 1, 10, 1},
    {203, 272, ".\\img\\inter\\common\\minus_", OnGuildWarStakeDown, OnGuildWarStakeDown, 1, 10, 1},
    {71, 305, ".\\img\\inter\\common\\no", OnGuildWarClose, nullptr, 0, 0, 0},
    {185, 305, ".\\img\\inter\\common\\ok", OnGuildWarOk, nullptr, 0, 0, 0},
};
}  // namespace

int WrapGuildWarOption(const char* text, int width, int (*measure)(const char*),
                       char (&lines)[2][GUILD_WAR_LINE_BYTES + 1]) {
  // Both lines start empty, so they are valid strings on every return.
  lines[0][0] = lines[1][0] = 0;
  if (!text || !*text) return 0;
  int line = 0, used = 0;
  const int length = int(std::strlen(text));
  for (int i = 0; i < length && line < 2;) {
    const uint8_t c = uint8_t(text[i]);
    if (c < 0x20) {
      ++i;
      continue;
    }
    // A lead byte that ends the text has no trail byte and is taken alone.
    const int step = PlatIsLeadByte(c) && i + 1 < length ? 2 : 1;
    // Holds a full line of 40 bytes, a double-byte character and the zero.
    char trial[GUILD_WAR_LINE_BYTES + 3];
    std::memcpy(trial, lines[line], size_t(used));
    std::memcpy(trial + used, text + i, size_t(step));
    trial[used + step] = 0;
    // The whole trial line is measured again instead of adding up character widths. A line of
    // exactly width pixels still fits.
    const int tooWide = measure && measure(trial) > width;
    // The width breaks a line only when it already holds something. Otherwise a character wider
    // than the line would leave both lines empty.
    if (used + step > GUILD_WAR_LINE_BYTES || (tooWide && used > 0)) {
      // Text beyond the second line is dropped: 90 one-byte characters with no measure give 40, 40
      // and lose the last 10.
      if (++line >= 2) break;
      used = 0;
      // i has not moved, so the same character opens the next line.
      continue;
    }
    std::memcpy(lines[line] + used, text + i, size_t(step));
    used += step;
    lines[line][used] = 0;
    i += step;
  }
  // Counted from what was stored, so a text of control bytes alone answers 0.
  return lines[1][0] ? 2 : (lines[0][0] ? 1 : 0);
}

// Named with its class because a destructor's virtual call would not reach a derived class anyway.
// Release nulls what it deletes, so running it earlier does no harm here.
BCRequestGuildWarPanel::~BCRequestGuildWarPanel() { BCRequestGuildWarPanel::Release(); }

int BCRequestGuildWarPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  for (int i = 0; i < int(std::size(kButtons)); ++i) {
    const ButtonRow& row = kButtons[i];
    // Init may run again on a built window; the old button goes before its slot is filled anew.
    delete m_apButtons[i];
    ButtonDef button;
    button.iId = i;
    // Most rows are placed from the first image's offset, the plus and minus from the bare window
    // corner.
    button.x = (row.fromWindow ? m_iLeft : TextX()) + row.x;
    button.y = (row.fromWindow ? m_iTop : TextY()) + row.y;
    button.pszName = row.picture;
    button.byKind = BUTTON_PICTURE_TGA_3;
    button.pfnLCallback = row.left;
    button.iLArg1 = row.leftArg;
    button.pfnRCallback = row.right;
    button.iRArg1 = row.rightArg;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&button, this, nullptr);
  }
  // Only three of the five m_apRadios slots are filled; the others stay null, which is why the
  // loops over the array test each pointer.
  for (int r = 0; r < GUILD_WAR_RADIO_ROWS; ++r) {
    delete m_apRadios[r];
    ButtonDef radio;
    radio.iId = r;
    radio.x = TextX() + kRadioX;
    radio.y = TextY() + kRowY[r];
    radio.pszName = kRadioPicture;
    radio.byKind = BUTTON_PICTURE_TGA_2B;
    radio.pfnLCallback = OnGuildWarRowSelect;
    // The callback's argument is the row on screen; SelectWarRow turns it into an option.
    radio.iLArg1 = r;
    m_apRadios[r] = new BCSetButton;
    m_apRadios[r]->Init(&radio, this, nullptr);
    // Rows stay hidden, and so undrawn and without mouse events, until OpenWithName shows them.
    m_apRadios[r]->m_bShown = 0;
    m_apRadios[r]->SetCheck(0);
  }
  m_iSelected = 0;
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  m_szTarget[0] = 0;
  m_iHours = 0;
  m_iMinutes = 0;
  StoreVisible(0);
  return 1;
}

// Frees what this class owns before the base releases its part. The pointers are nulled so that a
// later Init or the destructor deletes nothing twice.
void BCRequestGuildWarPanel::Release() {
  for (BCSetButton*& radio : m_apRadios) {
    delete radio;
    radio = nullptr;
  }
  delete m_pThumb;
  m_pThumb = nullptr;
  BCPanel::Release();
}

// Checks the shown row that stands for the selected option: with m_iFirst 1 and option 1 selected
// it is row 0. When the selected option is scrolled out of view, no row is checked.
void BCRequestGuildWarPanel::UpdateRadios() {
  for (int r = 0; r < GUILD_WAR_RADIO_ROWS; ++r)
    if (m_apRadios[r]) m_apRadios[r]->SetCheck(m_apRadios[r]->m_bShown && m_iFirst + r == m_iSelected);
}

void BCRequestGuildWarPanel::OpenWithName(const char* name) {
  // A second call while the window is open keeps the name and minutes already there.
  if (m_bVisible) return;
  StoreVisible(1);
  m_iMinutes = GUILD_WAR_MINUTES_MIN;
  // At most 16 bytes are asked for, leaving the last of the 17 for the zero.
  SafeCopyDbcs(m_szTarget, name ? name : "", GUILD_NAME_SIZE - 1);
  m_iOptionCount = 2;
  // Only the pointer is kept, so the text must outlive the window's use of it.
  m_apszOptionText[0] = TextOf(kTextOption0);
  m_aiOptionValue[0] = 0;
  m_apszOptionText[1] = TextOf(kTextOption1);
  m_aiOptionValue[1] = 1;
  for (int r = 0; r < GUILD_WAR_RADIO_ROWS; ++r)
    if (m_apRadios[r]) m_apRadios[r]->m_bShown = uint8_t(r < GUILD_WAR_SHOWN_ROWS);
  m_iFirst = 0;
  m_iLast = 1;
  // The option chosen last time stays chosen.
  if (m_iSelected < 0 || m_iSelected >= m_iOptionCount) m_iSelected = 0;
  UpdateRadios();
}

void BCRequestGuildWarPanel::Close() {
  StoreVisible(0);
  // Keeps a drag cut short by closing from going on at the next opening.
  m_bDragging = 0;
}

// Raises the duration and stops at the cap: 4,315 plus 10 gives 4,320.
void BCRequestGuildWarPanel::AddWarMinutes(int n) {
  if (m_iMinutes >= GUILD_WAR_MINUTES_MAX) return;
  // Only a step of exactly 10 grows with Alt, so the left button's step of 1 stays 1.
  if (n == 10 && IsAltDown()) n = 100;
  m_iMinutes = std::min(m_iMinutes + n, GUILD_WAR_MINUTES_MAX);
}

void BCRequestGuildWarPanel::SubWarMinutes(int n) {
  if (n == 10 && IsAltDown()) n = 100;
  m_iMinutes -= n;
  // The subtraction may go below zero first: 60 less 100 is -40, which becomes 10.
  if (m_iMinutes <= GUILD_WAR_MINUTES_MIN) m_iMinutes = GUILD_WAR_MINUTES_MIN;
}

void BCRequestGuildWarPanel::AddWarHours(int n) {
  m_iHours += n;
  if (m_iHours >= GUILD_WAR_HOURS_MAX) {
    m_iHours = GUILD_WAR_HOURS_MAX;
    m_iMinutes = 0;
  }
}

void BCRequestGuildWarPanel::SubWarHours(int n) { m_iHours = std::max(m_iHours - n, 0); }

void BCRequestGuildWarPanel::SelectWarRow(int row) {
  // Refuses a row with no option behind it: with two options and the view at 0, row 2 is refused
  // and the old choice stays.
  if (row < 0 || row >= GUILD_WAR_RADIO_ROWS || m_iFirst + row >= m_iOptionCount) return;
  m_iSelected = m_iFirst + row;
  for (int r = 0; r < GUILD_WAR_RADIO_ROWS; ++r)
    if (m_apRadios[r]) m_apRadios[r]->SetCheck(r == row);
}

// Moves both ends of the view together, so the number of options in view stays the same. A list of
// two or fewer has nothing to scroll and is set back to its full range.
void BCRequestGuildWarPanel::WarListUp() {
  if (m_iOptionCount > GUILD_WAR_SHOWN_ROWS) {
    if (m_iFirst > 0) {
      --m_iFirst;
      --m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = m_iOptionCount - 1;
  }
  UpdateRadios();
}

void BCRequestGuildWarPanel::WarListDown() {
  if (m_iOptionCount > GUILD_WAR_SHOWN_ROWS) {
    // m_iLast is the last option in view, so the walk stops once it is the list's last.
    if (m_iLast < m_iOptionCount - 1) {
      ++m_iFirst;
      ++m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = m_iOptionCount - 1;
  }
  UpdateRadios();
}

// Answers the chosen option's value, not a guild. An invalid selection answers 0, which is also
// the first option's value, so a caller can't tell them apart.
int BCRequestGuildWarPanel::GetWarTarget() {
  if (m_iSelected < 0 || m_iSelected >= m_iOptionCount) return 0;
  return m_aiOptionValue[m_iSelected];
}

void BCRequestGuildWarPanel::Draw() {
  if (!m_bVisible) return;
  // The background goes first because everything drawn later lies over it.
  if (m_apImages[0]) m_apImages[0]->Draw(float(TextX()), float(TextY()), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  for (BCSetButton* radio : m_apRadios)
    if (radio && radio->m_bShown) radio->Draw();
  const int x = TextX(), y = TextY();
  DrawAt(x + 83, y + 250, m_szTarget, kWhite);
  char minutes[16];
  std::snprintf(minutes, sizeof minutes, "%d", int(m_iMinutes));
  DrawAt(x + 83, y + 274, minutes, kWhite);
  for (int r = 0; r < GUILD_WAR_RADIO_ROWS; ++r) {
    const int option = m_iFirst + r;
    // Ends at the first row with no option, so m_apszOptionText is not read past the filled
    // entries.
    if (option > m_iLast || option >= m_iOptionCount) break;
    char lines[2][GUILD_WAR_LINE_BYTES + 1];
    const int n = WrapGuildWarOption(m_apszOptionText[option], GUILD_WAR_WRAP_WIDTH, FontWidth, lines);
    const uint32_t color = option == m_iSelected ? kBlue : kWhite;
    DrawAt(x + kRowX[r], y + kRowY[r], lines[0], color);
    // The second line of row 0 lands at 65 + 14 = 79 below the text origin.
    if (n == 2) DrawAt(x + kRowX[r], y + kRowY[r] + kLineStep, lines[1], color);
  }
  if (m_pThumb && m_iOptionCount > kThumbRows)
    m_pThumb->Draw(float(m_iLeft + 183), float(m_iTop + 59 + (m_iLast - 4) * 104 / (m_iOptionCount - kThumbRows)), 0,
                   1.0f, 1.0f);
}

// Hands one event to the shown radios and then the buttons. No control's answer ends the walk, so
// a release or move also reaches controls the pointer has left. Answers 1 for any event while the
// window was visible at the start.
int BCRequestGuildWarPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  for (BCSetButton* radio : m_apRadios)
    if (radio && radio->m_bShown && m_bVisible) (radio->*handler)(x, y);
  // A callback may close the window: the table is read afresh each time.
  for (int i = 0; i < PANEL_BUTTON_COUNT && m_bVisible; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

int BCRequestGuildWarPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_pThumb && m_iOptionCount > kThumbRows) {
    const int tx = m_iLeft + 183, ty = m_iTop + 59 + (m_iLast - 4) * 104 / (m_iOptionCount - kThumbRows);
    if (IsPointInRect(tx, ty, tx + 17, ty + 18, x, y)) {
      m_bDragging = 1;
      return 1;
    }
  }
  return ToControls(&BCButton::OnLButtonDown, x, y);
}

int BCRequestGuildWarPanel::OnLButtonUp(int x, int y) {
  // Cleared before the visibility test in ToControls, so a release ends the drag even on a closed
  // window.
  m_bDragging = 0;
  return ToControls(&BCButton::OnLButtonUp, x, y);
}
int BCRequestGuildWarPanel::OnRButtonDown(int x, int y) { return ToControls(&BCButton::OnRButtonDown, x, y); }
int BCRequestGuildWarPanel::OnRButtonUp(int x, int y) { return ToControls(&BCButton::OnRButtonUp, x, y); }

int BCRequestGuildWarPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bDragging && m_iOptionCount > kThumbRows) {
    const int top = m_iTop + 59, clamped = std::clamp(y, top, m_iTop + 162);
    m_iFirst = int((m_iOptionCount - kThumbRows) * (clamped - top) / 103.0 + 0.49);
    m_iLast = std::min(m_iFirst + kThumbRows - 1, m_iOptionCount - 1);
    UpdateRadios();
  }
  return ToControls(&BCButton::OnMouseMove, x, y);
}
