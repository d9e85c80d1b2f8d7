// The request methods of the item-processing windows: summoned creatures,
// conversion, make, copy and merge, and the single-item windows. Every
// method runs the same steps in the same order: the shown window and the
// player's unit; the slot reads; the checks of its row, the first failing
// one showing its refusal; the resend guard and the mailbox reset; the
// send; the follow-up. The rows of one family that differ only in values
// are driven from that family's table.
#include <cmath>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/unit_rule_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_request_predicates.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "ui/panel.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/requests/item_request_window.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/requests/ui_item_requests.h"
#include "uimgr/ui.h"
#include "windows/itemproc/repair_item_panel.h"

using namespace item_request;

namespace {
constexpr uint32_t kGuard1000 = 1000;
constexpr uint32_t kGuard500 = 500;

BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }
bool InRange(int id, int first, int last) { return id >= first && id <= last; }
bool Within(int value, int limit) { return value >= -limit && value <= limit; }

ItemSlotRecord Copy(const ItemSlotRecord* slot) { return slot ? *slot : ItemSlotRecord{}; }

// ---------------------------------------------------------------------------
// Summoned-creature windows (mailbox g_sohwansuResult, three-slot body).

enum CreatureFee { CREATURE_NO_FEE, CREATURE_FEE, CREATURE_FEE_WITH_STONE };
struct CreatureRow {
  int window;
  uint16_t msgId;
  bool slotBOnly;    // sent as (empty, B, empty)
  bool looksAtUnit;  // the player's unit is needed
  CreatureFee fee;
  int waitText;                                        // 0: no wait box
  RequestThrottle BCUI::ItemRequestThrottles::*stamp;  // null: no guard
};
constexpr CreatureRow kAlggagi = {13, 37, false, false, CREATURE_NO_FEE, 40, nullptr};
constexpr CreatureRow kSohwansuBuhwal = {18, 49, true, false, CREATURE_NO_FEE, 142, nullptr};
constexpr CreatureRow kSohwansuJinhwa = {
    45, 158, true, true, CREATURE_FEE_WITH_STONE, 0, &BCUI::ItemRequestThrottles::sohwansuJinhwa};
constexpr CreatureRow kSohwansuRJinhwa = {
    97, 548, true, true, CREATURE_FEE, 0, &BCUI::ItemRequestThrottles::sohwansuRJinhwa};

constexpr int kEvolveStone = 49134;
constexpr int kEvolveStoneB = 47836;
constexpr int kTextNeedEvolveStone = 514;

// Which evolution stones the player carries.
struct StoneState {
  bool mainHasStone = false;   // 49134 in the main bag
  bool carriesStoneB = false;  // 47836 in the main or the third bag
  bool Any() const { return mainHasStone || carriesStoneB; }
};
StoneState Stones(BCVoUnit* me) {
  StoneState state;
  BCInvBag* main = me->GetInvBag();
  BCInvBag* third = me->GetInvBag3();
  state.mainHasStone = main && main->HasItem(kEvolveStone);
  state.carriesStoneB = (main && main->HasItem(kEvolveStoneB)) || (third && third->HasItem(kEvolveStoneB));
  return state;
}

void RunCreature(BCUI& ui, const CreatureRow& row) {
  BCPanel* window = ShownWindow(row.window);
  if (!window) return;
  BCVoUnit* me = Me();
  if (row.looksAtUnit && !me) return;
  const ItemSlotRecord a = Copy(Slot(window->GetCreatureSlotA()));
  const ItemSlotRecord b = Copy(Slot(window->GetCreatureSlotB()));
  auto* third = dynamic_cast<ItemRequestWindow*>(window);
  const ItemSlotRecord c = Copy(Slot(third ? third->GetCreatureSlotC() : nullptr));
  if (!row.slotBOnly && !Holds(&a)) return;
  if (!Holds(&b)) return;
  if (row.fee != CREATURE_NO_FEE) {
    bool charged = true;
    if (row.fee == CREATURE_FEE_WITH_STONE) {
      const StoneState stones = Stones(me);
      if (!stones.Any()) return LineBox(kTextNeedEvolveStone);
      if (g_iNationCode == NATION_KEL && !stones.mainHasStone && stones.carriesStoneB) charged = false;
      // Editions beyond the five known ones never charge the evolution.
      if (g_iNationCode < 0 || g_iNationCode > NATION_GLOBAL) charged = false;
    }
    // The cost list is by creature: slot B's second value is the creature
    // its item carries (the item's own id is in no list).
    if (charged && me->GetMoney() < GetSohwansuEvolveCost(b.iSecond)) return LineBox(TEXT_NO_MONEY);
  }
  const uint32_t now = timeGetTime();
  if (row.stamp) {
    RequestThrottle& stamp = ui.m_itemRequestThrottles.*row.stamp;
    if (stamp.Blocks(now, kGuard1000)) return;
    stamp.MarkSent(now);
  }
  ResetSohwansuMailbox();
  ThreeSlotBody body;
  body.b = MakeSlotTriple(&b);
  if (!row.slotBOnly) {
    body.a = MakeSlotTriple(&a);
    body.c = MakeSlotTriple(&c);
  }
  // A send the connection refused leaves the mailbox reset and shows
  // nothing more.
  if (SendRecord(row.msgId, body) && row.waitText) WaitBox(row.waitText);
}

