/*
 * Drives two windows with one class: one raises an item's grade, the other lowers it, and
 * GradeWindowRules holds the ids, texts, grade list and callbacks that differ. A release stages a
 * bag item in m_heldSlot and KindOf names the slot it may go to. The change button goes straight
 * to SendRequest, while the fast button opens a grade box whose OK checks the choice and then
 * calls the same method. While open, the box receives the mouse and key input instead of the
 * window. Answers arrive through Poll or ShowResult, and both end in ShowAnswer, which empties the
 * slots.
 */
#include "windows/itemproc/make_500_item_panels.h"

#include <mutex>

#include "Share/price_fee_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/little_endian.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/item_slot_painters.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"

namespace {
// The one expiry kind that refuses a main-bag item in these windows; other kinds pass.
constexpr int kLockedState = 2;
constexpr int kTextNoMoney = 12;
// Upper bounds for an anchor index in the main bag and, on the next line, in the second bag.
constexpr int kMainBagCells = 144;
constexpr int kSecondBagCells = 24;
constexpr uint8_t kSourceSecondBag = 3;
constexpr int kHelpPage = 20;
// The fixed far ends of the chooser: raising offers grades up to 1500, lowering down to 400. Each
// is also the grade its window preselects.
constexpr int kTopGrade = 1500;
constexpr int kBottomGrade = 400;
constexpr int8_t kImx = BUTTON_PICTURE_SPRITE_FILE;

// Code 1 of the raising window is read with its value (GradeAnswerText).
const int32_t kMake500Texts[] = {522, -1, 54, 12, 393, 1780};
const int32_t kMake500To400Texts[] = {525, 55, 54, 12, 393, 1788};

const ItemProcButtonRow kMake500Buttons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMake500CloseButton},
    {2, 101, 51, ".\\img\\inter\\common\\change", SendMake500Request},
    {2, 101, 80, ".\\img\\inter\\common\\change_fast", OnMake500FastButton},
    {2, 101, 109, ".\\img\\inter\\common\\cancel", OnMake500CloseButton},
};
const ItemProcButtonRow kMake500KelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMake500CloseButton, 0, kImx},
    {2, 13, 92, ".\\img\\inter\\common\\change.IMX", SendMake500Request, 0, kImx},
    {2, 93, 92, ".\\img\\inter\\common\\cancel.IMX", OnMake500CloseButton, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, kImx},
};
const ItemProcButtonRow kMake500To400Buttons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMake500To400CloseButton},
    {2, 101, 51, ".\\img\\inter\\common\\change", SendMake500To400Request},
    {2, 101, 80, ".\\img\\inter\\common\\change_fast", OnMake500To400FastButton},
    {2, 101, 109, ".\\img\\inter\\common\\cancel", OnMake500To400CloseButton},
};
const ItemProcButtonRow kMake500To400KelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMake500To400CloseButton, 0, kImx},
    {2, 93, 46, ".\\img\\inter\\common\\change.IMX", SendMake500To400Request, 0, kImx},
    {2, 93, 68, ".\\img\\inter\\common\\cancel.IMX", OnMake500To400CloseButton, 0, kImx},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, kImx},
};

