/*
 * Lets the player edit three automatic potion settings, each a percentage and a position in a
 * fixed list of item ids. Open copies the stored values from the player's record into m_aiPercent
 * and m_aiIndex, and ChangePercent and StepKind alter only that copy. SendSettings compares the
 * copy with the record again, sends one unit action if anything differs, and closes the window.
 * Cancel just closes it, and the next Open overwrites whatever was left in the copy. Draw and
 * DrawTooltip show the copy, using the icon rectangles that Layout computes.
 */
#include "windows/inventory/auto_potion_panel.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "rules/player_unit_action.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/ui.h"

namespace {
constexpr int kListMax = 5;
constexpr int kListSize[AUTO_POTION_KINDS] = {4, 4, 5};
// The 0 at the end of the shorter rows is filler that kListSize keeps out of reach. A new id needs
// its size raised too, and since the settings are sent as positions, reordering a row changes what
// a sent number means.
constexpr int kLists[AUTO_POTION_KINDS][kListMax] = {
    {48001, 48010, 48012, 49145, 0},
    {48002, 48011, 48013, 49146, 0},
    {49305, 49306, 49307, 49308, 49310},
};
constexpr int kButtons = 14;
constexpr int kPercentFont = 6;
constexpr uint32_t kPercentColor = 0xffffff00u;
constexpr int kPercentLeft = 154;
constexpr int kPercentWidth = 36;
constexpr int kPercentTop[AUTO_POTION_KINDS] = {57, 99, 139};
constexpr int kIconLeft = 17, kIconRight = 49;
constexpr int kIconTop[AUTO_POTION_KINDS] = {48, 90, 131};
constexpr int kIconSize = 32;

const char* const kOk = ".\\img\\inter\\common\\ok";
const char* const kCancel = ".\\img\\inter\\common\\cancel";
const char* const kPlus = ".\\img\\inter\\common\\plus_";
const char* const kMinus = ".\\img\\inter\\common\\minus_";
const char* const kUp = ".\\img\\inter\\common\\sc_up";
const char* const kDown = ".\\img\\inter\\common\\sc_down";

BCAutoPotionDrinkPanel* Window() {
  return dynamic_cast<BCAutoPotionDrinkPanel*>(g_bcUI.GetPanel(AUTO_POTION_PANEL_INDEX));
}

int32_t OnOk(intptr_t, intptr_t, BCButton*) {
  BCAutoPotionDrinkPanel* panel = Window();
  // Without a player unit SendSettings returns 0 before its Close, so the window stays open.
  return panel ? panel->SendSettings() : 0;
}
int32_t OnCancel(intptr_t, intptr_t, BCButton*) {
  if (BCAutoPotionDrinkPanel* panel = Window()) panel->Close();
  return 1;
}

// Percent buttons: arg1 the kind, arg2 the step; sign in the table row.
int32_t OnPlus(intptr_t kind, intptr_t step, BCButton*) {
  // One BCUI method per kind, chosen by a table of member pointers. The range test guards the
  // table, as the kind comes from a button argument. The step is passed on as a positive number;
  // the direction lies in the choice between OnPlus and OnMinus.
  static int (BCUI::*const add[3])(int) = {&BCUI::AutoPotionDrinkAddPotionPercent1,
                                           &BCUI::AutoPotionDrinkAddPotionPercent2,
                                           &BCUI::AutoPotionDrinkAddPotionPercent3};
  return (kind >= 0 && kind < 3) ? (g_bcUI.*add[kind])(int(step)) : 0;
}
int32_t OnMinus(intptr_t kind, intptr_t step, BCButton*) {
  static int (BCUI::*const sub[3])(int) = {&BCUI::AutoPotionDrinkSubPotionPercent1,
                                           &BCUI::AutoPotionDrinkSubPotionPercent2,
                                           &BCUI::AutoPotionDrinkSubPotionPercent3};
  return (kind >= 0 && kind < 3) ? (g_bcUI.*sub[kind])(int(step)) : 0;
}
int32_t OnPrev(intptr_t kind, intptr_t, BCButton*) {
  static int (BCUI::*const prev[3])() = {&BCUI::AutoPotionDrinkPrevPotionKind1, &BCUI::AutoPotionDrinkPrevPotionKind2,
                                         &BCUI::AutoPotionDrinkPrevPotionKind3};
  return (kind >= 0 && kind < 3) ? (g_bcUI.*prev[kind])() : 0;
}
int32_t OnNext(intptr_t kind, intptr_t, BCButton*) {
  static int (BCUI::*const next[3])() = {&BCUI::AutoPotionDrinkNextPotionKind1, &BCUI::AutoPotionDrinkNextPotionKind2,
                                         &BCUI::AutoPotionDrinkNextPotionKind3};
  return (kind >= 0 && kind < 3) ? (g_bcUI.*next[kind])() : 0;
}

// One button: offset from the panel's origin, picture, and the callbacks with their arguments.
// There is no first argument for the right button because Layout reuses leftArg1, so both mouse
// buttons act on the same kind: the left one by 1, the right one by 10 for the percentages.
struct ButtonRow {
  int dx, dy;
  const char* picture;
  UIButtonCallback left;
  intptr_t leftArg1, leftArg2;
  UIButtonCallback right;
  intptr_t rightArg2;
};
const ButtonRow kRows[kButtons] = {
    {26, 176, kOk, OnOk, 0, 0, nullptr, 0},      {143, 176, kCancel, OnCancel, 0, 0, nullptr, 0},
    {193, 55, kPlus, OnPlus, 0, 1, OnPlus, 10},  {212, 55, kMinus, OnMinus, 0, 1, OnMinus, 10},
    {193, 97, kPlus, OnPlus, 1, 1, OnPlus, 10},  {212, 97, kMinus, OnMinus, 1, 1, OnMinus, 10},
    {193, 137, kPlus, OnPlus, 2, 1, OnPlus, 10}, {212, 137, kMinus, OnMinus, 2, 1, OnMinus, 10},
    {51, 45, kUp, OnPrev, 0, 0, nullptr, 0},     {51, 64, kDown, OnNext, 0, 0, nullptr, 0},
    {51, 87, kUp, OnPrev, 1, 0, nullptr, 0},     {51, 106, kDown, OnNext, 1, 0, nullptr, 0},
    {51, 129, kUp, OnPrev, 2, 0, nullptr, 0},    {51, 148, kDown, OnNext, 2, 0, nullptr, 0},
};

bool InList(int kind, int index) { return index >= 0 && index < kListSize[kind]; }

// The stored settings as the window holds them.
void StoredValues(int percent[AUTO_POTION_KINDS], int index[AUTO_POTION_KINDS]) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  // Without a unit or its record every percentage and every list position comes out as 0.
  const BSUnitPD* pd = unit ? unit->m_unitPD : nullptr;
  for (int k = 0; k < AUTO_POTION_KINDS; ++k) {
    percent[k] = pd ? pd->m_abyAutoPotionPercent[k] : 0;
    index[k] = AutoPotionIndexOf(k, pd ? pd->m_aiAutoPotionDefId[k] : 0);
  }
}
}  // namespace

