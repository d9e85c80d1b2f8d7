/*
 * Feeds wire bytes to ParseWorldUpdate, which splits a body into a BSWorldUpdateBlock, and then to
 * DecodeWorldUpdate, which turns that block into a BSWorldUpdate whose fields are compared. One
 * table of named cases runs twice, into a fresh update and into a reused one. Other tests hand a
 * single record, value pair or command block straight to its own decoder, cutting bytes off to see
 * the short read reported. The last tests build records flag by flag and require a reused update
 * to read like a fresh one. Log lines and their once-per-process state are shared by the tests, so
 * those that check a line clear or rearm them around it.
 */
#include "net/world_update_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "net/msg_thread.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "support/world_update_cases.h"

namespace {

// A refused parse is a non-fatal failure here: the block is decoded as it was left and the case's
// own checks still run, so look at the parse failure first when several are reported for one name.
BSWorldUpdate Decode(const std::string& name) {
  std::vector<uint8_t> body = WorldUpdateCase(name);
  BSWorldUpdateBlock block;
  EXPECT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 1) << name;
  BSWorldUpdate update;
  DecodeWorldUpdate(block, &update);
  return update;
}

// The name is both the key that WorldUpdateCase builds the body from and the trace shown on
// failure. The check takes a finished update and does not care how it was decoded, which lets the
// fresh and the reused test share it.
struct DecodeCase {
  const char* name;
  std::function<void(const BSWorldUpdate&)> check;
};