// The array references yield the button counts at compile time, so a row added to a table needs no
// change here. The raises flag selects the rectangles, the refusal text and whether second-grid
// items have tooltips.
template <size_t N, size_t K>
ItemProcSpec MakeSpec(int id, const char* name, const ItemProcButtonRow (&buttons)[N],
                      const ItemProcButtonRow (&kel)[K], bool raises) {
  ItemProcSpec spec;
  spec.iPanelId = id;
  spec.pszName = name;
  spec.iInputCount = 2;
  spec.rcMain[0] = {140, 21, 166, 46};
  spec.rcMain[1] = raises ? ItemProcRect{127, 23, 153, 49} : ItemProcRect{116, 13, 140, 36};
  spec.rcInputs[0][0] = {18, 21, 95, 98};
  spec.rcInputs[0][1] = {9, 9, 85, 84};
  spec.rcInputs[1][0] = raises ? ItemProcRect{9, 11, 85, 87} : ItemProcRect{9, 9, 85, 84};
  spec.rcInputs[1][1] = spec.rcInputs[1][0];
  spec.pagePolicy = ITEM_PROC_PAGE_REFUSE;
  spec.iPageRefusalText = raises ? 520 : 523;
  spec.pButtons = buttons;
  spec.iButtonCount = int32_t(N);
  spec.pKelButtons = kel;
  spec.iKelButtonCount = int32_t(K);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SLOTS | ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX;
  if (raises) spec.uDrawFlags |= ITEM_PROC_TIP_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

// The rules point to the grade lists and text tables instead of copying them, so those must
// outlive the windows. Each iAnswerCount has to belong to the table set just above it, because
// GradeAnswerText checks the code against it.
GradeWindowRules MakeRules(bool raises) {
  GradeWindowRules r;
  r.bRaises = raises;
  if (raises) {
    r.iPanelId = MAKE_500_ITEM_PANEL_ID;
    r.aiMainIds[0] = 49135;
    r.aiMainIds[1] = 47837;
    r.iMarkedText = 746;
    r.iEmptyMainText = 1779;
    r.iEmptyInputText = 1778;
    // Affects SendRequest only: the fast button names an empty slot in both windows.
    r.bSendNamesEmptySlots = true;
    r.pGradeList = g_make500GradeList;
    r.iPreselectedGrade = kTopGrade;
    r.iBoxKind = 104;
    r.pfnGradeOk = OnMake500GradeOk;
    r.pfnGradeCancel = OnMake500GradeCancel;
    r.pfnGradePick = OnMake500GradeListPick;
    r.aiAnswerTexts = kMake500Texts;
    r.iAnswerCount = CountOf(kMake500Texts);
  } else {
    r.iPanelId = MAKE_500_TO_400_ITEM_PANEL_ID;
    r.aiMainIds[0] = 49136;
    r.aiMainIds[1] = 47838;
    r.iMarkedText = 747;
    r.iEmptyMainText = 1787;
    r.iEmptyInputText = 1786;
    r.bSendNamesEmptySlots = false;
    r.pGradeList = g_make500To400GradeList;
    r.iPreselectedGrade = kBottomGrade;
    r.iBoxKind = 105;
    r.pfnGradeOk = OnMake500To400GradeOk;
    r.pfnGradeCancel = OnMake500To400GradeCancel;
    r.pfnGradePick = OnMake500To400GradeListPick;
    r.aiAnswerTexts = kMake500To400Texts;
    r.iAnswerCount = CountOf(kMake500To400Texts);
  }
  return r;
}

BCInvBag* MainBag(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr; }
BCInvBag* SecondBag(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_bag2 : nullptr; }

// A cell that cannot be read counts as carrying no creature.
bool CarriesCreature(BCInvBag* bag, int anchor) {
  int cellId = 0, count = 0;
  CreatureRecord creature{};
  return bag->GetCellDataByIndex(anchor, &cellId, &count, &creature) && creature.creatureDefId != 0;
}

// Gives null both when no panel has this id and when the panel is of another class, so callers
// test the result once.
BCGradeChangePanel* Window(int id) { return dynamic_cast<BCGradeChangePanel*>(g_bcUI.GetPanel(id)); }

// Stops at the row with value -1, so that value itself is not found; a null list holds no grade.
bool ListHasGrade(const BCDropDownItem* rows, int grade) {
  for (const BCDropDownItem* row = rows; row && row->value != -1; ++row)
    if (row->value == grade) return true;
  return false;
}
}  // namespace

