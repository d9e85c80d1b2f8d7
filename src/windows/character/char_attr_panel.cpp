/*
 * Draws the character sheet and lets the player place stat points in a draft that is sent only on
 * confirmation. Toggle opens the window and copies the free points and the two extra settings from
 * the unit; AddPoints, RemovePoints and ChangeSetting alter only those copies; ConfirmStats sends
 * what differs and closes, and CancelStats throws the draft away. Draw works its figures out anew
 * from the unit on each call, and CharAttrShownUnit decides whether a creature is shown in place
 * of the player. The point buttons live in an array of their own, beside the base window's, and
 * have to be moved, routed and drawn separately.
 */
#include "windows/character/char_attr_panel.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "net/unit_cmd.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_unit_def.h"
#include "rules/item_use_question.h"
#include "rules/key_bindings.h"
#include "rules/play_control_state.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/realm_marks.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr uint32_t kTextColor = 0xFFFFFF00u;
constexpr int kTextureFont = 6;
constexpr int kNameFont = 16;
constexpr int kSettingFont = 6;
constexpr int kStats = 5;
constexpr int kControls = 7;

const char* const kBarImages[3] = {".\\img\\inter\\stat\\stat_hp_bap.tga", ".\\img\\inter\\stat\\stat_mp_bap.tga",
                                   ".\\img\\inter\\stat\\stat_exp_bap.tga"};
const char* const kYes = ".\\img\\inter\\common\\yes";
const char* const kNo = ".\\img\\inter\\common\\no";
const char* const kCloseX = ".\\img\\inter\\common\\menu_x";
const char* const kPlus = ".\\img\\inter\\common\\plus_";
const char* const kMinus = ".\\img\\inter\\common\\minus_";
const char* const kPlusOne = ".\\img\\inter\\common\\plus.IMX";
const char* const kMinusOne = ".\\img\\inter\\common\\minus.IMX";

// Gives null when the slot is empty or holds another kind of window; the button handlers then do
// nothing.
BCCharAttrPanel* Window() { return dynamic_cast<BCCharAttrPanel*>(g_bcUI.GetPanel(CHAR_ATTR_PANEL_INDEX)); }

int32_t Setting(void (BCPanel::*op)(int), intptr_t count) {
  if (BCCharAttrPanel* panel = Window()) (panel->*op)(int(count));
  return 1;
}

// One button's description. The offsets count from the window's top left corner, so the same
// tables serve wherever the window stands.
struct Row {
  int dx, dy;
  const char* picture;
  UIButtonCallback action;
  bool point;  // arguments (1, 0) left and (10, 0) right, both buttons
};
// The position in this table is also the button's id and its index in m_apButtons. The "no" and
// the corner cross share one action, so both discard the draft.
const Row kControlRows[kControls] = {
    {58, 656, kYes, OnCharAttrConfirmButton, false},       {201, 656, kNo, OnCharAttrCancelButton, false},
    {315, 26, kCloseX, OnCharAttrCancelButton, false},     {285, 599, kPlus, OnCharAttrExtra1PlusButton, true},
    {304, 599, kMinus, OnCharAttrExtra1MinusButton, true}, {285, 624, kPlus, OnCharAttrExtra2PlusButton, true},
    {304, 624, kMinus, OnCharAttrExtra2MinusButton, true},
};
// Stat plus/minus pairs in the order 1, 4, 2, 3, 5 (two columns, three rows).
const Row kStatRows[2 * kStats] = {
    {136, 246, kPlus, OnStatPointAdd1, true}, {155, 246, kMinus, OnStatPointRemove1, true},
    {284, 246, kPlus, OnStatPointAdd4, true}, {303, 246, kMinus, OnStatPointRemove4, true},
    {136, 271, kPlus, OnStatPointAdd2, true}, {155, 271, kMinus, OnStatPointRemove2, true},
    {284, 271, kPlus, OnStatPointAdd3, true}, {303, 271, kMinus, OnStatPointRemove3, true},
    {136, 296, kPlus, OnStatPointAdd5, true}, {155, 296, kMinus, OnStatPointRemove5, true},
};
// The one-column layout of nation 3: rows for stats 1, 4, 2, 3, 5.
constexpr int kNation3PlusX = 202, kNation3MinusX = 220;
// Indexed by pair: buttons 2k and 2k+1 of kStatRows share the height at k.
constexpr int kNation3RowY[kStats] = {174, 195, 214, 233, 252};

