/*
 * Runs the skill window: it lists the player's skills in sorted order, lets free points be placed
 * on them and turns clicks into delete or upgrade questions. Open copies the player's entries into
 * m_aRows and sorts pointers to them in m_apOrder, and m_iFirst..m_iLast is the part of that order
 * in view. Point moves stay in iPending and m_iFreePoints until ConfirmSkillPoints sends them in
 * one message. RefreshSlots ties the fixed slot buttons to the rows in view, so it has to follow
 * every change of that range. The mode globals decide what a left release does.
 */
#include "windows/character/skill_panel.h"

#include <algorithm>
#include <cstdio>

#include "Share/price_fee_tables.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/play_control_state.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/ui.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/skill_row_tooltip.h"

// Flipped by the delete button and cleared by Close. When both modes are on, upgrade wins, because
// OnLButtonUp tests it first.
int g_bSkillDeleteMode = 0;
int g_bSkillUpgradeMode = 0;
// Travels with the upgrade question as the second argument of its Yes callback.
int g_iSkillUpgradeItem = 0;

namespace {
constexpr int kHotSlotBar = 5;
constexpr int kTextZoneLocked = 1572;
constexpr int kTextNoMorePoints = 802;
constexpr int kTextNoMoney = 12;
constexpr int kTextGrade = 478;
constexpr int kTextAsk = 1496, kTextAskMid = 1493, kTextUpgrade = 924, kTextDelete = 1460;
constexpr int kTextFont = 6;  // 9 points
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kColumns = 4;
constexpr int kPlusX[kColumns] = {120, 273, 425, 577};
constexpr int kIconX[kColumns] = {20, 172, 324, 476};
constexpr int kTextX[kColumns] = {0, 153, 305, 457};
// Pixels of pointer travel that cover the whole list while the thumb is dragged; OnMouseMove
// scales by it.
constexpr int kThumbDragSpan = 315;
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";

// Null when no panel is registered under the index or it is of another type, so callers test the
// result.
BCSkillPanel* Window() { return dynamic_cast<BCSkillPanel*>(g_bcUI.GetPanel(SKILL_PANEL_INDEX)); }

// While this holds, points can be neither placed nor taken back.
bool ZoneLocked() { return g_iCurrentZone == 37 || g_iCurrentZone == 38; }
void Line(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  AddSystemChatMsg(text ? text : "");
}

int32_t OnClose(intptr_t, intptr_t, BCButton*) {
  if (BCSkillPanel* panel = Window()) panel->Close();
  return 1;
}
int32_t OnToggleDeleteMode(intptr_t, intptr_t, BCButton*) {
  g_bSkillDeleteMode = !g_bSkillDeleteMode;
  return 1;
}

// The cap on a skill's level comes from its rank byte, so a higher rank can make room for more
// points.
int MaxLevelOfEntry(const uint8_t* entry) { return GetLevelRateValue(entry[SKILL_ENTRY_RANK]); }

// The definition allows points (or there is none to say otherwise).
bool Grows(int skillId) {
  if (g_bcVoDefMgr.FindDef(uint32_t(skillId)) == nullptr) return true;
  SkillRowFields fields;
  GetSkillRowFields(skillId, &fields);
  return fields.bGrows != 0;
}

struct Control {
  int dx, dy;
  const char* picture;
  UIButtonCallback left, right;
  intptr_t arg;
  int8_t kind;
};

// Position, picture and callbacks of button i, relative to the window's corner. The index alone
// decides the role, so the order of the tests matters: fixed controls, then icons, then the plus
// and minus pairs.
Control ControlRow(int i) {
  switch (i) {
    case 0: return {630, 28, ".\\img\\inter\\common\\menu_x", OnClose, nullptr, 0, BUTTON_PICTURE_TGA_3};
    // The list callbacks are named after the index, not the picture: the up arrow runs ListDown,
    // which lowers m_iFirst, and the down arrow runs ListUp.
    case 1: return {622, 55, ".\\img\\inter\\common\\sc_up", OnSkillListDown, nullptr, 0, BUTTON_PICTURE_TGA_3};
    case 2: return {622, 436, ".\\img\\inter\\common\\sc_down", OnSkillListUp, nullptr, 0, BUTTON_PICTURE_TGA_3};
    case 3: return {465, 482, ".\\img\\inter\\common\\yes", OnSkillConfirm, nullptr, 0, BUTTON_PICTURE_TGA_3};
    case 4: return {557, 482, ".\\img\\inter\\common\\no", OnClose, nullptr, 0, BUTTON_PICTURE_TGA_3};
    case SKILL_PANEL_DELETE_BUTTON:
      return {373, 482, ".\\img\\inter\\common\\skilldel", OnToggleDeleteMode, nullptr, 0, BUTTON_PICTURE_TGA_3};
    default: break;
  }
  // Icons have the highest indexes and must be caught before the pair arithmetic below. Slot 5 is
  // column 1, row 1: x 172, y 63 + 50 = 113.
  if (i >= SKILL_PANEL_FIRST_ICON) {
    const int k = i - SKILL_PANEL_FIRST_ICON;
    return {kIconX[k % kColumns], 63 + 50 * (k / kColumns), nullptr, OnSkillTab, nullptr, k, BUTTON_PICTURE_NONE};
  }
  // Plus and minus alternate, two per slot: offsets 10 and 11 both give slot 5, the even one being
  // the plus. Its plus stands at (273, 130) and its minus 19 pixels to the right.
  const int k = (i - SKILL_PANEL_FIRST_POINT_BUTTON) / 2;
  const bool plus = (i - SKILL_PANEL_FIRST_POINT_BUTTON) % 2 == 0;
  const int x = kPlusX[k % kColumns] + (plus ? 0 : 19), y = 80 + 50 * (k / kColumns);
  if (plus) return {x, y, ".\\img\\inter\\common\\plus_", OnSkillPointAdd, OnSkillPointAdd10, k, BUTTON_PICTURE_TGA_3};
  return {x, y, ".\\img\\inter\\common\\minus_", OnSkillPointRemove, OnSkillPointRemove10, k, BUTTON_PICTURE_TGA_3};
}
}  // namespace

