// The world the item-processing and card request tests share: a player with
// both bags, item definitions made in memory, numbered texts, message box 0,
// the mailbox locks, a fake clock, and a test window per window index that
// answers the slot, request-record and input operations as a test sets
// them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/numbered_texts.h"
#include "support/server_test_helpers.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/item_request_window.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/ui.h"

// An item window as a test fills it.
class ItemTestWindow : public BCPlainPanel, public ItemRequestWindow, public CardTradeRequestSource {
 public:
  explicit ItemTestWindow(int index) : BCPlainPanel(index) { m_bVisible = 1; }
  void* GetCreatureSlotA() override { return &a; }
  void* GetCreatureSlotB() override { return &b; }
  void* GetCreatureSlotC() override { return &c; }
  void* GetMainSlot() override { return &main; }
  void* GetInputSlot(int index) override { return index == 0 ? &in0 : index == 1 ? &in1 : nullptr; }
  void* GetExtraSlot() override { return &extra; }
  void FillRequest(CraftSlotsRecord* request) override { *request = craft; }
  int HasAnyInput() override { return anyInput; }
  int IsSameMaterial() override { return sameMaterial; }
  void ResetSlots() override { ++resets; }
  void Close() override {
    ++closes;
    m_bVisible = 0;
  }
  void CloseCountBox() override { ++countBoxCloses; }
  int PickJewelFromCell(int option) override {
    pickedOption = option;
    return pick;
  }
  int IsRemoteMode() override { return remote; }
  int HasCountInput() override { return hasCount; }
  int64_t GetCountInput() override { return count; }
  void FillEventRequest(EventExchangeRequest* request) override { *request = event; }
  void FillBatchRequest(ItemBatchRequest* request) override { *request = trade; }
  int IsPaidTrade() override { return paid; }

  ItemSlotRecord a, b, c, main, in0, in1;
  uint32_t extra = 0;
  CraftSlotsRecord craft;
  EventExchangeRequest event;
  CardTradeRequest trade;
  int anyInput = 1, sameMaterial = 1, pick = 0, pickedOption = -1;
  int remote = 0, hasCount = 0, paid = 0;
  int64_t count = 0;
  int resets = 0, closes = 0, countBoxCloses = 0;
};

// Little-endian bytes of 32-bit words.
inline std::string WordBytes(std::initializer_list<uint32_t> words) {
  std::string bytes;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes += char((w >> (8 * i)) & 0xFF);
  return bytes;
}
inline std::string WordBytes(const std::vector<uint32_t>& words) {
  std::string bytes;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes += char((w >> (8 * i)) & 0xFF);
  return bytes;
}

// An item definition's values.
struct DefSpec {
  int grade = 0;
  int itemClass = 0;
  int equipKind = 0;
  int64_t fee = 0;  // processing fee and base price
  int durability = 0;
  int repairBase = 0;
  int stackable = 0;
  int premium = 0;
  const char* name = nullptr;
};

// The values a bag keeps beside an item.
struct CellSpec {
  int count = 1;
  int attackPlus = 0, defencePlus = 0, levelReduction = 0;
  int levelByte = 0;
  int wear = 0;
  int optionByte = 0;  // put in option 0
  int tieFlag = 0, tieValue = 0;
  uint16_t creatureLevel = 0;
};

// The text the table holds for id 309 (the money unit).
inline char* MoneyUnitText() {
  static char text[64];
  return text;
}
inline void SetMoneyUnitText(const char* text) { std::snprintf(MoneyUnitText(), 64, "%s", text); }

class ItemRequestWorld : public ::testing::Test {
 protected:
  static constexpr uint32_t kServerTick = 0x0A0B0C0D;
  static constexpr uint32_t kServerId = 0x01020304;
  // The UI manager's count boxes: the rainbow-Dal exchange and the splits.
  static constexpr int kCountBoxes[] = {3, 4, 5};

