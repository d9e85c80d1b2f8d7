// The steps the item-processing and card requests share: the shown window,
// its slots, the refusal forms, the fee texts, the mailbox reset, the
// per-item values a bag keeps, the edition's amounts and the send of a
// wire record. Main thread.
#pragma once

#include <cstdint>
#include <mutex>

#include "rules/tables/item_value_set.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/ui_requests.h"

class BCButton;
class BCInvBag;
class BCPanel;
class BCVoObjectDef;
class BCVoUnit;

namespace item_request {

inline constexpr int NATION_QUARV = 1;
inline constexpr int NATION_KEL = 3;
inline constexpr int NATION_GLOBAL = 4;
inline constexpr int TEXT_NO_MONEY = 12;
inline constexpr int TEXT_MONEY_UNIT = 309;
inline constexpr int TEXT_COUNT_NONE = 633;
inline constexpr int TEXT_COUNT_SHORT = 634;

// The window of that index when it exists and is shown, else null.
BCPanel* ShownWindow(int index);
// A slot operation's record, or null.
inline const ItemSlotRecord* Slot(void* slot) { return static_cast<const ItemSlotRecord*>(slot); }
// 1 when the slot exists and holds an item.
inline bool Holds(const ItemSlotRecord* slot) { return slot && slot->iItemId != 0; }
// The value behind the window's extra slot, 0 without one.
uint32_t ExtraOf(BCPanel* window);

// The refusal forms; each ends the method (nothing is sent).
void Box(int textId);
void Line(int textId);
void LineBox(int textId);
// Message box 0 with yes/no; yes runs the callback, no closes the box.
void AskYesNo(int textId, int32_t (*yes)(intptr_t, intptr_t, BCButton*));
// Message box 0 without a button; the window's poll replaces it.
void WaitBox(int textId);
void BoxText(const char* text);
// The missing fee: the amount and the money unit, in the global edition
// between the two lines of the unit text.
void FeeBox(int64_t fee);
// "'%d'%s" with a number and a text.
void QuotedNumberBox(int64_t number, int textId);
// "'%s'%s" with a name and a text.
void QuotedNameBox(const char* name, int textId);

// The mailbox to "nothing pending" under its lock (no lock made yet: the
// plain write).
void ResetMailbox(PanelResult& mailbox, std::recursive_mutex* lock);
// g_sohwansuResult under g_csSohwansuResult; the others under
// g_csPanelResult.
void ResetPanelMailbox(PanelResult& mailbox);
void ResetSohwansuMailbox();

// The values a bag keeps beside the item anchored at a cell.
struct CellValues {
  int iDefId = 0;
  int iCount = 0;
  int aiLocks[3] = {};  // two words and the bonus-level byte
  int iLevelByte = 0;
  int iWear = 0;
  int iTieFlag = 0;
  int iTieValue = 0;
  uint8_t abyOptions[ITEM_OPTION_COUNT] = {};
  CreatureRecord creature = {};
  bool AnyLock() const { return aiLocks[0] || aiLocks[1] || aiLocks[2]; }
  int BonusLevel() const { return aiLocks[2]; }
};
// The values of the item anchored at the cell of the bag: false when no
// item is anchored there.
bool ReadCell(BCInvBag* bag, int cell, CellValues* out);
// The values of a slot's item found in the player's main bag: false when
// the slot is not a main-bag slot or the bag holds another item there.
bool ReadSlotInMainBag(BCVoUnit* me, const ItemSlotRecord& slot, CellValues* out);
// The level byte, bonus level and wear of a slot's item wherever it lies:
// the main bag's values for source 0, the worn item of the character
// (source 1) or of the companion (source 2). False when it is not there.
struct SlotItemValues {
  int iLevelByte = 0;
  int iBonusLevel = 0;
  int iWear = 0;
};
bool ReadSlotItem(BCVoUnit* me, const ItemSlotRecord& slot, SlotItemValues* out);

// The item definition accessors these requests read, named once.
int GradeOf(BCVoObjectDef* def);
int ItemClassOf(BCVoObjectDef* def);
int EquipKindOf(BCVoObjectDef* def);
int64_t ProcessingFeeOf(BCVoObjectDef* def);
int IsStackableCardDef(BCVoObjectDef* def);
int IsPremiumDef(BCVoObjectDef* def);
int RepairBaseOf(BCVoObjectDef* def);
const char* NameOf(BCVoObjectDef* def);

// The edition's amount: Korean, Quarv and Cinder Vale share the first.
int64_t EditionAmount(int64_t base, int64_t kel, int64_t global);
int64_t EditionAmount4(int64_t base, int64_t quarvAndKel, int64_t global);

// A record sent whole under its id. 1 when the connection took it.
template <typename Record>
int SendRecord(uint16_t msgId, const Record& record) {
  uint8_t body[sizeof(Record)];
  PackWords(record, body);
  return SendRequestBody(msgId, body, int(sizeof body));
}

}  // namespace item_request