// ---------------------------------------------------------------------------
// Conversion windows (mailbox g_itemConvertResult, guard 1000 ms, two-slot
// body). Each row's check answers 0 to go on, a text id to refuse with that
// box, or -1 to refuse without a text.

constexpr int kSilent = -1;

struct ConversionInput {
  BCPanel* window;
  BCVoUnit* me;
  int mainId;
  int inputId;
  BCVoObjectDef* input;
};

// The input groups the third and fourth Dal kinds refuse.
bool IsRefusedDalInput(int id) {
  static const int kSpans[][2] = {{49296, 49299}, {49331, 49334}, {49236, 49239}, {49240, 49243}, {49228, 49231},
                                  {49232, 49235}, {49212, 49215}, {49248, 49251}, {49252, 49255}, {49256, 49259},
                                  {49260, 49263}, {48319, 48322}, {49628, 49631}, {49697, 49700}};
  for (const auto& span : kSpans)
    if (InRange(id, span[0], span[1])) return true;
  return IsNoAttackRangeItem(id) || IsPartGroup30248(id);
}
bool IsAnyClassJewel(int id) { return id == 49652 || id == 49726; }

int CheckJewel2Item(const ConversionInput& in) {
  const int main = in.mainId, id = in.inputId, cls = ItemClassOf(in.input);
  if (IsDalKind1(main) || IsDalKind2(main)) {
    const bool fits = cls == 2 || cls == 11 || IsAnyClassJewel(id) || InRange(id, 49331, 49334);
    return fits && !InRange(id, 49212, 49215) && !InRange(id, 48319, 48322) ? 0 : 41;
  }
  if (IsDalKind3(main) || IsDalKind4(main)) return (cls == 3 || IsAnyClassJewel(id)) && !IsRefusedDalInput(id) ? 0 : 42;
  if (IsDalKind5(main) || IsDalKind6(main)) {
    if (cls == 11) return 811;
    return IsRefusedDalInput(id) || IsAnyClassJewel(id) ? kSilent : 0;
  }
  if (main == 49125 || main == 49126) return InRange(id, 49296, 49299) ? 0 : 998;
  if (main == 49337) return InRange(id, 49331, 49334) ? 0 : 998;
  if (main == 48049 || InRange(main, 48070, 48073)) return InRange(id, 49232, 49235) ? 0 : 1081;
  if (main == 48316) return IsPartGroup30248(id) ? 0 : 998;
  if (main == 49677) return InRange(id, 48319, 48322) ? 0 : 1233;
  if (main == 49138) return IsNoAttackRangeItem(id) ? 0 : 1306;
  return kSilent;
}

int CheckCrystal2Item(const ConversionInput& in) {
  static const int kClass2Mains[] = {48325, 48327, 48329, 49658, 49659, 49662, 47816, 47817};
  static const int kClass3Mains[] = {48326, 48328, 48330, 49660, 49661, 49663, 47818, 47819};
  const int cls = ItemClassOf(in.input);
  for (int id : kClass2Mains)
    if (in.mainId == id) return cls == 2 ? 0 : 1128;
  for (int id : kClass3Mains)
    if (in.mainId == id) return cls == 3 ? 0 : 1129;
  return kSilent;
}

// The two rare-jewel windows: a money floor, the jewel's option, a
// rare-option input of a class the option fits, and the window's jewel pick.
int CheckRareJewel(const ConversionInput& in, int64_t floor, int option, int textClass, bool pickMustBe, int textPick) {
  if (in.me->GetMoney() < floor) return TEXT_NO_MONEY;
  if (!IsRareOptionClassDef(in.input)) return kSilent;
  if (!IsRareOptionForClass(option, ItemClassOf(in.input))) return textClass;
  if ((in.window->PickJewelFromCell(option) != 0) != pickMustBe) return textPick;
  return 0;
}
int CheckRareJewel2Item(const ConversionInput& in) {
  return CheckRareJewel(in, 50000, GetRareJewelOptionA(in.mainId), 1009, true, 1008);
}
int CheckMakeRareJewel2Item(const ConversionInput& in) {
  return CheckRareJewel(in, 500000, GetRareJewelOptionB(in.mainId), 1011, false, 1010);
}