// Each case: an update written by the server's builder, and what the
// decoder must make of it. The command record is packed: its fields are
// compared as copies (unary +), never bound to a reference.
const DecodeCase kCases[] = {
    {"flags0",
     [](const BSWorldUpdate& u) {
       EXPECT_EQ(u.dwServerTick, 0u);
       EXPECT_TRUE(u.records.empty());
       // The empty player block is replaced by 14 zeros whose length word says 14.
       ASSERT_EQ(u.playerBlock.size(), 14u);
       // The length word is written low byte first, so 14 stands in byte 0 and the loop from 1
       // covers the word's high part as well as the zeros behind it.
       EXPECT_EQ(u.playerBlock[0], 14);
       for (size_t i = 1; i < 14; ++i) EXPECT_EQ(u.playerBlock[i], 0) << i;
       EXPECT_EQ(u.iPlayerServerId, 0);
     }},
    {"count8_count16",
     [](const BSWorldUpdate& u) {
       // The count is asserted, not just expected, in the cases below: a shorter vector would make
       // the index after it read out of bounds.
       ASSERT_EQ(u.records.size(), 5u);
       EXPECT_EQ(u.records[4].m_iServerId, 104);
     }},
    {"def_only",
     [](const BSWorldUpdate& u) {
       EXPECT_EQ(u.dwServerTick, 40u);
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(r.m_dwFlags, 0x20000000u | 0x4000u);
       EXPECT_EQ(r.m_iDefId, 13001);
       EXPECT_EQ(r.m_iServerId, 77);
       // What a record does not send keeps a starting value, and that is not zero throughout:
       // position and command read 0, while the position word and the 16-bit sets read 0xFFFF and
       // the 8-bit sets 0xFF. A set that was sent reads 0 in its unnamed slots instead, as
       // all_fields shows.
       EXPECT_EQ(r.m_vServerPos.x, 0.0f);
       EXPECT_EQ(r.m_vServerPos.z, 0.0f);
       EXPECT_EQ(r.m_wPosWord, 0xFFFF);
       EXPECT_EQ(r.m_iRiderCode, UPD_LINK_CODE_NONE);
       EXPECT_EQ(r.m_iMountCode, UPD_LINK_CODE_NONE);
       EXPECT_EQ(r.m_awBody[0][0], 0xFFFF);
       EXPECT_EQ(r.m_abyEquipByte[1][22], 0xFF);
       EXPECT_EQ(+r.m_cmd.m_iCmdCode, 0u);
     }},
    {"pair_91",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(r.m_byValueKind, UPD_VALUE_KIND_TWO);
       EXPECT_EQ(r.m_ai64Values[0], 0);
       EXPECT_EQ(r.m_ai64Values[1], 0);
       // A value pair clears the event sent before it.
       EXPECT_EQ(r.m_byEventType, 0);
       EXPECT_EQ(r.m_dwEventA, 0u);
       // The server id is the last thing in a record, so it reads right only if the fields before
       // it consumed exactly their own bytes. The cases below check it for the same reason, even
       // where the id is not their subject.
       EXPECT_EQ(r.m_iServerId, 77);
     }},
    {"pair_30",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       EXPECT_EQ(u.records[0].m_byValueKind, UPD_VALUE_KIND_ONE);
       EXPECT_EQ(u.records[0].m_ai64Values[0], -256);
       EXPECT_EQ(u.records[0].m_iServerId, 77);
     }},
    {"pair_two",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       EXPECT_EQ(u.records[0].m_byValueKind, UPD_VALUE_KIND_TWO);
       // The two values have their own lengths and signs: 70000 is 0x11170 and needs three bytes,
       // while -3 fits in one byte with its sign bit set in the lead byte.
       EXPECT_EQ(u.records[0].m_ai64Values[0], 70000);
       EXPECT_EQ(u.records[0].m_ai64Values[1], -3);
     }},
    {"pair_long",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       // 2^35 does not fit in 32 bits, so it has to travel in the five-byte form that
       // ValuePairForms spells out.
       EXPECT_EQ(u.records[0].m_ai64Values[0], int64_t(1) << 35);
       EXPECT_EQ(u.records[0].m_iServerId, 77);
     }},
    {"cmd_3006",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitCmd& c = u.records[0].m_cmd;
       EXPECT_EQ(+c.m_iServerTick, 9u);
       EXPECT_EQ(+c.m_iCmdCode, 3006u);
       EXPECT_EQ(+c.m_iParam1, 12u);
       EXPECT_EQ(+c.m_iParam2, 0u);
       EXPECT_EQ(+c.m_fX, 100.5f);
       // This group sends x and z but no y, so the height must read 0 and 200.25 must land in z,
       // not in y.
       EXPECT_EQ(+c.m_fY, 0.0f);
       EXPECT_EQ(+c.m_fZ, 200.25f);
       // The command block has no actor id among its bytes. It is filled in from the record's
       // server id, which is read after the command.
       EXPECT_EQ(+c.m_iActorId, 77u);
     }},
    {"cmd_12001",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitCmd& c = u.records[0].m_cmd;
       EXPECT_EQ(+c.m_iParam1, 1u);
       EXPECT_EQ(+c.m_iParam2, 2u);
       EXPECT_EQ(+c.m_iParam3, 3u);
       EXPECT_EQ(+c.m_fX, 1.5f);
       EXPECT_EQ(+c.m_fY, 2.5f);
       EXPECT_EQ(+c.m_fZ, 3.5f);
       EXPECT_EQ(u.records[0].m_iServerId, 77);
     }},
    {"cmd_1001",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(+r.m_cmd.m_iCmdCode, 1001u);
       EXPECT_EQ(+r.m_cmd.m_iParam1, 0u);
       EXPECT_EQ(+r.m_cmd.m_fX, 0.0f);
       // The byte after the six command bytes is byte A.
       EXPECT_EQ(r.m_byA, 0xAA);
       EXPECT_EQ(r.m_iServerId, 77);
     }},
    {"all_fields",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(r.m_iDefId, 11002);
       EXPECT_EQ(r.m_vServerPos.x, 300.0f);
       EXPECT_EQ(r.m_vServerPos.z, 400.0f);
       EXPECT_EQ(r.m_wPosWord, 0x1234);
       EXPECT_EQ(r.m_byEventType, 18);
       EXPECT_EQ(r.m_dwEventA, 1u);
       EXPECT_EQ(r.m_dwEventB, 2u);
       // 0x23456 needs the 32-bit form of a link id, while the mount's 0x321 fits in 16 bits. The
       // bit in the code byte that selects the wide form must not show in the code, which reads 5.
       EXPECT_EQ(r.m_iRiderId, 0x23456);
       EXPECT_EQ(r.m_iRiderCode, 5);
       EXPECT_EQ(r.m_iMountId, 0x321);
       EXPECT_EQ(r.m_iMountCode, 6);
       EXPECT_EQ(r.m_wDisplayWord, 0x4321);
       ASSERT_EQ(r.m_iExtraLength, 12);
       EXPECT_EQ(r.m_abyExtra[0], 10);
       EXPECT_EQ(r.m_abyExtra[2], 1);
       EXPECT_EQ(r.m_abyExtra[11], 10);
       EXPECT_EQ(+r.m_cmd.m_iCmdCode, 4001u);
       EXPECT_EQ(+r.m_cmd.m_iParam1, 11u);
       EXPECT_EQ(+r.m_cmd.m_iParam2, 22u);
       EXPECT_EQ(+r.m_cmd.m_iActorId, 0x12345u);
       EXPECT_EQ(r.m_byA, 0xA1);
       EXPECT_EQ(r.m_byB, 0xB2);
       EXPECT_STREQ(r.m_szName, "Rider");
       EXPECT_EQ(r.m_dwValueC, 0xC0C0C0C0u);
       EXPECT_EQ(r.m_awBody[0][0], 0x1234);
       EXPECT_EQ(r.m_awBody[0][10], 5);
       EXPECT_EQ(r.m_awBody[0][1], 0);  // a set sent names its slots, the rest are 0
       EXPECT_EQ(r.m_awEquip[0][22], 0x2222);
       EXPECT_EQ(r.m_awBody[1][1], 7);
       EXPECT_EQ(r.m_awEquip[1][0], 0);
       EXPECT_EQ(r.m_abyBody[0][2], 0x33);
       EXPECT_EQ(r.m_abyEquipByte[0][3], 0x44);
       EXPECT_EQ(r.m_abyBody[1][0], 0);
       EXPECT_EQ(r.m_abyEquipByte[1][22], 0x55);
       EXPECT_EQ(r.m_dwValueD, 0xD0D0D0D0u);
       EXPECT_EQ(r.m_byGuild, 3);
       EXPECT_STREQ(r.m_szGuildName, "Guild");
       EXPECT_STREQ(r.m_szGuildName2, "Allies");
       EXPECT_EQ(r.m_wValueE, 0xEEEE);
       EXPECT_STREQ(r.m_szTitle, "Title");
       EXPECT_EQ(r.m_byF, 0xF1);
       EXPECT_EQ(r.m_iServerId, 0x12345);
     }},
    {"forced_off",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       // These zeros are what the record says about its links. A record that says nothing about
       // them reads UPD_LINK_CODE_NONE in both codes, as def_only does.
       EXPECT_EQ(r.m_iRiderId, 0);
       EXPECT_EQ(r.m_iRiderCode, 0);
       EXPECT_EQ(r.m_iMountId, 0);
       EXPECT_EQ(r.m_iMountCode, 0);
       EXPECT_EQ(r.m_dwValueD, 0u);
       EXPECT_EQ(r.m_iServerId, 77);
     }},
    {"server_id16",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       // The 16-bit id has its top bit set and must be widened as unsigned: 0xBEEF is 48879, where
       // a sign extension would give -16657.
       EXPECT_EQ(u.records[0].m_iServerId, 0xBEEF);
     }},
    // Texts keep their fields' lengths and consume every byte sent.
    {"long_texts",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       // Comparing as std::string also checks the terminator: the cut text must end with a zero
       // right behind its 16th character.
       EXPECT_EQ(std::string(r.m_szName), std::string(16, 'N'));
       EXPECT_EQ(std::string(r.m_szGuildName), std::string(16, 'G'));
       EXPECT_EQ(std::string(r.m_szGuildName2), std::string(16, 'H'));
       EXPECT_EQ(std::string(r.m_szTitle), std::string(40, 'T'));
       // Byte F follows the title on the wire, so it reads 0x5A only when the characters that did
       // not fit were skipped and not left for the next field.
       EXPECT_EQ(r.m_byF, 0x5A);
       EXPECT_EQ(r.m_iServerId, 77);
     }},
    // Slot indexes past the arrays set nothing; the next slots still do.
    {"bad_slots",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(r.m_awBody[0][10], 8);
       EXPECT_EQ(r.m_awEquip[0][22], 6);
       EXPECT_EQ(r.m_abyBody[0][10], 0);
       EXPECT_EQ(r.m_abyEquipByte[0][22], 0);
       EXPECT_EQ(r.m_byF, 0x5A);
       EXPECT_EQ(r.m_iServerId, 77);
     }},
    {"long_extra",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       // The stored length is the capped one, not the length sent, so a reader that loops up to it
       // stays inside the array.
       EXPECT_EQ(u.records[0].m_iExtraLength, UNIT_UPDATE_EXTRA_SIZE);
       EXPECT_EQ(u.records[0].m_abyExtra[0], 100);
       EXPECT_EQ(u.records[0].m_byF, 0x5A);
       EXPECT_EQ(u.records[0].m_iServerId, 77);
     }},
    {"chat_name20",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.chat.size(), 2u);
       EXPECT_EQ(std::string(u.chat[0].szName), std::string(16, 'A'));
       EXPECT_STREQ(u.chat[0].szText, "hello");
       EXPECT_EQ(u.chat[0].iFlag, 1);
       // The second line can read right only if the part of the first name past 16 characters was
       // consumed along with it.
       EXPECT_STREQ(u.chat[1].szName, "Bo");
       EXPECT_EQ(std::string(u.chat[1].szText), std::string(80, 'B'));
       EXPECT_EQ(u.chat[1].iFlag, 0);
     }},
    {"ground_appear",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 2u);
       ASSERT_EQ(u.appear.size(), 2u);
       EXPECT_EQ(u.appear[0].wRecordIndex, 1);
       EXPECT_EQ(u.appear[0].awBody[10], 30001);
       EXPECT_EQ(u.appear[0].awEquip[22], 40001);
       // With two records the entries carry 1 and 2, so the index as decoded is no zero-based
       // position in the records vector, whose last position is 1.
       EXPECT_EQ(u.appear[1].wRecordIndex, 2);
       ASSERT_EQ(u.ground.size(), 1u);
       const BSGroundEntry& g = u.ground[0];
       EXPECT_EQ(g.iServerId, 200001);
       EXPECT_EQ(g.iDefId, 48000);
       EXPECT_EQ(g.fX, 10.5f);
       EXPECT_EQ(g.fZ, 20.5f);
       EXPECT_EQ(g.sNavTriangle, 3);
       EXPECT_EQ(g.dwValue1, 1234u);
       EXPECT_EQ(g.dwValue2, 5u);
     }},
    // A record running past the area ends the records; the ground entries
    // behind the area still decode.
    {"record_past_area",
     [](const BSWorldUpdate& u) {
       ASSERT_EQ(u.records.size(), 1u);
       EXPECT_EQ(u.records[0].m_iServerId, 77);
       ASSERT_EQ(u.ground.size(), 1u);
       EXPECT_EQ(u.ground[0].iServerId, 200001);
       // The number in the message counts from 0: record 0 was kept and record 1 of the three
       // failed. Record 2 is not tried, because records carry no length of their own and its start
       // is unknown once record 1 cannot be read.
       EXPECT_TRUE(ErrorLogged("BCWorldUpdateQueue::DecodeUpdate Error[record 1 of 3"));
     }},
    {"entering",
     [](const BSWorldUpdate& u) {
       EXPECT_EQ(u.dwServerTick, 1000u);
       EXPECT_EQ(u.iPlayerServerId, 5001);
       ASSERT_EQ(u.records.size(), 1u);
       const BSUnitUpdate& r = u.records[0];
       EXPECT_EQ(r.m_dwFlags, 0x20004810u);
       EXPECT_EQ(+r.m_cmd.m_iCmdCode, 3001u);
       EXPECT_EQ(+r.m_cmd.m_iParam1, 7u);
       EXPECT_EQ(+r.m_cmd.m_fX, 1000.0f);
       EXPECT_EQ(+r.m_cmd.m_fZ, 1200.0f);
       EXPECT_STREQ(r.m_szName, "Hero");
       // The same id as iPlayerServerId above: this record is the player's own unit.
       EXPECT_EQ(r.m_iServerId, 5001);
     }},
};

TEST(WorldUpdateDecoder, CasesWrittenByTheServerBuilder) {
  // The record running past its area is logged once per process: whichever
  // test decoded one first, this one's is logged.
  RearmWorldUpdateDecodeLogs();
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    c.check(Decode(c.name));
  }
}

// The queue decodes every block into one update: each case decoded into
// an update that last held the fullest ones reads as if decoded fresh.
TEST(WorldUpdateDecoder, AReusedUpdateKeepsNothingOfTheLast) {
  BSWorldUpdate update;
  for (const DecodeCase& c : kCases) {
    // The record past its area checks its log line, written once a process.
    RearmWorldUpdateDecodeLogs();
    SCOPED_TRACE(c.name);
    // The case's own name comes last, so its check sees it decoded on top of what the four full
    // updates left behind. The update lives outside both loops, which makes each case follow the
    // previous one as well.
    for (const char* before : {"all_fields", "ground_appear", "chat_name20", "entering", c.name}) {
      std::vector<uint8_t> body = WorldUpdateCase(before);
      BSWorldUpdateBlock block;
      ASSERT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 1) << before;
      DecodeWorldUpdate(block, &update);
    }
    c.check(update);
  }
}

TEST(WorldUpdateDecoder, HeaderOfTheEnteringUpdate) {
  std::vector<uint8_t> body = WorldUpdateCase("entering");
  BSWorldUpdateBlock block;
  ASSERT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 1);
  EXPECT_EQ(block.byFlags, 0x0D);
  EXPECT_EQ(block.playerBlock.size(), 22u);
  EXPECT_EQ(block.wRecordCount, 1);
  // The record area is cut to just the byte count the header gives, so that what follows it in a
  // body is not taken for records.
  EXPECT_EQ(block.dwRecordBytes, block.records.size());
}

