/*
 * Turns a confirmed choice into one server request: look up the window or the player, check slots,
 * levels, items and money, then send. The window-based requests pack their body word by word and
 * clear their result mailbox before the send, so that a quick answer is not wiped. The skill and
 * riding answers go out as player unit actions and use no mailbox. Money and items are only
 * checked here, not deducted, and the order of the checks decides which refusal the player sees.
 */
#include "uimgr/requests/item_skill_confirmations.h"

#include <mutex>

#include "Share/price_fee_tables.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/unit_rule_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/little_endian.h"
#include "rules/player_unit_action.h"
#include "rules/ride_confirm.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/item_slot_record.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/sohwansu_transfer_panel.h"

PanelResult g_itemCopyResult;
PanelResult g_sohwansuResult;
PanelResult g_cardTradeResult;

namespace {
constexpr int kMergeWindow = 17;
constexpr int kTransferWindow = 33;
constexpr int kCardTradeWindow = 20;
constexpr int kTextCardTradeWaiting = 158;
constexpr int32_t kPaidCardTradeHead = -4;
constexpr int64_t kCardTradeCostPerLevel = 10000;
constexpr int kTextNoMoney = 12;
constexpr int kTextCreatureOut = 832;
constexpr int kTextNeedTicketKind1 = 1142;
constexpr int kTextNeedTicketKind3 = 1143;
constexpr int kTicketKind1 = 42357;
constexpr int kTicketKind3 = 42358;
constexpr int kTextSkillMaxed = 929;
constexpr int kTextSkillLevelLow = 930;
constexpr int kTextSkillExpLow = 931;
constexpr int kTextSkillNotUpgradable = 932;
// The five book ids run in step with five text lines, so an id's distance from the first book also
// picks its line. Both ranges must stay consecutive.
constexpr int kFirstSkillBook = 49586;
constexpr int kLastSkillBook = 49590;
constexpr int kTextFirstSkillBook = 933;
constexpr int kMaxUpgradableSkillLevel = 10;
// Multiplied by the grade of slot B's item: grade 30 costs 60,000, or 6,000,000 at the premium
// rate.
constexpr int64_t kTransferPriceFactor = 2000;
constexpr int64_t kTransferPremiumPriceFactor = 200000;

BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }

const ItemSlotRecord* Slot(void* slot) { return static_cast<const ItemSlotRecord*>(slot); }

// Appends one (item id, cell, source) triple to a request body.
uint8_t* PutTriple(uint8_t* p, const ItemSlotRecord& slot) {
  // The fields are stored one at a time because the record also holds iSecond, which is not sent,
  // and keeps its source in a single byte where the wire takes a full word. The returned end
  // pointer lets calls nest, the innermost slot coming first.
  StoreU32(p, uint32_t(slot.iItemId));
  StoreU32(p + 4, uint32_t(slot.iCell));
  StoreU32(p + 8, slot.bySource);
  return p + 12;
}

void ResetMailbox(PanelResult& mailbox, std::recursive_mutex* lock) {
  if (lock) {
    std::lock_guard<std::recursive_mutex> guard(*lock);
    mailbox = PanelResult{};
  } else {
    mailbox = PanelResult{};
  }
}
}  // namespace