int CheckJokerLuckyMarble(const ConversionInput& in) {
  const int main = in.mainId;
  if (!IsLuckyMarbleItemId(main) && !IsLuckyMarbleItemIdB(main)) return kSilent;
  const int cls = ItemClassOf(in.input);
  if (cls == 3) return InRange(main, 49167, 49169) || main == 49175 || main == 49285 || main == 49716 ? 0 : 636;
  if (cls == 2) return main == 49174 || main == 48334 || main == 49717 ? 0 : 635;
  return kSilent;
}

// The taxed fees: the main item's price at the second or the third castle
// tax rate, untaxed for the castle's own side.
enum ConversionFee { FEE_NONE, FEE_TAX_SECOND, FEE_TAX_THIRD };
struct ConversionRow {
  int window;
  uint16_t msgId;
  int (*check)(const ConversionInput&);
  ConversionFee fee;
  bool extraZero;
  RequestThrottle BCUI::ItemRequestThrottles::*stamp;
};
constexpr ConversionRow kJewel2Item = {
    16, 45, CheckJewel2Item, FEE_TAX_SECOND, false, &BCUI::ItemRequestThrottles::jewel2Item};
constexpr ConversionRow kCrystal2Item = {
    68, 329, CheckCrystal2Item, FEE_TAX_THIRD, false, &BCUI::ItemRequestThrottles::crystal2Item};
constexpr ConversionRow kRareJewel2Item = {65,       45,    CheckRareJewel2Item,
                                           FEE_NONE, false, &BCUI::ItemRequestThrottles::rareJewel2Item};
constexpr ConversionRow kMakeRareJewel2Item = {66,       45,    CheckMakeRareJewel2Item,
                                               FEE_NONE, false, &BCUI::ItemRequestThrottles::makeRareJewel2Item};
constexpr ConversionRow kJokerLuckyMarble = {56,       224,  CheckJokerLuckyMarble,
                                             FEE_NONE, true, &BCUI::ItemRequestThrottles::jokerLuckyMarble};

void RunConversion(BCUI& ui, const ConversionRow& row) {
  BCPanel* window = ShownWindow(row.window);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord main = Copy(Slot(window->GetMainSlot()));
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&main) || !Holds(&in0)) return;
  BCVoObjectDef* input = DefOf(in0.iItemId);
  if (!input) return;
  const int refusal = row.check({window, me, main.iItemId, in0.iItemId, input});
  if (refusal == kSilent) return;
  if (refusal) return Box(refusal);
  if (row.fee != FEE_NONE) {
    BCVoObjectDef* mainDef = DefOf(main.iItemId);
    if (!mainDef) return;
    int64_t tax = 0;
    const int exempt = IsCastleOwnerSide() ? 1 : 0;
    const int64_t fee =
        row.fee == FEE_TAX_SECOND ? GetPriceWithTax2(mainDef, &tax, exempt) : GetPriceWithTax1(mainDef, &tax, exempt);
    if (me->GetMoney() < fee) return Box(TEXT_NO_MONEY);
  }
  const uint32_t now = timeGetTime();
  RequestThrottle& stamp = ui.m_itemRequestThrottles.*row.stamp;
  if (stamp.Blocks(now, kGuard1000)) return;
  stamp.MarkSent(now);
  ResetPanelMailbox(g_itemConvertResult);
  TwoSlotBody body;
  body.main = MakeSlotTriple(&main);
  body.input = MakeSlotTriple(&in0);
  body.uExtra = row.extraZero ? 0 : ExtraOf(window);
  SendRecord(row.msgId, body);
}

// ---------------------------------------------------------------------------
// Make windows (two-slot body).

struct MakeFees {
  int64_t base, kel, global;
};
constexpr MakeFees kMake400Fee = {3000000, 10000000, 30000};
constexpr MakeFees kMake500ToHeroTearsFee = {10000000, 30000000, 100000};
constexpr int kWindowMake400 = 38;
constexpr int kWindowMake500ToHeroTears = 57;
constexpr int kWindowMakeRainbow = 39;
constexpr int kTextMakeLocked = 1689;
constexpr int kTextRainbowBand = 479;
constexpr int kTextRainbowLevel = 13;
constexpr int kRainbowPlayerLevel = 400;

