// The play screen's key rows on the null device, called as the keyboard
// calls them: the player's unit (kind and carrier chosen per case), the
// worn items the rows look at, the texts as "text <id>", message box 0 and
// the game connection read byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "platform/input/scan_codes.h"
#include "play_control_fixture.h"
#include "rules/key_bindings.h"
#include "rules/ride_confirm.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

inline constexpr int kRod = 40201;      // item class 11 (a fishing rod)
inline constexpr int kBlade = 40202;    // a stance weapon
inline constexpr int kFlagged = 40203;  // a worn item whose flag asks before leaving
inline constexpr uint32_t kCarrierId = 720;
inline constexpr int kWarehouseKeyItem = 49492;
inline constexpr int kWarehousePassItem = 47706;
inline constexpr int kClassDefBase = 19900;  // unit definitions 19900 + class, classes 0 to 3

inline constexpr int kKeyRowTexts[] = {RIDE_TEXT_ASK_TOGGLE,
                                       RIDE_TEXT_ASK_CALL,
                                       RIDE_TEXT_ASK_DISMOUNT,
                                       RIDE_TEXT_ASK_ANYWAY,
                                       RIDE_TEXT_NO_SKILL,
                                       RIDE_TEXT_ZONE_TOGGLE,
                                       RIDE_TEXT_ZONE_CALL,
                                       RIDE_TEXT_ZONE_DISMOUNT,
                                       RIDE_TEXT_FISHING_ROD,
                                       RIDE_TEXT_MECA_STANCE,
                                       RIDE_TEXT_CARRIER_STANCE,
                                       RIDE_TEXT_CARRIER_BUSY,
                                       KEY_TEXT_NO_MANA,
                                       KEY_TEXT_MECA_NO_MANA,
                                       KEY_TEXT_STANCE_FISHING_ROD,
                                       KEY_TEXT_NO_STANCE_SKILL,
                                       KEY_TEXT_NO_CARRIER_STANCE_SKILL,
                                       KEY_TEXT_ASK_WAREHOUSE};

inline std::string FixtureText(int id) { return "text " + std::to_string(id); }

class KeyRowsTest : public PlayControlTest {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    EquipmentRecordSpec rod = unit_fixture::Item(0, "NULL");
    rod.itemClass = 11;
    AddEquipment(kRod, rod);
    AddEquipment(kBlade, unit_fixture::Item(3, "NULL"));
    EquipmentRecordSpec flagged = unit_fixture::Item(6, "NULL");
    flagged.inventory = 1;
    AddEquipment(kFlagged, flagged);
    // The warehouse's key item and its pass, for the bags.
    for (int id : {kWarehouseKeyItem, kWarehousePassItem}) AddEquipment(id, unit_fixture::Item(6, "NULL"));
    for (int cls = 0; cls < 4; ++cls) {
      UnitRecordSpec unit;
      unit.kind = uint8_t(cls);
      AddUnit(kClassDefBase + cls, unit);
    }
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : kKeyRowTexts) {
      m_texts[id] = FixtureText(id);
      g_bcTextList.Insert(id, m_texts[id].c_str());
    }
    g_bZoneActive = 1;
    InitChatQueues();
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ResetPlayerBlockValues();
    g_iNationCode = 0;
    m_carrier = AddBoxUnit(0, 1000, 1000, int(kCarrierId));
    m_carrier->m_bPlaced = 1;
    m_me->m_unitPD->m_bag2.Init(8, 3);
  }
  void TearDown() override {
    g_bcUI.SetPanel(11, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
    ResetPlayerBlockValues();
    g_iNationCode = 0;
    g_bZoneActive = 0;
    g_bcTextList.Release();
    PlayControlTest::TearDown();
  }

  // The player of the kind, riding a carrier of carrierKind (0: on foot).
  void Become(int kind, int carrierKind = 0) {
    m_me->m_iDefId = kind;
    m_carrier->m_iDefId = carrierKind;
    m_me->SetCompanion(carrierKind ? m_carrier : nullptr);
    m_me->SetHasCompanion(carrierKind != 0);
  }
  // The class the player's definition gives.
  void SetClass(int cls) { m_me->m_pUnitDef = UnitDef(kClassDefBase + cls); }
  static void SetCallable(bool on) { g_playerBlockValues.awValues62[0] = on ? 0x80 : 0x7F; }

  static BCMessageMenu* Box() { return g_bcUI.m_pMsgMenu[0]; }
  // The question box 0 shows ("" when closed).
  static std::string Asked() { return Box()->m_iState == MENU_STATE_OPEN ? Box()->m_aszLines[0] : ""; }
  // Presses the open box's yes.
  static void Yes() {
    BCButton* yes = Box()->m_apButtons[0];
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(yes->m_pfnLCallback, nullptr);
    yes->m_pfnLCallback(yes->m_iLArg1, yes->m_iLArg2, yes);
  }
  static std::string Line() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // Runs the row of the key and modifier mask (left Ctrl unless told).
  static void Press(uint8_t key, int mask = KEYMOD_LCONTROL) {
    const GameKeyBinding* rows = GetGameKeyBindings();
    for (int i = 0; i < GAME_KEY_BINDING_COUNT; ++i)
      if (rows[i].byKey == key && rows[i].byModifiers == mask) return rows[i].pfnHandler();
    ADD_FAILURE() << "no row of key " << int(key) << " mask " << mask;
  }

  BoxUnit* m_carrier = nullptr;
  std::string m_texts[2000];
};