// The rate changes above level 700 and applies to the whole level: 700 costs 7,000,000 and 701
// costs 70,100,000. Widening before the multiplication keeps high levels from overflowing an int.
int64_t GetSkillDeleteCost(int level) { return int64_t(level) * (level > 700 ? 100000 : 10000); }

// No named field of the unit record, player block or unit update carries
// the free skill points: they are the unit's spare 16-bit value with a
// setter (`SetAux4988`), the one place every reader and writer shares.
int GetFreeSkillPoints(const BCVoUnit* unit) { return unit ? unit->m_wAux4988 : 0; }

// Skills refused here cannot become the selected skill, and so cannot be dropped on the hot slot
// bar from this window.
int CanPickUpSkill(int skillId) {
  if (skillId == 42187 || skillId == 42616) return 0;
  if (skillId >= 42937 && skillId <= 42943) return 0;
  return 1;
}

// Answer to the delete question; skillId is the argument AskForSkill gave the box.
int32_t OnSkillDeleteYes(intptr_t skillId, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The unit, the definition and the entry are looked up again, since any of them may have changed
  // while the question was open.
  if (me == nullptr || g_bcVoDefMgr.FindDef(uint32_t(skillId)) == nullptr || me->GetSkillEntry(int(skillId)) == nullptr)
    return 0;
  // Money equal to the cost is enough. Nothing is deducted here; only the request goes out.
  if (GetSkillDeleteCost(me->GetLevel()) > me->GetMoney()) {
    Line(kTextNoMoney);
    return 0;
  }
  return SendPlayerUnitAction(UNIT_CMD_SKILL_DELETE, uint32_t(skillId), 0, 0) ? 1 : 0;
}

BCSkillPanel::~BCSkillPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCSkillPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // The picture is loaded once, and a later Init keeps it. A failed load is logged and leaves
  // null, which Draw checks, so the window works without a thumb.
  if (m_pThumb == nullptr) {
    m_pThumb = new BCImage;
    if (!m_pThumb->LoadFile(kThumbPicture, 0, 0)) {
      WriteErrorLog(IMAGE_LOG_LOAD_ERROR, kThumbPicture);
      delete m_pThumb;
      m_pThumb = nullptr;
    }
  }
  m_iSelectedId = 0;
  Layout(0);
  return 1;
}

void BCSkillPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// With moveOnly, existing buttons are only moved and keep their state; otherwise each one is
// deleted and built anew from ControlRow.
void BCSkillPanel::Layout(int moveOnly) {
  const int x = m_iLeft, y = m_iTop;
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
    const Control row = ControlRow(i);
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
    def.byKind = row.kind;
    def.pfnLCallback = row.left;
    def.iLArg1 = row.arg;
    def.pfnRCallback = row.right;
    // Both mouse buttons pass the same argument. For an icon it is the slot number until
    // RefreshSlots replaces the left one with a skill id.
    def.iRArg1 = row.arg;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&def, this, nullptr);
  }
  if (moveOnly) Reopen();
  if (g_iNationCode == 1 && m_apButtons[SKILL_PANEL_DELETE_BUTTON])
    m_apButtons[SKILL_PANEL_DELETE_BUTTON]->m_bShown = 0;
  // The thumb's position is kept in absolute coordinates, so it has to be set again whenever the
  // window is laid out.
  m_iThumbX = x + 623;
  m_iThumbY = y + 72;
}

int BCSkillPanel::Toggle() {
  OpenOrClose();
  return 1;
}

// Starts from the unit's current values, so points placed earlier but not confirmed are dropped.
// Without a unit the window stays as it was.
void BCSkillPanel::Open() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return;
  m_iFreePoints = GetFreeSkillPoints(me);
  m_aRows.clear();
  m_apOrder.clear();
  const int count = me->m_pSkills ? me->m_bySkillCount : 0;
  // The rows get their final size before any pointer to them is taken; resizing m_aRows later
  // would leave m_apOrder dangling.
  m_aRows.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    // An entry is 6 bytes: the skill id in four, lowest byte first, then the level and rank bytes.
    // Id bytes 2B A7 00 00 give 0xA72B = 42795.
    const uint8_t* entry = me->m_pSkills + 6 * i;
    SkillRow& row = m_aRows[size_t(i)];
    row.iSkillId =
        int32_t(uint32_t(entry[0]) | uint32_t(entry[1]) << 8 | uint32_t(entry[2]) << 16 | uint32_t(entry[3]) << 24);
    row.byLevel = entry[SKILL_ENTRY_LEVEL];
    row.byGrade = entry[SKILL_ENTRY_RANK];
    row.iPending = 0;
  }
  for (SkillRow& row : m_aRows) m_apOrder.push_back(&row);
  // Sorts by the definition's sort value, then by id. Only the pointers move; m_aRows keeps the
  // unit's order.
  std::stable_sort(m_apOrder.begin(), m_apOrder.end(), [](const SkillRow* a, const SkillRow* b) {
    SkillRowFields fa, fb;
    GetSkillRowFields(a->iSkillId, &fa);
    GetSkillRowFields(b->iSkillId, &fb);
    if (fa.iSortValue != fb.iSortValue) return fa.iSortValue < fb.iSortValue;
    return a->iSkillId < b->iSkillId;
  });
  m_iSelectedId = 0;
  StoreVisible(1);
  ScrollTo(0);
  // ScrollTo refuses a list shorter than the slots and would leave the old range standing.
  // ListDown then sets it to 0..count - 1; for a longer list, already at 0, it only refreshes.
  ListDown();
}

// Also the Cancel path: nothing is sent, and the pending points vanish when Open next rebuilds the
// rows.
void BCSkillPanel::Close() {
  StoreVisible(0);
  g_bSkillDeleteMode = 0;
  m_bThumbDrag = m_bWindowDrag = 0;
}

void BCSkillPanel::Reopen() {
  if (m_bVisible) RefreshSlots();
}

// Takes an index into the sorted list, whereas SlotRow takes a slot on screen.
const SkillRow* BCSkillPanel::RowAt(int index) const {
  return index >= 0 && index < RowCount() ? m_apOrder[size_t(index)] : nullptr;
}

// With m_iFirst 8, slot 3 is row 11. A slot past the end of the list gives null.
SkillRow* BCSkillPanel::SlotRow(int slot) {
  const int index = m_iFirst + slot;
  return index >= 0 && index < RowCount() ? m_apOrder[size_t(index)] : nullptr;
}