int AutoPotionListSize(int kind) { return kind >= 0 && kind < AUTO_POTION_KINDS ? kListSize[kind] : 0; }

// Out-of-range kinds and positions give 0. The kind is tested first because InList indexes
// kListSize with it unchecked.
int AutoPotionId(int kind, int index) {
  return kind >= 0 && kind < AUTO_POTION_KINDS && InList(kind, index) ? kLists[kind][index] : 0;
}

// Inverse of AutoPotionId: kind 0 with id 48012 gives 2. An id of 0 or one that is not in the list
// gives 0, the position of the first entry. The test against 0 keeps an unset id from ever
// matching a table value.
int AutoPotionIndexOf(int kind, int defId) {
  for (int i = 0; i < AutoPotionListSize(kind); ++i)
    if (defId != 0 && kLists[kind][i] == defId) return i;
  return 0;
}

int BCAutoPotionDrinkPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  for (int32_t& percent : m_aiPercent) percent = 0;
  return 1;
}

void BCAutoPotionDrinkPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // Layout runs after the base class has placed the panel, since it derives the button positions
  // and icon rectangles from m_iLeft and m_iTop.
  Layout(1);
}

void BCAutoPotionDrinkPanel::Layout(int moveOnly) {
  const int x = m_iLeft, y = m_iTop;
  for (int i = 0; i < kButtons; ++i) {
    const ButtonRow& row = kRows[i];
    // Only an existing button is moved; an empty slot is filled even in move mode. With moveOnly 0
    // each button is deleted and built anew.
    if (moveOnly && m_apButtons[i]) {
      m_apButtons[i]->MoveTo(x + row.dx, y + row.dy);
      continue;
    }
    delete m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = x + row.dx;
    def.y = y + row.dy;
    def.pszName = row.picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = row.left;
    def.iLArg1 = row.leftArg1;
    def.iLArg2 = row.leftArg2;
    def.pfnRCallback = row.right;
    def.iRArg1 = row.leftArg1;
    def.iRArg2 = row.rightArg2;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&def, this, nullptr);
  }
  // Runs in both modes, because the rectangles hold screen coordinates and must follow the panel.
  // Each is stored as left, top, right, bottom; 17 to 49 across matches the 32 pixels of
  // kIconSize.
  for (int k = 0; k < AUTO_POTION_KINDS; ++k) {
    m_aiIconRect[k][0] = x + kIconLeft;
    m_aiIconRect[k][1] = y + kIconTop[k];
    m_aiIconRect[k][2] = x + kIconRight;
    m_aiIconRect[k][3] = y + kIconTop[k] + kIconSize;
  }
}

int BCAutoPotionDrinkPanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    Open();
  return 1;
}

void BCAutoPotionDrinkPanel::Open() {
  // Without a player unit there is nothing to edit and the window stays hidden.
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  int percent[AUTO_POTION_KINDS], index[AUTO_POTION_KINDS];
  StoredValues(percent, index);
  for (int k = 0; k < AUTO_POTION_KINDS; ++k) {
    m_aiPercent[k] = percent[k];
    m_aiIndex[k] = index[k];
  }
  StoreVisible(1);
}

void BCAutoPotionDrinkPanel::Close() { StoreVisible(0); }

void BCAutoPotionDrinkPanel::ChangePercent(int kind, int step, int sign) {
  // Alt turns the right button's step of 10 into 100; the left button's step of 1 is unaffected.
  // The result is clamped at both ends, so 30 with Alt and minus becomes -70 and then 0. The kind
  // is not checked here and must be 0 to 2.
  if (step == 10 && IsAltDown()) step = 100;
  int value = m_aiPercent[kind] + sign * step;
  if (value > AUTO_POTION_PERCENT_MAX) value = AUTO_POTION_PERCENT_MAX;
  if (value < 0) value = 0;
  m_aiPercent[kind] = value;
}

void BCAutoPotionDrinkPanel::StepKind(int kind, int by) {
  // Wraps at both ends: with the four entries of kind 0, one step back from 0 gives 3 and one step
  // on from 3 gives 0. The wrap lands on an end of the list whatever the size of the step, so it
  // suits steps of 1.
  int index = m_aiIndex[kind] + by;
  if (index < 0) index = kListSize[kind] - 1;
  if (index >= kListSize[kind]) index = 0;
  m_aiIndex[kind] = index;
}