// A point button gets the same callback for both mouse buttons, and only the first argument tells
// them apart: 1 for left, 10 for right. Other buttons pass 0 and get no right-click action here.
// The caller owns the returned button.
BCButton* MakeButton(int id, int x, int y, const char* picture, int8_t kind, UIButtonCallback action, bool point,
                     void* owner) {
  ButtonDef def;
  def.iId = id;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = kind;
  def.pfnLCallback = action;
  def.iLArg1 = point ? 1 : 0;
  if (point) {
    def.pfnRCallback = action;
    def.iRArg1 = 10;
  }
  auto* button = new BCButton;
  button->Init(&def, owner, nullptr);
  return button;
}

constexpr int kRankTexts = 24;
// Indexed by the unit's class. An entry of 0 means no text, and Draw then leaves the field empty.
constexpr int kClassTexts[6] = {17, 18, 19, 20, 0, 138};
}  // namespace

// Only a right click, which arrives as 10, is enlarged; a left click stays 1 whatever keys are
// held. With both keys down Alt wins: 10 becomes 100, which no longer matches the Ctrl test.
int CharAttrClickCount(int count, int altDown, int ctrlDown) {
  if (count == 10 && altDown) count = 100;
  if (count == 10 && ctrlDown) count = 1000;
  return count;
}

// The ids run on from 317, so rank 0 gives 317 and rank 22 gives 339; rank 23 lies outside the run
// and has its own id. Other ranks give 0, meaning no text.
int CharAttrRankTextId(int rank) {
  if (rank < 0 || rank >= kRankTexts) return 0;
  return rank == 23 ? 461 : 317 + rank;
}

int CharAttrClassTextId(int unitClass) {
  return unitClass >= 0 && unitClass < int(sizeof kClassTexts / sizeof kClassTexts[0]) ? kClassTexts[unitClass] : 0;
}

// Grades work in bands of ten: 57 falls in band 5 and gives 10 percent. A grade of 80 or more
// gives 0, not the top value. The range test comes before the table is indexed, so a negative
// grade does not reach it.
int CharAttrSetGradePercent(int grade) {
  static const int kPercent[8] = {0, 1, 2, 3, 5, 10, 15, 25};
  const int band = grade / 10;
  return grade >= 0 && band < 8 ? kPercent[band] : 0;
}

// Multiplying before dividing keeps the percentage exact until the last step, which drops the
// fraction: 55 at grade 10 is 55 * 101 / 100, or 55.
int64_t CharAttrShownPower(int64_t base, int grade) { return base * (CharAttrSetGradePercent(grade) + 100) / 100; }

// Uses the same bands as the set percentage with its own values: grade 65 is band 6 and adds 10,
// grade 70 adds 20, and 80 or more adds nothing.
int CharAttrWeaponGradeBonus(int grade) {
  static const int kBonus[8] = {0, 1, 2, 3, 4, 5, 10, 20};
  const int band = grade / 10;
  return grade >= 0 && band < 8 ? kBonus[band] : 0;
}

// Only ranks 14 to 23 earn a bonus: 14 gives 3, 18 gives 20 and 23 gives 50.
int CharAttrRankWeaponBonus(int rank) {
  static const int kBonus[10] = {3, 5, 10, 15, 20, 25, 30, 35, 40, 50};
  return rank >= 14 && rank <= 23 ? kBonus[rank - 14] : 0;
}

int32_t OnCharAttrConfirmButton(intptr_t, intptr_t, BCButton*) {
  if (BCCharAttrPanel* panel = Window()) panel->ConfirmStats();
  return 1;
}
int32_t OnCharAttrCancelButton(intptr_t, intptr_t, BCButton*) {
  if (BCCharAttrPanel* panel = Window()) panel->CancelStats();
  return 1;
}
int32_t OnCharAttrExtra1PlusButton(intptr_t n, intptr_t, BCButton*) { return Setting(&BCPanel::AddStatExtra1, n); }
int32_t OnCharAttrExtra1MinusButton(intptr_t n, intptr_t, BCButton*) { return Setting(&BCPanel::SubStatExtra1, n); }
int32_t OnCharAttrExtra2PlusButton(intptr_t n, intptr_t, BCButton*) { return Setting(&BCPanel::AddStatExtra2, n); }
int32_t OnCharAttrExtra2MinusButton(intptr_t n, intptr_t, BCButton*) { return Setting(&BCPanel::SubStatExtra2, n); }

