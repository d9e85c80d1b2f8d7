#include "windows/itemproc/repair_item_panel.h"

#include <cmath>

#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_groups.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "windows/itemproc/item_proc_icon_pages.h"

namespace {
constexpr int kClassRefusedA = 24;
constexpr int kClassRefusedB = 35;
constexpr int kMainBagCells = 144;

const ItemProcButtonRow kRepairButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnRepairItemClose},
    {2, 15, 93, ".\\img\\inter\\repair\\repair", OnRepairItemButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnRepairItemClose},
};
const ItemProcButtonRow kRepairKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnRepairItemClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 96, 43, ".\\img\\inter\\repair\\repair.IMX", OnRepairItemButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 96, 68, ".\\img\\inter\\common\\cancel.IMX", OnRepairItemClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

bool PassesRule(int maxDurability, int itemClass, bool bodyPart) {
  if (maxDurability == 0 || itemClass == kClassRefusedA) return false;
  return bodyPart || itemClass != kClassRefusedB;
}

ItemProcSpec MakeRepairSpec() {
  ItemProcSpec spec;
  spec.iPanelId = REPAIR_ITEM_PANEL_ID;
  spec.pszName = "BCRepairItemPanel";
  spec.iInputCount = 1;
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {12, 10, 88, 86};
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {12, 10, 88, 86};
  spec.pfnAcceptGridItem = RepairAcceptsDef;
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;
  spec.pButtons = kRepairButtons;
  spec.iButtonCount = CountOf(kRepairButtons);
  spec.pKelButtons = kRepairKelButtons;
  spec.iKelButtonCount = CountOf(kRepairKelButtons);
  // The held icon is drawn before the slot's.
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_DRAW_HELD_UNDER_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  // No mailbox: the window is never answered.
  return spec;
}
}  // namespace

const ItemProcSpec g_repairItemSpec = MakeRepairSpec();

bool RepairAcceptsDef(int defId) {
  if (defId == 0) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  return def != nullptr && PassesRule(def->GetMaxDurability(), def->GetItemClass(), false);
}

bool RepairAcceptsWorn(BCVoObject* item) {
  if (item == nullptr) return false;
  return PassesRule(item->GetMaxDurability(), item->GetItemClass(), IsBodyCompoDefId(item->m_iDefId));
}

int32_t RepairItemCost(int price, int definitionMaximum, int used) {
  if (definitionMaximum <= 0) return 0;
  // Each step is kept in single precision, as the running client computes
  // it, so every build gives the same truncation.
  const float perPoint = float(price) / float(definitionMaximum);
  const float cost = perPoint * float(used);
  if (!(cost < 2147483648.0f)) return cost != cost ? 0 : INT32_MAX;
  if (cost <= -2147483648.0f) return INT32_MIN;
  return int32_t(std::trunc(cost));
}

int BCRepairItemPanel::Init(const PanelDef* def, int ignored) {
  const int result = ItemProcPanel::Init(def, ignored);
  item_request::ResetPanelMailbox(g_itemConvertResult);
  return result;
}

void BCRepairItemPanel::OpenWith(int arg) {
  // Opening drops an answer still pending for the copy windows.
  item_request::ResetPanelMailbox(g_itemCopyResult);
  ItemProcPanel::OpenWith(arg);
}

// Only an acceptable bag item under the pointer moves: straight into the
// slot, dropping whatever was held. The pages take no right clicks.
int BCRepairItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1;
  BCInvBag* bag = player->m_unitPD ? &player->m_unitPD->m_mainBag : nullptr;
  if (bag && IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    int defId = 0, anchor = -1;
    if (bag->GetItemDetailAt(column, row, &defId, &anchor) && defId != 0 && anchor >= 0 && anchor < kMainBagCells &&
        RepairAcceptsDef(defId)) {
      m_inputSlots[0] = {defId, 0, anchor, 0};
      m_heldSlot = {};
    }
  }
  return 1;
}

int BCRepairItemPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  return WalkDriverAndCarrierPages(x, y, unit, handItemId);
}

// A refused worn item is passed over in silence; a later accepted row
// under the same point replaces an earlier one.
int BCRepairItemPanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  if (RepairAcceptsWorn(item)) m_heldSlot = {item->m_iDefId, 0, slot, source};
  return 1;
}

void BCRepairItemPanel::DrawEquipPages() {
  DrawItemProcIconPages(this, &m_companionFrame, ITEM_PROC_ICON_PAGE_WORN_OUT);
}
