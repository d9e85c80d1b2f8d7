// The UI manager's window openers, toggles and closers: one table holds
// every NPC-service opener's window, opening and own steps.
#include <cstdint>
#include <initializer_list>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "uimgr/ui.h"
#include "uimgr/ui_window_methods.h"
#include "windows/quest/npc_dialog.h"

namespace {
// The windows by their table index.
enum : int {
  kInv = 0,
  kCharAttr = 1,
  kTrade = 2,
  kSkill = 4,
  kHotSlot = 5,
  kParty = 9,
  kPlayerMenu = 10,
  kP2PTrade = 11,
  kAlggagi = 13,
  kJewel2Item = 16,
  kOption = 19,
  kGuildInfo = 25,
  kQuest = 27,
  kPrivateShop = 30,
  kCopyJewel = 31,
  kGuildJobMenu = 34,
  kCashTrade = 35,
  kChinguInfo = 48,
  kChinguOptionMenu = 50,
  kGuildWar = 53,
  kAutoPick = 55,
  kSanta = 58,
  kJoinBattleField = 62,
  kGuildInfoYonhab = 76,
  kMyConsignment = 78,
  kTradeConsignment = 79,
  kChatBan = 96,
};

// How an opener opens its window.
enum OpenOp : uint8_t { OP_WITH, OP_AT, OP_OPEN };
// The opener's own steps: D (the inventory hidden) and T (the NPC shop
// closed) after the opening, I (a shown inventory closed) after the front,
// H (the NPC dialog hidden) before or after, as the flags say.
enum OpenStep : uint8_t {
  STEP_NONE = 0,
  STEP_D_T = 1,        // D, T after
  STEP_I = 2,          // I after
  STEP_H_AFTER = 4,    // H after D, T
  STEP_H_BEFORE = 8,   // H before the opening
  STEP_D_BEFORE = 16,  // D before the opening
};

// One row per opener: the window's table slot, the call that opens it, and its STEP_ bits ORed
// together. The bits must fit the uint8_t; the highest in use is 16.
struct Opener {
  int index;
  OpenOp op;
  uint8_t steps;
};

// The ids are the subscripts of kOpeners, so the two lists must keep the same order. O_JOKER
// counts to 19 and must find row 19, slot 56; an id inserted here without its row shifts the
// openers after it onto their neighbours' windows.
enum OpenerId : int {
  O_TRADE,
  O_SKILL_TRADE,
  O_ANIMAL_TRADE,
  O_ALGGAGI,
  O_JEWEL2ITEM,
  O_MERGE_ITEM,
  O_SOHWANSU_BUHWAL,
  O_MERGE_CARD,
  O_EXCHANGE_CARD,
  O_COPY_JEWEL,
  O_REPAIR_ITEM,
  O_MAKE400,
  O_MAKE_RAINBOW,
  O_EXCHANGE_GRADE,
  O_EXCHANGE_RARE,
  O_EXCHANGE_RAINBOW_DAL,
  O_SOHWANSU_JINHWA,
  O_SPLIT_DAL,
  O_COPY_SOHWANSU_LEVEL,
  O_JOKER,
  O_HERO_TEARS,
  O_JOIN_BATTLE,
  O_RARE_JEWEL2ITEM,
  O_MAKE_RARE_JEWEL2ITEM,
  O_CRYSTAL2ITEM,
  O_CASTLE_TAX_WITHDRAW,
  O_CASTLE_TAX_INFO,
  O_ARENA_RANK,
  O_MY_CONSIGNMENT,
  O_TRADE_CONSIGNMENT,
  O_MERGE_JUP,
  O_SPLIT_MAGIC_STONE,
  O_SOHWANSU_RJINHWA,
  O_COUNT
};

// O_COUNT fixes the size, so a row too many fails to compile but a row too few does not. The
// entries left over would be zeros, which read as slot 0, OP_WITH and no steps, and would open the
// inventory.
constexpr Opener kOpeners[O_COUNT] = {
    {kTrade, OP_WITH, STEP_I},                                   // O_TRADE
    {3, OP_WITH, STEP_NONE},                                     // O_SKILL_TRADE
    {7, OP_WITH, STEP_NONE},                                     // O_ANIMAL_TRADE
    {kAlggagi, OP_WITH, STEP_D_T},                               // O_ALGGAGI
    {kJewel2Item, OP_WITH, STEP_D_T},                            // O_JEWEL2ITEM
    {17, OP_WITH, STEP_NONE},                                    // O_MERGE_ITEM
    {18, OP_WITH, STEP_D_T},                                     // O_SOHWANSU_BUHWAL
    {21, OP_WITH, STEP_NONE},                                    // O_MERGE_CARD
    {22, OP_WITH, STEP_NONE},                                    // O_EXCHANGE_CARD
    {kCopyJewel, OP_WITH, STEP_NONE},                            // O_COPY_JEWEL
    {32, OP_WITH, STEP_NONE},                                    // O_REPAIR_ITEM
    {38, OP_WITH, STEP_D_T},                                     // O_MAKE400
    {39, OP_WITH, STEP_D_T},                                     // O_MAKE_RAINBOW
    {40, OP_WITH, STEP_D_T},                                     // O_EXCHANGE_GRADE
    {41, OP_WITH, STEP_D_T},                                     // O_EXCHANGE_RARE
    {43, OP_WITH, STEP_NONE},                                    // O_EXCHANGE_RAINBOW_DAL
    {45, OP_WITH, STEP_D_T | STEP_H_AFTER},                      // O_SOHWANSU_JINHWA
    {49, OP_WITH, STEP_D_T},                                     // O_SPLIT_DAL
    {52, OP_WITH, STEP_NONE},                                    // O_COPY_SOHWANSU_LEVEL
    {56, OP_OPEN, STEP_D_T},                                     // O_JOKER
    {57, OP_WITH, STEP_D_T},                                     // O_HERO_TEARS
    {kJoinBattleField, OP_WITH, STEP_H_BEFORE | STEP_D_BEFORE},  // O_JOIN_BATTLE
    {65, OP_WITH, STEP_D_T},                                     // O_RARE_JEWEL2ITEM
    {66, OP_WITH, STEP_D_T},                                     // O_MAKE_RARE_JEWEL2ITEM
    {68, OP_WITH, STEP_H_BEFORE | STEP_D_T},                     // O_CRYSTAL2ITEM
    {75, OP_OPEN, STEP_NONE},                                    // O_CASTLE_TAX_WITHDRAW
    {69, OP_OPEN, STEP_NONE},                                    // O_CASTLE_TAX_INFO
    {77, OP_OPEN, STEP_NONE},                                    // O_ARENA_RANK
    {kMyConsignment, OP_OPEN, STEP_NONE},                        // O_MY_CONSIGNMENT
    {kTradeConsignment, OP_OPEN, STEP_NONE},                     // O_TRADE_CONSIGNMENT
    {90, OP_WITH, STEP_NONE},                                    // O_MERGE_JUP
    {92, OP_WITH, STEP_D_T},                                     // O_SPLIT_MAGIC_STONE
    {97, OP_WITH, STEP_D_T | STEP_H_AFTER},                      // O_SOHWANSU_RJINHWA
};

void RunOpener(BCUI& ui, OpenerId id, int a) {
  const Opener& o = kOpeners[id];
  if (o.steps & STEP_H_BEFORE) ui.HideNpcDialog();
  if (o.steps & STEP_D_BEFORE) ui.DeactivateInvPanel();
  if (BCPanel* panel = ui.GetPanel(o.index)) {
    switch (o.op) {
      // Only OP_WITH and OP_AT pass the argument on; for OP_OPEN it is dropped, which is why those
      // openers hand in 0.
      case OP_WITH: panel->OpenWith(a); break;
      case OP_AT: panel->OpenAt(a, 0); break;
      case OP_OPEN: panel->Open(); break;
    }
    // An opening can leave the window hidden, so the flag is read again afterwards. A hidden
    // window must not take the front, and the inventory must not close for it.
    if (panel->m_bVisible) {
      ui.BringPanelToFront(o.index);
      // The inventory is closed through Toggle, so the visibility test is needed: a toggle on a
      // hidden inventory would ask for it to open.
      if (o.steps & STEP_I)
        if (BCPanel* inv = ui.GetPanel(kInv); inv && inv->m_bVisible) inv->Toggle();
    }
  }
  // T closes the window of slot 2, the one O_TRADE opens, so that row carries STEP_I and must not
  // carry STEP_D_T.
  if (o.steps & STEP_D_T) {
    ui.DeactivateInvPanel();
    ui.CloseTradePanel();
  }
  if (o.steps & STEP_H_AFTER) ui.HideNpcDialog();
}

// Toggles the window; to the front when it became visible (when asked):
// every opening ends with the window in front.
BCPanel* ToggleOn(BCUI& ui, int index, bool toFront) {
  // The result says that the window exists, not that it is shown: after a toggle that closed it
  // the pointer is still returned. Callers that care must read m_bVisible.
  BCPanel* panel = ui.GetPanel(index);
  if (!panel) return nullptr;
  panel->Toggle();
  if (toFront && panel->m_bVisible) ui.BringPanelToFront(index);
  return panel;
}
// Open() on the window; to the front when shown.
BCPanel* OpenOn(BCUI& ui, int index) {
  // Unlike ToggleOn, a call on a window already shown calls Open again instead of asking it to
  // close.
  BCPanel* panel = ui.GetPanel(index);
  if (!panel) return nullptr;
  panel->Open();
  if (panel->m_bVisible) ui.BringPanelToFront(index);
  return panel;
}

constexpr int kTextRemoteShopItem = 425, kTextNotInThisZone = 730, kTextGuildMsgLevel = 546;
// Item ids: the player must hold the first to open the shop remotely and the second to open the
// jewel copy window remotely.
constexpr int kRemoteShopItem = 47796, kRemoteJewelCopyItem = 49736;
// The arguments the two remote openings give OpenWith, in the place of the value an ordinary
// opener passes.
constexpr int kRemoteOpenArg = 100, kRemoteJewelArg = 1000;
constexpr uint32_t kUseFromMainBag = 8005, kUseFromSecondBag = 8016, kNoTarget = 0xFFFFFFFFu;
constexpr int kScriptQuestPage = 598, kScriptStartPage3 = 11, kQuarvEdition = 1;

// A text id the list does not know prints nothing.
void SystemLine(int textId) {
  if (const char* text = g_bcTextList.GetText(textId)) AddSystemChatMsg(text);
}
// The zones where neither remote window opens; TryOpenPlayerMenu refuses the same two, and 26 and
// 30 besides.
bool IsRemoteRefusedZone(int zone) { return zone == 37 || zone == 38; }
// A missing bag counts as one without the item, so callers can pass the unit's bag pointers
// unchecked.
bool Holds(BCInvBag* bag, int itemId) { return bag && bag->HasItem(itemId); }
// The bag an item use takes the item from: 1 the main bag, 2 only the
// second, 0 neither.
int BagHolding(BCVoUnit* me, int itemId) {
  // The main bag is asked first, so an item held in both bags gives 1 and is used from the main
  // bag.
  if (Holds(me->GetInvBag(), itemId)) return 1;
  return Holds(me->GetInvBag3(), itemId) ? 2 : 0;
}
// A bag other than 1 is sent as the second one, so the caller must turn away 0 first. Bag 1 sends
// action 8005 and bag 2 sends 8016, both with the item id and no target.
void SendItemUse(int bag, int itemId) {
  SendPlayerUnitAction(bag == 1 ? kUseFromMainBag : kUseFromSecondBag, uint32_t(itemId), kNoTarget);
}
// An empty slot counts as hidden, because IsPanelVisible answers 0 for it.
bool AnyVisible(BCUI& ui, std::initializer_list<int> indexes) {
  for (int index : indexes)
    if (ui.IsPanelVisible(index)) return true;
  return false;
}
}  // namespace

