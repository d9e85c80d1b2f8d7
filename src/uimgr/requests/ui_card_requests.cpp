// The request methods of the card windows, the seasonal exchanges and the
// rainbow-Dal exchange, the card-collection exchanges of the NPC menu and
// the two requests sent as unit actions (repair of everything worn, the
// mount's evolution). They keep the steps of the item-processing requests:
// window and unit, the checks in order, guard and mailbox reset, send,
// follow-up.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Share/card_exchange_table.h"
#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/sound/sound_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_request_predicates.h"
#include "ui/panel.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/item_request_window.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/ui.h"

using namespace item_request;

namespace {
BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

constexpr int kWindowCardTrade = 20;
constexpr int kWindowMergeCard = 21;
constexpr int kWindowExchangeCard = 22;
constexpr int kWindowExchangeRainbowDal = 43;
constexpr int kWindowMergeRainbow = 44;

constexpr int32_t kPaidTradeKind = -4;
constexpr int64_t kTradeFeePerGrade = 10000;
constexpr int kSingleMergeCard = 48027;

// Takes the guard: false while it blocks, else stamps it now.
bool PassGuard(RequestThrottle& stamp, uint32_t intervalMs) {
  const uint32_t now = timeGetTime();
  if (stamp.Blocks(now, intervalMs)) return false;
  stamp.MarkSent(now);
  return true;
}

// The record a card-trade or rainbow-Dal window fills.
bool FillTrade(BCPanel* window, CardTradeRequest* request, int* paid) {
  auto* source = dynamic_cast<CardTradeRequestSource*>(window);
  if (!source) return false;
  request->Clear();
  source->FillBatchRequest(request);
  if (paid) *paid = source->IsPaidTrade();
  return true;
}

EventExchangeRequest FillEvent(BCPanel* window) {
  EventExchangeRequest request;
  if (auto* source = dynamic_cast<ItemRequestWindow*>(window)) source->FillEventRequest(&request);
  return request;
}

// The seasonal exchanges and the card set: each needs input (else its box),
// passes its guard, resets the event mailbox and sends message 57.
enum SeasonalEnd { END_NOTHING, END_CLOSE, END_EMPTY_SLOTS };
struct SeasonalRow {
  int window;
  int textNoInput;  // 0: the window's world-cup flag check instead
  uint32_t guardMs;
  bool guardedCloses;
  SeasonalEnd end;
  RequestThrottle BCUI::ItemRequestThrottles::*stamp;
};
constexpr SeasonalRow kSanta = {58, 831, 1000, true, END_CLOSE, &BCUI::ItemRequestThrottles::santa2XMasMarble};
constexpr SeasonalRow kSwim = {63, 997, 500, false, END_EMPTY_SLOTS, &BCUI::ItemRequestThrottles::swim2BigWaterMelon};
constexpr SeasonalRow kPumpkin = {67, 1015, 1000, true, END_CLOSE, &BCUI::ItemRequestThrottles::pumpkinMask2Scroll};
constexpr SeasonalRow kWorldCup = {91, 0, 1000, true, END_CLOSE, &BCUI::ItemRequestThrottles::worldCupFlag};
constexpr int kTextNoWorldCupFlag = 1666;

void RunSeasonal(BCUI& ui, const SeasonalRow& row) {
  BCPanel* window = ShownWindow(row.window);
  if (!window || !Me()) return;
  EventExchangeRequest request;
  if (row.textNoInput) {
    if (!window->HasAnyInput()) return Box(row.textNoInput);
    request = FillEvent(window);
  } else {
    request = FillEvent(window);
    if (!IsWorldCupFlagItemId(int(request.auWords[0]))) return Box(kTextNoWorldCupFlag);
  }
  if (!PassGuard(ui.m_itemRequestThrottles.*row.stamp, row.guardMs)) {
    if (row.guardedCloses) window->Close();
    return;
  }
  ResetPanelMailbox(g_eventExchangeResult);
  SendRecord(57, request);
  if (row.end == END_CLOSE) window->Close();
  if (row.end == END_EMPTY_SLOTS) window->ResetSlots();
}

// The card-collection exchanges: message 53 with the kind word (and a
// count), then message box 0, the NPC dialog and the inventory go.
void SendCollection(BCUI& ui, int32_t kind, uint32_t count) {
  CardTradeRequest request;
  request.Clear();
  request.iHead = kind;
  request.aiValues[CardTradeValue(CARD_TRADE_BUNDLE_COUNT_OFFSET)] = int32_t(count);
  SendRecord(MSG_CARD_TRADE_REQUEST, request);
  ui.CloseMsgBox();
  ui.HideNpcDialog();
  ui.DeactivateInvPanel();
}

constexpr int kMountKindA = 12000;
constexpr int kMountKindB = 12001;
constexpr int kMountKind2 = 14000;
constexpr int kTextWrongKind = 1148;
constexpr int kTextNeedStone = 514;
constexpr int kTextMountLast = 566;
constexpr int kTextMountLevel = 11;
constexpr int kEvolveStone = 49134;
constexpr int kEvolveStoneB = 47836;
constexpr uint32_t kActionMountEvolution = 5056;

// The next stage's values a mount evolution checks, read from its unit
// definition.
int MountRequiredLevel(BCVoUnitDef* def) { return def->m_iLevel1; }
int64_t MountEvolutionFee(BCVoUnitDef* def) { return def->m_iValue5; }

void RunMountEvolution(BCUI& ui, bool (*servesKind)(int kind)) {
  BCVoUnit* me = Me();
  if (!me || !me->m_unitPD) return;
  if (!servesKind(me->m_iDefId)) return Box(kTextWrongKind);
  BCVoUnit* mount = me->HasCompanion() ? me->GetCompanionUnit() : nullptr;
  if (!mount) return;
  BCInvBag* main = me->GetInvBag();
  BCInvBag* third = me->GetInvBag3();
  const bool mainStone = main && main->HasItem(kEvolveStone);
  const bool stoneB = (main && main->HasItem(kEvolveStoneB)) || (third && third->HasItem(kEvolveStoneB));
  if (!mainStone && !stoneB) return LineBox(kTextNeedStone);
  const int next = GetNextMountUnitId(mount->m_iDefId);
  if (!next) return Box(kTextMountLast);
  BCVoObjectDef* nextDef = DefOf(next);
  BCVoUnitDef* stage = nextDef ? nextDef->AsUnitDef() : nullptr;
  if (!stage) return;
  const int required = MountRequiredLevel(stage);
  if (me->GetLevel() < required) {
    const char* text = g_bcTextList.GetText(kTextMountLevel);
    char out[SPLIT_BR_LINE_SIZE + 64];
    if (g_iNationCode == NATION_GLOBAL)
      std::snprintf(out, sizeof out, "%s %d", text ? text : "", required);
    else
      std::snprintf(out, sizeof out, "'%d'%s", required, text ? text : "");
    return BoxText(out);
  }
  const bool feeChecked = g_iNationCode != NATION_KEL || mainStone || !stoneB;
  const int64_t fee = MountEvolutionFee(stage);
  if (feeChecked && me->GetMoney() < fee) return FeeBox(fee);
  ui.HideNpcDialog();
  ui.DeactivateInvPanel();
  SendPlayerUnitAction(kActionMountEvolution);
}

bool IsEvolutionKind(int kind) { return kind == kMountKindA || kind == kMountKindB; }
bool IsEvolution2Kind(int kind) { return kind == kMountKind2; }

constexpr uint32_t kActionRepairAll = 1016;
constexpr uint32_t kActionRepairAllThirdBag = 1026;
constexpr int kRepairSound = 92007;
}  // namespace