int64_t Fee(const MakeFees& fees) { return EditionAmount(fees.base, fees.kel, fees.global); }

// ---------------------------------------------------------------------------
// Copy and merge windows (mailbox g_itemCopyResult, ItemSlotRequest).

constexpr int kWindowMergeItem = 17;
constexpr int kWindowMerge2Jewel = 37;
constexpr int kWindowCopyJewel = 31;
constexpr int kWindowCopySohwansuLevel = 52;
constexpr int kWindowCopyItemGrade = 42;
constexpr int kWindowCopyRare = 36;

ItemSlotRequest SlotRequest(const ItemSlotRecord& main, const ItemSlotRecord& in0, const ItemSlotRecord& in1,
                            uint32_t extra) {
  ItemSlotRequest request;
  request.main = MakeSlotTriple(&main);
  request.input0 = MakeSlotTriple(&in0);
  request.input1 = MakeSlotTriple(&in1);
  request.uExtra = extra;
  return request;
}

// The three slots of a copy window, all holding items with definitions.
struct CopySlots {
  BCPanel* window = nullptr;
  BCVoUnit* me = nullptr;
  ItemSlotRecord main, in0, in1;
  BCVoObjectDef* def0 = nullptr;
  BCVoObjectDef* def1 = nullptr;
  int Grade0() const { return GradeOf(def0); }
  int Grade1() const { return GradeOf(def1); }
};
bool ReadCopySlots(int windowIndex, CopySlots* out) {
  out->window = ShownWindow(windowIndex);
  out->me = Me();
  if (!out->window || !out->me) return false;
  out->main = Copy(Slot(out->window->GetMainSlot()));
  out->in0 = Copy(Slot(out->window->GetInputSlot(0)));
  out->in1 = Copy(Slot(out->window->GetInputSlot(1)));
  if (!Holds(&out->main) || !Holds(&out->in0) || !Holds(&out->in1)) return false;
  out->def0 = DefOf(out->in0.iItemId);
  out->def1 = DefOf(out->in1.iItemId);
  return out->def0 && out->def1;
}

// The guard, the mailbox reset, the send and the emptied slots that every
// guarded copy request ends with.
void SendCopy(RequestThrottle& stamp, const CopySlots& slots, uint16_t msgId, uint32_t extra) {
  const uint32_t now = timeGetTime();
  if (stamp.Blocks(now, kGuard1000)) return;
  stamp.MarkSent(now);
  ResetPanelMailbox(g_itemCopyResult);
  SendRecord(msgId, SlotRequest(slots.main, slots.in0, slots.in1, extra));
  slots.window->ResetSlots();
}

bool IsRemote(BCPanel* window) {
  auto* extra = dynamic_cast<ItemRequestWindow*>(window);
  return extra && extra->IsRemoteMode();
}

// The grade-difference limits of the rare copy by its main item.
struct RareCopyLimit {
  int mainId;
  int limit;  // the difference's bound; 0: both grades 350 or lower
  int text;
};
constexpr RareCopyLimit kRareCopyLimits[] = {{47708, 50, 406}, {47814, 70, 440}, {47815, 100, 441},
                                             {47823, 30, 486}, {49598, 10, 989}, {49797, 0, 1740}};
constexpr int kRareCopyLowGrade = 350;

// The recipient of a rare copy keeps options of its own, read where its
// record names it: the main bag's cell, or the worn object of the
// character's or the companion's page (an item id names an equipment slot,
// any other a body-part slot).
bool RecipientHasOptions(BCVoUnit* me, const ItemSlotRecord& slot) {
  if (slot.bySource == 0) {
    CellValues cell;
    return ReadSlotInMainBag(me, slot, &cell) && HasItemOptionBytes(cell.abyOptions);
  }
  BCVoObject* wearer = slot.bySource == 1 ? me : slot.bySource == 2 && me ? me->GetCompanion() : nullptr;
  if (wearer == nullptr) return false;
  const bool equipment = IsItemDefId(slot.iItemId);
  if (slot.iCell < 0 || slot.iCell >= (equipment ? 23 : 11)) return false;
  BCVoObject* item = equipment ? wearer->GetEquip(slot.iCell) : wearer->GetBodyCompo(slot.iCell);
  if (item == nullptr || item->m_iDefId != slot.iItemId) return false;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  GetItemOptions(item, options);
  return HasItemOptionBytes(options);
}

// ---------------------------------------------------------------------------
// Single-item windows (ItemSlotRequest with the triple at offset 12).

constexpr int kWindowRepairItem = 32;
constexpr int kWindowExchangeGradeItem = 40;
constexpr int kWindowExchangeRareOption = 41;