// This opener and those below it only choose a table row. A change to what an opening does belongs
// in kOpeners or RunOpener, so that the rows stay the one place to look.
void BCUI::OpenTradePanel(int a) { RunOpener(*this, O_TRADE, a); }
void BCUI::OpenSkillTradePanel(int a) { RunOpener(*this, O_SKILL_TRADE, a); }
void BCUI::OpenAnimalTradePanel(int a) { RunOpener(*this, O_ANIMAL_TRADE, a); }
void BCUI::OpenAlggagiPanel(int a) { RunOpener(*this, O_ALGGAGI, a); }
void BCUI::OpenJewel2ItemPanel(int a) { RunOpener(*this, O_JEWEL2ITEM, a); }
void BCUI::OpenMergeItemPanel(int a) { RunOpener(*this, O_MERGE_ITEM, a); }
void BCUI::OpenSohwansuBuhwalPanel(int a) { RunOpener(*this, O_SOHWANSU_BUHWAL, a); }
void BCUI::OpenMergeCardPanel(int a) { RunOpener(*this, O_MERGE_CARD, a); }
void BCUI::OpenExchangeCardPanel() { RunOpener(*this, O_EXCHANGE_CARD, 0); }
void BCUI::OpenCopyJewelPanel(int a) { RunOpener(*this, O_COPY_JEWEL, a); }
void BCUI::OpenRepairItemPanel(int a) { RunOpener(*this, O_REPAIR_ITEM, a); }
void BCUI::OpenMake400ItemPanel(int a) { RunOpener(*this, O_MAKE400, a); }
void BCUI::OpenMakeRainbowItemPanel(int a) { RunOpener(*this, O_MAKE_RAINBOW, a); }
void BCUI::OpenExchangeGradeItemPanel(int a) { RunOpener(*this, O_EXCHANGE_GRADE, a); }
void BCUI::OpenExchangeRareOptionPanel(int a) { RunOpener(*this, O_EXCHANGE_RARE, a); }
void BCUI::OpenExchangeRainbowDalPanel() { RunOpener(*this, O_EXCHANGE_RAINBOW_DAL, 0); }
void BCUI::OpenSohwansuJinhwaPanel(int a) { RunOpener(*this, O_SOHWANSU_JINHWA, a); }
void BCUI::OpenSplitDalPanel(int a) { RunOpener(*this, O_SPLIT_DAL, a); }
void BCUI::OpenCopySohwansuLevelPanel(int a) { RunOpener(*this, O_COPY_SOHWANSU_LEVEL, a); }
void BCUI::OpenJokerLuckyMarblePanel() { RunOpener(*this, O_JOKER, 0); }
void BCUI::OpenMake500ToHeroTearsPanel(int a) { RunOpener(*this, O_HERO_TEARS, a); }
void BCUI::OpenJoinBattleFieldPanel() { RunOpener(*this, O_JOIN_BATTLE, 0); }
void BCUI::OpenRareJewel2ItemPanel(int a) { RunOpener(*this, O_RARE_JEWEL2ITEM, a); }
void BCUI::OpenMakeRareJewel2ItemPanel(int a) { RunOpener(*this, O_MAKE_RARE_JEWEL2ITEM, a); }
void BCUI::OpenCrystal2ItemPanel(int a) { RunOpener(*this, O_CRYSTAL2ITEM, a); }
void BCUI::OpenCastleTaxWithdrawPanel() { RunOpener(*this, O_CASTLE_TAX_WITHDRAW, 0); }
void BCUI::OpenCastleTaxInfoPanel() { RunOpener(*this, O_CASTLE_TAX_INFO, 0); }
void BCUI::OpenDragonArenaRankPanel() { RunOpener(*this, O_ARENA_RANK, 0); }
void BCUI::OpenMyConsignmentPanel() { RunOpener(*this, O_MY_CONSIGNMENT, 0); }
void BCUI::OpenTradeConsignmentPanel() { RunOpener(*this, O_TRADE_CONSIGNMENT, 0); }
void BCUI::OpenMergeJupPanel(int a) { RunOpener(*this, O_MERGE_JUP, a); }
void BCUI::OpenSplitMagicStonePanel(int a) { RunOpener(*this, O_SPLIT_MAGIC_STONE, a); }
void BCUI::OpenSohwansuRJinhwaPanel(int a) { RunOpener(*this, O_SOHWANSU_RJINHWA, a); }

