/*
 * Runs the window that trades one optioned bag item. A mouse release picks a bag cell into
 * m_heldSlot, PlaceHeld moves it to input slot 0, FillBatchRequest copies that slot into the
 * outgoing request, and ShowResult prints the answer and empties the slots. Slot 0 is the only
 * input that ever carries an item. The picture lives from opening to closing, and the window is
 * made visible only after it has loaded.
 */
#include "windows/itemproc/card_trade_panel.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_request_predicates.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/kel_button_rows.h"

namespace {
constexpr int kNationGlobal = 4;
constexpr int kTextLocked = 770;
constexpr int kTextWornWithOptions = 776;
constexpr int kTextGradeOne = 1745;
constexpr int kTextReceived = 159;
constexpr int kMainBagCells = 144;
constexpr int kHelpPage = 11;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCardTradeCloseButton},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnCardTradeButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnCardTradeCloseButton},
};

const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCardTradeCloseButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 91, ".\\img\\inter\\common\\change.IMX", OnCardTradeButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 114, ".\\img\\inter\\common\\cancel.IMX", OnCardTradeCloseButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, BUTTON_PICTURE_SPRITE_FILE},
};

// The meca boxes relative to the companion page's top-left corner.
constexpr ItemProcRect kMecaBoxes[CARD_TRADE_MECA_BOXES] = {
    {163, 39, 214, 66}, {141, 71, 218, 122}, {141, 129, 218, 180}, {83, 41, 135, 92},
    {163, 39, 214, 66}, {83, 98, 135, 149},  {83, 155, 135, 206},
};

ItemProcSpec MakeCardTradeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = CARD_TRADE_PANEL_ID;
  spec.pszName = "BCCardTradePanel";
  spec.iInputCount = ITEM_PROC_MAX_INPUTS;
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {8, 9, 85, 86};
  // Slots 0 and 1 share the work area's square; the others are never laid
  // out (Layout zeroes them).
  for (int k = 0; k < 2; ++k) {
    spec.rcInputs[k][0] = spec.rcMain[k];
    spec.rcInputs[k][1] = spec.rcMain[k];
  }
  spec.iMarkedRefusalText = kTextLocked;
  spec.pagePolicy = ITEM_PROC_PAGE_REFUSE;
  spec.iPageRefusalText = kTextWornWithOptions;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_HELD_UNDER_SLOTS | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

BCInvBag* MainBagOf(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr; }

void LineAndBox(const char* text) {
  ReportLineText(text);
  ReportBoxText(text);
}
}  // namespace

const ItemProcSpec g_cardTradeSpec = MakeCardTradeSpec();

BCCardTradePanel::~BCCardTradePanel() { ReleasePicture(); }

// Shifts the page-relative boxes to the screen: with the companion frame at (300, 100), the first
// box becomes (463, 139) to (514, 166). The frame rectangle is read unchecked, so OpenAt tests
// m_pCompanionFrame before calling this.
void BCCardTradePanel::ComputeMecaBoxes() {
  const int left = m_companionFrame.m_rcCompanionFrame.left, top = m_companionFrame.m_rcCompanionFrame.top;
  for (int i = 0; i < CARD_TRADE_MECA_BOXES; ++i) {
    const ItemProcRect& r = kMecaBoxes[i];
    m_rcMecaPageSlots[i] = {left + r.left, top + r.top, left + r.right, top + r.bottom};
  }
}

// The base layout runs first, so the clearing below has the last word on slots 2 and up. The Kel
// buttons are placed only for that nation code.
void BCCardTradePanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  for (int i = 2; i < ITEM_PROC_MAX_INPUTS; ++i) m_rcInputSlots[i] = {};
  if (g_iNationCode == ITEM_PROC_KEL_NATION) LayoutKelButtons(this, kKelButtons, CountOf(kKelButtons), moveOnly);
}

// The arguments are stored before the player and picture checks, so even an opening that fails
// changes the fee flag, which Open, OpenWith and Toggle later pass back in.
void BCCardTradePanel::OpenAt(int a, int b) {
  m_heldSlot = {};
  m_iHeldExtra = 0;
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
  m_bChargeFee = b;
  m_iOpenArg = a;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The picture is loaded at every opening; a failed load keeps the window
  // hidden.
  if (!LoadPictureAndFrame(CARD_TRADE_PICTURE, player)) return;
  BCVoUnit* companion = nullptr;
  if (player->HasCompanion())
    if (BCVoObject* object = player->GetCompanion()) companion = object->AsUnit();
  if (IsMecaDriverKind(player->m_iDefId) && companion && IsMecaCarrierKind(companion->m_iDefId) &&
      m_companionFrame.m_pCompanionFrame)
    ComputeMecaBoxes();
  StoreVisible(1);
}

int BCCardTradePanel::Deactivate() {
  // Guards against a repeated call: the picture is released and the base told only when the window
  // was visible. The answer is 1 either way.
  if (m_bVisible) {
    ReleasePicture();
    ItemProcPanel::Deactivate();
  }
  return 1;
}

int BCCardTradePanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    OpenAt(0, m_bChargeFee);
  // This is the visibility after the attempt, so an opening that fails answers 0.
  return m_bVisible;
}