// Pairs a grade with the text id of its row. The ids rise by one per hundred grades from 1766 for
// 400, so 1500 has 1777. The row with -1 ends the list and must stay last.
BCDropDownItem g_make500GradeList[] = {{500, 1767},  {600, 1768},  {700, 1769},  {800, 1770},
                                       {900, 1771},  {1000, 1772}, {1100, 1773}, {1200, 1774},
                                       {1300, 1775}, {1400, 1776}, {1500, 1777}, {-1, 0}};
// Shifted by one grade against the raising list: 400 can be a target only when lowering, 1500 only
// when raising.
BCDropDownItem g_make500To400GradeList[] = {{400, 1766},  {500, 1767},  {600, 1768},  {700, 1769},
                                            {800, 1770},  {900, 1771},  {1000, 1772}, {1100, 1773},
                                            {1200, 1774}, {1300, 1775}, {1400, 1776}, {-1, 0}};

const ItemProcSpec g_make500ItemSpec =
    MakeSpec(MAKE_500_ITEM_PANEL_ID, "BCMake500ItemPanel", kMake500Buttons, kMake500KelButtons, true);
const ItemProcSpec g_make500To400ItemSpec = MakeSpec(MAKE_500_TO_400_ITEM_PANEL_ID, "BCMake500To400ItemPanel",
                                                     kMake500To400Buttons, kMake500To400KelButtons, false);
const GradeWindowRules g_make500Rules = MakeRules(true);
const GradeWindowRules g_make500To400Rules = MakeRules(false);

// Only the step count matters here; the definition that the walk returns is dropped. The count
// starts at 0, which remains if the walk writes nothing.
int GradeChangeSteps(BCVoObjectDef* def, int targetGrade, bool raises) {
  int steps = 0;
  if (raises)
    GetGradeUpgradeDef(def, targetGrade, &steps);
  else
    FindGradeChainItem(def, targetGrade, &steps);
  return steps;
}

int64_t GradeChangeFee(int steps, bool raises) { return raises ? GetMake500Fee(steps) : GetMake500To400Fee(steps); }

// Asks the chain for the neighbour with target 0 and takes its required level as the near end of
// the range. Raising an item whose neighbour is 600 gives 600 to 1500; lowering one whose
// neighbour is 900 gives 400 to 900. On false the two outputs are left unwritten.
bool GradeChooserRange(BCVoObjectDef* def, bool raises, int* lowest, int* highest) {
  if (def == nullptr) return false;
  int steps = 0;
  BCVoObjectDef* next = raises ? GetGradeUpgradeDef(def, 0, &steps) : FindGradeChainItem(def, 0, &steps);
  if (next == nullptr) return false;
  const int grade = next->GetRequiredLevel();
  *lowest = raises ? grade : kBottomGrade;
  *highest = raises ? kTopGrade : grade;
  return true;
}

// When raising, code 1 with value 0 gives 893, with value 1 gives 894, and with another value -1,
// which means no text. This branch comes before the table, so the -1 in kMake500Texts is just a
// placeholder. Codes outside the table, such as -1 or 6, give 55.
int GradeAnswerText(const GradeWindowRules& rules, int code, int32_t value) {
  if (rules.bRaises && code == 1) return value == 0 ? 893 : value == 1 ? 894 : -1;
  if (code >= 0 && code < rules.iAnswerCount) return rules.aiAnswerTexts[code];
  return 55;
}

BCGradeChangePanel::BCGradeChangePanel(const ItemProcSpec& spec, const GradeWindowRules& rules)
    : ItemProcPanel(spec), m_rules(rules) {}

int BCGradeChangePanel::Init(const PanelDef* def, int ignored) {
  const int result = ItemProcPanel::Init(def, ignored);
  m_materialSlot = {};
  SetupGradeBox();
  return result;
}

// The box takes plain function pointers, so the callbacks in the rules carry no window and look it
// up again by panel id.
void BCGradeChangePanel::SetupGradeBox() {
  SetupListChangeBox(&m_gradeBox, m_rules.iBoxKind, m_rules.pfnGradeOk, 0, m_rules.pfnGradeCancel, 0);
  m_gradeBox.SetListChangeAction(m_rules.pfnGradePick, 0);
}