// Answers 0 only when one of the four blocking windows is shown. Otherwise it answers 1, whether
// the inventory opened, closed or has no window at all.
int BCUI::ToggleInvPanel() {
  if (AnyVisible(*this, {kP2PTrade, kMyConsignment, kPrivateShop, kTradeConsignment})) return 0;
  BCPanel* inv = ToggleOn(*this, kInv, true);
  // The four windows give way only when this call showed the inventory; hiding it leaves them
  // alone. This is the other half of STEP_I, by which the shop closes the inventory as it opens.
  if (inv && inv->m_bVisible)
    for (int index : {kTrade, kJewel2Item, kAlggagi, kSanta})
      if (BCPanel* other = GetPanel(index); other && other->m_bVisible) other->Close();
  return 1;
}
void BCUI::ToggleSkillPanel() { ToggleOn(*this, kSkill, true); }
void BCUI::ToggleHotSlotPanel() { ToggleOn(*this, kHotSlot, true); }
void BCUI::ShowHotSlotPanel() { OpenQuickSlotBar(); }
void BCUI::ToggleCharAttrPanel() { ToggleOn(*this, kCharAttr, true); }
void BCUI::TogglePartyPanel() { ToggleOn(*this, kParty, true); }
void BCUI::ToggleQuestPanel() { ToggleOn(*this, kQuest, true); }
void BCUI::ToggleOptionPanel() { ToggleOn(*this, kOption, true); }
void BCUI::ToggleChatBanInfoPanel() { ToggleOn(*this, kChatBan, true); }
// The 1 means that the window exists; it comes back for a toggle that closed it too.
int BCUI::ToggleAutoPickOptionPanel() { return ToggleOn(*this, kAutoPick, true) ? 1 : 0; }