void BCUI::RequestCardTrade() {
  BCPanel* window = ShownWindow(kWindowCardTrade);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  ResetPanelMailbox(g_cardTradeResult);
  CardTradeRequest request;
  int paid = 0;
  if (!FillTrade(window, &request, &paid)) return;
  const int cardId = request.aiValues[0];
  if (!cardId) return Box(835);
  BCInvBag* bag = me->GetInvBag();
  if (bag && bag->HasStackOverLimit()) return Box(1792);
  CellValues cell;
  if (ReadCell(bag, request.aiValues[CardTradeValue(CARD_TRADE_CELL_OFFSET)], &cell)) {
    if (cell.AnyLock()) return Line(1592);
    if (SumOptionBytes(cell.abyOptions) >= 100) return AskYesNo(1593, OnCardTradeRequest);
    if (GradeOf(DefOf(cell.iDefId)) >= 400 && cell.iLevelByte != 0) return AskYesNo(777, OnCardTradeRequest);
  }
  if (paid) {
    const int64_t fee = int64_t(GradeOf(DefOf(cardId))) * kTradeFeePerGrade;
    request.iHead = kPaidTradeKind;
    if (me->GetMoney() < fee) return Line(TEXT_NO_MONEY);
  }
  SendRecord(MSG_CARD_TRADE_REQUEST, request);
  WaitBox(158);
}