// Derives the square from picture origin 2 and is called before each hit test and draw, so that it
// follows the window.
void BCGradeChangePanel::MoveMaterialRect() {
  const int x3 = OriginX(2), y3 = OriginY(2);
  m_rcMaterialSlot = {x3 + 127, y3 + 54, x3 + 153, y3 + 80};
}

// Both arguments are ignored.
void BCGradeChangePanel::OpenAt(int, int) {
  m_materialSlot = {};
  MoveMaterialRect();
  // Drops an answer left from earlier, which Poll would otherwise show in the newly opened window.
  item_request::ResetPanelMailbox(g_itemMakeResult);
  m_gradeBox.Close();
  // 0 to -1 is an empty range: OnGradeOk refuses each grade until OpenGradeChooser stores a real
  // one.
  m_iChooserLow = 0;
  m_iChooserHigh = -1;
  ItemProcPanel::OpenWith(0);
}

// Returns the visibility after the change, not before it.
int BCGradeChangePanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    OpenAt(0, 0);
  return m_bVisible;
}

void BCGradeChangePanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_materialSlot = {};
}

// Index 2 lies past the two input slots of the spec and reaches the material slot.
void* BCGradeChangePanel::GetInputSlot(int index) {
  if (index == 2) return &m_materialSlot;
  return ItemProcPanel::GetInputSlot(index);
}

// The lowering window takes no material, so no point counts as being in that slot.
int BCGradeChangePanel::IsInResultSlot(int x, int y) {
  if (!m_rules.bRaises) return 0;
  MoveMaterialRect();
  return IsPointInRect(m_rcMaterialSlot.left, m_rcMaterialSlot.top, m_rcMaterialSlot.right, m_rcMaterialSlot.bottom, x,
                       y);
}

// The main ids are recognised without a definition lookup. Materials exist only when raising; in
// the lowering window such an id falls through to the grade test like any other.
BCGradeChangePanel::Kind BCGradeChangePanel::KindOf(int defId) const {
  if (defId == 0) return KIND_NONE;
  if (defId == m_rules.aiMainIds[0] || defId == m_rules.aiMainIds[1]) return KIND_MAIN;
  if (m_rules.bRaises && IsCommonProcessMaterialId(defId)) return KIND_MATERIAL;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return KIND_NONE;
  const int grade = m_rules.bRaises ? IsGradeItemDef(def) : IsGradeChainItem(def);
  return grade ? KIND_GRADE : KIND_NONE;
}

// Handles both buttons; quick means the right one, which places the item at once instead of
// staging it. 0 stops the caller, after a refusal or without a bag, and 1 lets it go on even if
// nothing was picked.
int BCGradeChangePanel::PickMainGrid(int x, int y, bool quick) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return 1;
  BCInvBag* bag = MainBag(g_bcMyUnit.GetUnit());
  if (bag == nullptr) return 0;
  const int cell = row * INV_GRID_COLUMNS + column;
  // The left button tests the state before it reads the item; the right
  // one reads first, so an empty cell says nothing there.
  if (!quick && bag->GetExpiryKindAt(cell) == kLockedState) {
    ReportLine(m_rules.iMarkedText);
    return 0;
  }
  int id = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor) || id == 0) return 1;
  if (anchor < 0 || anchor >= kMainBagCells) return 1;
  if (quick && bag->GetExpiryKindAt(cell) == kLockedState) {
    ReportLine(m_rules.iMarkedText);
    return 0;
  }
  // Creature carriers and items of no kind are passed over without a line, and the staged item
  // stays.
  if (CarriesCreature(bag, anchor) || KindOf(id) == KIND_NONE) return 1;
  m_heldSlot = {id, m_heldSlot.iSecond, anchor, 0};
  if (!quick) return 1;
  // A main or grade item goes to its slot and frees the pointer. A material stays on the pointer,
  // to be dropped with a left release.
  switch (KindOf(id)) {
    case KIND_MAIN:
      m_mainSlot = m_heldSlot;
      m_heldSlot = {};
      break;
    case KIND_GRADE:
      m_inputSlots[0] = m_heldSlot;
      m_heldSlot = {};
      break;
    default: break;
  }
  return 1;
}

