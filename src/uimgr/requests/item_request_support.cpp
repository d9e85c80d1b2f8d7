/*
 * Supplies the steps that item-processing requests chain: find a shown window, read the item
 * behind its slot, refuse with a text, or clear a mailbox. The readers build on each other:
 * ReadSlotItem goes through ReadSlotInMainBag for source 0, which goes through ReadCell, and a
 * false answer leaves the output zeroed. The definition accessors accept null and answer 0 or an
 * empty name. The mailboxes are also written by a worker, so they are reset under a lock once one
 * exists.
 */
#include "uimgr/requests/item_request_support.h"

#include <cinttypes>
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_groups.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"

PanelResult g_itemConvertResult;
PanelResult g_itemMakeResult;
PanelResult g_mergeResult;
PanelResult g_rainbowMakeResult;
PanelResult g_dalExchangeResult;
int32_t g_iDalExchangeValue = 0;

namespace item_request {
namespace {

// The two lines of a text split at its line-break tag (empty when absent).
struct TwoLines {
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
};
void SplitTwo(int textId, TwoLines* out) { SplitBrText(TextOf(textId), out->lines); }

// Room for both split lines plus 64 bytes for the quotes, the terminator and a 64-bit number,
// which takes at most 20 characters. snprintf cuts anything longer.
constexpr int kTextBufferSize = 2 * SPLIT_BR_LINE_SIZE + 64;
}  // namespace

BCPanel* ShownWindow(int index) {
  BCPanel* window = g_bcUI.GetPanel(index);
  return window && window->m_bVisible ? window : nullptr;
}

uint32_t ExtraOf(BCPanel* window) {
  const auto* extra = static_cast<const uint32_t*>(window ? window->GetExtraSlot() : nullptr);
  return extra ? *extra : 0;
}

void Box(int textId) { ReportBox(textId); }
void Line(int textId) { ReportLine(textId); }
void LineBox(int textId) {
  ReportLine(textId);
  ReportBox(textId);
}

void AskYesNo(int textId, int32_t (*yes)(intptr_t, intptr_t, BCButton*)) {
  g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_YES_NO, yes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
}

void WaitBox(int textId) { g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0); }

void BoxText(const char* text) { ReportBoxText(text); }

// With unit lines "Need " and " coins", a fee of 5000 reads "Need 5000 coins" in the global
// edition; elsewhere the whole unit text simply follows the number.
void FeeBox(int64_t fee) {
  char text[kTextBufferSize];
  if (g_iNationCode == NATION_GLOBAL) {
    TwoLines unit;
    SplitTwo(TEXT_MONEY_UNIT, &unit);
    std::snprintf(text, sizeof text, "%s%" PRId64 "%s", unit.lines[0], fee, unit.lines[1]);
  } else {
    std::snprintf(text, sizeof text, "%" PRId64 "%s", fee, TextOf(TEXT_MONEY_UNIT));
  }
  BoxText(text);
}

void QuotedNumberBox(int64_t number, int textId) {
  char text[kTextBufferSize];
  std::snprintf(text, sizeof text, "'%" PRId64 "'%s", number, TextOf(textId));
  BoxText(text);
}

void QuotedNameBox(const char* name, int textId) {
  char text[kTextBufferSize];
  std::snprintf(text, sizeof text, "'%s'%s", name ? name : "", TextOf(textId));
  BoxText(text);
}

void ResetMailbox(PanelResult& mailbox, std::recursive_mutex* lock) {
  // The worker may be writing a late answer to an earlier request right
  // now; the reset takes the mailbox's lock like every other writer.
  if (lock) {
    // Both fields change under one hold of the lock, so a reader that takes it too cannot meet
    // code 0 beside an old value.
    std::lock_guard<std::recursive_mutex> guard(*lock);
    mailbox.byCode = 0;
    mailbox.iValue = PANEL_RESULT_NONE;
  } else {
    mailbox.byCode = 0;
    mailbox.iValue = PANEL_RESULT_NONE;
  }
}

void ResetPanelMailbox(PanelResult& mailbox) { ResetMailbox(mailbox, g_csPanelResult); }
void ResetSohwansuMailbox() { ResetMailbox(g_sohwansuResult, g_csSohwansuResult); }