void BCUI::RequestExchangeRainbowDal() {
  BCPanel* window = ShownWindow(kWindowExchangeRainbowDal);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  // The stamp is taken before the checks below, so a refused click still
  // holds the next one back for the guard's interval.
  if (!PassGuard(m_itemRequestThrottles.exchangeRainbowDal, 1000)) return;
  // The window's own mailbox: the card trade's pending answer is not its to drop.
  ResetPanelMailbox(g_dalExchangeResult);
  CardTradeRequest request;
  if (!FillTrade(window, &request, nullptr)) return;
  BCVoObjectDef* def = DefOf(request.aiValues[0]);
  if (!def) return;
  const int64_t n = GetInputBoxNumber3();
  if (n <= 0) return Box(TEXT_COUNT_NONE);
  BCInvBag* bag = me->GetInvBag();
  if (!bag || bag->CountItem(request.aiValues[0]) < n) return QuotedNameBox(NameOf(def), TEXT_COUNT_SHORT);
  request.aiValues[CardTradeValue(CARD_TRADE_DAL_COUNT_OFFSET)] = int32_t(n);
  SendRecord(148, request);
  PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
}

void BCUI::RequestMergeCard(bool fromCountBox) {
  BCPanel* window = ShownWindow(kWindowMergeCard);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  if (!window->IsSameMaterial()) return Box(161);
  auto* counted = dynamic_cast<ItemRequestWindow*>(window);
  const int64_t count = counted && counted->HasCountInput() ? counted->GetCountInput() : 1;
  if (count <= 0) return;
  CraftSlotsRecord request;
  request.Clear();
  window->FillRequest(&request);
  const int cardId = request.m_aiSlots[0];
  // A count past the bag's reach is refused by the bag check below; the fee
  // table takes it cut to the 32-bit range meanwhile.
  const int feeCount = int(std::min<int64_t>(count, INT32_MAX));
  const int64_t fee = count >= 2 ? GetCardProcessFee(cardId, feeCount) : 0;
  if (me->GetMoney() < fee) return Box(TEXT_NO_MONEY);
  // Stamped before the last checks: a refused click holds the next back.
  if (!PassGuard(m_itemRequestThrottles.mergeCard, 200)) return;
  ResetPanelMailbox(g_mergeResult);
  BCVoObjectDef* def = DefOf(cardId);
  if (!def || !IsStackableCardDef(def)) return;
  BCInvBag* bag = me->GetInvBag();
  if (!bag || bag->CountItem(cardId) < 2 * count) return Box(1706);
  if (cardId == kSingleMergeCard && count >= 2) return Box(1705);
  request.m_aiSlots[CRAFT_SLOTS_COUNT_WORD] = int32_t(count);
  request.m_aiSlots[CRAFT_SLOTS_EXTRA_WORD] = int32_t(ExtraOf(window));
  SendRecord(55, request);
  if (fromCountBox) window->CloseCountBox();
}