void BCGradeChangePanel::PickSecondGrid(int x, int y, bool quick) {
  int column = -1, row = -1;
  if (!IsInBagGrid(x, y) || !GetBagCellAt(x, y, &column, &row)) return;
  BCInvBag* bag = SecondBag(g_bcMyUnit.GetUnit());
  if (bag == nullptr) return;
  int id = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor) || id == 0) return;
  if (anchor < 0 || anchor >= kSecondBagCells || CarriesCreature(bag, anchor)) return;
  // Only the second main id and (raising) the materials come from here.
  const bool secondMain = id == m_rules.aiMainIds[1];
  // A right click here places just the second main id, straight into the main slot, and lets go of
  // the staged item. A material from this grid needs the left button.
  if (quick) {
    if (!secondMain) return;
    m_mainSlot = {id, 0, anchor, kSourceSecondBag};
    m_heldSlot = {};
    return;
  }
  if (secondMain || KindOf(id) == KIND_MATERIAL) m_heldSlot = {id, 0, anchor, kSourceSecondBag};
}

// The grade box is modal: while it is open the window's own slots and grids see no clicks, so the
// items cannot be swapped by mouse under the chooser. The other mouse handlers follow the same
// pattern.
int BCGradeChangePanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsGradeBoxOpen()) return m_gradeBox.OnLButtonUp(x, y);
  return ItemProcPanel::OnLButtonUp(x, y);
}

int BCGradeChangePanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsGradeBoxOpen()) return m_gradeBox.OnRButtonUp(x, y);
  return ItemProcPanel::OnRButtonUp(x, y);
}

// A first release stages an item and a later one over its slot places it. A refused pick returns
// before the drop, so an item staged earlier stays on the pointer. The cast requires the Kind
// values to match those of HeldTarget.
int BCGradeChangePanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  if (!PickMainGrid(x, y, false)) return 0;
  PickSecondGrid(x, y, false);
  if (m_heldSlot.iItemId != 0) DropHeldOn(x, y, HeldTarget(KindOf(m_heldSlot.iItemId)), m_materialSlot);
  return 1;
}

// Has no drop step, because the quick picks fill the slots themselves.
int BCGradeChangePanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickMainGrid(x, y, true)) return 0;
  PickSecondGrid(x, y, true);
  return 1;
}

int BCGradeChangePanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsGradeBoxOpen()) return m_gradeBox.OnLButtonDown(x, y);
  return ItemProcPanel::OnLButtonDown(x, y);
}

int BCGradeChangePanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsGradeBoxOpen()) return m_gradeBox.OnRButtonDown(x, y);
  return ItemProcPanel::OnRButtonDown(x, y);
}

int BCGradeChangePanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (IsGradeBoxOpen()) return m_gradeBox.OnMouseMove(x, y);
  return ItemProcPanel::OnMouseMove(x, y);
}

// Closes one layer per call: the grade box first, the window on the next call.
void BCGradeChangePanel::CloseTopmost() {
  if (IsGradeBoxOpen())
    m_gradeBox.Close();
  else
    Close();
}

// Here waiting means that the grade box is open in a visible window; a request under way does not
// count.
int BCGradeChangePanel::IsWaitingResult() { return m_bVisible && IsGradeBoxOpen() ? 1 : 0; }

// Answers 1 whenever the box is open, whatever the box itself returned, so the character counts as
// used. The composition and key handlers below do the same.
int BCGradeChangePanel::OnChar(int character) {
  if (!IsGradeBoxOpen()) return 0;
  m_gradeBox.OnChar(character);
  return 1;
}

int BCGradeChangePanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!IsGradeBoxOpen()) return 0;
  m_gradeBox.OnImeComposition(window, wParam, lParam);
  return 1;
}

int BCGradeChangePanel::OnKeyDown(int virtualKey) {
  if (!IsGradeBoxOpen()) return 0;
  m_gradeBox.OnKeyDown(virtualKey);
  return 1;
}

// Tests the main slot first, so with both slots empty only that text appears.
int BCGradeChangePanel::OnFastButton() {
  if (m_mainSlot.iItemId == 0) return ReportLine(m_rules.iEmptyMainText), 0;
  if (m_inputSlots[0].iItemId == 0) return ReportLine(m_rules.iEmptyInputText), 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(m_inputSlots[0].iItemId));
  int lowest = 0, highest = 0;
  // An item without a neighbour grade has nothing to choose from.
  if (!GradeChooserRange(def, m_rules.bRaises, &lowest, &highest)) return 0;
  OpenGradeChooser(lowest, highest);
  // OpenGradeChooser does nothing in a hidden window, so the box is asked whether it really
  // opened.
  return IsGradeBoxOpen() ? 1 : 0;
}

// The preselected grade is the fixed end of the range that GradeChooserRange gives, so it lies
// within the rows added just before. The range is stored because OnGradeOk checks the choice
// against it.
void BCGradeChangePanel::OpenGradeChooser(int lowest, int highest) {
  if (!m_bVisible) return;
  m_gradeBox.Open();
  m_gradeBox.AddListItemsInRange(m_rules.pGradeList, lowest, highest, 0);
  m_gradeBox.SelectListValue(m_rules.iPreselectedGrade, 0);
  m_iChooserLow = lowest;
  m_iChooserHigh = highest;
}

void BCGradeChangePanel::CloseGradeChooser() {
  if (m_bVisible) m_gradeBox.Close();
}

int BCGradeChangePanel::GetChosenGrade() { return m_gradeBox.GetListValue(0); }

// Returns 1 in each case, also when nothing was sent.
int BCGradeChangePanel::OnGradeOk() {
  if (!m_bVisible) return 1;
  const int chosen = GetChosenGrade();
  // The choice must be one of the chooser's rows and still reachable from
  // the item now in input slot 0: a stale or empty choice sends nothing.
  if (chosen < m_iChooserLow || chosen > m_iChooserHigh || !ListHasGrade(m_rules.pGradeList, chosen)) return 1;
  BCVoObjectDef* def = m_inputSlots[0].iItemId ? g_bcVoDefMgr.GetDef(uint32_t(m_inputSlots[0].iItemId)) : nullptr;
  int lowest = 0, highest = -1;
  // The range is worked out anew from the current item: a choice of 700 from a chooser of 600 to
  // 1500 is refused if the item's neighbour is now 800. With an empty slot or an unknown item def
  // is null, the test is skipped and SendRequest turns the request down itself.
  if (def && (!GradeChooserRange(def, m_rules.bRaises, &lowest, &highest) || chosen < lowest || chosen > highest))
    return 1;
  SendRequest(chosen);
  return 1;
}