// Counts that ask for more than the body holds refuse the whole update.
TEST(WorldUpdateDecoder, CountsPastTheBodyRefuseTheUpdate) {
  for (const char* name : {"short_records", "short_block", "short_ground"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> body = WorldUpdateCase(name);
    BSWorldUpdateBlock block;
    EXPECT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 0);
    EXPECT_TRUE(block.records.empty());
    EXPECT_TRUE(ErrorLogged("BCWorldUpdateQueue::PushUpdate Error"));
    // Removed in each turn, because the line logged for the first name would otherwise satisfy the
    // check for the next two.
    RemoveErrorLogs();
  }
  BSWorldUpdateBlock block;
  EXPECT_EQ(ParseWorldUpdate(nullptr, 0, &block), 0);
}

// Every cut of a well-formed record reports the short read; the whole one
// decodes to its full length.
TEST(WorldUpdateDecoder, EveryCutOfARecordIsShort) {
  std::vector<uint8_t> body = WorldUpdateCase("all_fields");
  BSWorldUpdateBlock block;
  ASSERT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 1);
  const std::vector<uint8_t>& area = block.records;
  BSUnitUpdate r;
  // The return value is the number of bytes consumed, with 0 for a short read. This is how a
  // caller finds where the next record begins.
  EXPECT_EQ(DecodeUnitUpdateRecord(area.data(), int(area.size()), &r), int(area.size()));
  for (size_t n = 0; n < area.size(); ++n) {
    // Each cut gets an allocation of its own, so a read past its end leaves the buffer instead of
    // landing unnoticed in the rest of the area. The first cut is empty and its data() may be
    // null; that must report a short read too.
    std::vector<uint8_t> cut(area.begin(), area.begin() + long(n));
    EXPECT_EQ(DecodeUnitUpdateRecord(cut.data(), int(cut.size()), &r), 0) << n;
  }
}

// The lead byte describes what follows. 0x80 adds a second value and turns the kind from 2 to 29;
// 0x60 holds the first value's byte count less one, and 0x10 its sign. For the second value 0x0C
// and 0x02 do the same, and 0x01 repeats the first. So 0xA6 means two bytes and two bytes, the
// second negative: 16 and -32. Values are high byte first. In a four-byte value a set top bit adds
// a fifth byte and is dropped: 81 00 00 00 02 gives 2^32 + 2.
TEST(WorldUpdateDecoder, ValuePairForms) {
  struct {
    std::vector<uint8_t> bytes;
    uint8_t kind;
    int64_t a, b;
  } cases[] = {
      {{0x00, 0x05}, 2, 5, 0},
      {{0x10, 0x05}, 2, -5, 0},
      {{0x20, 0x01, 0x02}, 2, 0x0102, 0},
      {{0x40, 0x01, 0x02, 0x03}, 2, 0x010203, 0},
      {{0x60, 0x12, 0x34, 0x56, 0x78}, 2, 0x12345678, 0},
      {{0x60, 0x81, 0x00, 0x00, 0x00, 0x02}, 2, (int64_t(1) << 32) | 2, 0},
      {{0xA1, 0x01, 0x00}, 29, 256, 256},
      {{0xA6, 0x00, 0x10, 0x00, 0x20}, 29, 16, -32},
      {{0x8C, 0x00, 0x00, 0x00, 0x00, 0x07}, 29, 0, 7},
      {{0xA0, 0x01, 0x02, 0x09}, 29, 0x0102, 9},
      {{0xC8, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, 29, 0x010203, 0x040506},
  };
  for (auto& c : cases) {
    uint8_t kind = 0;
    int64_t v[2] = {};
    EXPECT_EQ(DecodeUpdateValuePair(c.bytes.data(), int(c.bytes.size()), &kind, v), int(c.bytes.size()));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(v[0], c.a);
    EXPECT_EQ(v[1], c.b);
    // One byte less must be a short read in each form. For the five-byte value this leaves four
    // bytes, enough for the plain form but not for the one its top bit announces.
    EXPECT_EQ(DecodeUpdateValuePair(c.bytes.data(), int(c.bytes.size()) - 1, &kind, v), 0);
  }
}

TEST(WorldUpdateDecoder, CommandBlockByGroup) {
  // (code, bytes after the tick and code): parameters and coordinates by
  // the code's thousands.
  struct {
    uint16_t code;
    // Four bytes for each parameter or coordinate, so equal sizes can differ in meaning: the 8
    // bytes of 2001 are x and z, those of 4001 two parameters. 12001 has three of both, 3 * 4 + 3
    // * 4 = 24.
    int extra;
  } cases[] = {{1001, 0},  {2001, 8},   {3001, 12},  {4001, 8},   {5001, 4}, {7001, 8},
               {8001, 12}, {10001, 16}, {11001, 20}, {12001, 24}, {13001, 0}};
  for (auto& c : cases) {
    // The 6 bytes in front are a 32-bit tick, left 0 here, and the 16-bit code at offset 4, low
    // byte first: 3001 is 0x0BB9 and is written B9 0B.
    std::vector<uint8_t> bytes(6 + size_t(c.extra), 0);
    bytes[4] = uint8_t(c.code);
    bytes[5] = uint8_t(c.code >> 8);
    BSUnitCmd cmd;
    EXPECT_EQ(DecodeUpdateCmdBlock(bytes.data(), int(bytes.size()), &cmd), 6 + c.extra) << c.code;
    EXPECT_EQ(+cmd.m_iCmdCode, c.code);
  }
}

// A coordinate that is not a finite number, or past what an int holds,
// reads as 0 with one line (found by the world update fuzz target: appears
// at such points reached the unit's conversions of its position to an
// int); the others stand.
TEST(WorldUpdateDecoder, ACommandPointOutOfRangeReadsAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct {
    uint16_t code;
    std::vector<float> point;  // as written: x, z or x, y, z
    // What the decoder must store. A two-value point is x and z, so its y is expected as 0 without
    // counting as out of range. The limit is 2^31 on both sides and excludes it: -2147483648 reads
    // as 0 although an int could hold it, while 2147483520, the largest float below 2^31, stands.
    float x, y, z;
  } cases[] = {
      {3001, {nan, 7.5f}, 0.0f, 0.0f, 7.5f},
      {2001, {-inf, inf}, 0.0f, 0.0f, 0.0f},
      {12001, {1.0f, nan, 3.0f}, 1.0f, 0.0f, 3.0f},
      {3001, {2.0f, 4.0f}, 2.0f, 0.0f, 4.0f},
      {3001, {8.85444e22f, -2147483648.0f}, 0.0f, 0.0f, 0.0f},
      {12001, {-2147483520.0f, 3e38f, 2147483520.0f}, -2147483520.0f, 0.0f, 2147483520.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.code);
    RemoveErrorLogs();
    g_bcMsgThread.Close();
    // Removed a second time so that lines written before Close returns are not counted among those
    // TakeErrorLogs finds below.
    RemoveErrorLogs();
    // Bytes of parameters before the point: three for 12xxx, one for 3xxx, none for 2xxx. A case
    // from another group needs its own size here, or the point is written at the wrong offset.
    const int params = c.code / 1000 == 12 ? 12 : c.code / 1000 == 3 ? 4 : 0;
    std::vector<uint8_t> bytes(6 + size_t(params), 0);
    bytes[4] = uint8_t(c.code);
    bytes[5] = uint8_t(c.code >> 8);
    for (float v : c.point) {
      uint8_t b[4];
      std::memcpy(b, &v, 4);
      bytes.insert(bytes.end(), b, b + 4);
    }
    BSUnitCmd cmd;
    // A bad coordinate is not a short read: the full length still comes back, so the fields behind
    // the command in a record stay aligned.
    ASSERT_EQ(DecodeUpdateCmdBlock(bytes.data(), int(bytes.size()), &cmd), int(bytes.size()));
    const float x = cmd.m_fX, y = cmd.m_fY, z = cmd.m_fZ;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(z, c.z);
    const bool finite = std::all_of(c.point.begin(), c.point.end(),
                                    [](float v) { return std::isfinite(v) && std::fabs(v) < 2147483648.0f; });
    // One line for each command, not for each coordinate: the case with -inf and inf has two bad
    // values and still expects a single line.
    const std::vector<std::string> want =
        finite ? std::vector<std::string>{}
               : std::vector<std::string>{"BCWorldUpdateQueue::DecodeUpdate Error[command " + std::to_string(c.code) +
                                          " point out of range]"};
    EXPECT_EQ(TakeErrorLogs(), want);
  }
}

}  // namespace