// The fee of an exchange by the item's source: source 0 pays it, sources 3
// and above nothing; sources 1 and 2 are refused (false).
bool ExchangeFee(const ItemSlotRecord& slot, int64_t sourceZeroFee, int64_t* fee) {
  if (slot.bySource == 1 || slot.bySource == 2) return false;
  *fee = slot.bySource == 0 ? sourceZeroFee : 0;
  return true;
}

ItemSlotRequest SingleRequest(const ItemSlotRecord& in0) {
  ItemSlotRequest request;
  request.input0 = MakeSlotTriple(&in0);
  return request;
}

// The two splits: the count typed in the UI manager's input box, the bag's
// stock and a 64-bit fee per piece.
struct SplitRow {
  int window;
  uint16_t msgId;
  bool (*splittable)(int id);
  int64_t (BCUI::*count)();
  MakeFees feePerPiece;
};
constexpr SplitRow kSplitDal = {49, 173, IsSplittableDalItemId, &BCUI::GetInputBoxNumber4, {500000, 2000000, 5000}};
constexpr SplitRow kSplitMagicStone = {
    92, 518, IsSplittableMagicStoneId, &BCUI::GetInputBoxNumber5, {1000000, 1000000, 1000000}};

constexpr int64_t kSplitMaxCount = 9999;

void RunSplit(BCUI& ui, const SplitRow& row) {
  BCPanel* window = ShownWindow(row.window);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&in0) || !row.splittable(in0.iItemId)) return;
  BCVoObjectDef* def = DefOf(in0.iItemId);
  if (!def) return;
  const int64_t n = (ui.*row.count)();
  // The box holds four digits: a count outside 1..9999 is refused before
  // it is multiplied into the fee.
  if (n <= 0 || n > kSplitMaxCount) return Box(TEXT_COUNT_NONE);
  BCInvBag* bag = me->GetInvBag();
  if (!bag || bag->CountItem(in0.iItemId) < n) return QuotedNameBox(NameOf(def), TEXT_COUNT_SHORT);
  const int64_t fee = n * Fee(row.feePerPiece);
  if (me->GetMoney() < fee) return FeeBox(fee);
  ResetPanelMailbox(g_itemMakeResult);
  ItemSlotRequest request = SingleRequest(in0);
  request.input1.uCell = uint32_t(n);
  SendRecord(row.msgId, request);
  window->ResetSlots();
  ui.PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
}
}  // namespace

// ---------------------------------------------------------------------------

void BCUI::RequestAlggagi() { RunCreature(*this, kAlggagi); }
void BCUI::RequestSohwansuBuhwal() { RunCreature(*this, kSohwansuBuhwal); }
void BCUI::RequestSohwansuJinhwa() { RunCreature(*this, kSohwansuJinhwa); }
void BCUI::RequestSohwansuRJinhwa() { RunCreature(*this, kSohwansuRJinhwa); }

void BCUI::RequestJewel2Item() { RunConversion(*this, kJewel2Item); }
void BCUI::RequestCrystal2Item() { RunConversion(*this, kCrystal2Item); }
void BCUI::RequestRareJewel2Item() { RunConversion(*this, kRareJewel2Item); }
void BCUI::RequestMakeRareJewel2Item() { RunConversion(*this, kMakeRareJewel2Item); }
void BCUI::RequestJokerLuckyMarble() { RunConversion(*this, kJokerLuckyMarble); }

void BCUI::RequestMake400Item() {
  BCPanel* window = ShownWindow(kWindowMake400);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord main = Copy(Slot(window->GetMainSlot()));
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&main) || !Holds(&in0)) return;
  if (me->GetMoney() < Fee(kMake400Fee)) return Box(TEXT_NO_MONEY);
  CellValues cell;
  if (ReadCell(me->GetInvBag(), in0.iCell, &cell) && (cell.AnyLock() || SumOptionBytes(cell.abyOptions) != 0))
    return Box(kTextMakeLocked);
  ResetPanelMailbox(g_itemMakeResult);
  TwoSlotBody body;
  body.main = MakeSlotTriple(&main);
  body.input = MakeSlotTriple(&in0);
  body.uExtra = ExtraOf(window);
  SendRecord(132, body);
}

void BCUI::RequestMake500ToHeroTears() {
  BCPanel* window = ShownWindow(kWindowMake500ToHeroTears);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&in0) || !DefOf(in0.iItemId)) return;
  if (me->GetMoney() < Fee(kMake500ToHeroTearsFee)) return Box(TEXT_NO_MONEY);
  ResetPanelMailbox(g_itemMakeResult);
  TwoSlotBody body;
  body.input = MakeSlotTriple(&in0);
  SendRecord(226, body);
}