int32_t OnMergeItemOk(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kMergeWindow);
  if (!window || !window->m_bVisible) return 1;
  BCVoUnit* me = Me();
  if (!me) return 0;
  const ItemSlotRecord* main = Slot(window->GetMainSlot());
  const ItemSlotRecord* in0 = Slot(window->GetInputSlot(0));
  const ItemSlotRecord* in1 = Slot(window->GetInputSlot(1));
  if (!main || !in0 || !in1 || !main->iItemId || !in0->iItemId || !in1->iItemId) return 0;
  // One definition then stands for both inputs: its type, its price and the ticket check all come
  // from in0.
  if (in0->iItemId != in1->iItemId) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(in0->iItemId));
  if (!def) return 0;
  const int kind = def->GetItemType();
  // Each input kind accepts its own pair of main items, so a kind 1 input with a main item from
  // the kind 3 pair is refused without a text.
  if (!(kind == 1 && IsItemPair48089(main->iItemId)) && !(kind == 3 && IsItemPair49099(main->iItemId))) return 0;
  if (g_iNationCode == 4) {
    if (kind == 1 && me->CountItemById(kTicketKind1) <= 0) return ReportLine(kTextNeedTicketKind1);
    if (kind == 3 && me->CountItemById(kTicketKind3) <= 0) return ReportLine(kTextNeedTicketKind3);
  }
  if (me->GetMoney() < def->GetPriceA()) return 0;
  ResetMailbox(g_itemCopyResult, g_csPanelResult);
  // Three triples of 12 bytes and a closing zero word make 40.
  uint8_t body[40];
  uint8_t* p = PutTriple(PutTriple(PutTriple(body, *main), *in0), *in1);
  StoreU32(p, 0);
  return SendRequestBody(MSG_MERGE_ITEM_REQUEST, body, sizeof body);
}

int32_t RequestSohwansuTransfer(int premium) {
  BCPanel* window = g_bcUI.GetPanel(kTransferWindow);
  if (!window || !window->m_bVisible) return 0;
  BCVoUnit* me = Me();
  if (!me) return 0;
  const ItemSlotRecord* a = Slot(window->GetCreatureSlotA());
  const ItemSlotRecord* b = Slot(window->GetCreatureSlotB());
  // The creature's second value must be set although PutTriple leaves it out of the body; an item
  // in slot A without a creature ends here.
  if (!a || !b || !a->iItemId || !a->iSecond || !b->iItemId) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(b->iItemId));
  if (!def) return 0;
  // The price is money, so it is reckoned in 64 bits like the money itself;
  // it grows with the vessel's grade value.
  const int64_t price =
      int64_t(item_request::GradeOf(def)) * (premium ? kTransferPremiumPriceFactor : kTransferPriceFactor);
  if (me->GetMoney() < price) return ReportLine(kTextNoMoney);
  if (me->m_iSohwanSlaveCount > 0) return ReportLine(kTextCreatureOut);
  ResetMailbox(g_sohwansuResult, g_csSohwansuResult);
  // Two triples take 24 bytes; the mark and two zero words fill the remaining 12.
  uint8_t body[36];
  uint8_t* p = PutTriple(PutTriple(body, *a), *b);
  StoreU32(p, premium ? SOHWANSU_TRANSFER_PREMIUM_MARK : 0);
  StoreU32(p + 4, 0);
  StoreU32(p + 8, 0);
  int sent = SendRequestBody(MSG_SOHWANSU_TRANSFER_REQUEST, body, sizeof body);
  // Comes after the packing, since a and b refer to the slots being emptied.
  window->ResetSlots();
  return sent;
}

// The inner call needs its leading :: because this member has the same name and would hide the
// free function. A window that is missing or of another type gives the normal rate, and the free
// function does its own check that the window is shown.
void BCUI::RequestSohwansuTransfer() {
  // The premium rate is the mode the window was opened with.
  auto* window = dynamic_cast<BCSohwansuTransferPanel*>(GetPanel(kTransferWindow));
  ::RequestSohwansuTransfer(window && window->m_iOpenMode != 0 ? 1 : 0);
}