void FormatCharAttrDate(uint32_t stamp, char* out, size_t size) {
  if (size == 0) return;
  // The output is terminated first, so a failed time conversion below leaves an empty string
  // instead of old contents.
  out[0] = '\0';
  const char* text = nullptr;
  if (stamp == 0) {
    text = g_bcTextList.GetText(751);
    std::snprintf(out, size, "%s", text ? text : "");
    return;
  }
  const time_t when = time_t(stamp);
  struct tm local {};
  if (localtime_r(&when, &local) == nullptr) return;
  // Missing unit words turn into empty strings, because a null must not reach the "%s"
  // conversions.
  auto t = [](int id) {
    const char* s = g_bcTextList.GetText(id);
    return s ? s : "";
  };
  char full[256];
  std::snprintf(full, sizeof full, "%d%s %d%s %d%s %d%s %d%s %d%s", local.tm_year + 1900, t(417), local.tm_mon + 1,
                t(418), local.tm_mday, t(419), local.tm_hour, t(420), local.tm_min, t(421), local.tm_sec, t(422));
  // Skipping two characters drops the century, so a year of 2024 starts as "24". The result is cut
  // to the caller's buffer if it is too long.
  std::snprintf(out, size, "%s", std::strlen(full) > 2 ? full + 2 : "");
}

BCVoUnit* CharAttrShownUnit(BCVoUnit* player, BCEquipment** creatureItem) {
  *creatureItem = nullptr;
  // A creature is considered only for a unit of definition 14000, with the option at 0 and the
  // player's own unit not among the controlled ones. On each path creatureItem is non-null exactly
  // when the creature is returned, and later code uses it as that flag.
  if (player == nullptr || player->m_iDefId != 14000 || g_clientOptions.m_iAttrPanelSelf != 0 ||
      g_bcControlUnitSel.HasMyUnit())
    return player;
  BCVoUnit* creature = g_bcControlUnitSel.GetFirstEntryUnit();
  // The item whose key is the creature's id; 0 names no item (every plain
  // worn piece has key 0).
  const int key = creature ? creature->m_iServerId : 0;
  BCEquipment* item = key != 0 ? player->FindWornItemByKey(key) : nullptr;
  if (item == nullptr) return player;
  *creatureItem = item;
  return creature;
}

int CharAttrWeaponRating(BCVoUnit* player, BCVoUnit* shown, BCEquipment* creatureItem) {
  // A creature is rated with the level kept in its item; the player is rated with no partner and
  // level 1.
  if (creatureItem) return shown->GetWeaponRating(player, creatureItem->m_iCreatureLevel);
  return player->GetWeaponRating(nullptr, 1);
}

// Adds up the power figure in one of two ways and then applies the set percentage. With a
// creature, say its own value is 500, its level 50 and creatureItems 100: that makes 500 + 200 +
// 100 = 800. If the player's worn value with the companion's is 1000, 30 percent of it adds 300,
// for 1100. A set grade of 57 raises this to 1210.
int64_t CharAttrPower(BCVoUnit* player, BCVoUnit* shown, BCEquipment* creatureItem) {
  BCVoUnit* p = player;
  BCVoUnit* companion = p->HasCompanion() ? p->GetCompanionUnit() : nullptr;
  // The first term is widened so that the whole sum is done in 64 bits; the same holds for the
  // creature items.
  const int64_t worn =
      int64_t(p->GetWornBaseValue(nullptr)) + p->SumWornGradeValue() + p->SumWornGradeBonus() + p->SumWornGradeExtra();
  const int64_t creatureItems =
      int64_t(p->SumWornLevels()) + p->SumWornGradeValueSet() + p->SumWornGradeBonusSet() + p->SumWornGradeExtraSet();
  int64_t base = 0;
  if (creatureItem) {
    const int64_t m = shown->GetWornBaseValue(p) + int64_t(creatureItem->m_iCreatureLevel) * 4 + creatureItems;
    int64_t h = worn;
    if (companion) h += companion->GetWornBaseValue(nullptr);
    base = m + h * 30 / 100;
  } else {
    base = worn;
    if (companion) {
      // The companion's definition value counts only when the player is shown; the creature branch
      // takes the companion's worn value alone. A missing definition adds 0.
      BCVoUnitDef* def = companion->GetUnitDef();
      base += (def ? def->GetItemAttrQ() : 0) + companion->GetWornBaseValue(nullptr);
    }
    // With no creature shown, a unit of definition 14000 still gets a fifth of what its creature
    // items are worth.
    if (p->m_iDefId == 14000) base += creatureItems / 5;
  }
  // The two set grades do not add up; the higher one picks the percentage.
  return CharAttrShownPower(base, std::max(p->GetFullSetGrade(), p->GetFullSetGrade14000()));
}

