/*
 * Lets the player edit a working copy of the pick-up options and sends it only on OK. Open fills
 * three globals from the stored word and values; clicks on the row boxes and the plus and minus
 * buttons change those globals, and Draw reads them back on every call. ApplyPickupOptions closes
 * the window, compares the copies with the stored ones and sends one unit action if they differ.
 * Layout computes the box rectangles that both drawing and hit testing use, so it has to run
 * before either.
 */
#include "windows/hud/auto_pick_option_panel.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/mark_picture.h"
#include "ui/picture_draw.h"
#include "ui/ui_text_draw.h"
#include "uimgr/ui.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/pickup_options.h"

uint16_t g_wPickupOptionsEdit = 0;
uint16_t g_wPickupValue1Edit = 0;
uint16_t g_wPickupValue2Edit = 0;

namespace {
// In this edition RowShown hides the row from both Draw and OnLButtonUp, so its bit keeps the
// value that Open copied.
constexpr int kQuarvEdition = 1;
// Row 1's choice does not exist in the Quarv edition.
constexpr int kRowAbsentInQuarv = 1;
constexpr const char* kMarkPicture = ".\\img\\inter\\common\\blue_mark.dds";
// Indexed by row, in parallel with kRowTops. The bits jump from 0x20 to 0x100: 0x40 is set from
// the fashion view when sending, and no row here can change 0x40 or 0x80.
constexpr uint16_t kRowBits[AUTO_PICK_ROW_COUNT] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x400, 0x800, 0x1000};
// Row order is not screen order: row 5 lies at 221, below row 6 at 200. Moving a row means
// changing this table, while its bit stays at the same index.
constexpr int kRowTops[AUTO_PICK_ROW_COUNT] = {48, 83, 102, 121, 181, 221, 200, 241, 263, 283, 304};
constexpr int kOnLeft = 220;
constexpr int kOffLeft = 279;
constexpr int kBoxSide = 15;   // right = left + 15, bottom = top + 15
constexpr int kValueFont = 6;  // the 9-point texture font
constexpr uint32_t kValueColour = 0xFFFFFF00u;
constexpr int kValueColumnX = 177;
constexpr int kValueColumnWidth = 36;
constexpr int kValue1Y = 142;
constexpr int kValue2Y = 162;

// Position relative to the second image offset, picture, and one callback with two arguments for
// each mouse button.
struct ButtonRow {
  int x, y;
  const char* picture;
  UIButtonCallback left;
  intptr_t lArg1, lArg2;
  UIButtonCallback right;
  intptr_t rArg1, rArg2;
};
// The index becomes the button's id and its slot in m_apButtons, so the order must match
// AutoPickButton. For the value buttons the first argument picks the value and the second is the
// step: 1 on a left click, 10 on a right click. OK and Cancel have no right-click action.
const ButtonRow kButtons[AUTO_PICK_BUTTON_COUNT] = {
    {67, 329, ".\\img\\inter\\common\\ok", ApplyPickupOptions, 0, 0, nullptr, 0, 0},
    {184, 329, ".\\img\\inter\\common\\cancel", OnAutoPickCancel, 0, 0, nullptr, 0, 0},
    {265, 138, ".\\img\\inter\\common\\plus_", OnAutoPickValueStep, 1, 1, OnAutoPickValueStep, 1, 10},
    {284, 138, ".\\img\\inter\\common\\minus_", OnAutoPickValueStep, 1, -1, OnAutoPickValueStep, 1, -10},
    {265, 158, ".\\img\\inter\\common\\plus_", OnAutoPickValueStep, 2, 1, OnAutoPickValueStep, 2, 10},
    {284, 158, ".\\img\\inter\\common\\minus_", OnAutoPickValueStep, 2, -1, OnAutoPickValueStep, 2, -10},
};

// Looks the window up on each call; the cast gives null when the panel is absent or of another
// type, and the callbacks check for that.
BCAutoPickOptionPanel* Window() { return dynamic_cast<BCAutoPickOptionPanel*>(g_bcUI.GetPanel(AUTO_PICK_PANEL_ID)); }

int RowShown(int row) { return !(row == kRowAbsentInQuarv && g_iNationCode == kQuarvEdition); }