void BCUI::OpenCashTradePanel() {
  BCPanel* cash = OpenOn(*this, kCashTrade);
  // The inventory gives way only once the cash window really shows, the same rule RunOpener
  // applies for STEP_I.
  if (cash && cash->m_bVisible)
    if (BCPanel* inv = GetPanel(kInv); inv && inv->m_bVisible) inv->Toggle();
}
void BCUI::OpenShowChinguInfoPanel() { OpenOn(*this, kChinguInfo); }
void BCUI::OpenShowGuildInfoPanel() { OpenOn(*this, kGuildInfo); }
void BCUI::OpenShowGuildInfoYonhabPanel() { OpenOn(*this, kGuildInfoYonhab); }
// The four wrappers differ only in the mode number they hand on: 0, 1, 3 and 4.
void BCUI::OpenBreakGuildDisband() { OpenBreakGuildPanel(0); }
void BCUI::OpenBreakGuildLeave() { OpenBreakGuildPanel(1); }
void BCUI::OpenBreakGuildFromInfo() { OpenBreakGuildPanel(3); }
void BCUI::OpenBreakGuildMarkWait() { OpenBreakGuildPanel(4); }

// Undoes nothing the opener hid: the NPC dialog and the inventory are hidden again here, in case
// they were shown while the window was up. Both steps run even without the window.
void BCUI::CloseJoinBattleFieldPanel() {
  if (BCPanel* panel = GetPanel(kJoinBattleField)) panel->Close();
  HideNpcDialog();
  DeactivateInvPanel();
}