// Returns 0 whenever a check stops the request. An empty slot is named only if the rules ask for
// it, which is the case in the raising window.
int BCGradeChangePanel::SendRequest(int targetGrade) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (!m_bVisible || player == nullptr) return 0;
  if (m_mainSlot.iItemId == 0) {
    if (m_rules.bSendNamesEmptySlots) ReportLine(m_rules.iEmptyMainText);
    return 0;
  }
  if (m_inputSlots[0].iItemId == 0) {
    if (m_rules.bSendNamesEmptySlots) ReportLine(m_rules.iEmptyInputText);
    return 0;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(m_inputSlots[0].iItemId));
  if (def == nullptr) return 0;
  const int steps = GradeChangeSteps(def, targetGrade, m_rules.bRaises);
  const int64_t fee = GradeChangeFee(steps, m_rules.bRaises);
  // Money equal to the fee is enough; only less is refused.
  if (player->GetMoney() < fee) {
    ReportBox(kTextNoMoney);
    return 0;
  }
  // Emptied just before sending, so that an older answer is not taken for this request's. It comes
  // after the checks, so a refused attempt leaves a waiting answer alone.
  item_request::ResetPanelMailbox(g_itemMakeResult);
  GradeChangeRequest body;
  body.iMainId = m_mainSlot.iItemId;
  body.iMainCell = m_mainSlot.iCell;
  body.iMainSource = m_mainSlot.bySource;
  body.iInputId = m_inputSlots[0].iItemId;
  body.iInputCell = m_inputSlots[0].iCell;
  body.iInputSource = m_inputSlots[0].bySource;
  // The lowering request carries 0 in the material's place.
  body.iMaterialId = m_rules.bRaises ? m_materialSlot.iItemId : 0;
  body.iTargetGrade = targetGrade;
  uint8_t bytes[sizeof(GradeChangeRequest)];
  // The order of this array is the order in the message. Word i is stored at byte 4 * i, so the
  // material id sits at byte 24 and the target grade at byte 28. A new field in GradeChangeRequest
  // also needs an entry here and a higher loop count.
  const int32_t words[] = {body.iMainId,    body.iMainCell,    body.iMainSource, body.iInputId,
                           body.iInputCell, body.iInputSource, body.iMaterialId, body.iTargetGrade};
  for (size_t i = 0; i < 8; ++i) StoreU32(bytes + 4 * i, uint32_t(words[i]));
  return SendRequestBody(m_rules.bRaises ? MSG_REQ_MAKE500 : MSG_REQ_MAKE500_TO_400, bytes, int(sizeof bytes));
}

// A text id of -1 shows nothing, but the code is still recorded and the slots are still emptied.
void BCGradeChangePanel::ShowAnswer(int code, int32_t value) {
  const int textId = GradeAnswerText(m_rules, code, value);
  if (textId >= 0) {
    const char* text = g_bcTextList.GetText(textId);
    AddSystemChatMsg(text ? text : "");
    ReportBox(textId);
  }
  m_iLastShownCode = code;
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
  m_materialSlot = {};
}

// Reads the code from byte 0 and the value from the four bytes after it, hence the minimum of 5.
// When raising, the bytes 1, 1, 0, 0, 0 mean code 1 with value 1 and show text 894. A hidden
// window ignores the record and answers 0.
int BCGradeChangePanel::ShowResult(const uint8_t* record, size_t size) {
  if (!m_bVisible) return 0;
  // A record too short for its code and value shows the default text.
  if (record == nullptr || size < 5)
    ShowAnswer(-1, 0);
  else
    ShowAnswer(record[0], int32_t(LoadU32(record + 1)));
  // The item the chooser was opened for has just left its slot, so its range no longer applies.
  m_gradeBox.Close();
  return 1;
}

// An answer is not taken while the window is hidden, and OpenAt empties the mailbox before showing
// it again.
void BCGradeChangePanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_itemMakeResult, g_csPanelResult, &taken)) return;
  ShowAnswer(taken.byCode, taken.iValue);
}

void BCGradeChangePanel::Draw() {
  // The held icon goes over the material slot's: the base draws without it.
  DrawWithoutHeld();
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int bodyType = player->GetBodyType();
  MoveMaterialRect();
  if (m_rules.bRaises) DrawSlotIconUnblended(m_materialSlot, m_rcMaterialSlot.left, m_rcMaterialSlot.top, bodyType);
  DrawSlotIconUnblended(m_heldSlot, g_wMouseX, g_wMouseY, bodyType);
  // Drawn last, so that the box lies over the slots and the held icon.
  m_gradeBox.Draw();
}

