/*
 * Builds the specs of the conversion windows, holds their shared click handling and completes the
 * two rare-jewel windows. A click on a bag grid or a worn-item page writes id, cell and source
 * into m_heldSlot, and DropHeld, supplied by the concrete window, moves that record into the slot
 * under the point. The buttons call a request on g_bcUI or close the panel by id. The answer
 * arrives in g_itemConvertResult, guarded by g_csPanelResult; Poll takes it, shows a text and
 * empties the slots.
 */
#include "windows/itemproc/conversion_panels.h"

#include <cstdio>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

namespace {
constexpr int kMainBagCells = 144;
constexpr int kSecondBagCells = 24;
constexpr int kLockedState = 2;
constexpr int kFishingRodClass = 11;
constexpr int kTextLocked = 743;
constexpr int kTextFishingRod = 807;
constexpr int kSourceMainBag = 0;
constexpr int kSourceCharacter = 1;
constexpr int kSourceSecondBag = 3;

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }
int ClassOf(int id) {
  BCVoObjectDef* def = DefOf(id);
  return def ? def->GetItemClass() : 0;
}
BCVoUnit* CompanionOf(BCVoUnit* player) {
  if (player == nullptr || !player->HasCompanion()) return nullptr;
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}

// The answers of both windows: codes 2 and 3, any other code after them.
constexpr int kTextServerRefused = 54;
constexpr int kTextNoMoney = 12;
constexpr int kTextFailed = 55;

// Each table needs exactly three rows, because the spec makers write the count 3 by hand instead
// of measuring the array.
const ItemProcButtonRow kRareButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseRareJewel2ItemPanel},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnRequestRareJewel2Item},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnCloseRareJewel2ItemPanel},
};
const ItemProcButtonRow kRareKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCloseRareJewel2ItemPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 92, ".\\img\\inter\\al\\bosuk_in_button.IMX", OnRequestRareJewel2Item, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 93, 92, ".\\img\\inter\\common\\cancel.IMX", OnCloseRareJewel2ItemPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
};
const ItemProcButtonRow kMakeButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseMakeRareJewel2ItemPanel},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnRequestMakeRareJewel2Item},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnCloseMakeRareJewel2ItemPanel},
};
const ItemProcButtonRow kMakeKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCloseMakeRareJewel2ItemPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 92, ".\\img\\inter\\al\\bosuk_in_button.IMX", OnRequestMakeRareJewel2Item, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 93, 92, ".\\img\\inter\\common\\cancel.IMX", OnCloseMakeRareJewel2ItemPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
};

}  // namespace

// The spec stores the pointer and not the rows, so buttons must point at data that lives as long
// as the spec. Index k selects an edition's layout; both start out equal here.
ItemProcSpec MakeConversionSpec(int panelId, const char* name, const ItemProcButtonRow* buttons) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = 2;
  for (int k = 0; k < 2; ++k) {
    spec.rcMain[k] = {140, 21, 166, 46};
    spec.rcInputs[k][0] = {18, 21, 95, 98};
    spec.rcInputs[k][1] = {9, 9, 85, 84};
  }
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // the window's OnPageItem only refuses
  spec.pButtons = buttons;
  spec.iButtonCount = 3;
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 0;
  spec.mailbox.pResult = &g_itemConvertResult;
  // Takes the address of the lock pointer, not its value, so a spec built during static
  // initialisation does not need the lock to exist yet.
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}

namespace {

ItemProcSpec MakeRareSpec(int panelId, const char* name, const ItemProcButtonRow* buttons,
                          const ItemProcButtonRow* kelButtons) {
  ItemProcSpec spec = MakeConversionSpec(panelId, name, buttons);
  spec.rcMain[1] = {127, 23, 153, 49};
  // The Kel edition's two input frames are one: every drop fills input 0.
  spec.rcInputs[1][0] = {9, 11, 85, 87};
  // Both frames keep equal numbers because iInputCount is still 2. DropHeld tests input 0 first,
  // so a point inside the frame matches there and never reaches input 1.
  spec.rcInputs[1][1] = {9, 11, 85, 87};
  spec.pKelButtons = kelButtons;
  spec.iKelButtonCount = 3;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.bClearSlots = 1;
  return spec;
}

// The panels keep a reference to these records, so they need static lifetime. The texts are
// indexed by result code: window 66 shows 1006 for code 0.
const RareJewelKind kRareKind = {33, {1004, 1005}};
const RareJewelKind kMakeKind = {34, {1006, 1007}};

void CloseWindow(int id) {
  if (BCPanel* panel = g_bcUI.GetPanel(id)) panel->Close();
}
}  // namespace