  void SetUp() override {
    // The definitions are the test's own: an item an earlier test left
    // registered under the same id would answer in place of the test's.
    g_bcVoDefMgr.Clear();
    static const int kTexts[] = {11,   12,   13,   40,   41,   42,   142,  151,  158,  161,  163,  168,  310,
                                 311,  406,  436,  440,  441,  448,  466,  467,  479,  486,  487,  492,  493,
                                 499,  514,  566,  616,  633,  634,  635,  636,  673,  775,  777,  811,  816,
                                 831,  835,  989,  997,  998,  1008, 1009, 1010, 1011, 1015, 1081, 1128, 1129,
                                 1142, 1143, 1148, 1233, 1290, 1291, 1292, 1306, 1592, 1593, 1610, 1641, 1642,
                                 1666, 1689, 1705, 1706, 1735, 1737, 1740, 1792};
    InsertNumberedTexts(kTexts);
    // The money unit text stays writable, so a test can give it the global
    // edition's line break.
    SetMoneyUnitText("text 309");
    g_bcTextList.Insert(309, MoneyUnitText());
    g_bZoneActive = 1;
    TakeSystemChatLines();
    CreateUILocks();
    g_iNationCode = 0;
    g_iServerTick = kServerTick;
    PlatSetFakeClock(100000);
    // No resend guard stamped by an earlier test at this same fake time.
    g_bcUI.m_itemRequestThrottles = {};
    m_me.m_iServerId = kServerId;
    m_me.m_wLevel = 300;
    m_me.m_iDefId = 12000;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND), 1);
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    for (int box : kCountBoxes)
      g_bcUI.m_inputBox[box].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    for (auto& [index, window] : m_windows) g_bcUI.SetPanel(index, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    for (int box : kCountBoxes) {
      delete g_bcUI.m_inputBox[box].m_pInput1;
      g_bcUI.m_inputBox[box].m_pInput1 = nullptr;
    }
    g_bcMyUnit.ClearUnit();
    g_bcVoDefMgr.Clear();
    g_iNationCode = 0;
    g_bZoneActive = 0;
    PlatClearFakeClock();
    DeleteUILocks();
  }

  // The number typed in a count box.
  static void Type(int box, const char* text) { g_bcUI.m_inputBox[box].m_pInput1->SetText(text); }

  // The test window of an index, made and put in the table on first use.
  ItemTestWindow& W(int index) {
    std::unique_ptr<ItemTestWindow>& window = m_windows[index];
    if (!window) {
      window = std::make_unique<ItemTestWindow>(index);
      g_bcUI.SetPanel(index, window.get());
    }
    return *window;
  }

  static void Def(int id, const DefSpec& spec = {}) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_iRequiredLevel = spec.grade;
    def->m_iItemClass = spec.itemClass;
    def->m_iKindCode = spec.equipKind;
    def->m_iPriceA = spec.fee;
    def->m_iMaxDurability = spec.durability;
    def->m_iRepairCost = spec.repairBase;
    def->m_iStackable = spec.stackable;
    def->m_byAttrR = uint8_t(spec.premium);
    def->m_pszName = spec.name;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }

  // An item record at a cell of the main (or third) bag.
  void Put(int id, int cell, const CellSpec& spec = {}, bool third = false) {
    // A bag keeps records only of known items; a counted one is a stack.
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.stackable = spec.count > 1});
    uint8_t options[ITEM_OPTION_COUNT] = {};
    options[0] = uint8_t(spec.optionByte);
    CreatureRecord creature = {};
    creature.level = spec.creatureLevel;
    BCInvBag& bag = third ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    bag.SetCellRecord(id, cell, uint16_t(cell), spec.count, &creature, uint16_t(spec.attackPlus),
                      uint8_t(spec.defencePlus), uint8_t(spec.levelReduction), options, uint16_t(spec.wear),
                      uint8_t(spec.levelByte), 0, 0);
    bag.m_pbyExpiryKind[cell] = uint8_t(spec.tieFlag);
    bag.m_piExpiryTime[cell] = spec.tieValue;
  }

  // What message box 0 shows: "box", "ask" or "wait" and its first line;
  // "" when it is closed. The box is closed again.
  std::string TakeBox() {
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    if (box->m_iState != MENU_STATE_OPEN) return "";
    const char* form = box->m_iType == MESSAGE_TYPE_YES_NO   ? "ask"
                       : box->m_iType == MESSAGE_TYPE_NOTICE ? "wait"
                                                             : "box";
    std::string shown = std::string(form) + ":" + box->m_aszLines[0];
    g_bcUI.CloseMsgBox();
    box->m_iState = MENU_STATE_IDLE;
    return shown;
  }
  // The yes button's callback of the question box 0 shows.
  UIButtonCallback YesCallback() {
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_apButtons[0] ? box->m_apButtons[0]->m_pfnLCallback : nullptr;
  }

  BCVoUnit m_me;
  std::map<int, std::unique_ptr<ItemTestWindow>> m_windows;
};