// Hides all slot buttons first, then shows those in use, so slots left empty by a short list or a
// missing definition keep no stale icon.
void BCSkillPanel::RefreshSlots() {
  for (int k = 0; k < SKILL_PANEL_SLOTS; ++k) {
    for (int i : {SKILL_PANEL_FIRST_ICON + k, SKILL_PANEL_FIRST_POINT_BUTTON + 2 * k,
                  SKILL_PANEL_FIRST_POINT_BUTTON + 2 * k + 1})
      if (m_apButtons[i]) m_apButtons[i]->m_bShown = 0;
  }
  for (int index = m_iFirst; index <= m_iLast && index < RowCount(); ++index) {
    const int k = index - m_iFirst;
    if (k < 0 || k >= SKILL_PANEL_SLOTS) break;
    const SkillRow* row = m_apOrder[size_t(index)];
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(row->iSkillId));
    if (def == nullptr) continue;
    if (BCButton* icon = m_apButtons[SKILL_PANEL_FIRST_ICON + k]) {
      // From here on a click or tooltip on this icon refers to the skill, not the slot.
      icon->m_iLArg1 = row->iSkillId;
      icon->SetIcon(def->GetIconTexture(0, 0));
      icon->m_bFireOnPress = 1;
      icon->m_bShown = 1;
    }
    // Whether points are left is looked at only here; placing or removing a point does not itself
    // show or hide these buttons.
    if (m_iFreePoints != 0)
      for (int i : {SKILL_PANEL_FIRST_POINT_BUTTON + 2 * k, SKILL_PANEL_FIRST_POINT_BUTTON + 2 * k + 1})
        if (m_apButtons[i]) m_apButtons[i]->m_bShown = 1;
  }
}

// Moves the view one row towards the start. Both ends shift together, so the range keeps its
// length; a list that fits is shown whole.
int BCSkillPanel::ListDown() {
  const int count = RowCount();
  if (count > SKILL_PANEL_SLOTS) {
    if (m_iFirst != 0) {
      --m_iFirst;
      --m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = count - 1;
  }
  RefreshSlots();
  return 1;
}

// The counterpart of ListDown: one row towards the end, stopping when the last row is in view.
int BCSkillPanel::ListUp() {
  const int count = RowCount();
  if (count > SKILL_PANEL_SLOTS) {
    if (m_iLast != count - 1) {
      ++m_iFirst;
      ++m_iLast;
    }
  } else {
    m_iFirst = 0;
    m_iLast = count - 1;
  }
  RefreshSlots();
  return 1;
}

void BCSkillPanel::ScrollTo(int n) {
  const int count = RowCount();
  // A start that would leave slots empty at the end is ignored, not clamped.
  if (n < 0 || n + SKILL_PANEL_SLOTS > count) return;
  m_iFirst = n;
  m_iLast = count <= SKILL_PANEL_SLOTS ? count - 1 : n + SKILL_PANEL_SLOTS - 1;
  RefreshSlots();
}

int BCSkillPanel::GetThumbOffset() const {
  const int count = RowCount();
  if (count <= SKILL_PANEL_SLOTS) return 0;
  // While the list overflows, m_iLast - SKILL_PANEL_SLOTS + 1 equals m_iFirst, so the offset runs
  // from 0 to SKILL_PANEL_THUMB_TRAVEL on the last page. The return above also keeps the divisor
  // from being 0.
  return (m_iLast - SKILL_PANEL_SLOTS + 1) * SKILL_PANEL_THUMB_TRAVEL / (count - SKILL_PANEL_SLOTS);
}

// The area reaches slightly past the thumb's corner: 18 pixels wide and 19 high, both ends
// counted.
int BCSkillPanel::HitThumb(int x, int y) const {
  const int top = m_iThumbY + GetThumbOffset();
  return x >= m_iThumbX - 2 && x <= m_iThumbX + 15 && y >= top - 2 && y <= top + 16;
}

// A refused id leaves the earlier selection in place.
void BCSkillPanel::SetSelectedId(int id) {
  if (CanPickUpSkill(id)) m_iSelectedId = id;
}

// Moves one point from m_iFreePoints to the row's iPending. Adding and removing keep their sum
// equal to the free points read by Open.
void BCSkillPanel::AddSkillPoint(int slot) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || RowCount() == 0) return;
  if (ZoneLocked()) return Line(kTextZoneLocked);
  SkillRow* row = SlotRow(slot);
  if (row == nullptr) return;
  if (!Grows(row->iSkillId)) return Line(kTextNoMorePoints);
  const uint8_t* entry = me->GetSkillEntry(row->iSkillId);
  if (entry == nullptr) return;
  // Points already placed count towards the cap: with a cap of 20, level 18 and 2 pending, the
  // next one is refused.
  if (entry[SKILL_ENTRY_LEVEL] + row->iPending >= MaxLevelOfEntry(entry)) return Line(kTextNoMorePoints);
  if (m_iFreePoints <= 0) return;
  ++row->iPending;
  --m_iFreePoints;
}