BCEquipment* CharAttrWeapon(BCVoUnit* player) {
  BCVoUnit* companion = player->HasCompanion() ? player->GetCompanionUnit() : nullptr;
  // Only definitions 10000 and 10010 with a companion use the companion's weapon, falling back to
  // its slot 11 when nothing is selected. The result can be null, and callers have to check it.
  if (companion == nullptr || (player->m_iDefId != 10000 && player->m_iDefId != 10010))
    return player->GetSelectedEquip();
  if (BCEquipment* selected = companion->GetSelectedEquip()) return selected;
  return companion->GetEquipAt(11);
}

// The rank bonus counts even without a weapon. For example rank 14 gives 3, an option 10 of 7 adds
// 7 and grade 65 adds 10, for 20.
int CharAttrWeaponValue(BCEquipment* weapon, int rank) {
  int value = CharAttrRankWeaponBonus(rank);
  if (weapon) value += weapon->GetOption(10) + CharAttrWeaponGradeBonus(weapon->GetGrade());
  return value;
}

// The bar images and point buttons are created by this class with new and released here.
BCCharAttrPanel::~BCCharAttrPanel() {
  for (BCImage*& image : m_apBarImages) {
    delete image;
    image = nullptr;
  }
  for (BCButton*& button : m_apPointButtons) {
    delete button;
    button = nullptr;
  }
}

int BCCharAttrPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // The right edge of the drag strip depends on the nation code; IsInDragBar reads it from here.
  m_aiDragStrip[2] = g_iNationCode == 4 ? 287 : 233;
  static const char* const kFailures[3] = {"BCCharAttrPanel::Init Cannot Load Img1",
                                           "BCCharAttrPanel::Init Cannot Load Img2",
                                           "BCCharAttrPanel::Init Cannot Load Img3"};
  for (int i = 0; i < 3; ++i) {
    // An image object from an earlier Init is reused instead of being replaced, which would leak
    // it.
    if (m_apBarImages[i] == nullptr) m_apBarImages[i] = new BCImage;
    // A picture that cannot be loaded is only logged; the window is still set up and Init answers
    // 1.
    if (!m_apBarImages[i]->Load(kBarImages[i], GfxPool(1))) WriteErrorLog("%s", kFailures[i]);
  }
  // Has to follow the base Init, since the buttons are placed from the window's position.
  Layout(0);
  return 1;
}

void BCCharAttrPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Replaces each button with a new one at the window's current position, so it can be run again
// after a change. Pointers to the old buttons are invalid afterwards. Deleting a null entry on the
// first run does nothing.
void BCCharAttrPanel::Layout(int) {
  const int x = m_iLeft, y = m_iTop;
  for (int i = 0; i < kControls; ++i) {
    const Row& row = kControlRows[i];
    delete m_apButtons[i];
    m_apButtons[i] =
        MakeButton(i, x + row.dx, y + row.dy, row.picture, BUTTON_PICTURE_TGA_3, row.action, row.point, this);
  }
  for (int i = 0; i < 2 * kStats; ++i) {
    const Row& row = kStatRows[i];
    delete m_apPointButtons[i];
    if (g_iNationCode == 3) {
      const bool plus = i % 2 == 0;
      // Nation 3 takes the position and picture from its own layout but the action from kStatRows,
      // so both layouts share one order. Button 5 is the minus of pair 2: x + 220, y + 214,
      // removing from stat 2.
      m_apPointButtons[i] = MakeButton(i, x + (plus ? kNation3PlusX : kNation3MinusX), y + kNation3RowY[i / 2],
                                       plus ? kPlusOne : kMinusOne, BUTTON_PICTURE_SPRITE_FILE, row.action, true, this);
    } else {
      m_apPointButtons[i] =
          MakeButton(i, x + row.dx, y + row.dy, row.picture, BUTTON_PICTURE_TGA_3, row.action, true, this);
    }
  }
}