// No tooltip appears while the box is open, since the pointer then works in the box and not on the
// items behind it.
void BCGradeChangePanel::DrawTooltip() {
  if (IsGradeBoxOpen()) return;
  ItemProcPanel::DrawTooltip();
}

namespace {
// Answers 1 even when no such panel exists.
int32_t CloseWindow(int id) {
  if (BCPanel* panel = g_bcUI.GetPanel(id)) panel->Close();
  return 1;
}
// The grade is the button's first argument. A grade chosen in the box does not pass through here,
// as OnGradeOk calls SendRequest directly.
int32_t Send(int id, intptr_t grade) {
  BCGradeChangePanel* window = Window(id);
  return window ? window->SendRequest(int(grade)) : 0;
}
int32_t Fast(int id) {
  BCGradeChangePanel* window = Window(id);
  return window ? window->OnFastButton() : 0;
}
int32_t GradeOk(int id) {
  BCGradeChangePanel* window = Window(id);
  return window ? window->OnGradeOk() : 0;
}
int32_t GradeCancel(int id) {
  BCGradeChangePanel* window = Window(id);
  if (window == nullptr) return 0;
  window->CloseGradeChooser();
  return 1;
}
// SetOpen(0) comes last, so the list ends up closed whether or not the choice changed.
void GradePick(int changed, BCDropDownList* list) {
  if (list == nullptr) return;
  if (changed) list->ToggleOpen();
  list->SetOpen(0);
}
}  // namespace

// A button row holds a plain function pointer, so each window has its own thin callbacks that
// supply the panel id to the shared helpers.
int32_t OnMake500CloseButton(intptr_t, intptr_t, BCButton*) { return CloseWindow(MAKE_500_ITEM_PANEL_ID); }
int32_t SendMake500Request(intptr_t grade, intptr_t, BCButton*) { return Send(MAKE_500_ITEM_PANEL_ID, grade); }
int32_t OnMake500FastButton(intptr_t, intptr_t, BCButton*) { return Fast(MAKE_500_ITEM_PANEL_ID); }
int32_t OnMake500GradeOk(intptr_t, intptr_t, BCButton*) { return GradeOk(MAKE_500_ITEM_PANEL_ID); }
int32_t OnMake500GradeCancel(intptr_t, intptr_t, BCButton*) { return GradeCancel(MAKE_500_ITEM_PANEL_ID); }
void OnMake500GradeListPick(int changed, int, BCDropDownList* list) { GradePick(changed, list); }
int32_t OnMake500To400CloseButton(intptr_t, intptr_t, BCButton*) { return CloseWindow(MAKE_500_TO_400_ITEM_PANEL_ID); }
int32_t SendMake500To400Request(intptr_t grade, intptr_t, BCButton*) {
  return Send(MAKE_500_TO_400_ITEM_PANEL_ID, grade);
}
int32_t OnMake500To400FastButton(intptr_t, intptr_t, BCButton*) { return Fast(MAKE_500_TO_400_ITEM_PANEL_ID); }
int32_t OnMake500To400GradeOk(intptr_t, intptr_t, BCButton*) { return GradeOk(MAKE_500_TO_400_ITEM_PANEL_ID); }
int32_t OnMake500To400GradeCancel(intptr_t, intptr_t, BCButton*) { return GradeCancel(MAKE_500_TO_400_ITEM_PANEL_ID); }
void OnMake500To400GradeListPick(int changed, int, BCDropDownList* list) { GradePick(changed, list); }

// The cast lets a record through only to a window of the matching class; a null or different panel
// is ignored.
void ShowMake500Result(BCPanel* panel, const uint8_t* record, size_t size) {
  if (auto* window = dynamic_cast<BCMake500ItemPanel*>(panel)) window->ShowResult(record, size);
}
void ShowMake500To400Result(BCPanel* panel, const uint8_t* record, size_t size) {
  if (auto* window = dynamic_cast<BCMake500To400ItemPanel*>(panel)) window->ShowResult(record, size);
}