void BCSkillPanel::AddSkillPoints10(int slot) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return;
  if (ZoneLocked()) return Line(kTextZoneLocked);
  if (RowCount() == 0) return;
  SkillRow* row = SlotRow(slot);
  if (row == nullptr) return;
  if (!Grows(row->iSkillId)) return Line(kTextNoMorePoints);
  const uint8_t* entry = me->GetSkillEntry(row->iSkillId);
  if (entry == nullptr) return;
  const int room = MaxLevelOfEntry(entry) - (entry[SKILL_ENTRY_LEVEL] + row->iPending);
  if (room <= 0 || m_iFreePoints <= 0) return;
  // Takes as much as fits: room for 7 and 4 free points move 4. Both were found positive above, so
  // the step is at least 1.
  const int step = std::min({10, room, int(m_iFreePoints)});
  row->iPending += step;
  m_iFreePoints -= step;
}

void BCSkillPanel::RemoveSkillPoint(int slot) {
  if (RowCount() == 0) return;
  if (ZoneLocked()) return Line(kTextZoneLocked);
  SkillRow* row = SlotRow(slot);
  if (row == nullptr || row->iPending <= 0) return;
  --row->iPending;
  ++m_iFreePoints;
}

// Takes back up to ten: 13 pending become 3, and the next call returns those 3.
void BCSkillPanel::RemoveSkillPoints10(int slot) {
  if (RowCount() == 0) return;
  SkillRow* row = SlotRow(slot);
  if (row == nullptr) return;
  if (ZoneLocked()) return Line(kTextZoneLocked);
  if (row->iPending >= 10) {
    row->iPending -= 10;
    m_iFreePoints += 10;
  } else if (row->iPending > 0) {
    m_iFreePoints += row->iPending;
    row->iPending = 0;
  }
}

// Sends the placed points and closes. With nothing placed it returns early and the window stays
// open.
void BCSkillPanel::ConfirmSkillPoints() {
  int64_t total = 0;
  uint32_t pairs = 0;
  // The pair count goes ahead of the pairs in the message, so it is found in a first pass. Both
  // loops must skip the same rows, or the count would not match what follows.
  for (const SkillRow* row : m_apOrder) {
    total += row->iPending;
    if (row->iPending != 0 && row->iSkillId != 0) ++pairs;
  }
  if (total < 1 || pairs == 0) return;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutU32(pairs);
  for (const SkillRow* row : m_apOrder) {
    if (row->iPending == 0 || row->iSkillId == 0) continue;
    out.PutU32(uint32_t(row->iSkillId));
    out.PutU32(uint32_t(row->iPending));
  }
  // Levels are not changed locally, and the window closes even when the header cannot be set and
  // nothing is sent.
  if (out.SetHeader(MSG_REQ_SKILL_POINTS)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  Close();
}

// Keeps this window from reacting to the mouse under the inventory. The inventory counts as in
// front when its depth is lower or equal.
int BCSkillPanel::IsCoveredByInventory(int x, int y) {
  BCPanel* inv = g_bcUI.GetPanel(INV_PANEL_INDEX);
  if (inv == nullptr || !inv->m_bVisible) return 0;
  if (inv->GetDepth() > GetDepth()) return 0;
  return inv->HitTest(x, y) ? 1 : 0;
}

// Offers the event to the first count buttons without stopping at the one that takes it, so the
// others see it too. Returns 1 if any took it.
int BCSkillPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y, int count) {
  int took = 0;
  for (int i = 0; i < count && i < PANEL_BUTTON_COUNT; ++i)
    if (m_apButtons[i] && (m_apButtons[i]->*handler)(x, y)) took = 1;
  return took;
}