void BCUI::RequestMergeRainbow() {
  BCPanel* window = ShownWindow(kWindowMergeRainbow);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  if (!window->IsSameMaterial()) return Box(499);
  if (me->GetMoney() < EditionAmount(300000, 1000000, 300000)) return Box(TEXT_NO_MONEY);
  if (!PassGuard(m_itemRequestThrottles.mergeRainbow, 1000)) return;
  ResetPanelMailbox(g_mergeResult);
  CraftSlotsRecord request;
  request.Clear();
  window->FillRequest(&request);
  request.m_aiSlots[CRAFT_SLOTS_EXTRA_WORD] = int32_t(ExtraOf(window));
  SendRecord(150, request);
}

void BCUI::RequestExchangeCard() {
  BCPanel* window = ShownWindow(kWindowExchangeCard);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  if (!window->HasAnyInput()) return Box(163);
  const EventExchangeRequest request = FillEvent(window);
  int set[CARD_SET_SIZE];
  for (int i = 0; i < CARD_SET_SIZE; ++i) set[i] = int(request.auWords[i]);
  if (GetNationSetReward(set) == 0) return Box(168);
  if (!HasItemsForSet(me, set)) return Line(816);
  if (!PassGuard(m_itemRequestThrottles.exchangeCard, 1000)) return;
  ResetPanelMailbox(g_eventExchangeResult);
  SendRecord(57, request);
}

void BCUI::RequestExchangeSanta2XMasMarble() { RunSeasonal(*this, kSanta); }
void BCUI::RequestExchangeSwim2BigWaterMelon() { RunSeasonal(*this, kSwim); }
void BCUI::RequestExchangePumpkinMask2Scroll() { RunSeasonal(*this, kPumpkin); }
void BCUI::RequestExchangeWorldCupFlag() { RunSeasonal(*this, kWorldCup); }

void BCUI::RequestCardTradeSet() {
  BCVoUnit* me = Me();
  BCInvBag* bag = me ? me->GetInvBag() : nullptr;
  if (!bag) return;
  for (int id = 49060; id <= 49091; ++id)
    if (!bag->HasItem(id)) return Box(448);
  SendCollection(*this, -1, 0);
}

void BCUI::RequestCardTradeBundle() {
  BCVoUnit* me = Me();
  BCInvBag* bag = me ? me->GetInvBag() : nullptr;
  if (!bag) return;
  if (bag->CountItem(49163) <= 7) return Box(616);
  SendCollection(*this, -2, 0);
}

void BCUI::RequestCardTradeCount(int count) {
  BCVoUnit* me = Me();
  BCInvBag* bag = me ? me->GetInvBag() : nullptr;
  if (!bag) return;
  if (bag->CountItem(49270) < count) return Box(673);
  SendCollection(*this, -3, uint32_t(count));
}

void BCUI::RequestRepairAll(bool fromThirdBag) {
  BCVoUnit* me = Me();
  if (!me || !me->m_unitPD) return;
  if (g_iNationCode != NATION_KEL) {
    const int64_t cost = me->GetRepairCost();
    if (cost > me->GetMoney()) return FeeBox(cost);
  }
  SendPlayerUnitAction(fromThirdBag ? kActionRepairAllThirdBag : kActionRepairAll);
  PlayUISound(FindSoundIndex(kRepairSound));
}

void BCUI::RequestMountEvolution() { RunMountEvolution(*this, IsEvolutionKind); }
void BCUI::RequestMountEvolution2() { RunMountEvolution(*this, IsEvolution2Kind); }