// Without an inventory window the view counts as off, which clears the bit in the word that is
// sent.
int FashionViewOn() {
  const auto* inv = dynamic_cast<const BCInvPanel*>(g_bcUI.GetPanel(INV_PANEL_INDEX));
  return inv && inv->m_bFashionView ? 1 : 0;
}

}  // namespace

uint16_t GetAutoPickRowBit(int row) { return row >= 0 && row < AUTO_PICK_ROW_COUNT ? kRowBits[row] : 0; }

// The sum is formed as an int, so it cannot wrap in 16 bits before the check: 295 + 10 gives 305
// and returns 300, 5 - 10 gives -5 and returns 0.
uint16_t ClampAutoPickValue(int value, int delta) {
  const int sum = value + delta;
  if (sum > AUTO_PICK_VALUE_MAX) return AUTO_PICK_VALUE_MAX;
  if (sum < 0) return 0;
  return uint16_t(sum);
}

int32_t ApplyPickupOptions(intptr_t, intptr_t, BCButton*) {
  BCAutoPickOptionPanel* window = Window();
  if (window == nullptr) return 0;
  // Close only hides the window, so the edit copies can still be read below. It also runs when
  // there is no player unit or nothing has changed.
  window->Close();
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  // Unchanged options count as success without a message. The test runs before the fashion bit is
  // merged, so a differing fashion view alone sends nothing.
  if (g_wPickupOptionsEdit == g_wPickupOptions && g_wPickupValue1Edit == g_wPickupValue1 &&
      g_wPickupValue2Edit == g_wPickupValue2)
    return 1;
  uint16_t word = g_wPickupOptionsEdit;
  if (FashionViewOn())
    word = uint16_t(word | PICKUP_OPTION_FASHION_VIEW);
  else
    word = uint16_t(word & ~PICKUP_OPTION_FASHION_VIEW);
  // The word at body offset 13, 0 (this window) at 15, the values at 17 and
  // 19; the stored word waits for the server's next update.
  SendPlayerUnitAction(UNIT_CMD_SET_PICKUP_OPTIONS, uint32_t(word),
                       uint32_t(g_wPickupValue1Edit) | (uint32_t(g_wPickupValue2Edit) << 16));
  return 1;
}

int32_t OnAutoPickCancel(intptr_t, intptr_t, BCButton*) {
  if (BCAutoPickOptionPanel* window = Window()) window->Close();
  return 1;
}

int32_t OnAutoPickValueStep(intptr_t which, intptr_t delta, BCButton*) {
  // Anything other than 1 selects the second value.
  uint16_t& value = which == 1 ? g_wPickupValue1Edit : g_wPickupValue2Edit;
  value = ClampAutoPickValue(value, int(delta));
  return 1;
}

BCAutoPickOptionPanel::~BCAutoPickOptionPanel() {
  // The qualified name makes plain that this class's Release runs, since virtual dispatch in a
  // destructor goes no further down. Release leaves the mark alone, so it is deleted here.
  BCAutoPickOptionPanel::Release();
  delete m_pMark;
  m_pMark = nullptr;
}

int BCAutoPickOptionPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // Dropping the old mark first lets Init run again without leaking it.
  delete m_pMark;
  m_pMark = LoadMarkPicture(kMarkPicture);
  Layout(0);
  return 1;
}

void BCAutoPickOptionPanel::Release() { BCPanel::Release(); }

int BCAutoPickOptionPanel::Toggle() {
  OpenOrClose();
  return 1;
}

// Copying at each opening discards whatever an earlier, cancelled session left in the globals.
void BCAutoPickOptionPanel::Open() {
  m_bVisible = 1;
  g_wPickupOptionsEdit = g_wPickupOptions;
  g_wPickupValue1Edit = g_wPickupValue1;
  g_wPickupValue2Edit = g_wPickupValue2;
}

void BCAutoPickOptionPanel::Close() { m_bVisible = 0; }

void BCAutoPickOptionPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Rows are measured from image offset 0 and buttons from offset 1. With x0 = 100 and y0 = 50, the
// "on" box of row 0 runs from (320, 98) to (335, 113). The boxes are recomputed in both modes.
void BCAutoPickOptionPanel::Layout(int moveOnly) {
  const int x0 = m_iLeft + m_imageOffset[0].x, y0 = m_iTop + m_imageOffset[0].y;
  for (int i = 0; i < AUTO_PICK_ROW_COUNT; ++i) {
    Row& row = m_aRows[i];
    const int top = y0 + kRowTops[i];
    row.aiX[0] = x0 + kOnLeft;
    row.aiX[1] = x0 + kOffLeft;
    row.aiX[2] = x0 + kOnLeft + kBoxSide;
    row.aiX[3] = x0 + kOffLeft + kBoxSide;
    row.aiY[0] = row.aiY[1] = top;
    row.aiY[2] = row.aiY[3] = top + kBoxSide;
  }
  const int bx = m_iLeft + m_imageOffset[1].x, by = m_iTop + m_imageOffset[1].y;
  for (int i = 0; i < AUTO_PICK_BUTTON_COUNT; ++i) {
    const ButtonRow& r = kButtons[i];
    if (moveOnly) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(bx + r.x, by + r.y);
      continue;
    }
    // A full layout replaces each button, so pointers to the old ones must not be kept across it.
    delete m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = bx + r.x;
    def.y = by + r.y;
    def.pszName = r.picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.iLArg1 = r.lArg1;
    def.iLArg2 = r.lArg2;
    def.iRArg1 = r.rArg1;
    def.iRArg2 = r.rArg2;
    def.pfnLCallback = r.left;
    def.pfnRCallback = r.right;
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[i] = button;
  }
}

void BCAutoPickOptionPanel::Draw() {
  if (!m_bVisible) return;
  DrawBlended(m_apImages[0], m_iLeft + m_imageOffset[0].x, m_iTop + m_imageOffset[0].y);
  if (m_pMark) {
    for (int i = 0; i < AUTO_PICK_ROW_COUNT; ++i) {
      if (!RowShown(i)) continue;
      // Points 0 and 1 are the top left corners of the "on" and "off" boxes, so each shown row has
      // its mark in exactly one of them.
      const int point = (g_wPickupOptionsEdit & kRowBits[i]) ? 0 : 1;
      DrawBlended(m_pMark, m_aRows[i].aiX[point], m_aRows[i].aiY[point]);
    }
  }
  BCTextureFont* font = g_pTextureFonts[kValueFont];
  const int cx = m_iLeft + m_imageOffset[1].x + kValueColumnX, cy = m_iTop + m_imageOffset[1].y;
  const uint16_t values[2] = {g_wPickupValue1Edit, g_wPickupValue2Edit};
  const int rows[2] = {kValue1Y, kValue2Y};
  for (int i = 0; i < 2; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(values[i]));
    const int width = UiTextWidth(nullptr, font, text);
    // Centres the number in its column: a text 20 pixels wide starts (36 - 20) / 2 = 8 pixels in.
    UiDrawText(nullptr, font, cx + (kValueColumnWidth - width) / 2, cy + rows[i], kValueColour, text);
  }
  for (BCButton* control : m_apButtons)
    if (control) control->Draw();
}

// Rows react only to the release of the button; a press goes to the buttons alone. Clicking a box
// that is already marked changes nothing, because the bit is set or cleared, never flipped.
int BCAutoPickOptionPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnLButtonUp(x, y);
  // OK or Cancel may have closed the window; the rows still take the point.
  for (int i = 0; i < AUTO_PICK_ROW_COUNT; ++i) {
    if (!RowShown(i)) continue;
    const Row& row = m_aRows[i];
    if (IsPointInRect(row.aiX[0], row.aiY[0], row.aiX[2], row.aiY[2], x, y))
      g_wPickupOptionsEdit = uint16_t(g_wPickupOptionsEdit | kRowBits[i]);
    if (IsPointInRect(row.aiX[1], row.aiY[1], row.aiX[3], row.aiY[3], x, y))
      g_wPickupOptionsEdit = uint16_t(g_wPickupOptionsEdit & ~kRowBits[i]);
  }
  return 1;
}

int BCAutoPickOptionPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnLButtonDown(x, y);
  return 1;
}

// This is the path to the right-click callbacks, the steps of ten; the rows ignore the right
// button.
int BCAutoPickOptionPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonUp(x, y);
  return 1;
}

int BCAutoPickOptionPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonDown(x, y);
  return 1;
}

int BCAutoPickOptionPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnMouseMove(x, y);
  return 1;
}