void BCUI::RequestMakeRainbowItem() {
  BCPanel* window = ShownWindow(kWindowMakeRainbow);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord main = Copy(Slot(window->GetMainSlot()));
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&main) || !IsRainbowItemId(main.iItemId) || !Holds(&in0)) return;
  SlotItemValues item;
  ReadSlotItem(me, in0, &item);
  if (!IsRainbowLevelBand(main.iItemId, item.iLevelByte)) return Box(kTextRainbowBand);
  const int level = me->GetLevel();
  if (level < kRainbowPlayerLevel || level + item.iBonusLevel < GetRainbowGradeValue(main.iItemId, item.iLevelByte))
    return Box(kTextRainbowLevel);
  BCVoObjectDef* mainDef = DefOf(main.iItemId);
  if (!mainDef) return;
  int64_t tax = 0;
  if (me->GetMoney() < GetPriceWithTax2(mainDef, &tax, IsCastleOwnerSide() ? 1 : 0)) return Box(TEXT_NO_MONEY);
  // The window reads its own mailbox: that one is reset, before the guard.
  ResetPanelMailbox(g_rainbowMakeResult);
  const uint32_t now = timeGetTime();
  RequestThrottle& stamp = m_itemRequestThrottles.makeRainbowItem;
  if (stamp.Blocks(now, kGuard1000)) return;
  stamp.MarkSent(now);
  TwoSlotBody body;
  body.main = MakeSlotTriple(&main);
  body.input = MakeSlotTriple(&in0);
  body.uExtra = ExtraOf(window);
  SendRecord(134, body);
}

void BCUI::RequestMergeItem() {
  CopySlots s;
  if (!ReadCopySlots(kWindowMergeItem, &s)) return;
  if (s.in0.iItemId != s.in1.iItemId) return Box(151);
  const int kind = EquipKindOf(s.def0);
  if (kind == 1) {
    if (s.main.iItemId != 48089 && s.main.iItemId != 47788) return Box(466);
  } else if (kind == 3) {
    if (s.main.iItemId != 49099 && s.main.iItemId != 49845) return Box(467);
  } else {
    return;
  }
  if (g_iNationCode == NATION_GLOBAL) {
    if (kind == 1 && !s.me->FindSkill(42357)) return Line(1142);
    if (kind == 3 && !s.me->FindSkill(42358)) return Line(1143);
  }
  if (s.me->GetMoney() < ProcessingFeeOf(s.def0)) return Box(TEXT_NO_MONEY);
  // An input that keeps values of its own asks first; its yes sends the
  // same request without this question.
  for (const ItemSlotRecord* input : {&s.in0, &s.in1}) {
    CellValues cell;
    if (ReadSlotInMainBag(s.me, *input, &cell) && (cell.AnyLock() || HasItemOptionBytes(cell.abyOptions)))
      return AskYesNo(775, OnMergeItemOk);
  }
  ResetPanelMailbox(g_itemCopyResult);
  SendRecord(51, SlotRequest(s.main, s.in0, s.in1, 0));
}

void BCUI::RequestMerge2Jewel() {
  BCPanel* window = ShownWindow(kWindowMerge2Jewel);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord main = Copy(Slot(window->GetMainSlot()));
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  const ItemSlotRecord in1 = Copy(Slot(window->GetInputSlot(1)));
  if (!Holds(&main)) return;
  const ItemSlotRecord* jewel = Holds(&in1) ? &in1 : Holds(&in0) ? &in0 : nullptr;
  if (!jewel) return;
  BCInvBag* bag = me->GetInvBag();
  if (!bag || bag->CountItem(jewel->iItemId) <= 1) return Box(436);
  BCVoObjectDef* def = DefOf(jewel->iItemId);
  if (!def) return;
  if (me->GetMoney() < ProcessingFeeOf(def)) return Box(TEXT_NO_MONEY);
  const uint32_t now = timeGetTime();
  RequestThrottle& stamp = m_itemRequestThrottles.merge2Jewel;
  if (stamp.Blocks(now, kGuard500, true)) return;
  stamp.MarkSent(now);
  ResetPanelMailbox(g_itemCopyResult);
  ItemSlotRequest request;
  request.main = MakeSlotTriple(&main);
  request.input0 = MakeSlotTriple(jewel);
  request.input1 = {1, 0, 0};
  request.uExtra = ExtraOf(window);
  SendRecord(129, request);
}