const ItemProcSpec g_rareJewel2ItemSpec =
    MakeRareSpec(RARE_JEWEL2ITEM_PANEL_ID, "BCRareJewel2ItemPanel", kRareButtons, kRareKelButtons);
const ItemProcSpec g_makeRareJewel2ItemSpec =
    MakeRareSpec(MAKE_RARE_JEWEL2ITEM_PANEL_ID, "BCMakeRareJewel2ItemPanel", kMakeButtons, kMakeKelButtons);

// ---- the conversion page policy

bool ConversionPanel::InRect(const ItemProcRect& rc, int x, int y) const {
  return IsPointInRect(rc.left, rc.top, rc.right, rc.bottom, x, y) != 0;
}

// Overwrites whatever the slot held; the earlier record is not swapped back. Clearing m_heldSlot
// keeps one record from being held and placed at once.
void ConversionPanel::Place(ItemSlotRecord& slot) {
  slot = m_heldSlot;
  m_heldSlot = {};
}

// ExtraRect is relative, so it is shifted by the origin of the third picture, index 2. With that
// origin at (600, 300) the rectangle {127, 54, 153, 80} becomes {727, 354, 753, 380}. Hit tests
// and drawing both read the shifted copy.
void ConversionPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  const ItemProcRect r = ExtraRect();
  const int x3 = OriginX(2), y3 = OriginY(2);
  m_rcExtraSlot = {x3 + r.left, y3 + r.top, x3 + r.right, y3 + r.bottom};
}

void ConversionPanel::OpenWith(int arg) {
  m_extraSlot = {};
  ItemProcPanel::OpenWith(arg);
}

void ConversionPanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_extraSlot = {};
}

int ConversionPanel::IsInResultSlot(int x, int y) { return InRect(m_rcExtraSlot, x, y) ? 1 : 0; }

// The lock is read from the cell under the point, counted row by row: column 3 of row 2 is cell 2
// * INV_GRID_COLUMNS + 3. Only a locked cell prints a line; an unknown or unwanted item is ignored
// silently.
int ConversionPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (bag->GetExpiryKindAt(row * INV_GRID_COLUMNS + column) == kLockedState) {
    ReportLine(kTextLocked);
    return ITEM_PROC_PICK_REFUSED;
  }
  return DefOf(defId) && MainGridTakes(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

// Gives up silently at each step and then leaves the held record as it was. The record stores the
// item's anchor cell, not the clicked one, and the anchor must lie within 0 to 23.
void ConversionPanel::PickFromSecondGrid(int x, int y) {
  int column = -1, row = -1;
  if (!IsInBagGrid(x, y) || !GetBagCellAt(x, y, &column, &row)) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = player ? player->GetInvBag3() : nullptr;
  if (bag == nullptr) return;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || defId == 0) return;
  if (anchor < 0 || anchor >= kSecondBagCells) return;
  if (DefOf(defId) && SecondGridTakes(defId)) m_heldSlot = {defId, 0, anchor, kSourceSecondBag};
}

// Picking comes before dropping. Over a grid the release fills m_heldSlot; over a slot the grids
// give nothing new and the record held from an earlier click is dropped. A 0 from PickFromGrid
// ends the release before the second grid and the drop.
int ConversionPanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  PickFromSecondGrid(x, y);
  if (m_heldSlot.iItemId != 0 && DefOf(m_heldSlot.iItemId)) DropHeld(x, y);
  return 1;
}

int ConversionPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

int ConversionPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  if (!ItemProcPanel::OnCharPageInput4(x, y, unit, handItemId)) return 0;
  return WalkMecaCompanion(x, y, unit, handItemId);
}

// Kinds 10001 to 10005 go to page 1 and 10006 to 10009 to page 2. A missing companion counts as
// kind 0, and a kind outside the range returns 1, which lets the click go on.
int ConversionPanel::WalkMecaCompanion(int x, int y, void* unit, int handItemId) {
  BCVoUnit* companion = CompanionOf(static_cast<BCVoUnit*>(unit));
  const int kind = companion ? companion->m_iDefId : 0;
  if (kind < 10001 || kind > 10009) return 1;
  if (kind >= 10006) return OnCompanionPageInput2(x, y, kind, companion, handItemId);
  return OnCompanionPageInput1(x, y, kind, companion, handItemId);
}