// Puts up the yes/no question for the shown button under the pointer and returns whether it asked.
// The skill id comes from the left argument that RefreshSlots stored on the icon.
int BCSkillPanel::AskForSkill(int x, int y, int upgrade) {
  int asked = 0;
  for (int i = SKILL_PANEL_FIRST_POINT_BUTTON; i < PANEL_BUTTON_COUNT; ++i) {
    BCButton* button = m_apButtons[i];
    if (button == nullptr || !button->m_bShown || !button->HitTest(x, y)) continue;
    const int id = int(button->m_iLArg1);
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    if (id == 0 || def == nullptr) continue;
    char text[512];
    std::snprintf(text, sizeof text, "%s%s%s-%s", TextOf(kTextAsk), def->GetName() ? def->GetName() : "",
                  TextOf(kTextAskMid), TextOf(upgrade ? kTextUpgrade : kTextDelete));
    if (upgrade)
      g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, OnSkillLevelUpYes, nullptr, id, g_iSkillUpgradeItem, 0, 0, 0, 1);
    else
      g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, OnSkillDeleteYes, nullptr, id, 0, 0, 0, 0, 1);
    asked = 1;
  }
  return asked;
}

int BCSkillPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || IsCoveredByInventory(x, y)) return 0;
  // The thumb comes first and ends the press here, so no button sees it.
  if (RowCount() > SKILL_PANEL_SLOTS && HitThumb(x, y)) {
    m_bThumbDrag = 1;
    return 1;
  }
  const int rx = x - m_iLeft, ry = y - m_iTop;
  // The title strip only starts the drag; the press still goes on to the buttons.
  if (rx >= 0 && rx <= 138 && ry >= 0 && ry <= 24) {
    m_bWindowDrag = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  // The first five buttons are the cross, the two arrows, OK and Cancel. In upgrade mode the icons
  // and point buttons get no press.
  const int count = g_bSkillUpgradeMode ? 5 : PANEL_BUTTON_COUNT;
  if (!ToControls(&BCButton::OnLButtonDown, x, y, count)) m_iSelectedId = 0;
  return 1;
}

int BCSkillPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || IsCoveredByInventory(x, y)) return 0;
  m_bThumbDrag = m_bWindowDrag = 0;
  // The drop on the hot slot bar must come before the buttons, because m_iSelectedId may be
  // cleared at the end of this method. A negative slot means the pointer is not over one.
  if (m_iSelectedId != 0) {
    BCPanel* bar = g_bcUI.GetPanel(kHotSlotBar);
    if (bar && bar->m_bVisible) {
      const int slot = bar->GetHotSlotAt(x, y);
      if (slot >= 0) bar->SetHotSlot(m_iSelectedId, slot);
    }
  }
  int took;
  if (g_bSkillUpgradeMode) {
    took = ToControls(&BCButton::OnLButtonUp, x, y, 5);
    // AskForSkill stands left of the || so that it runs even when a button already took the
    // release.
    took = AskForSkill(x, y, 1) || took;
  } else if (g_bSkillDeleteMode) {
    // The delete button lies outside the first five, so a release does not reach it while the mode
    // is on.
    took = ToControls(&BCButton::OnLButtonUp, x, y, 5);
    took = AskForSkill(x, y, 0) || took;
  } else {
    took = ToControls(&BCButton::OnLButtonUp, x, y, PANEL_BUTTON_COUNT);
  }
  if (!took) m_iSelectedId = 0;
  return 1;
}

int BCSkillPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || IsCoveredByInventory(x, y)) return 0;
  ToControls(&BCButton::OnRButtonDown, x, y, PANEL_BUTTON_COUNT);
  return 1;
}

int BCSkillPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || IsCoveredByInventory(x, y)) return 0;
  ToControls(&BCButton::OnRButtonUp, x, y, PANEL_BUTTON_COUNT);
  return 1;
}

// The thumb is not a button, so its absolute position has to follow separately.
void BCSkillPanel::MoveWindowBy(int dx, int dy) {
  MoveWithButtons(dx, dy);
  m_iThumbX += dx;
  m_iThumbY += dy;
}

int BCSkillPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || IsCoveredByInventory(x, y)) return 0;
  if (m_bThumbDrag) {
    // Maps the pointer to a first row. With 10 rows beyond the slots, 157 pixels below the top
    // gives 10 * 157 / 315 + 0.49 = 5.47, so row 5. Adding 0.49 rounds to the nearest row, and the
    // full span gives exactly 10, never 11.
    const int top = m_iTop + 44;
    const int clamped = std::clamp(y, top, top + kThumbDragSpan);
    ScrollTo(int(double(RowCount() - SKILL_PANEL_SLOTS) * (clamped - top) / kThumbDragSpan + 0.49));
  }
  ToControls(&BCButton::OnMouseMove, x, y, PANEL_BUTTON_COUNT);
  if (g_dwMouseButtons & MOUSE_BUTTON_LEFT) {
    if (m_bWindowDrag) {
      MoveWindowBy(x - m_iLastX, y - m_iLastY);
      // The last position is updated on each move, so every step adds only the new distance.
      m_iLastX = x;
      m_iLastY = y;
    }
  } else {
    // Moving without the left button held ends the carrying of a skill.
    m_iSelectedId = 0;
  }
  return 1;
}

// Buttons and thumb are drawn before the font check, so a missing font costs only the texts.
void BCSkillPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return;
  BCPanel::Draw();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  if (m_pThumb && RowCount() > SKILL_PANEL_SLOTS)
    m_pThumb->Draw(float(m_iThumbX), float(m_iThumbY + GetThumbOffset()), 0, 1.0f, 1.0f);
  BCDxFont* font = g_pDxFonts[kTextFont];
  if (font == nullptr) return;
  char text[64];
  for (int index = m_iFirst; index <= m_iLast && index < RowCount(); ++index) {
    const int k = index - m_iFirst;
    if (k < 0 || k >= SKILL_PANEL_SLOTS) break;
    const SkillRow* row = m_apOrder[size_t(index)];
    // Texts follow the slot grid: slot 5 starts at 58 + 153 = 211 across and 60 + 50 = 110 down
    // from the window's corner.
    const int tx = m_iLeft + 58 + kTextX[k % kColumns], ty = m_iTop + 60 + 50 * (k / kColumns);
    // The level is the copy taken by Open, with placed points shown apart, as in "SP: 12 + 3".
    if (row->iPending != 0)
      std::snprintf(text, sizeof text, "SP: %d + %d", int(row->byLevel), int(row->iPending));
    else
      std::snprintf(text, sizeof text, "SP: %d", int(row->byLevel));
    font->DrawText(tx, ty, kWhite, text, 0);
    const uint8_t* entry = me->GetSkillEntry(row->iSkillId);
    // The rank is read from the unit's live entry and shown one lower: rank 3 prints 2, and ranks
    // 0 and 1 print nothing.
    if (entry && entry[SKILL_ENTRY_RANK] > 1) {
      std::snprintf(text, sizeof text, "%d %s", entry[SKILL_ENTRY_RANK] - 1, TextOf(kTextGrade));
      font->DrawText(tx, ty + 15, kWhite, text, 0);
    }
  }
  std::snprintf(text, sizeof text, "%d", int(m_iFreePoints));
  font->DrawText(m_iLeft + 552, m_iTop + 461, kWhite, text, 0);
}

// Tests the pointer's current position itself and, like the mouse handlers, gives way to an
// inventory lying in front.
void BCSkillPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  if (IsCoveredByInventory(mx, my)) return;
  for (int i = 1; i < PANEL_BUTTON_COUNT; ++i) {
    BCButton* button = m_apButtons[i];
    if (button && button->m_bShown && button->HitTest(mx, my))
      ShowSkillRowTooltip(button->m_iLeft, button->m_iTop, int(button->m_iLArg1));
  }
}