namespace {

// The payload ReadRecord reads for one flag, with values unlike a fresh
// record's; variant 1 is shorter where the field's length varies and
// holds other values.
std::string FlagPayload(uint32_t flag, int variant) {
  WireBuilder w;
  // A payload must have exactly the length the decoder reads for its flag. One byte more or less
  // shifts the fields behind it and shows up as a wrong server id or a refused record.
  if (variant == 1) {
    switch (flag) {
      case UPD_F_DEF_ID: return w.U16(16002).Body();
      case UPD_F_GROUND_POS: return w.U16(7).U16(9).Body();
      case UPD_F_POS_WORD: return w.U16(0x4321).Body();
      case UPD_F_EVENT: return w.U8(3).U32(1).U32(2).Body();
      case UPD_F_VALUE_PAIR: return w.U8(0x10).U8(5).Body();  // one value, negative
      case UPD_F_RIDER: return w.U8(2).U16(9).Body();
      case UPD_F_MOUNT: return w.U8(0x80 | 1).U32(123456).Body();
      case UPD_F_DISPLAY_WORD: return w.U16(3).Body();
      case UPD_F_EXTRA: return w.U16(0).Body();
      // 1001 has neither parameters nor coordinates, so a parameter or point left over from
      // variant 0's command 3006 would show.
      case UPD_F_COMMAND: return w.U32(78).U16(1001).Body();
      case UPD_F_BYTE_A: return w.U8(1).Body();
      case UPD_F_BYTE_B: return w.U8(2).Body();
      case UPD_F_NAME: return w.U8(2).Bytes("Ab").Body();
      case UPD_F_VALUE_C: return w.U32(7).Body();
      case UPD_F_APPEAR_1:
      case UPD_F_APPEAR_2: return w.U8(1).U8(1).U8(9).U8(0).Body();
      case UPD_F_APPEAR_3:
      case UPD_F_APPEAR_4: return w.U8(0).U8(1).U8(7).U8(0x55).Body();
      case UPD_F_VALUE_D: return w.U32(5).Body();
      case UPD_F_GUILD: return w.U8(2).U8(1).Bytes("G").Body();
      case UPD_F_VALUE_E: return w.U16(1).Body();
      case UPD_F_TITLE: return w.U8(1).Bytes("T").Body();
      case UPD_F_BYTE_F: return w.U8(3).Body();
      case UPD_F_SERVER_ID16: return w.U16(1234).Body();
      default: return w.Body();
    }
  }
  switch (flag) {
    case UPD_F_DEF_ID: w.U16(16001); break;
    case UPD_F_GROUND_POS: w.U16(321).U16(654); break;
    case UPD_F_POS_WORD: w.U16(0x1234); break;
    case UPD_F_EVENT: w.U8(9).U32(0x01020304).U32(0x05060708); break;
    // The lead byte announces two values of two bytes each. U16 writes the low byte first while
    // the pair is read high byte first, so 0x0102 decodes as 0x0201. The tests using it compare
    // two decoded records and not this constant.
    case UPD_F_VALUE_PAIR: w.U8(0x80 | 0x20 | 0x04).U16(0x0102).U16(0x0304); break;
    // 0x80 in the code byte announces a 32-bit id, which 70001 needs; the mount below uses the
    // 16-bit form. Variant 1 swaps the two, so that both fields are read in both widths.
    case UPD_F_RIDER: w.U8(0x80 | 3).U32(70001); break;
    case UPD_F_MOUNT: w.U8(4).U16(7002); break;
    case UPD_F_DISPLAY_WORD: w.U16(0x7FFF); break;
    // The length counts bytes, not entries: 3 is the one byte and the word that follow.
    case UPD_F_EXTRA: w.U16(3).U8(2).U16(0x0A0B); break;
    case UPD_F_COMMAND: {
      float x = 120.5f, z = 240.25f;
      uint32_t bx, bz;
      std::memcpy(&bx, &x, 4);
      std::memcpy(&bz, &z, 4);
      w.U32(77).U16(3006).U32(5).U32(bx).U32(bz);
      break;
    }
    case UPD_F_BYTE_A: w.U8(0xA1); break;
    case UPD_F_BYTE_B: w.U8(0xB2); break;
    case UPD_F_NAME: w.U8(4).Bytes("Name"); break;
    case UPD_F_VALUE_C: w.U32(0xC0C0C0C0); break;
    case UPD_F_APPEAR_1:
    // Two lists, each a count followed by slot and value. 0x80 in the slot byte announces a 16-bit
    // value, so 0x83 is slot 3 holding 0x0203. Variant 1 sends slot 1 with the one-byte value 9
    // and an empty second list, so slots 3 and 4 must not keep their old values.
    case UPD_F_APPEAR_2: w.U8(1).U8(0x80 | 3).U16(0x0203).U8(1).U8(0x80 | 4).U16(0x0405); break;
    case UPD_F_APPEAR_3:
    case UPD_F_APPEAR_4: w.U8(1).U8(3).U8(0x33).U8(1).U8(4).U8(0x44); break;
    case UPD_F_VALUE_D: w.U32(0xD0D0D0D0); break;
    // 0x80 in the length of the first name announces a second one. Variant 1 leaves the bit out,
    // and the second name must then not keep "Ally".
    case UPD_F_GUILD: w.U8(0x1F).U8(0x80 | 5).Bytes("Guild").U8(4).Bytes("Ally"); break;
    case UPD_F_VALUE_E: w.U16(0xE0E0); break;
    case UPD_F_TITLE: w.U8(5).Bytes("Title"); break;
    case UPD_F_BYTE_F: w.U8(0xF7); break;
    case UPD_F_SERVER_ID16: w.U16(4321); break;
    default: break;  // the flags that carry nothing
  }
  return w.Body();
}

// A world update of the records given as flag words, each carrying the
// payloads of its flags in the record table's order and a 32-bit server id.
std::vector<uint8_t> UpdateOfRecords(const std::vector<uint32_t>& records, int variant = 0) {
  // The order ReadRecord reads the flags in.
  static const uint32_t kOrder[] = {
      UPD_F_DEF_ID,  UPD_F_GROUND_POS,   UPD_F_POS_WORD, UPD_F_EVENT,    UPD_F_VALUE_PAIR, UPD_F_RIDER,
      UPD_F_MOUNT,   UPD_F_DISPLAY_WORD, UPD_F_EXTRA,    UPD_F_COMMAND,  UPD_F_BYTE_A,     UPD_F_BYTE_B,
      UPD_F_NAME,    UPD_F_VALUE_C,      UPD_F_APPEAR_1, UPD_F_APPEAR_2, UPD_F_APPEAR_3,   UPD_F_APPEAR_4,
      UPD_F_VALUE_D, UPD_F_GUILD,        UPD_F_VALUE_E,  UPD_F_TITLE,    UPD_F_BYTE_F,     UPD_F_SERVER_ID16};
  std::string all;
  for (uint32_t flags : records) {
    WireBuilder r;
    r.U32(flags);
    // The payloads follow the decoder's reading order, not the order of the bits in the flag word.
    // A flag that gains a payload needs an entry here at the right place as well as its cases in
    // FlagPayload.
    for (uint32_t flag : kOrder)
      if (flags & flag) r.Bytes(FlagPayload(flag, variant));
    // The 32-bit id is written whenever the 16-bit flag is clear, whether or not UPD_F_SERVER_ID32
    // is set. Callers must therefore pass one of the two id flags for the flag word to match the
    // bytes.
    if (!(flags & UPD_F_SERVER_ID16)) r.U32(variant == 0 ? 9001 : 9002);
    all += r.Body();
  }
  // The header takes 1 + 2 + 4 + 2 + 2 = 11 bytes, with the area's byte count in the last two, at
  // offset 9. The test that shortens a body relies on both numbers. Count and area size must fit
  // in 16 bits.
  const std::string body = WireBuilder()
                               .U8(UPD_HAS_TICK | UPD_HAS_COUNT16 | UPD_HAS_BYTES16)
                               .U16(2)
                               .U32(55)
                               .U16(uint32_t(records.size()))
                               .U16(uint32_t(all.size()))
                               .Bytes(all)
                               .Body();
  return std::vector<uint8_t>(body.begin(), body.end());
}

// Every field of two records, the packed command byte for byte.
void ExpectSameRecord(const BSUnitUpdate& a, const BSUnitUpdate& b) {
  auto same = [](const void* x, const void* y, size_t n) { return std::memcmp(x, y, n) == 0; };
  // Comparing raw memory works for the command because it is packed: there are no padding bytes
  // that could differ between equal records.
  EXPECT_TRUE(same(&a.m_cmd, &b.m_cmd, sizeof a.m_cmd)) << "command";
  EXPECT_TRUE(same(&a.m_vServerPos, &b.m_vServerPos, sizeof a.m_vServerPos)) << "ground position";
  EXPECT_TRUE(same(a.m_abyEquip, b.m_abyEquip, sizeof a.m_abyEquip)) << "equipment entries";
  EXPECT_EQ(a.m_fUpdValueA, b.m_fUpdValueA);
  EXPECT_EQ(a.m_fUpdValueB, b.m_fUpdValueB);
  EXPECT_EQ(a.m_dwFlags, b.m_dwFlags);
  EXPECT_EQ(a.m_iServerId, b.m_iServerId);
  EXPECT_EQ(a.m_iDefId, b.m_iDefId);
  EXPECT_EQ(a.m_wPosWord, b.m_wPosWord);
  EXPECT_EQ(a.m_byEventType, b.m_byEventType);
  EXPECT_EQ(a.m_dwEventA, b.m_dwEventA);
  EXPECT_EQ(a.m_dwEventB, b.m_dwEventB);
  EXPECT_EQ(a.m_byValueKind, b.m_byValueKind);
  EXPECT_EQ(a.m_ai64Values[0], b.m_ai64Values[0]);
  EXPECT_EQ(a.m_ai64Values[1], b.m_ai64Values[1]);
  EXPECT_EQ(a.m_iRiderId, b.m_iRiderId);
  EXPECT_EQ(a.m_iRiderCode, b.m_iRiderCode);
  EXPECT_EQ(a.m_iMountId, b.m_iMountId);
  EXPECT_EQ(a.m_iMountCode, b.m_iMountCode);
  EXPECT_EQ(a.m_wDisplayWord, b.m_wDisplayWord);
  EXPECT_EQ(a.m_iExtraLength, b.m_iExtraLength);
  EXPECT_TRUE(same(a.m_abyExtra, b.m_abyExtra, sizeof a.m_abyExtra)) << "extra block";
  EXPECT_EQ(a.m_byA, b.m_byA);
  EXPECT_EQ(a.m_byB, b.m_byB);
  // Whole arrays are compared, including what lies behind the terminator. "Ab" written over "Name"
  // without clearing would leave the 'e' at index 3: equal as a text, but caught here.
  EXPECT_TRUE(same(a.m_szName, b.m_szName, sizeof a.m_szName)) << "name";
  EXPECT_EQ(a.m_dwValueC, b.m_dwValueC);
  EXPECT_TRUE(same(a.m_awBody, b.m_awBody, sizeof a.m_awBody)) << "16-bit body sets";
  EXPECT_TRUE(same(a.m_awEquip, b.m_awEquip, sizeof a.m_awEquip)) << "16-bit equipment sets";
  EXPECT_TRUE(same(a.m_abyBody, b.m_abyBody, sizeof a.m_abyBody)) << "8-bit body sets";
  EXPECT_TRUE(same(a.m_abyEquipByte, b.m_abyEquipByte, sizeof a.m_abyEquipByte)) << "8-bit equipment sets";
  EXPECT_EQ(a.m_dwValueD, b.m_dwValueD);
  EXPECT_EQ(a.m_byGuild, b.m_byGuild);
  EXPECT_TRUE(same(a.m_szGuildName, b.m_szGuildName, sizeof a.m_szGuildName)) << "guild name";
  EXPECT_TRUE(same(a.m_szGuildName2, b.m_szGuildName2, sizeof a.m_szGuildName2)) << "alliance name";
  EXPECT_EQ(a.m_wValueE, b.m_wValueE);
  EXPECT_TRUE(same(a.m_szTitle, b.m_szTitle, sizeof a.m_szTitle)) << "title";
  EXPECT_EQ(a.m_byF, b.m_byF);
}

// The update comes in by value: moved in, it brings its old records for the decoder to fill again;
// left out, it starts fresh. Without std::move the caller would hand over a copy and not the
// storage it means to reuse.
BSWorldUpdate DecodeBody(const std::vector<uint8_t>& body, BSWorldUpdate update = BSWorldUpdate()) {
  BSWorldUpdateBlock block;
  EXPECT_EQ(ParseWorldUpdate(body.data(), int(body.size()), &block), 1);
  DecodeWorldUpdate(block, &update);
  return update;
}

}  // namespace

// The decoder takes the records of the update it last filled again: after a
// record with any one flag (and after one with every flag), a record
// without it reads exactly as it reads into a fresh update.
TEST(WorldUpdateDecoder, AReusedRecordKeepsNoFieldOfAnyFlag) {
  // Leaving out the 32-bit id flag keeps the 16-bit one, so this word and the bytes
  // UpdateOfRecords writes for it agree.
  const uint32_t kEvery = ~uint32_t(UPD_F_SERVER_ID32);
  std::vector<uint32_t> flags;
  for (int bit = 0; bit < 32; ++bit) flags.push_back(uint32_t(1) << bit);
  flags.push_back(kEvery);
  const std::vector<uint32_t> plain = {UPD_F_SERVER_ID32, UPD_F_SERVER_ID32 | UPD_F_BYTE_A};
  for (uint32_t flag : flags) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flag);
    // Gives the record an id flag unless the flag under test is the 16-bit id itself.
    const uint32_t withId = flag == UPD_F_SERVER_ID16 ? flag : flag | UPD_F_SERVER_ID32;
    // The flagged record first, then the same in the second place.
    BSWorldUpdate reused = DecodeBody(UpdateOfRecords({withId, withId, withId}));
    ASSERT_EQ(reused.records.size(), 3u);
    EXPECT_EQ(reused.records[0].m_dwFlags, withId);
    reused = DecodeBody(UpdateOfRecords(plain), std::move(reused));
    const BSWorldUpdate fresh = DecodeBody(UpdateOfRecords(plain));
    // Three records were decoded before and two now, so the size also shows that the surplus one
    // is gone.
    ASSERT_EQ(reused.records.size(), plain.size());
    ASSERT_EQ(fresh.records.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ExpectSameRecord(reused.records[i], fresh.records[i]);
  }
}