// The lock test comes first, so a locked fishing rod reports 743 and not 807. An item of no wanted
// class leaves the held record alone and still returns 1.
int ConversionPanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  if (GetItemExpiryKind(item) == kLockedState) {
    ReportLine(kTextLocked);
    return 0;
  }
  const int cls = item->GetItemClass();
  if (source == kSourceCharacter && !IsBodyCompoDefId(item->m_iDefId) && cls == kFishingRodClass) {
    ReportLine(kTextFishingRod);
    return 0;
  }
  // The walk goes on after a match: a later row under the point wins.
  if (cls == 1 || IsRareOptionClassItem(item)) m_heldSlot = {item->m_iDefId, 0, slot, source};
  return 1;
}

// The first matching rule decides the line: lock, then rod, then wornText. An item in state 1 is
// refused when onlyState2 is false and goes on to the later tests when it is true.
int ConversionPanel::RefusePageItem(BCVoObject* item, uint8_t source, bool onlyState2, int wornText) {
  const bool ownEquipRow = source == kSourceCharacter && !IsBodyCompoDefId(item->m_iDefId);
  const int state = GetItemExpiryKind(item);
  if (onlyState2 ? state == kLockedState : state != 0) {
    ReportLine(kTextLocked);
    return 0;
  }
  const int cls = item->GetItemClass();
  if (ownEquipRow && cls == kFishingRodClass) {
    ReportLine(kTextFishingRod);
    return 0;
  }
  if (cls == 1 || IsJewel2ItemInputItem(item)) {
    ReportLine(wornText);
    return 0;
  }
  return 1;
}

// The base draws first so that the icon lands on top. The icon is chosen by the player's body
// type, so without a player the slot stays bare.
void ConversionPanel::Draw() {
  ItemProcPanel::Draw();
  if (!m_bVisible || m_extraSlot.iItemId == 0) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCVoObjectDef* def = DefOf(m_extraSlot.iItemId);
  if (player == nullptr || def == nullptr) return;
  if (BCImage* icon = def->GetIconTexture(player->GetBodyType(), 0))
    icon->Draw(float(m_rcExtraSlot.left), float(m_rcExtraSlot.top), 0, 1.0f, 1.0f);
}

// ---- the rare-jewel windows

BCRareJewel2ItemPanel::BCRareJewel2ItemPanel() : RareJewelPanelBase(g_rareJewel2ItemSpec, kRareKind) {}
BCMakeRareJewel2ItemPanel::BCMakeRareJewel2ItemPanel() : RareJewelPanelBase(g_makeRareJewel2ItemSpec, kMakeKind) {}

bool RareJewelPanelBase::MainGridTakes(int defId) const {
  return ClassOf(defId) == m_kind.iJewelClass || IsCommonProcessMaterialId(defId) || IsRareOptionClassDef(DefOf(defId));
}

bool RareJewelPanelBase::SecondGridTakes(int defId) const {
  return ClassOf(defId) == m_kind.iJewelClass || IsCommonProcessMaterialId(defId);
}

ItemProcRect RareJewelPanelBase::ExtraRect() const { return {127, 54, 153, 80}; }

// An item's kind fixes its destination: material to the extra slot, jewel to the main slot,
// rare-option item to an input. When the point misses that destination the item stays held for the
// next click.
void RareJewelPanelBase::DropHeld(int x, int y) {
  const int id = m_heldSlot.iItemId;
  if (IsCommonProcessMaterialId(id)) {
    if (InRect(m_rcExtraSlot, x, y)) Place(m_extraSlot);
    return;
  }
  if (ClassOf(id) == m_kind.iJewelClass) {
    if (InRect(m_rcMainSlot, x, y)) Place(m_mainSlot);
    return;
  }
  if (!IsRareOptionClassDef(DefOf(id))) return;
  if (IsInInputSlot(x, y, 0))
    Place(m_inputSlots[0]);
  else if (IsInInputSlot(x, y, 1))
    Place(m_inputSlots[1]);
}

// Moves nothing; it reads one option of the item that input slot 0 refers to. The slot keeps no
// option values, so the item is looked up again at each call. A 0 can mean a failed lookup or a
// real value of 0, and a record from the second bag, source 3, also gives 0.
int RareJewelPanelBase::PickJewelFromCell(int option) {
  const ItemSlotRecord& in = m_inputSlots[0];
  if (in.iItemId == 0 || option < 0 || option >= ITEM_OPTION_COUNT) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  if (in.bySource == kSourceMainBag) {
    if (in.iCell < 0 || in.iCell >= kMainBagCells) return 0;
    BCInvBag* bag = player->GetInvBag();
    if (bag == nullptr) return 0;
    int defId = 0, anchor = -1;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    if (!bag->GetItemDetailAt(in.iCell % INV_GRID_COLUMNS, in.iCell / INV_GRID_COLUMNS, &defId, &anchor, nullptr,
                              nullptr, nullptr, nullptr, nullptr, options) ||
        defId == 0)
      return 0;
    return options[option];
  }
  if (in.bySource != 1 && in.bySource != 2) return 0;
  BCVoUnit* owner = in.bySource == 1 ? player : CompanionOf(player);
  if (owner == nullptr || in.iCell < 0) return 0;
  BCVoObject* worn = IsItemDefId(in.iItemId) ? owner->GetEquip(in.iCell) : owner->GetBodyCompo(in.iCell);
  return worn ? worn->GetOption(option) : 0;
}

// Codes 0 and 1 index iSuccessText, which has two entries, so other codes must not reach that
// lookup. Code 1 in window 65 shows 1005; code 7 keeps the preset 55.
void RareJewelPanelBase::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_itemConvertResult, *g_csPanelResult, &taken)) return;
  // Shown after the lock is left: a message box never waits on the
  // network thread.
  const int code = taken.byCode;
  m_iLastShownCode = code;
  int textId = kTextFailed;
  if (code == 0 || code == 1)
    textId = m_kind.iSuccessText[code];
  else if (code == 2)
    textId = kTextServerRefused;
  else if (code == 3)
    textId = kTextNoMoney;
  ShowAnswerText(code, textId);
  m_mainSlot = {};
  m_extraSlot = {};
  m_inputSlots[0] = {};
  m_inputSlots[1] = {};
}

int32_t OnRequestRareJewel2Item(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestRareJewel2Item();
  return 1;
}
int32_t OnRequestMakeRareJewel2Item(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestMakeRareJewel2Item();
  return 1;
}
int32_t OnCloseRareJewel2ItemPanel(intptr_t, intptr_t, BCButton*) {
  CloseWindow(RARE_JEWEL2ITEM_PANEL_ID);
  return 1;
}
int32_t OnCloseMakeRareJewel2ItemPanel(intptr_t, intptr_t, BCButton*) {
  CloseWindow(MAKE_RARE_JEWEL2ITEM_PANEL_ID);
  return 1;
}

// The text "Done" with 10 and 12 gives "Done[10 ---> 12]"; with size 8 only "Done[10" and the
// terminator fit. A null text counts as empty, so the bracket part still appears.
void FormatConversionLine(char* out, size_t size, const char* text, uint16_t before, uint16_t after) {
  if (out == nullptr || size == 0) return;
  std::snprintf(out, size, "%s[%u ---> %u]", text ? text : "", unsigned(before), unsigned(after));
}

void ConversionPanel::ShowAnswerText(int code, int textId) {
  const char* text = g_bcTextList.GetText(textId);
  if (code == 0 || code == 1)
    AddSystemChatMsgColor(text ? text : "", CONVERSION_SUCCESS_COLOUR);
  else
    AddSystemChatMsg(text ? text : "");
  ReportBox(textId);
}

// Unlike RareJewelPanelBase::Poll it leaves the slots untouched; a return of 1 tells the caller
// that an answer was shown.
int ConversionPanel::ShowConversionAnswer(int successText, int upgradeText) {
  PanelResult taken;
  if (!TakePanelResult(g_itemConvertResult, *g_csPanelResult, &taken)) return 0;
  const int code = taken.byCode;
  m_iLastShownCode = code;
  char line[256];
  if (code == 0 || code == 1) {
    FormatConversionLine(line, sizeof line, g_bcTextList.GetText(code == 0 ? successText : upgradeText), taken.wBefore,
                         taken.wAfter);
    AddSystemChatMsgColor(line, CONVERSION_SUCCESS_COLOUR);
  } else {
    const char* text = g_bcTextList.GetText(code == 2 ? 54 : code == 3 ? 12 : 55);
    // The text goes through "%s" so that a percent sign in it is copied and not read as a format.
    std::snprintf(line, sizeof line, "%s", text ? text : "");
    AddSystemChatMsg(line);
  }
  ReportBoxText(line);
  return 1;
}