void BCUI::RequestCopyJewel(bool firstPass) {
  CopySlots s;
  if (!ReadCopySlots(kWindowCopyJewel, &s)) return;
  CellValues cell0, cell1;
  ReadSlotInMainBag(s.me, s.in0, &cell0);
  ReadSlotInMainBag(s.me, s.in1, &cell1);
  const bool tie0 = cell0.iTieFlag != 0, tie1 = cell1.iTieFlag != 0;
  if (tie0 != tie1) return Box(1735);
  if (tie0 && cell0.iTieValue != cell1.iTieValue) return Box(1737);
  const bool remote = IsRemote(s.window);
  const int64_t fee = int64_t(s.Grade0()) * EditionAmount4(5000, 50000, 50) * (remote ? 10 : 1);
  if (s.me->GetMoney() < fee) return FeeBox(fee);
  if (ItemClassOf(s.def0) != ItemClassOf(s.def1)) return Box(310);
  const int difference = s.Grade0() - s.Grade1();
  if (s.main.iItemId == 49003) {
    if (!Within(difference, 10)) return Box(311);
  } else if (!Within(difference, 50)) {
    return Box(406);
  }
  if (firstPass && g_iNationCode == 0 && cell1.iDefId && cell1.AnyLock()) return AskYesNo(1290, OnCopyJewelConfirm);
  SendCopy(m_itemRequestThrottles.copyJewel, s, 102, remote ? 1 : 0);
}

void BCUI::RequestCopySohwansuLevel() {
  BCPanel* window = ShownWindow(kWindowCopySohwansuLevel);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  CopySlots s;
  s.window = window;
  s.me = me;
  s.main = Copy(Slot(window->GetMainSlot()));
  s.in0 = Copy(Slot(window->GetInputSlot(0)));
  s.in1 = Copy(Slot(window->GetInputSlot(1)));
  if (!IsSohwansuLevelCopyItemId(s.main.iItemId) || !IsSohwansuItemId(s.in0.iItemId) ||
      !IsSohwansuItemId(s.in1.iItemId))
    return;
  CellValues cell0, cell1;
  ReadSlotInMainBag(me, s.in0, &cell0);
  ReadSlotInMainBag(me, s.in1, &cell1);
  const int level = cell0.creature.level > cell1.creature.level ? cell0.creature.level : cell1.creature.level;
  const bool remote = IsRemote(window);
  int64_t perLevel = 50000;
  if (g_iNationCode == NATION_GLOBAL)
    perLevel = 500;
  else if (remote || g_iNationCode == NATION_KEL)
    perLevel = 100000;
  const int64_t fee = int64_t(level) * perLevel;
  if (me->GetMoney() < fee) return QuotedNumberBox(fee, TEXT_MONEY_UNIT);
  SendCopy(m_itemRequestThrottles.copySohwansuLevel, s, remote ? 431 : 198, 0);
}

void BCUI::RequestCopyItemGrade(bool firstPass) {
  CopySlots s;
  if (!ReadCopySlots(kWindowCopyItemGrade, &s)) return;
  const int main = s.main.iItemId;
  const bool gradeCopy = main == 49110 || main == 47835;
  const bool highCopy = main == 49109 || main == 47834;
  if (!gradeCopy && !highCopy) return;
  const int g0 = s.Grade0(), g1 = s.Grade1();
  int64_t fee = 0;
  if (gradeCopy) {
    if (g0 >= 400 || g1 >= 400) {
      if (!(g0 == 390 && g1 == 400)) return Box(492);
      if (g_iNationCode != NATION_QUARV) return;
    }
    fee = int64_t(g0) * EditionAmount4(1000, 20000, 10);
  } else {
    if (g0 < 400 || g1 < 400) return Box(493);
    fee = g_iNationCode == NATION_GLOBAL ? 10000 : 1000000;
  }
  if (s.me->GetMoney() < fee) return FeeBox(fee);
  if (ItemClassOf(s.def0) != ItemClassOf(s.def1)) return Box(310);
  if (gradeCopy) {
    const int difference = g0 - g1;
    if (main == 49110) {
      if (!Within(difference, 10)) return Box(311);
    } else if (!Within(difference, 50)) {
      return Box(406);
    }
  }
  SlotItemValues item0;
  ReadSlotItem(s.me, s.in0, &item0);
  if (item0.iLevelByte == 0) return Box(487);
  CellValues cell1;
  if (firstPass && g_iNationCode == 0 && ReadSlotInMainBag(s.me, s.in1, &cell1) && cell1.iLevelByte != 0)
    return AskYesNo(1291, OnCopyItemGradeConfirm);
  SendCopy(m_itemRequestThrottles.copyItemGrade, s, 146, 0);
}