int32_t OnSkillLevelUpYes(intptr_t skillId, intptr_t offeredItem, BCButton*) {
  // Closed before any check, so the question disappears on a refusal too.
  g_bcUI.CloseMsgBox();
  BCVoUnit* me = Me();
  if (!me) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(skillId));
  if (!def) return 0;
  // The skill definition's first stat says whether the skill has levels.
  if (def->GetItemAttrB() == 0) return ReportLine(kTextSkillNotUpgradable);
  const uint8_t* entry = me->GetSkillEntry(int(skillId));
  if (!entry) return 0;
  const int level = entry[SKILL_ENTRY_LEVEL];
  // Level 10 still passes and 11 is refused. This comes before the lookups below, which all take
  // the current level.
  if (level > kMaxUpgradableSkillLevel) return ReportLine(kTextSkillMaxed);
  if (me->GetLevel() < GetSkillUpgradeMinLevel(level)) return ReportLine(kTextSkillLevelLow);
  if (entry[SKILL_ENTRY_RANK] < GetLevelRateValue(level)) return ReportLine(kTextSkillExpLow);
  if (me->GetMoney() < GetSkillUpgradeCost(level)) return ReportLine(kTextNoMoney);
  // The offered item must match this step's item exactly. If 49588 is required and something else
  // was offered, the line is 933 + 2 = 935; a required item outside the book range is refused
  // silently.
  const int required = GetSkillUpgradeItem(level);
  if (required != offeredItem) {
    if (required >= kFirstSkillBook && required <= kLastSkillBook)
      return ReportLine(kTextFirstSkillBook + (required - kFirstSkillBook));
    return 0;
  }
  return SendPlayerUnitAction(UNIT_ACTION_SKILL_LEVEL_UP, uint32_t(skillId), uint32_t(offeredItem)) ? 1 : 0;
}

int32_t OnRidingButton(intptr_t, intptr_t, BCButton*) {
  if (!(GetMountStateWord() & MOUNT_STATE_CALLABLE)) return 0;
  BCVoUnit* me = Me();
  // Answers 1 although nothing is sent: without a unit or with a companion already out there is
  // nothing to call.
  if (!me || me->HasCompanion()) return 1;
  if (me->HoldsFishingRod()) return ReportLine(RIDE_TEXT_FISHING_ROD);
  const int kind = me->m_iDefId;
  if (IsAnimalDriverKind(kind) || kind == 14000) return SendPlayerUnitAction(RIDE_CMD_CALL_MOUNT) ? 1 : 0;
  if (IsMecaDriverKind(kind)) {
    if (me->m_bStance) return ReportLine(RIDE_TEXT_MECA_STANCE);
    return SendPlayerUnitAction(RIDE_CMD_CALL_CARRIER) ? 1 : 0;
  }
  return 0;
}

int32_t OnCardTradeRequest(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = g_bcUI.GetPanel(kCardTradeWindow);
  // A cross-cast from the panel to the interface it implements beside BCPanel; it gives null for a
  // missing window or one without that interface, and the check below covers both.
  auto* source = dynamic_cast<CardTradeRequestSource*>(window);
  BCVoUnit* me = Me();
  if (!window || !window->m_bVisible || !source || !me) return 0;
  ResetMailbox(g_cardTradeResult, g_csPanelResult);
  ItemBatchRequest request;
  request.Clear();
  source->FillBatchRequest(&request);
  int64_t cost = 0;
  // The first non-zero value alone sets the price: with a required level of 30 it is 300,000,
  // however many values follow. An unpaid trade keeps cost 0 and the head the window filled in.
  if (source->IsPaidTrade()) {
    BCVoObjectDef* def = nullptr;
    for (int32_t value : request.aiValues)
      if (value) {
        def = g_bcVoDefMgr.FindDef(uint32_t(value));
        break;
      }
    cost = int64_t(def ? def->GetRequiredLevel() : 0) * kCardTradeCostPerLevel;
    request.iHead = kPaidCardTradeHead;
  }
  if (me->GetMoney() < cost) return ReportLine(kTextNoMoney);
  // The head and forty values make 4 x 41 = 164 bytes; value i starts at 4 + 4i, so the last one
  // starts at 160.
  uint8_t body[sizeof(int32_t) * (1 + ITEM_BATCH_VALUE_COUNT)];
  StoreU32(body, uint32_t(request.iHead));
  for (int i = 0; i < ITEM_BATCH_VALUE_COUNT; ++i) StoreU32(body + 4 + 4 * i, uint32_t(request.aiValues[i]));
  int sent = SendRequestBody(MSG_CARD_TRADE_REQUEST, body, sizeof body);
  const char* waiting = g_bcTextList.GetText(kTextCardTradeWaiting);
  g_bcUI.ShowMsgBox(waiting ? waiting : "", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  return sent;
}