void BCUI::OpenPlayerMenu(int x, int y, int unitId, const char* name) {
  // The request is dropped, not delayed, while the portal dialog is busy; the caller gets no sign
  // of it.
  if (IsPortalDialogBusy()) return;
  BCPanel* menu = GetPanel(kPlayerMenu);
  if (!menu) return;
  menu->OpenPlayerMenu(x, y, unitId, name);
  if (menu->m_bVisible) BringPanelToFront(kPlayerMenu);
}

void BCUI::OpenGuildJobMenu(int x, int y) {
  if (BCPanel* menu = GetPanel(kGuildJobMenu)) {
    // The popup is placed first and fronted only if it shows, so a refused popup leaves the depth
    // order as it was.
    menu->OpenPopupAt(x, y);
    if (menu->m_bVisible) BringPanelToFront(kGuildJobMenu);
  }
}
void BCUI::OpenChinguOptionMenu(int x, int y) {
  if (BCPanel* menu = GetPanel(kChinguOptionMenu)) {
    menu->OpenPopupAt(x, y);
    if (menu->m_bVisible) BringPanelToFront(kChinguOptionMenu);
  }
}

namespace {
// The guild messages need a guild above level 2; else box 546.
BCPanel* GuildMsgWindow(BCUI& ui) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return nullptr;
  // Grade 2 is refused and grade 3 passes. The test comes before the window test, so a low grade
  // gets its notice even with the guild window closed.
  if (me->m_byGuildGrade <= 2) {
    const char* text = g_bcTextList.GetText(kTextGuildMsgLevel);
    ui.ShowNoticeBox(text ? text : "");
    return nullptr;
  }
  // The message is written inside the guild window, so without that window on screen the callers
  // get null and do nothing.
  BCPanel* info = ui.GetPanel(kGuildInfo);
  return info && info->m_bVisible ? info : nullptr;
}
}  // namespace

void BCUI::OpenGuildMsgWriter() {
  if (BCPanel* info = GuildMsgWindow(*this)) info->OpenGuildMsgWriter();
}
void BCUI::EditGuildMsg(int index, const char* text) {
  if (BCPanel* info = GuildMsgWindow(*this)) info->EditGuildMsg(index, text);
}

void BCUI::OpenRequestGuildWarPanel(const char* name) {
  if (BCPanel* war = GetPanel(kGuildWar)) {
    // A null name becomes an empty one, so the window is handed a valid string.
    war->OpenWithName(name ? name : "");
    if (war->m_bVisible) BringPanelToFront(kGuildWar);
  }
}

// Closes a shown shop, or opens it by means of the item. The tests run in the order item, then
// zone, so a player without the item in zone 37 sees only the item's line.
void BCUI::ToggleRemoteShop() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCPanel* shop = GetPanel(kTrade);
  if (!me || !shop) return;
  // Closing comes before the item and zone tests: a shown shop can be closed without the item, and
  // no item use is sent for it.
  if (shop->m_bVisible) {
    shop->Close();
    return;
  }
  const int bag = BagHolding(me, kRemoteShopItem);
  if (!bag) {
    SystemLine(kTextRemoteShopItem);
    return;
  }
  if (IsRemoteRefusedZone(g_iCurrentZone)) {
    SystemLine(kTextNotInThisZone);
    return;
  }
  OpenTradePanel(kRemoteOpenArg);
  // The item use goes out only after the shop really shows, so a failed opening sends nothing.
  if (!shop->m_bVisible) return;
  shop->SetDirty();
  BringPanelToFront(kTrade);
  SendItemUse(bag, kRemoteShopItem);
}

// Follows the item, zone and opening order of ToggleRemoteShop, but a missing item ends it without
// a chat line. It calls OpenWith itself instead of going through the kOpeners row.
void BCUI::OpenRemoteCopyJewel() {
  if (AnyVisible(*this, {kP2PTrade, kMyConsignment, kTradeConsignment})) return;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  const int bag = BagHolding(me, kRemoteJewelCopyItem);
  if (!bag) return;
  if (IsRemoteRefusedZone(g_iCurrentZone)) {
    SystemLine(kTextNotInThisZone);
    return;
  }
  BCPanel* copy = GetPanel(kCopyJewel);
  if (!copy) return;
  copy->OpenWith(kRemoteJewelArg);
  // As with the shop, a window that did not open must not lead to an item use.
  if (!copy->m_bVisible) return;
  BringPanelToFront(kCopyJewel);
  SendItemUse(bag, kRemoteJewelCopyItem);
}

// Needs the unit, the player's own unit and the first dialog; a script id of 0 or one the table
// lacks opens nothing.
void BCUI::OpenNpcDialogForUnit(BCVoUnit* unit) {
  BCNpcDialog* dialog = m_apNpcDialogs[0];
  if (!unit || !g_bcMyUnit.GetUnit() || !dialog) return;
  const int scriptId = unit->GetScriptId();
  if (scriptId == 0) return;
  const BSScriptRecord* script = g_bcScriptTable.Find(scriptId);
  if (!script) return;
  // This script does not open the dialog here but posts a page event, which BCUI::Update handles
  // in ProcessEvents.
  if (scriptId == kScriptQuestPage) {
    UIEvent event = {};
    event.kind = UIE_NPC_DIALOG_PAGE;
    // The record travels as a plain integer, so it must still exist when the event is handled.
    event.object = reinterpret_cast<intptr_t>(script);
    event.a = 0;
    PostUIEvent(&event);
    return;
  }
  // Script 11 starts on page 3 under nation code 1; under another code, and for other scripts, the
  // page is the record's iValue1.
  const int page = scriptId == kScriptStartPage3 && g_iNationCode == kQuarvEdition ? 3 : script->iValue1;
  dialog->Open(unit->m_iDefId, scriptId, 0, page);
}

// The 1 means that the request was passed on. OpenPlayerMenu can still drop it, for a busy portal
// dialog or a missing menu.
int TryOpenPlayerMenu(int x, int y, int unitId, const char* name) {
  const int zone = g_iCurrentZone;
  if (zone == 26 || zone == 30 || zone == 37 || zone == 38) return 0;
  if (g_bcUI.IsPanelVisible(kMyConsignment) || g_bcUI.IsPanelVisible(kTradeConsignment)) return 0;
  g_bcUI.OpenPlayerMenu(x, y, unitId, name);
  return 1;
}
