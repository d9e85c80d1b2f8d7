/*
 * Supplies the layout and buttons of one item window and decides which items it may take. The spec
 * is built once during static initialisation and handed to the ItemProcPanel base, which the
 * overrides here adjust. Bag picks are judged by JudgeGridPick, whose last test,
 * HeroTearsAcceptsDef, also backs AcceptsHeld, so picking and holding follow one rule. Items on
 * the pages go through OnPageItem, which only reports a line and never fills m_heldSlot.
 */
#include "windows/itemproc/make_hero_tears_panel.h"

#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/requests/ui_requests.h"

namespace {
constexpr int kTextMarked = 741;
constexpr int kTextWorn = 639;
constexpr int8_t kImx = BUTTON_PICTURE_SPRITE_FILE;

const int32_t kAnswerTexts[] = {641, 55, 54, 12, 393};

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMake500ToHeroTearsPanelClose},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnMake500ToHeroTearsButton},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnMake500ToHeroTearsPanelClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMake500ToHeroTearsPanelClose, 0, kImx},
    {2, 96, 44, ".\\img\\inter\\common\\change.IMX", OnMake500ToHeroTearsButton, 0, kImx},
    {2, 96, 66, ".\\img\\inter\\common\\cancel.IMX", OnMake500ToHeroTearsPanelClose, 0, kImx},
};

// The spec keeps plain pointers to the button tables above, so those tables must have static
// lifetime.
ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MAKE_500_TO_HERO_TEARS_PANEL_ID;
  spec.pszName = "BCMake500ToHeroTearsPanel";
  spec.iInputCount = 2;
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {116, 13, 140, 36};
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  spec.rcInputs[1][1] = {9, 9, 85, 84};
  // The policy only keeps the walk going; OnPageItem says what a worn item
  // gives.
  spec.pagePolicy = ITEM_PROC_PAGE_REFUSE;
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox = ItemMakeMailbox(kAnswerTexts, CountOf(kAnswerTexts));
  return spec;
}
}  // namespace

const ItemProcSpec g_make500ToHeroTearsSpec = MakeSpec();

// Id 0 means no item, and an id without a definition is turned down before the grade chain test
// reads it.
bool HeroTearsAcceptsDef(int defId) {
  if (defId == 0) return false;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  return def != nullptr && IsGradeChainItem(def) != 0;
}

int BCMake500ToHeroTearsPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  // The mark is tested before the item's kind, so a marked cell gives the line even for an item
  // the window would otherwise ignore.
  if (bag->GetCellMark(column, row) != 0) {
    ReportLine(kTextMarked);
    return ITEM_PROC_PICK_REFUSED;
  }
  // The cell under the pointer yields the item's anchor index, and the creature record is read at
  // that anchor rather than at the clicked cell.
  int id = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &id, &anchor)) return ITEM_PROC_PICK_IGNORE;
  CreatureRecord creature{};
  int cellId = 0, count = 0;
  if (!bag->GetCellDataByIndex(anchor, &cellId, &count, &creature)) return ITEM_PROC_PICK_IGNORE;
  if (creature.creatureDefId != 0) return ITEM_PROC_PICK_IGNORE;
  return HeroTearsAcceptsDef(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

int BCMake500ToHeroTearsPanel::OnPageItem(BCVoObject* item, int, uint8_t) {
  if (GetItemExpiryKind(item) != 0) {
    ReportLine(kTextMarked);
    return 0;
  }
  ReportLine(kTextWorn);
  return 1;
}

int BCMake500ToHeroTearsPanel::IsInInputSlot(int x, int y, int index) {
  if (index == 1 && g_iNationCode != ITEM_PROC_KEL_NATION) return x == 0 && y == 0 ? 1 : 0;
  return ItemProcPanel::IsInInputSlot(x, y, index);
}

void BCMake500ToHeroTearsPanel::Poll() {
  // The base call can empty the held slot along with the others, so a copy is taken first and put
  // back whether or not an answer came.
  const ItemSlotRecord held = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = held;
}