int BCAutoPotionDrinkPanel::SendSettings() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  int percent[AUTO_POTION_KINDS], index[AUTO_POTION_KINDS];
  // Read afresh from the record, not remembered from Open, so the comparison is with what is
  // stored now.
  StoredValues(percent, index);
  bool changed = false;
  for (int k = 0; k < AUTO_POTION_KINDS; ++k)
    if (percent[k] != m_aiPercent[k] || index[k] != m_aiIndex[k]) changed = true;
  if (changed) {
    // Bytes 13 to 19 of the record: the three percentages, 0, the three
    // list positions.
    const uint32_t p1 = uint32_t(uint8_t(m_aiPercent[0])) | uint32_t(uint8_t(m_aiPercent[1])) << 8 |
                        uint32_t(uint8_t(m_aiPercent[2])) << 16;
    // Packed like the percentages, lowest byte first: positions 1, 0 and 2 give 1 + 2 * 65536 =
    // 131073. The uint8_t casts keep a value from spilling into its neighbour's byte.
    const uint32_t p2 =
        uint32_t(uint8_t(m_aiIndex[0])) | uint32_t(uint8_t(m_aiIndex[1])) << 8 | uint32_t(uint8_t(m_aiIndex[2])) << 16;
    SendPlayerUnitAction(UNIT_ACTION_SET_AUTO_POTION, p1, p2);
  }
  // Closes after a send and also when nothing had changed.
  Close();
  return 1;
}

void BCAutoPotionDrinkPanel::Draw() {
  if (!m_bVisible) return;
  DrawBaseBlended();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  BCDxFont* font = g_pDxFonts[kPercentFont];
  for (int k = 0; k < AUTO_POTION_KINDS; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(m_aiPercent[k]));
    if (font) {
      PlatTextSize size{};
      // Centres the number in its 36-pixel field: a text 20 wide starts at 154 + 8 = 162. If the
      // measuring fails, the width counts as 0 and the text starts at the middle of the field.
      const int width = font->GetTextExtent(text, &size) ? size.cx : 0;
      font->DrawText(m_iLeft + kPercentLeft + (kPercentWidth - width) / 2, m_iTop + kPercentTop[k], kPercentColor, text,
                     0);
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(AutoPotionId(k, m_aiIndex[k])));
    // A position outside the list makes AutoPotionId return 0, so the InList test is what skips
    // the icon, whatever the lookup of 0 returned.
    if (!InList(k, m_aiIndex[k]) || def == nullptr) continue;
    if (BCImage* icon = def->GetIconTexture(0, 0)) {
      // The flags belong to the image object, not to this one call, so they are taken off again
      // after drawing; otherwise later draws of the same picture would inherit them.
      icon->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
      icon->DrawStretched(float(m_aiIconRect[k][0]), float(m_aiIconRect[k][1]), float(kIconSize), float(kIconSize),
                          0.0f, 0.0f, 1.0f, 1.0f, 0, 1.0f, 0xffffffffu);
      icon->m_dwDrawFlags &= ~(IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND);
    }
  }
}

void BCAutoPotionDrinkPanel::DrawTooltip() {
  if (!m_bVisible) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int k = 0; k < AUTO_POTION_KINDS; ++k) {
    const int32_t* r = m_aiIconRect[k];
    // The right and bottom edges count as inside. The tooltip is anchored to the icon's centre and
    // not to the pointer, so it stays put while the mouse moves across the icon.
    if (mx < r[0] || mx > r[2] || my < r[1] || my > r[3] || !InList(k, m_aiIndex[k])) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(AutoPotionId(k, m_aiIndex[k])));
    if (def)
      ShowItemTooltip((r[0] + r[2]) / 2, (r[1] + r[3]) / 2, def, 0, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0,
                      0);
  }
}

// Shared body of the five mouse handlers, which differ only in the BCButton method they pass.
// Every button gets the event and decides for itself; the result is 1 whenever the window is
// visible, even if no button was hit.
int BCAutoPotionDrinkPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) (button->*handler)(x, y);
  return 1;
}

int BCAutoPotionDrinkPanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCAutoPotionDrinkPanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCAutoPotionDrinkPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCAutoPotionDrinkPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCAutoPotionDrinkPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }
