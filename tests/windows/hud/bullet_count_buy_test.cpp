// The ammunition counter's buying rules on the unit rules' test world: one
// pack, to full, a typed count, the refusals (no pack size, unlimited, full,
// too little money) and which unit action each gun and rider sends.
#include <gtest/gtest.h>

#include <string>

#include "Share/unit_server_fixture.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "support/unit_cmd_bytes.h"
#include "windows/hud/bullet_count_panel.h"

using namespace unit_server_test;

namespace {

// Fixture on the unit rules' test world with a captured connection. The player is the world's own
// unit, not a member of the fixture, and a test gives it ammunition with WearAmmo before it buys.
class BulletCountBuyTest : public UnitServerTest {
 protected:
  void SetUp() override {
    UnitServerTest::SetUp();
    // 12 is the system line expected when the money does not suffice.
    const int ids[] = {12};
    InsertNumberedTexts(ids);
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(m_conn.Open(), 1);
    g_iServerTick = 0x01020304;
    m_me = Player();
    m_me->m_iServerId = 0x0A0B0C0D;
    // Enough for the dearest buy in these tests: at 20 a shot (100 cost 2000), filling up from 0
    // takes 32767 x 20 = 655340.
    m_me->m_i64Money = 1000000;
    g_bcMyUnit.Set(m_me);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcMyUnit.Reset();
    g_bZoneActive = 0;
    UnitServerTest::TearDown();
  }
  // Worn ammunition that both gun lookups find.
  BCEquipment* WearAmmo(BCVoUnit* u, int id, int count) {
    BCEquipment* item = Wear(u, 1, id);
    // The definition is made its own bullet definition and flagged as ammunition, so one worn item
    // serves as the find for both guns. These two changes go to the definition the item points to,
    // not to the item itself.
    item->m_pDef->m_pBulletDef = item->m_pDef;
    item->m_pDef->m_bAmmunition = 1;
    item->m_iCounter = count;
    // Must name the slot that the item was put into by Wear above, here 1.
    u->m_bySelectedAmmoSlot = 1;
    return item;
  }
  // Gives the body of a unit command (message 201). An empty string means that nothing came in
  // time or that the message was of another kind. Refusal tests pass a short wait, since they
  // expect to use it up.
  std::string Sent(int timeoutMs = 2000) {
    SentPacket p = m_conn.Next(timeoutMs);
    return p.iMsgId == 201 ? p.body : std::string();
  }

  GameConnCapture m_conn;
  BCVoUnit* m_me = nullptr;
};

TEST_F(BulletCountBuyTest, OnePackFullAndCountedBuysSendTheItemAndAmount) {
  BCEquipment* ammo = WearAmmo(m_me, kAmmo, 100);
  ASSERT_EQ(GetBulletGunItem(BULLET_GUN_A), ammo);
  EXPECT_EQ(OnBulletGunClick(BULLET_GUN_A, 0, nullptr), 1);
  // The one-pack click names no number of shots: it sends all bits set as the amount.
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7015, 0x0A0B0C0D, kAmmo, 0xFFFFFFFFu));
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_A, -1), 1);
  // -1 asks for a full counter, so the amount is 32767 - 100 = 32667. It still starts from 100,
  // which shows that the one-pack buy above did not raise the local count.
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7015, 0x0A0B0C0D, kAmmo, 32767 - 100));
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_A, 25), 1);
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7015, 0x0A0B0C0D, kAmmo, 25));
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_B, 25), 1);
  // Gun B finds the same item, so the action code, 7016 instead of 7015, is what tells the guns
  // apart.
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7016, 0x0A0B0C0D, kAmmo, 25));
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
}

TEST_F(BulletCountBuyTest, RefusalsSendNothing) {
  struct Case {
    int id;
    int count;
    int amount;  // 0: the one-pack click
    int64_t money;
    int line;  // system line expected, 0 for none
    const char* why;
  };
  const Case cases[] = {
      {kNoPackAmmo, 10, 0, 1000000, 0, "pack size 0: one pack"},
      {kNoPackAmmo, 10, -1, 1000000, 0, "pack size 0: to full"},
      {kNoPackAmmo, 10, 25, 1000000, 0, "pack size 0: the count box"},
      {kAmmo, 32767, -1, 1000000, 0, "already full"},
      {kAmmo, BULLET_COUNT_UNLIMITED, 0, 1000000, 0, "unlimited: one pack"},
      {kAmmo, BULLET_COUNT_UNLIMITED, 25, 1000000, 0, "unlimited: a count"},
      {kAmmo, 10, -5, 1000000, 0, "a negative count"},
      {kCheapAmmo, 10, 50, 1000000, 0, "1 / 100 x 50 truncates to 0"},
      {kAmmo, 10, 0, 999, 12, "a pack costs 1000"},
      {kAmmo, 10, 100, 1999, 12, "100 shots cost 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Item, count and money are set again for each case, so no case depends on the one before it.
    WearAmmo(m_me, c.id, c.count);
    m_me->m_i64Money = c.money;
    const int32_t result =
        c.amount == 0 ? OnBulletGunClick(BULLET_GUN_A, 0, nullptr) : BuyBulletShots(BULLET_GUN_A, c.amount);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Sent(100), "");
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.line));
  }
}

TEST_F(BulletCountBuyTest, ARiderBuysForTheCarriersGuns) {
  BCVoUnit* carrier = MakeUnit(kCarrier);
  carrier->m_bInWorld = 1;
  // The ammunition is worn by the carrier and not by the player, so the lookup below can find it
  // only through the companion.
  BCEquipment* ammo = WearAmmo(carrier, kAmmo, 0);
  m_me->SetCompanion(carrier);
  m_me->m_dwCompanionFlags |= 0x1u;  // riding
  // Checks the link itself first, so that a failure further down points to the buying rules.
  ASSERT_EQ(m_me->GetCompanionUnit(), carrier);
  ASSERT_NE(m_me->HasCompanion(), 0);
  EXPECT_EQ(GetBulletGunItem(BULLET_GUN_A), ammo);
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_A, 50), 1);
  // The packet still carries the player's own id; the carrier shows in the action code, 7017 for
  // gun A and 7018 for gun B.
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7017, 0x0A0B0C0D, kAmmo, 50));
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_B, -1), 1);
  EXPECT_EQ(Sent(), UnitCmdBody(0x01020304, 7018, 0x0A0B0C0D, kAmmo, 32767));
  // The link is undone before TearDown, so the player does not refer to the carrier while the
  // world is taken apart.
  m_me->m_dwCompanionFlags = 0;
  m_me->SetCompanion(nullptr);
}

TEST_F(BulletCountBuyTest, WithoutAPlayerNothingIsBought) {
  WearAmmo(m_me, kAmmo, 10);
  // The ammunition stays worn and the money is there, so the missing player is the one reason left
  // to refuse.
  g_bcMyUnit.Reset();
  EXPECT_EQ(OnBulletGunClick(BULLET_GUN_A, 0, nullptr), 0);
  EXPECT_EQ(BuyBulletShots(BULLET_GUN_A, 5), 0);
  EXPECT_EQ(Sent(100), "");
}

TEST(BulletCountKindTest, OnlyMecaDriversCarryTheCounter) {
  for (int kind : {10000, 10010}) EXPECT_EQ(IsBulletCounterKind(kind), 1) << kind;
  // 10001 lies between the two accepted kinds and is refused, so the rule is a match on single
  // kinds and not a range.
  for (int kind : {12000, 12001, 13000, 14000, 10001, 0}) EXPECT_EQ(IsBulletCounterKind(kind), 0) << kind;
}

}  // namespace