// Setting the opening count to 0 also switches off the point buttons, since the drawing, routing
// and adding of points all test it.
void BCCharAttrPanel::ClearEdits() {
  m_iStatPointsAtOpen = m_iStatPointsLeft = 0;
  for (int32_t& add : m_iStatAdd) add = 0;
  m_byExtra1 = m_byExtra2 = 0;
}

int BCCharAttrPanel::Toggle() {
  if (m_bVisible) {
    // Closing through the toggle counts as a cancel: points placed but not confirmed are dropped.
    CancelStats();
    return 1;
  }
  StoreVisible(1);
  m_bDragging = 0;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  ClearEdits();
  // Two counters start equal. The opening count stays put while the window is open, so the minus
  // buttons keep working after the last point is placed; the other one goes down and up with the
  // clicks.
  m_iStatPointsAtOpen = m_iStatPointsLeft = unit->m_wStatPoints;
  m_byExtra1 = unit->m_byStatAttr1;
  m_byExtra2 = unit->m_byStatAttr2;
  return 1;
}

int BCCharAttrPanel::IsInDragBar(int x, int y) const {
  const int rx = x - m_iLeft, ry = y - m_iTop;
  // The strip is held as left, top, right, bottom relative to the window, and all four edges
  // belong to it.
  return rx >= m_aiDragStrip[0] && rx <= m_aiDragStrip[2] && ry >= m_aiDragStrip[1] && ry <= m_aiDragStrip[3] ? 1 : 0;
}

// Moves points from the free ones to a stat, taking no more than are left: asking for 100 with 37
// free places 37. The free points plus all placed ones stay equal to the count at opening.
void BCCharAttrPanel::AddPoints(int stat, int count) {
  if (m_iStatPointsAtOpen <= 0) return;
  count = CharAttrClickCount(count, IsAltDown(), IsCtrlDown());
  const int take = count < m_iStatPointsLeft ? count : m_iStatPointsLeft;
  if (take <= 0) return;
  m_iStatAdd[stat] += take;
  m_iStatPointsLeft -= take;
}

void BCCharAttrPanel::RemovePoints(int stat, int count) {
  if (m_iStatPointsAtOpen <= 0) return;
  count = CharAttrClickCount(count, IsAltDown(), IsCtrlDown());
  // Only points placed since the window opened can be taken back, so the stat cannot drop below
  // the unit's own value.
  const int take = count < m_iStatAdd[stat] ? count : m_iStatAdd[stat];
  if (take <= 0) return;
  m_iStatPointsLeft += take;
  m_iStatAdd[stat] -= take;
}

// Works in int and clamps before narrowing to a byte, so taking 10 from a setting of 5 gives 0
// instead of wrapping to 251.
void BCCharAttrPanel::ChangeSetting(uint8_t* setting, int by) {
  int value = *setting + by;
  if (value < 0) value = 0;
  if (value > CHAR_ATTR_SETTING_MAX) value = CHAR_ATTR_SETTING_MAX;
  *setting = uint8_t(value);
}

void BCCharAttrPanel::ConfirmStats() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || !m_bVisible) return;
  bool placed = false;
  // Points are sent only if at least one stat received some; opening the window and confirming it
  // untouched sends nothing.
  for (int32_t add : m_iStatAdd) placed = placed || add != 0;
  if (m_iStatPointsAtOpen != 0 && placed) {
    // Offsets 13..22 of the command: the five 16-bit counts in stat order.
    const uint32_t p1 = uint32_t(uint16_t(m_iStatAdd[0])) | uint32_t(uint16_t(m_iStatAdd[1])) << 16;
    // The lower-numbered stat sits in the low half of each word. Placing 3, 2, 0, 1, 0 gives
    // 0x00020003, 0x00010000 and 0.
    const uint32_t p2 = uint32_t(uint16_t(m_iStatAdd[2])) | uint32_t(uint16_t(m_iStatAdd[3])) << 16;
    const uint32_t p3 = uint32_t(uint16_t(m_iStatAdd[4]));
    SendUnitActionOf(unit, UNIT_ACTION_ADD_STAT_POINTS, p1, p2, p3);
  }
  // Both settings travel together in one word even if just one changed, the second 16 bits up.
  if (m_byExtra1 != unit->m_byStatAttr1 || m_byExtra2 != unit->m_byStatAttr2)
    SendUnitActionOf(unit, UNIT_ACTION_SET_STAT_EXTRAS, uint32_t(m_byExtra1) | uint32_t(m_byExtra2) << 16);
  // Comes after the sends, which read the draft. The unit's own stats are not changed here.
  ClearEdits();
  StoreVisible(0);
}