// The result says whether the release may go on, not whether an item was picked, so callers also
// check m_heldSlot.iItemId. When it returns 1 without a pick, an item held earlier stays held.
int BCCardTradePanel::PickTradeItem(int x, int y) {
  int column = -1, row = -1;
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return 1;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCVoObject* object = player;
  if (player == nullptr || object->AsUnit() == nullptr) return 0;
  BCInvBag* bag = MainBagOf(player);
  if (bag == nullptr) return 0;
  // The mark is tested before the item is read, so a marked cell is refused with a text whatever
  // it holds.
  if (bag->GetCellMark(column, row) != 0) {
    ReportLine(kTextLocked);
    return 0;
  }
  int defId = 0, anchor = -1;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor, nullptr, nullptr, nullptr, nullptr, nullptr, options) ||
      defId == 0)
    return 1;
  // The anchor starts at -1, so one the bag did not fill in is rejected here too; valid cells are
  // 0 to 143.
  if (anchor < 0 || anchor >= kMainBagCells) return 1;
  // These groups, and items without option bytes, are passed over silently, while the level check
  // below reports its refusal.
  if (IsItemGroup49701(defId) || IsItemGroup48336(defId)) return 1;
  if (!HasItemOptionBytes(options)) return 1;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  // An item that needs level 1 is refused unless it is of type 1000. Without a definition the
  // check is skipped and the item is still picked.
  if (def && def->GetRequiredLevel() == 1 && !def->IsItemType1000()) {
    ReportLine(kTextGradeOne);
    return 0;
  }
  // Records the anchor rather than the clicked cell. Only the panel's own record changes; the bag
  // keeps the item.
  m_heldSlot = {defId, m_heldSlot.iSecond, anchor, 0};
  m_iHeldExtra = 0;
  return 1;
}

// Replaces whatever slot 0 held; nothing has to go back, because the bag was never changed.
// Emptying the held record stops the next release from placing the same item again.
void BCCardTradePanel::PlaceHeld() {
  m_inputSlots[0] = m_heldSlot;
  m_aiInputExtra[0] = m_iHeldExtra;
  m_heldSlot = {};
  m_iHeldExtra = 0;
}

// Placing takes two releases: the first over a bag cell picks the item, the second over slot 0
// lies outside the grid, so the pick returns 1 with the item still held and it is placed.
int BCCardTradePanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  if (!PickTradeItem(x, y)) return 0;
  const ItemProcRect& slot = m_rcInputSlots[0];
  if (m_heldSlot.iItemId != 0 && IsPointInRect(slot.left, slot.top, slot.right, slot.bottom, x, y)) PlaceHeld();
  return 1;
}

int BCCardTradePanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickTradeItem(x, y)) return 0;
  // Places at once, wherever the mouse is. An item held from an earlier left release is placed
  // too, even if this release hit no cell.
  if (m_heldSlot.iItemId != 0) PlaceHeld();
  return 1;
}

int BCCardTradePanel::OnPageItem(BCVoObject* item, int, uint8_t) {
  if (item == nullptr || !item->HasOptions()) return 1;
  ReportLine(item->GetItemByte() != 0 ? kTextLocked : kTextWornWithOptions);
  return 0;
}

// The values lie in four consecutive blocks of ITEM_PROC_MAX_INPUTS entries: ids, cells, sources
// and extra words. Only the first entry of each block is written; the rest stay as the caller left
// them.
void BCCardTradePanel::FillBatchRequest(ItemBatchRequest* request) {
  if (request == nullptr) return;
  request->iHead = m_iOpenArg;
  const ItemSlotRecord& slot = m_inputSlots[0];
  request->aiValues[0] = slot.iItemId;
  request->aiValues[ITEM_PROC_MAX_INPUTS] = slot.iCell;
  request->aiValues[2 * ITEM_PROC_MAX_INPUTS] = slot.bySource;
  request->aiValues[3 * ITEM_PROC_MAX_INPUTS] = m_aiInputExtra[0];
}

void BCCardTradePanel::ShowResult(int code, int value) {
  if (!m_bVisible) return;
  if (code == 0) {
    // The received item by its name; an id the database does not know (or
    // a definition without a name) shows the plain text.
    BCVoObjectDef* def = value ? g_bcVoDefMgr.GetDef(uint32_t(value)) : nullptr;
    const char* name = def ? def->GetName() : nullptr;
    char text[512];
    // The word order depends on the nation: the global one puts the text first, then a space, the
    // name and a full stop; the others put the name directly before the text.
    if (name == nullptr || name[0] == '\0')
      std::snprintf(text, sizeof text, "%s", TextOf(kTextReceived));
    else if (g_iNationCode == kNationGlobal)
      std::snprintf(text, sizeof text, "%s %s.", TextOf(kTextReceived), name);
    else
      std::snprintf(text, sizeof text, "%s%s", name, TextOf(kTextReceived));
    LineAndBox(text);
  } else {
    // Codes without a text of their own fall back to 55; code 3, for example, shows text 55.
    const int textId = code == 1 ? 160 : code == 2 ? 54 : code == 24 ? 1792 : 55;
    LineAndBox(TextOf(textId));
  }
  // Reached for refusals as well as successes, so after a failed trade the item must be picked
  // again.
  m_iLastShownCode = code;
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
  for (int32_t& extra : m_aiInputExtra) extra = 0;
}

int32_t OnCardTradeCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseCardTradePanel();
  return 1;
}

void ShowCardTradeResult(BCPanel* panel, int code, int value) {
  // The cast yields null for a null panel or one of another class, and the answer is then dropped.
  if (auto* window = dynamic_cast<BCCardTradePanel*>(panel)) window->ShowResult(code, value);
}