// A reused record read again with the same flags (other values, shorter
// texts and sets) or with the other flag of a field that two flags write
// reads as it reads into a fresh update.
TEST(WorldUpdateDecoder, AReusedRecordReadWithTheSameFlagsKeepsNothingOfTheLast) {
  struct Row {
    uint32_t before, after;
  };
  std::vector<Row> rows;
  for (int bit = 0; bit < 32; ++bit) {
    const uint32_t flag = uint32_t(1) << bit;
    const uint32_t withId = flag == UPD_F_SERVER_ID16 ? flag : flag | UPD_F_SERVER_ID32;
    rows.push_back({withId, withId});
  }
  // The rows from here pair different flags that write the same field, where clearing by the new
  // flag alone could miss what the old one set. An event followed by a value pair belongs here
  // because the pair resets the event fields.
  rows.push_back({UPD_F_SERVER_ID32 | UPD_F_VALUE_D, UPD_F_SERVER_ID32 | UPD_F_NO_VALUE_D});
  rows.push_back({UPD_F_SERVER_ID32 | UPD_F_NO_VALUE_D, UPD_F_SERVER_ID32 | UPD_F_VALUE_D});
  rows.push_back({UPD_F_SERVER_ID32, UPD_F_SERVER_ID16});
  rows.push_back({UPD_F_SERVER_ID32 | UPD_F_EVENT, UPD_F_SERVER_ID32 | UPD_F_VALUE_PAIR});
  rows.push_back({UPD_F_SERVER_ID32 | UPD_F_RIDER, UPD_F_SERVER_ID32 | UPD_F_NO_RIDER});
  rows.push_back({UPD_F_SERVER_ID32 | UPD_F_MOUNT, UPD_F_SERVER_ID32 | UPD_F_NO_MOUNT});
  rows.push_back({~uint32_t(UPD_F_SERVER_ID32), ~uint32_t(UPD_F_SERVER_ID32)});
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << row.before << " then 0x" << row.after);
    BSWorldUpdate reused = DecodeBody(UpdateOfRecords({row.before, row.before}, 0));
    ASSERT_EQ(reused.records.size(), 2u);
    // Variant 1 brings other and mostly shorter payloads than the variant 0 just decoded, such as
    // "Ab" after "Name", so that leftovers have room to show.
    reused = DecodeBody(UpdateOfRecords({row.after, row.after}, 1), std::move(reused));
    const BSWorldUpdate fresh = DecodeBody(UpdateOfRecords({row.after, row.after}, 1));
    ASSERT_EQ(reused.records.size(), 2u);
    ASSERT_EQ(fresh.records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) ExpectSameRecord(reused.records[i], fresh.records[i]);
  }
}

// The same for a record that runs past the area: the ones before it stay,
// it goes, and the next update's records read fresh.
TEST(WorldUpdateDecoder, ARecordPastTheAreaLeavesNothingInTheReusedUpdate) {
  std::vector<uint8_t> body = UpdateOfRecords({UPD_F_SERVER_ID32 | UPD_F_NAME, UPD_F_SERVER_ID32 | UPD_F_TITLE});
  // The area and the body end two bytes short of the second record's id
  // (the area follows an 11-byte header whose byte count is at offset 9).
  body.resize(body.size() - 2);
  // The records take 4 + 5 + 4 = 13 and 4 + 6 + 4 = 14 bytes, 27 in all; the cut leaves 25, so the
  // second has 12 of its 14. The count must be lowered with the body, or ParseWorldUpdate would
  // refuse the whole update and no record would be decoded.
  const uint16_t areaBytes = uint16_t(body.size() - 11);
  std::memcpy(body.data() + 9, &areaBytes, 2);
  BSWorldUpdate update = DecodeBody(UpdateOfRecords({UPD_F_SERVER_ID32 | UPD_F_GUILD}));
  update = DecodeBody(body, std::move(update));
  ASSERT_EQ(update.records.size(), 1u);
  EXPECT_STREQ(update.records[0].m_szName, "Name");
  // The update passed in held "Guild" in this very record, which now has a name and no guild.
  EXPECT_EQ(update.records[0].m_szGuildName[0], 0);
  // Two records again, so the second place, where the broken record had already read its title, is
  // filled anew and must not show it.
  update = DecodeBody(UpdateOfRecords({UPD_F_SERVER_ID32, UPD_F_SERVER_ID32}), std::move(update));
  const BSWorldUpdate fresh = DecodeBody(UpdateOfRecords({UPD_F_SERVER_ID32, UPD_F_SERVER_ID32}));
  ASSERT_EQ(update.records.size(), 2u);
  for (size_t i = 0; i < 2; ++i) ExpectSameRecord(update.records[i], fresh.records[i]);
}