void BCCharAttrPanel::CancelStats() {
  if (!m_bVisible) return;
  ClearEdits();
  StoreVisible(0);
}

// Passes one mouse event to the buttons. The point buttons take part only if there were points at
// opening, the same test Draw uses, so buttons that are not drawn get no clicks.
int BCCharAttrPanel::Route(int (BCButton::*handler)(int, int), int x, int y) {
  if (m_iStatPointsAtOpen != 0)
    for (BCButton* button : m_apPointButtons)
      if (button) (button->*handler)(x, y);
  ToEveryButton(handler, x, y);
  return 1;
}

int BCCharAttrPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // Dragging ends before the hit test, so letting go outside the window stops it too.
  m_bDragging = 0;
  if (!HitTest(x, y)) return 0;
  return Route(&BCButton::OnLButtonUp, x, y);
}

int BCCharAttrPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // A press on the strip starts a drag but is still passed to the buttons below; the stored
  // position is the base for the first move.
  if (IsInDragBar(x, y)) {
    m_bDragging = 1;
    m_iLastMouseX = x;
    m_iLastMouseY = y;
  }
  if (!HitTest(x, y)) return 0;
  return Route(&BCButton::OnLButtonDown, x, y);
}

int BCCharAttrPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || !HitTest(x, y)) return 0;
  return Route(&BCButton::OnRButtonUp, x, y);
}

int BCCharAttrPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || !HitTest(x, y)) return 0;
  return Route(&BCButton::OnRButtonDown, x, y);
}

int BCCharAttrPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // The mouse state is checked along with the flag, so the window does not follow the pointer if
  // the release was missed.
  if (m_bDragging && (g_dwMouseButtons & MOUSE_BUTTON_LEFT)) {
    const int dx = x - m_iLastMouseX, dy = y - m_iLastMouseY;
    MoveWithButtons(dx, dy);
    // The point buttons hold screen positions and are outside the base window's array, so they
    // need the same shift or they would stay behind.
    for (BCButton* button : m_apPointButtons)
      if (button) button->MoveBy(dx, dy);
    // Each move is measured from the last one, not from the start of the drag, so the base has to
    // advance every time.
    m_iLastMouseX = x;
    m_iLastMouseY = y;
  }
  // Tested after the move, against the window's new place.
  if (!HitTest(x, y)) return 0;
  return Route(&BCButton::OnMouseMove, x, y);
}

// Centres a text in a field that starts at dx: with a width of 94 and a text 60 wide it begins 17
// pixels in. A wider text sticks out evenly on both sides, and one that cannot be measured starts
// at the middle. Null or empty text is skipped, so callers may pass looked-up texts unchecked.
void BCCharAttrPanel::DrawCentred(int font, int dx, int width, int dy, const char* text, int dxFont) {
  if (text == nullptr || *text == '\0') return;
  PlatTextSize size{};
  if (dxFont) {
    BCDxFont* f = g_pDxFonts[font];
    if (f == nullptr) return;
    const int w = f->GetTextExtent(text, &size) ? size.cx : 0;
    f->DrawText(m_iLeft + dx + (width - w) / 2, m_iTop + dy, kTextColor, text, 0);
  } else {
    BCTextureFont* f = g_pTextureFonts[font];
    if (f == nullptr) return;
    const int w = f->GetTextExtent(text, &size) ? size.cx : 0;
    f->DrawText(float(m_iLeft + dx + (width - w) / 2), float(m_iTop + dy), kTextColor, text);
  }
}