bool ReadCell(BCInvBag* bag, int cell, CellValues* out) {
  *out = CellValues{};
  if (!bag || cell < 0) return false;
  int attackPlus = 0, defencePlus = 0, levelReduction = 0, timeValue = 0, expiryTime = 0, expiryKind = 0;
  // A definition id of 0 counts as an empty cell even when the call succeeds. The call writes
  // straight into the output, so a failure clears it again to keep partial values from the caller.
  if (!bag->GetCellDataByIndex(cell, &out->iDefId, &out->iCount, &out->creature, &attackPlus, &defencePlus,
                               &levelReduction, out->abyOptions, &out->iWear, &timeValue, &out->iLevelByte, &expiryTime,
                               &expiryKind) ||
      out->iDefId == 0) {
    *out = CellValues{};
    return false;
  }
  // The bonus level travels as the third lock: values 0, 0 and 3 make AnyLock true and BonusLevel
  // 3.
  out->aiLocks[0] = attackPlus;
  out->aiLocks[1] = defencePlus;
  out->aiLocks[2] = levelReduction;
  out->iTieFlag = expiryKind;
  out->iTieValue = expiryTime;
  return true;
}

bool ReadSlotInMainBag(BCVoUnit* me, const ItemSlotRecord& slot, CellValues* out) {
  *out = CellValues{};
  if (!me || slot.bySource != 0) return false;
  if (!ReadCell(me->GetInvBag(), slot.iCell, out)) return false;
  // The slot only remembers a cell, and the bag may have changed since; comparing ids keeps
  // another item's values from being taken for the slot's.
  if (out->iDefId != slot.iItemId) {
    *out = CellValues{};
    return false;
  }
  return true;
}

bool ReadSlotItem(BCVoUnit* me, const ItemSlotRecord& slot, SlotItemValues* out) {
  *out = SlotItemValues{};
  if (!me) return false;
  if (slot.bySource == 0) {
    CellValues cell;
    if (!ReadSlotInMainBag(me, slot, &cell)) return false;
    out->iLevelByte = cell.iLevelByte;
    out->iBonusLevel = cell.BonusLevel();
    out->iWear = cell.iWear;
    return true;
  }
  // A page record's cell is the slot of its row: an equipment slot for an
  // item id, else a body slot.
  BCVoUnit* owner = slot.bySource == 1 ? me : slot.bySource == 2 ? me->GetCompanionUnit() : nullptr;
  // Stays null for a source above 2, a missing companion or an empty slot, and all of these answer
  // false. Source 2 with an item id and cell 4 reads the companion's GetEquip(4).
  BCVoObject* item = nullptr;
  if (owner) item = IsItemDefId(slot.iItemId) ? owner->GetEquip(slot.iCell) : owner->GetBodyCompo(slot.iCell);
  if (!item) return false;
  out->iLevelByte = GetItemGradeValue(item);
  out->iBonusLevel = GetItemLevelReduction(item);
  out->iWear = GetItemWear(item);
  return true;
}

int GradeOf(BCVoObjectDef* def) { return def ? def->GetRequiredLevel() : 0; }
int ItemClassOf(BCVoObjectDef* def) { return def ? def->GetItemClass() : 0; }
int EquipKindOf(BCVoObjectDef* def) { return def ? def->GetItemType() : 0; }
int64_t ProcessingFeeOf(BCVoObjectDef* def) { return def ? def->GetPriceA() : 0; }
int IsStackableCardDef(BCVoObjectDef* def) { return def ? def->IsStackable() : 0; }
// Folds any non-zero attribute to 1, so callers get a plain flag and not the attribute's value.
int IsPremiumDef(BCVoObjectDef* def) { return def ? def->GetItemAttrR() != 0 : 0; }
int RepairBaseOf(BCVoObjectDef* def) { return def ? def->GetItemAttrP() : 0; }
const char* NameOf(BCVoObjectDef* def) {
  const char* name = def ? def->GetName() : nullptr;
  return name ? name : "";
}

int64_t EditionAmount(int64_t base, int64_t kel, int64_t global) {
  if (g_iNationCode == NATION_KEL) return kel;
  if (g_iNationCode == NATION_GLOBAL) return global;
  return base;
}

// Differs from EditionAmount in nation 1 alone: for amounts 10, 20 and 30 that nation gets 20 here
// but 10 there. Nation 3 gets 20 and nation 4 gets 30 from both.
int64_t EditionAmount4(int64_t base, int64_t quarvAndKel, int64_t global) {
  if (g_iNationCode == NATION_QUARV || g_iNationCode == NATION_KEL) return quarvAndKel;
  if (g_iNationCode == NATION_GLOBAL) return global;
  return base;
}

}  // namespace item_request