void BCUI::RequestCopyRare(bool firstPass) {
  CopySlots s;
  if (!ReadCopySlots(kWindowCopyRare, &s)) return;
  const int g0 = s.Grade0(), g1 = s.Grade1();
  const int64_t fee = int64_t(g0) * 5000;
  if (s.me->GetMoney() < fee) return FeeBox(fee);
  const bool premium0 = IsPremiumDef(s.def0) != 0, premium1 = IsPremiumDef(s.def1) != 0;
  const int main = s.main.iItemId;
  if (premium0 != premium1) return Box(1641);
  if (premium0) {
    if (main != 47708 && main != 47814 && main != 47815 && main != 47823) return Box(1642);
  } else if (ItemClassOf(s.def0) != ItemClassOf(s.def1)) {
    return Box(310);
  }
  const RareCopyLimit* limit = nullptr;
  for (const RareCopyLimit& row : kRareCopyLimits)
    if (row.mainId == main) limit = &row;
  if (!limit) return;
  if (limit->limit == 0) {
    if (g0 > kRareCopyLowGrade || g1 > kRareCopyLowGrade) return Box(limit->text);
  } else if (!Within(g0 - g1, limit->limit)) {
    return Box(limit->text);
  }
  if (firstPass && g_iNationCode == 0 && RecipientHasOptions(s.me, s.in1)) return AskYesNo(1292, OnCopyRareConfirm);
  SendCopy(m_itemRequestThrottles.copyRare, s, 126, 0);
}

void BCUI::RequestRepairItem() {
  BCPanel* window = ShownWindow(kWindowRepairItem);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&in0)) return;
  BCVoObjectDef* def = DefOf(in0.iItemId);
  if (!def || def->GetMaxDurability() == 0) return;
  // An item no longer where the record points (or a companion gone) is
  // not priced or sent.
  SlotItemValues item;
  if (!ReadSlotItem(me, in0, &item)) return;
  const int64_t fee = RepairItemCost(RepairBaseOf(def), def->GetMaxDurability(), item.iWear);
  if (me->GetMoney() < fee) return FeeBox(fee);
  SendRecord(105, SingleRequest(in0));
  window->ResetSlots();
}

void BCUI::RequestExchangeGradeItem() {
  BCPanel* window = ShownWindow(kWindowExchangeGradeItem);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&in0)) return;
  BCVoObjectDef* def = DefOf(in0.iItemId);
  if (!def) return;
  int64_t fee = 0;
  if (!ExchangeFee(in0, int64_t(GradeOf(def)) * EditionAmount(1000, 30000, 10), &fee)) return;
  if (me->GetMoney() < fee) return FeeBox(fee);
  CellValues cell;
  ReadCell(me->GetInvBag(), in0.iCell, &cell);
  if (cell.iLevelByte >= 10) return Box(1610);
  const uint32_t now = timeGetTime();
  RequestThrottle& stamp = m_itemRequestThrottles.exchangeGradeItem;
  if (stamp.Blocks(now, kGuard500)) return;
  stamp.MarkSent(now);
  SendRecord(140, SingleRequest(in0));
}

void BCUI::RequestExchangeRareOption() {
  BCPanel* window = ShownWindow(kWindowExchangeRareOption);
  BCVoUnit* me = Me();
  if (!window || !me) return;
  const ItemSlotRecord in0 = Copy(Slot(window->GetInputSlot(0)));
  if (!Holds(&in0)) return;
  CellValues cell;
  ReadCell(me->GetInvBag(), in0.iCell, &cell);
  const int options = SumOptionBytes(cell.abyOptions);
  if (options == 0) return;
  int64_t fee = 0;
  if (!ExchangeFee(in0, int64_t(options) * EditionAmount(500000, 1000000, 5000), &fee)) return;
  if (me->GetMoney() < fee) return FeeBox(fee);
  SendRecord(142, SingleRequest(in0));
  window->ResetSlots();
}

void BCUI::RequestSplitDal() { RunSplit(*this, kSplitDal); }
void BCUI::RequestSplitMagicStone() { RunSplit(*this, kSplitMagicStone); }

// The yes of the copy windows' questions: the same request without the
// question. The question closes first: a refusal the request shows in the
// same box must stay on the screen.
int32_t OnCopyJewelConfirm(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  g_bcUI.RequestCopyJewel(false);
  return 1;
}
int32_t OnCopyItemGradeConfirm(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  g_bcUI.RequestCopyItemGrade(false);
  return 1;
}
int32_t OnCopyRareConfirm(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  g_bcUI.RequestCopyRare(false);
  return 1;
}