void BCCharAttrPanel::Draw() {
  if (!m_bVisible) return;
  DrawBaseBlended();
  // Read after the background is drawn, so the empty frame still appears when there is no unit.
  BCVoUnit* p = g_bcMyUnit.GetUnit();
  if (p == nullptr) return;
  BCEquipment* c = nullptr;
  // From here p is the player, u the unit shown and c the creature's item, or null when u is the
  // player. Guild, rank, SP and stats stay the player's even when a creature is shown.
  BCVoUnit* u = CharAttrShownUnit(p, &c);
  char text[96];
  const char* name = u->GetClass() == UNIT_CLASS_SOHWANSU ? u->GetClassTitle() : u->GetNickName();
  DrawCentred(kNameFont, 39, 257, 48, name, 1);
  if (p->m_szGuildName[0]) DrawCentred(kTextureFont, 68, 248, 91, p->m_szGuildName, 0);
  std::snprintf(text, sizeof text, "%d", c ? int(uint16_t(c->m_iCreatureLevel)) : u->GetLevel());
  DrawCentred(kTextureFont, 67, 49, 115, text, 0);
  if (const int id = CharAttrClassTextId(u->GetClass()))
    DrawCentred(kTextureFont, 167, 47, 115, g_bcTextList.GetText(id), 0);
  if (const int id = CharAttrRankTextId(p->m_byRankBadge))
    DrawCentred(kTextureFont, 269, 47, 115, g_bcTextList.GetText(id), 0);
  BCVoUnitDef* def = u->GetUnitDef();
  if (c) {
    // A creature's level, current HP and MP come from its item and the maximums are computed from
    // its definition; with no definition the maximum reads 0.
    const int level = c->m_iCreatureLevel;
    const int32_t maxHp = def ? ComputeMaxHp(int32_t(def->m_iHP), level, 0, u->m_dwStatus1, p->m_dwStatus3) : 0;
    std::snprintf(text, sizeof text, "%d/%d", int(c->m_iCreatureHp), int(maxHp));
    DrawCentred(kTextureFont, 68, 94, 139, text, 0);
    std::snprintf(text, sizeof text, "%d/%d", int(c->m_iCreatureMp), int(def ? ComputeMaxMp(def->m_iMP, level, 0) : 0));
    DrawCentred(kTextureFont, 222, 94, 139, text, 0);
  } else {
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, int64_t(u->m_i64HP), u->GetMaxHP());
    DrawCentred(kTextureFont, 68, 94, 139, text, 0);
    std::snprintf(text, sizeof text, "%d/%d", int(u->m_iMP), int(u->GetMaxMP()));
    DrawCentred(kTextureFont, 222, 94, 139, text, 0);
  }
  std::snprintf(text, sizeof text, "%d/%d", int(p->m_iSP), p->GetMaxSP());
  DrawCentred(kTextureFont, 68, 248, 163, text, 0);
  if (c)
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, int64_t(c->m_iCreatureExp),
                  GetLevelUpExp(c->m_iCreatureLevel));
  else
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, p->GetExperience(), p->GetLevelUpExp());
  DrawCentred(kTextureFont, 79, 238, 188, text, 0);
  // Put in an array in stat order, so that the indexes in kStatPlaces fit both these values and
  // m_iStatAdd.
  const int stats[kStats] = {p->GetStat1(), p->GetStat2(), p->GetStat3(), p->GetStat4(), p->GetStat5()};
  // Stat index, centre x and y of its value.
  static const int kStatPlaces[kStats][3] = {{0, 68, 250}, {3, 217, 250}, {1, 67, 275}, {2, 217, 275}, {4, 68, 300}};
  for (const auto& place : kStatPlaces) {
    const int stat = place[0];
    // Points not yet confirmed are shown apart from the stat, as in "120 + 5", so the player can
    // see what is still a draft.
    if (m_iStatAdd[stat] != 0)
      std::snprintf(text, sizeof text, "%d + %d", stats[stat], int(m_iStatAdd[stat]));
    else
      std::snprintf(text, sizeof text, "%d", stats[stat]);
    DrawCentred(kTextureFont, place[1], 62, place[2], text, 0);
  }
  std::snprintf(text, sizeof text, "%d", int(m_iStatPointsLeft));
  DrawCentred(kTextureFont, 253, 62, 300, text, 0);
  // The persistent record as the server sends it carries no date stamp, so
  // the date reads as a stamp of 0 does: text 751.
  FormatCharAttrDate(0, text, sizeof text);
  DrawCentred(kTextureFont, 80, 236, 213, text, 0);

  std::snprintf(text, sizeof text, "%d", CharAttrWeaponRating(p, u, c));
  DrawCentred(kTextureFont, 68, 86, 335, text, 0);
  std::snprintf(text, sizeof text, "+%d", u->GetWeaponBonus() + u->SumWornBonusA() + u->SumWornBonusB());
  DrawCentred(kTextureFont, 231, 86, 335, text, 0);
  std::snprintf(text, sizeof text, "%" PRId64, CharAttrPower(p, u, c));
  DrawCentred(kTextureFont, 68, 85, 359, text, 0);
  DrawCentred(kTextureFont, 231, 86, 359, "0", 0);
  BCEquipment* weapon = CharAttrWeapon(p);
  std::snprintf(text, sizeof text, "%d", CharAttrWeaponValue(weapon, p->m_byRankBadge));
  DrawCentred(kTextureFont, 67, 52, 383, text, 0);
  std::snprintf(text, sizeof text, "%d", p->GetStat2Rating());
  DrawCentred(kTextureFont, 261, 52, 383, text, 0);
  if (weapon) {
    // Every full 40 points of stat 2 count as one: 130 gives 3, and an option 9 of 12 makes 15.
    // Without a weapon the field stays blank.
    std::snprintf(text, sizeof text, "%d", p->GetStat2() / 40 + weapon->GetOption(9));
    DrawCentred(kTextureFont, 67, 52, 407, text, 0);
  }
  // The speed shown is that of whoever does the moving: the creature if one is shown, else the
  // companion, else the player.
  BCVoUnit* mover = c ? u : (p->HasCompanion() && p->GetCompanionUnit() ? p->GetCompanionUnit() : p);
  std::snprintf(text, sizeof text, "%d", mover->GetMoveSpeedValue());
  DrawCentred(kTextureFont, 264, 52, 407, text, 0);
  if (weapon) {
    // The weapon's values 14 .. 21 in three rows.
    static const int kRows[8][3] = {{14, 67, 431},  {15, 167, 431}, {16, 266, 431}, {17, 67, 455},
                                    {18, 167, 455}, {19, 266, 455}, {20, 67, 480},  {21, 168, 480}};
    for (const auto& row : kRows) {
      std::snprintf(text, sizeof text, "%d", weapon->GetOption(row[0]));
      DrawCentred(kTextureFont, row[1], 52, row[2], text, 0);
    }
  }
  const BSPlayerRecordValues& record = p->m_playerBlock.record;
  // The last value is taken from the record only when the unit has its persistent data; otherwise
  // it shows 0.
  const bool hasRecord = p->m_unitPD != nullptr;
  // The persistent record as the server sends it carries no counter pair:
  // 0/0.
  const int rows[6][4] = {{int(p->m_sPkProtectCount), 73, 515, 0}, {int(record.dwR1), 225, 515, 0},
                          {int(record.dwR2), 73, 539, 0},          {0, 225, 539, 1},
                          {int(record.dwR3), 73, 563, 0},          {hasRecord ? int(record.wR4) : 0, 225, 563, 0}};
  // The fourth number of a row marks the one that is printed as a pair instead of a single value.
  for (const auto& row : rows) {
    if (row[3])
      std::snprintf(text, sizeof text, "%d/%d", 0, 0);
    else
      std::snprintf(text, sizeof text, "%d", row[0]);
    DrawCentred(kSettingFont, row[1], 90, row[2], text, 1);
  }
  // The realm mark: realm 1 one picture, any other realm the other.
  if (const int realm = p->GetRealmValue())
    if (BCImage* mark = realm == 1 ? g_pStatLunaMark : g_pStatLandMark)
      mark->Draw(float(m_iLeft + 15), float(m_iTop + 50), 0, 1.0f, 1.0f);
  // These are the window's draft values, not the unit's, so a click shows at once and before it is
  // confirmed.
  std::snprintf(text, sizeof text, "%d", int(m_byExtra1));
  DrawCentred(kSettingFont, 140, 136, 601, text, 1);
  std::snprintf(text, sizeof text, "%d", int(m_byExtra2));
  DrawCentred(kSettingFont, 140, 136, 625, text, 1);
  // The opening count is tested rather than the points left, so the minus buttons stay visible
  // when all points are placed.
  if (m_iStatPointsAtOpen != 0)
    for (BCButton* button : m_apPointButtons)
      if (button) button->Draw();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}
