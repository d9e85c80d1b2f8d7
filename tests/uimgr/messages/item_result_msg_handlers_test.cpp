// The item-processing answers through the dispatcher: every text answer's
// codes in the Korean and the global edition with the fixture texts and
// item names (a missing definition shows no line); every mailbox answer,
// the moon exchange's count, a short body and a zone change; every UI-event
// answer's fields and what the event actions then show; the rare-option
// copy's request.
#include "uimgr/messages/item_result_msg_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {
using Lines = std::vector<std::string>;

// The fixture defines the sword, the shield, the stone and the id after the stone. 40999 is
// deliberately left undefined, so answers naming it take the path without a definition.
constexpr int kSword = 40001;
constexpr int kShield = 40002;
constexpr int kMissing = 40999;
constexpr int kStone = 49586;  // a magic stone that merges into the next id

WireBuilder B() { return WireBuilder(); }
// Five bytes: a code byte and a 32-bit value. A negative value goes out as its two's complement,
// so -1 becomes FF FF FF FF.
std::string Code5(int code, int32_t value) { return B().U8(uint32_t(code)).U32(uint32_t(value)).Body(); }
// Nine bytes: the five of Code5 followed by two 16-bit values.
std::string Code9(int code, int32_t value, int before, int after) {
  return B().U8(uint32_t(code)).U32(uint32_t(value)).U16(uint32_t(before)).U16(uint32_t(after)).Body();
}
// Also nine bytes, but here the last four form one 32-bit count instead of two 16-bit values.
std::string Code5Count(int code, int32_t def, uint32_t count) { return Code5(code, def) + B().U32(count).Body(); }
// Only code 0 carries an item and a count. With another code the body is the code byte alone and
// the other two arguments are ignored, which is why the cases pass zeros for them.
std::string Notice(int code, uint32_t def, uint32_t count) {
  return code == 0 ? B().U8(0).U32(def).U32(count).Body() : B().U8(uint32_t(code)).Body();
}
// The code takes 32 bits here, unlike the single byte of the other builders, which makes twelve
// bytes in all.
std::string Change(uint32_t code, uint32_t a, uint32_t b) { return B().U32(code).U32(a).U32(b).Body(); }

// The handlers work on process-wide tables, queues and mailboxes, so each test starts from a known
// set of texts and items, with empty queues, an active zone and nation code 0.
class ItemResultMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, because the table is handed c_str() pointers: the strings outlive SetUp, and the
    // vector isn't touched again once it has been filled.
    static std::vector<std::string> texts;
    if (texts.empty()) {
      // Each text spells its own id, so an expected line such as "SwordT159" shows exactly which
      // texts and names were joined, and in which order.
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
      // These two contain a break so that the editions can be told apart. With nation code 0 the
      // text is shown as it stands after the count; with nation code 4 the count and the name
      // replace the break, as in "T817a3 SwordT817b".
      texts[817] = "T817a<BR>T817b";
      texts[1677] = "T1677a<BR>T1677b";
    }
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Starts at 1, so the entry built for id 0 only keeps the vector index equal to the text id.
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    const struct {
      int id;
      const char* name;
    } items[] = {{kSword, "Sword"},
                 {kShield, "Shield"},
                 {ITEM_RESULT_153_ITEM, "Moon"},
                 {ITEM_RESULT_155_ITEM, "Star"},
                 {ITEM_EXCHANGE_524_REFERENCE, "Ref524"},
                 {ITEM_EXCHANGE_536_REFERENCE, "Ref536"},
                 {ITEM_NOTICE_253_TENS, "Tens"},
                 {ITEM_NOTICE_253_SIXTY, "Sixty"},
                 {kStone, "Stone"},
                 {kStone + 1, "Stone2"}};
    for (const auto& item : items) {
      auto* def = new BCEquipmentDef(&g_bcVoDefMgr, item.id);
      def->m_iDefId = item.id;
      def->m_pszName = item.name;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(item.id)), 1);
    }
    CreateUILocks();
    InitChatQueues();
    g_bcNetUIEventList.Init();
    // Discards events an earlier test left pending; they would otherwise be counted as answers of
    // this one.
    TakeUIEvents();
    ResetMailboxes();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    // The short-body test counts matching log lines, so lines from earlier tests must be gone
    // before it runs.
    RemoveErrorLogs();
  }
  // gtest calls this even when an ASSERT has ended the test early, so the globals are reset on
  // that path too.
  void TearDown() override {
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    g_iNationCode = 0;
    g_bcVoDefMgr.Clear();
    g_bcNetUIEventList.Init();
    TakeUIEvents();
    InitChatQueues();
    ResetMailboxes();
    RemoveErrorLogs();
  }
  // A fresh PanelResult holds PANEL_RESULT_NONE in iValue, which the tests read as "no answer
  // yet". The moon exchange keeps its count outside its PanelResult, so that is cleared
  // separately.
  static void ResetMailboxes() {
    for (PanelResult* box : {&g_sohwansuResult, &g_itemCopyResult, &g_eventExchangeResult, &g_itemConvertResult,
                             &g_itemMakeResult, &g_rainbowMakeResult, &g_dalExchangeResult})
      *box = PanelResult{};
    g_iDalExchangeValue = 0;
  }
  // Frames the body and dispatches it on the calling thread, so a test can check the outcome as
  // soon as this returns. The frame is copied into a vector because the dispatcher is given a
  // writable buffer.
  static void Run(uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // The system lines, oldest first, with their colours; the queue is emptied.
  static Lines TakeLines(std::vector<uint32_t>* colours = nullptr) {
    // The queue is walked from the newest line to older ones through pNext, so each entry is
    // inserted at the front to end up oldest first. The texts are copied before InitChatQueues
    // empties the queue.
    Lines lines;
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) {
      lines.insert(lines.begin(), l->szText);
      if (colours) colours->insert(colours->begin(), l->dwColour);
    }
    InitChatQueues();
    return lines;
  }
  // Removes the pending events without running their actions, so their raw fields can be
  // inspected. Tests that want the actions' effects call ProcessEvents instead.
  static std::vector<UIEvent> TakeUIEvents() {
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    return std::vector<UIEvent>(events, events + n);
  }
};

// ---- the text answers ----

struct TextCase {
  // Names the case in a failure message, since the whole table runs through one loop.
  const char* what;
  int nation;
  uint16_t id;
  std::string body;
  // The exact lines expected, oldest first; an empty list means the answer must show nothing.
  Lines lines;
};

TEST_F(ItemResultMsgTest, EveryTextAnswerAndCodeWithTheFixtureTextsAndNames) {
  // Several answers wrap the item name between texts 1496 and 1493; the cases that show the sword
  // this way share this prefix.
  const std::string sword = "T1496SwordT1493";
  // Some rows pin down arithmetic and number types. Message 253 multiplies its count by the item's
  // unit: 3 tens show 30 and 3 sixties show 180, while 4000000000 sixties show 240000000000, which
  // overflows 32 bits. Message 153 shows a count of FF FF FF FF as -1, but 193 and 247 show
  // 4000000000 unsigned. For 390, two equal items collapse into one name with a count of 2.
  const std::vector<TextCase> cases = {
      {"103 code 0", 0, MSG_ANS_COPY_JEWEL, Code5(0, 0), {"T312"}},
      {"103 code 4", 0, MSG_ANS_COPY_JEWEL, Code5(4, 0), {"T396"}},
      {"103 code 5", 0, MSG_ANS_COPY_JEWEL, Code5(5, 0), {"T407"}},
      {"103 other", 0, MSG_ANS_COPY_JEWEL, Code5(9, 0), {"T313"}},
      {"113 code 0", 0, MSG_ANS_SOHWANSU_TRANSFER, Code5(0, 0), {"T365"}},
      {"113 code 2", 0, MSG_ANS_SOHWANSU_TRANSFER, Code5(2, 0), {"T12"}},
      {"113 other", 0, MSG_ANS_SOHWANSU_TRANSFER, Code5(1, 0), {"T366"}},
      {"147 code 0", 0, MSG_ANS_COPY_ITEM_GRADE, Code5(0, 0), {"T488"}},
      {"147 code 2", 0, MSG_ANS_COPY_ITEM_GRADE, Code5(2, 0), {"T12"}},
      {"147 other", 0, MSG_ANS_COPY_ITEM_GRADE, Code5(7, 0), {"T489"}},
      {"141 code 0", 0, MSG_ANS_EXCHANGE_GRADE, Code5(0, 7), {"[7]T482"}},
      {"141 other", 0, MSG_ANS_EXCHANGE_GRADE, Code5(1, 9), {"T483"}},
      {"143 code 0", 0, MSG_ANS_EXCHANGE_RARE_OPTION, Code5(0, 0), {"T485"}},
      {"143 other", 0, MSG_ANS_EXCHANGE_RARE_OPTION, Code5(1, 0), {}},
      {"199", 0, MSG_ANS_COPY_SOHWANSU_LEVEL, "", {"T579"}},
      {"131 code 0", 0, MSG_ITEM_OBTAINED, Code5(0, kSword), {"SwordT159"}},
      {"131 global", 4, MSG_ITEM_OBTAINED, Code5(0, kSword), {"T159 Sword."}},
      {"131 other", 0, MSG_ITEM_OBTAINED, Code5(1, kSword), {}},
      {"131 missing", 0, MSG_ITEM_OBTAINED, Code5(0, kMissing), {}},
      {"153 code 0", 0, MSG_RESULT_153, Code5(0, 5), {"Moon 5T509"}},
      {"153 count as read", 0, MSG_RESULT_153, Code5(0, -1), {"Moon -1T509"}},
      {"153 code 3", 0, MSG_RESULT_153, Code5(3, 5), {"T246"}},
      {"153 other", 0, MSG_RESULT_153, Code5(1, 5), {}},
      {"155 code 0", 0, MSG_RESULT_155, Code5(0, 2), {"Star 2T510"}},
      {"155 code 3", 0, MSG_RESULT_155, Code5(3, 2), {"T246"}},
      {"157 code 0", 0, MSG_RESULT_157, Code5(0, kShield), {"Shield 1T511"}},
      {"157 code 3", 0, MSG_RESULT_157, Code5(3, kShield), {"T246"}},
      {"157 missing", 0, MSG_RESULT_157, Code5(0, kMissing), {}},
      {"193 code 0", 0, MSG_ANS_SPLIT_CARD, Code5Count(0, kSword, 4000000000u), {"[Sword] 4000000000T263 -- T560"}},
      {"193 code 4", 0, MSG_ANS_SPLIT_CARD, Code5Count(4, kSword, 1), {"T246"}},
      {"193 code 2", 0, MSG_ANS_SPLIT_CARD, Code5Count(2, kSword, 1), {"T12"}},
      {"193 other", 0, MSG_ANS_SPLIT_CARD, Code5Count(1, kSword, 1), {}},
      {"193 missing", 0, MSG_ANS_SPLIT_CARD, Code5Count(0, kMissing, 1), {}},
      {"245 code 0", 0, MSG_RESULT_245, Code5(0, kSword), {"T1494SwordT1495T728"}},
      {"245 other", 0, MSG_RESULT_245, Code5(1, kSword), {}},
      {"247 code 0", 0, MSG_ITEM_NOTICE_247, Notice(0, kSword, 3), {sword + " 3T817a<BR>T817b"}},
      {"247 global", 4, MSG_ITEM_NOTICE_247, Notice(0, kSword, 3), {"T817a3 SwordT817b"}},
      {"247 code 3", 0, MSG_ITEM_NOTICE_247, Notice(3, 0, 0), {"T246"}},
      {"247 other", 0, MSG_ITEM_NOTICE_247, Notice(1, 0, 0), {}},
      {"247 missing", 0, MSG_ITEM_NOTICE_247, Notice(0, kMissing, 3), {}},
      {"247 count as read",
       0,
       MSG_ITEM_NOTICE_247,
       Notice(0, kSword, 4000000000u),
       {sword + " 4000000000T817a<BR>T817b"}},
      {"253 plain", 0, MSG_ITEM_NOTICE_253, Notice(0, kSword, 3), {sword + " 3T817a<BR>T817b"}},
      {"253 sixties",
       0,
       MSG_ITEM_NOTICE_253,
       Notice(0, ITEM_NOTICE_253_SIXTY, 3),
       {"T1496SixtyT1493 180T1677a<BR>T1677b"}},
      {"253 tens", 0, MSG_ITEM_NOTICE_253, Notice(0, ITEM_NOTICE_253_TENS, 3), {"T1496TensT1493 30T1677a<BR>T1677b"}},
      {"253 sixties in 64 bits",
       0,
       MSG_ITEM_NOTICE_253,
       Notice(0, ITEM_NOTICE_253_SIXTY, 4000000000u),
       {"T1496SixtyT1493 240000000000T1677a<BR>T1677b"}},
      {"253 tens global", 4, MSG_ITEM_NOTICE_253, Notice(0, ITEM_NOTICE_253_TENS, 3), {"T1677a30 TensT1677b"}},
      {"253 code 3", 0, MSG_ITEM_NOTICE_253, Notice(3, 0, 0), {"T246"}},
      {"390 code 4", 0, MSG_ITEM_CHANGE_RESULT, Change(4, kSword, kShield), {"T1219"}},
      {"390 code 1", 0, MSG_ITEM_CHANGE_RESULT, Change(1, kSword, kShield), {"T1221"}},
      {"390 two items",
       0,
       MSG_ITEM_CHANGE_RESULT,
       Change(0, kSword, kShield),
       {"T1494SwordT1495,T1494ShieldT1495 -- T1220"}},
      {"390 a = b", 0, MSG_ITEM_CHANGE_RESULT, Change(0, kSword, kSword), {"T1494SwordT1495 2T263 -- T1220"}},
      {"390 b missing", 0, MSG_ITEM_CHANGE_RESULT, Change(0, kSword, kMissing), {}},
      {"390 other", 0, MSG_ITEM_CHANGE_RESULT, Change(2, kSword, kShield), {}},
      {"519 code 0", 0, MSG_ITEM_NOTICE_519, Code5Count(0, kSword, 6), {"T1496Sword 6T263T1493T1668"}},
      {"519 code 4", 0, MSG_ITEM_NOTICE_519, Code5Count(4, kSword, 6), {"T246"}},
      {"519 code 2", 0, MSG_ITEM_NOTICE_519, Code5Count(2, kSword, 6), {"T12"}},
      {"519 missing", 0, MSG_ITEM_NOTICE_519, Code5Count(0, kMissing, 6), {}},
      {"524 code 0", 0, MSG_ITEM_EXCHANGE_524, Code5Count(0, kSword, 2), {sword + " ---> T1496Ref524T1493 2T1697"}},
      {"536 code 0", 0, MSG_ITEM_EXCHANGE_536, Code5Count(0, kSword, 2), {sword + " ---> T1496Ref536T1493 2T1697"}},
      {"536 code 4", 0, MSG_ITEM_EXCHANGE_536, Code5Count(4, kSword, 2), {"T246"}},
      {"524 code 2", 0, MSG_ITEM_EXCHANGE_524, Code5Count(2, kSword, 2), {"T12"}},
      {"524 other", 0, MSG_ITEM_EXCHANGE_524, Code5Count(1, kSword, 2), {}},
      {"536 missing", 0, MSG_ITEM_EXCHANGE_536, Code5Count(0, kMissing, 2), {}},
      {"50 value 1 code 0", 0, MSG_ANS_ITEMOP_SOHWANSU_50, Code5(0, 1), {"T143"}},
      {"50 value 1 code 1", 0, MSG_ANS_ITEMOP_SOHWANSU_50, Code5(1, 1), {"T12"}},
      {"50 value 1 code 2", 0, MSG_ANS_ITEMOP_SOHWANSU_50, Code5(2, 1), {"T54"}},
      {"50 value 1 other", 0, MSG_ANS_ITEMOP_SOHWANSU_50, Code5(3, 1), {"T55"}},
  };
  // Each case is dispatched whole, then outside a zone, then one byte short. Only the first pass
  // may show lines, and TakeLines empties the queue each time so that one pass can't leak into the
  // next.
  for (const TextCase& c : cases) {
    g_iNationCode = c.nation;
    Run(c.id, c.body);
    EXPECT_EQ(TakeLines(), c.lines) << c.what;
    // Outside a zone the same message shows nothing.
    g_bZoneActive = 0;
    Run(c.id, c.body);
    EXPECT_TRUE(TakeLines().empty()) << c.what << " outside a zone";
    // Put back before the short pass; otherwise that pass would be silent because of the zone and
    // prove nothing about the length.
    g_bZoneActive = 1;
    // One byte short: nothing shown.
    if (!c.body.empty()) {
      // The body of 199 is empty and can't be shortened, hence the test above. A one-byte notice
      // becomes an empty body here and must still show nothing.
      Run(c.id, c.body.substr(0, c.body.size() - 1));
      EXPECT_TRUE(TakeLines().empty()) << c.what << " short";
    }
  }
  // The mailbox isn't reset inside the loop, so a write by any of the cases would still be visible
  // here.
  EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE) << "50 with value 1 leaves the mailbox";
}

// Values 7 and 8 sit on either side of the boundary: both show the same kind of line, but only 8
// gets the colour 0xFF41FF4E.
TEST_F(ItemResultMsgTest, HighGradeExchangeLineTakesItsColour) {
  std::vector<uint32_t> colours;
  Run(MSG_ANS_EXCHANGE_GRADE, Code5(0, 7));
  Run(MSG_ANS_EXCHANGE_GRADE, Code5(0, 8));
  EXPECT_EQ(TakeLines(&colours), (Lines{"[7]T482", "[8]T482"}));
  // Fatal, because both elements are indexed next.
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_NE(colours[0], 0xFF41FF4Eu);
  EXPECT_EQ(colours[1], 0xFF41FF4Eu);
}

// ---- the mailboxes ----

TEST_F(ItemResultMsgTest, EveryMailboxAnswerCopiesItsBytesAndNothingElse) {
  int count = 0;
  const ItemMailboxRow* rows = GetItemMailboxRows(&count);
  // Pins the table's size, so adding or removing a row makes this test fail until the number is
  // updated.
  ASSERT_EQ(count, 11);
  for (int i = 0; i < count; ++i) {
    const ItemMailboxRow& row = rows[i];
    // Rows can share a mailbox, as the two make answers do, so an earlier row's result must not be
    // mistaken for this one's.
    ResetMailboxes();
    // Marker values: a five-byte answer carries no before and after values and must leave these as
    // they are, while a nine-byte answer must replace both.
    row.pMailbox->wBefore = 0x1111;
    row.pMailbox->wAfter = 0x2222;
    // The numbers are chosen for their types: -5 must come back signed from its 32 bits, and
    // 0xABCD has its top bit set, so it must stay unsigned in 16 bits.
    const std::string body = row.bLong ? Code9(3, -5, 0xABCD, 0x1234) : Code5(3, -5);
    // Short, then outside a zone: the window keeps waiting.
    Run(uint16_t(row.iMsgId), body.substr(0, body.size() - 1));
    EXPECT_EQ(row.pMailbox->iValue, PANEL_RESULT_NONE) << row.iMsgId << " short";
    g_bZoneActive = 0;
    Run(uint16_t(row.iMsgId), body);
    EXPECT_EQ(row.pMailbox->iValue, PANEL_RESULT_NONE) << row.iMsgId << " outside a zone";
    g_bZoneActive = 1;
    Run(uint16_t(row.iMsgId), body);
    EXPECT_EQ(row.pMailbox->byCode, 3) << row.iMsgId;
    EXPECT_EQ(row.pMailbox->iValue, -5) << row.iMsgId;
    // For a short-form row the marker 0x1111 must survive; for a long one the sent 0xABCD must
    // arrive.
    EXPECT_EQ(row.pMailbox->wBefore, row.bLong ? 0xABCD : 0x1111) << row.iMsgId;
    EXPECT_EQ(row.pMailbox->wAfter, row.bLong ? 0x1234 : 0x2222) << row.iMsgId;
    // A mailbox answer only stores its result; showing a system line as well would be an error.
    EXPECT_TRUE(TakeLines().empty()) << row.iMsgId;
    // The lock is the one the row names.
    EXPECT_EQ(*row.ppLock, row.pMailbox == &g_sohwansuResult ? g_csSohwansuResult : g_csPanelResult);
  }
}

TEST_F(ItemResultMsgTest, ShortBodyLeavesThePendingAnswerAndLogsOneLine) {
  // A zero code read from missing bytes would show as a success.
  Run(MSG_ANS_ITEMOP_MAKE, Code9(1, 77, 1, 2));
  // Four of the nine bytes: the zero code is there, but the value is cut off after three bytes.
  // The whole answer must be refused, so the code 1 and the value 77 stored just before have to
  // remain.
  Run(MSG_ANS_ITEMOP_MAKE_227, Code9(0, 0, 0, 0).substr(0, 4));
  EXPECT_EQ(g_itemMakeResult.byCode, 1);
  EXPECT_EQ(g_itemMakeResult.iValue, 77);
  // Counts the lines naming message 227. The expected number is exactly one, so both a silent
  // refusal and a repeated report fail.
  int shortLines = 0;
  for (const std::string& line : ReadErrorLogs())
    if (line.find("Short message[227]") != std::string::npos) ++shortLines;
  EXPECT_EQ(shortLines, 1);
}

// Both message ids write to the same mailbox, which holds one answer and no queue. The later
// answer replaces all four fields, so nothing of 1, 10, 3, 4 may remain.
TEST_F(ItemResultMsgTest, SecondMakeAnswerBeforeThePollIsTheOneSeen) {
  Run(MSG_ANS_ITEMOP_MAKE, Code9(1, 10, 3, 4));
  Run(MSG_ANS_ITEMOP_MAKE_227, Code9(0, 20, 5, 6));
  EXPECT_EQ(g_itemMakeResult.byCode, 0);
  EXPECT_EQ(g_itemMakeResult.iValue, 20);
  EXPECT_EQ(g_itemMakeResult.wBefore, 5);
  EXPECT_EQ(g_itemMakeResult.wAfter, 6);
}

// The value, not the code, picks the route. Code 2 is sent both times: with value 1 it shows text
// 54 and leaves the mailbox alone, with value 0 it fills the mailbox and shows no line.
TEST_F(ItemResultMsgTest, RevivalAnswerOtherThanOneGoesToTheCreatureMailbox) {
  Run(MSG_ANS_ITEMOP_SOHWANSU_50, Code5(2, 1));
  EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(TakeLines(), (Lines{"T54"}));
  Run(MSG_ANS_ITEMOP_SOHWANSU_50, Code5(2, 0));
  EXPECT_EQ(g_sohwansuResult.byCode, 2);
  EXPECT_EQ(g_sohwansuResult.iValue, 0);
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ItemResultMsgTest, MoonExchangeStoresItsCountWithTheResult) {
  // The count follows the usual five bytes and is read as signed, so FF FF FF FF is stored as -1.
  Run(MSG_ANS_ITEMOP_DAL, Code5(0, 4) + B().U32(0xFFFFFFFF).Body());
  EXPECT_EQ(g_dalExchangeResult.byCode, 0);
  EXPECT_EQ(g_dalExchangeResult.iValue, 4);
  EXPECT_EQ(g_iDalExchangeValue, -1);
  // Without its count the answer changes neither.
  Run(MSG_ANS_ITEMOP_DAL, Code5(1, 9));
  EXPECT_EQ(g_dalExchangeResult.iValue, 4);
  EXPECT_EQ(g_iDalExchangeValue, -1);
  g_bZoneActive = 0;
  // Complete this time, so the inactive zone is the only reason for the stored pair to remain.
  Run(MSG_ANS_ITEMOP_DAL, Code5(1, 9) + B().U32(3).Body());
  EXPECT_EQ(g_dalExchangeResult.iValue, 4);
  EXPECT_EQ(g_iDalExchangeValue, -1);
}

// ---- the UI events and the request ----

struct EventCase {
  // One answer with the event it must produce. Results passed as raw bytes are described by
  // record, with a, c and e expected to be zero; the others leave record empty and are checked
  // through those three fields.
  uint16_t id;
  std::string body;
  int kind;
  intptr_t a;
  int32_t c, e;
  std::string record;  // the result bytes, when the kind carries them
};

TEST_F(ItemResultMsgTest, EveryUIEventAnswerFillsTheFieldsItsActionReads) {
  // The magic stone answer has four 32-bit values, of which three reach the event: the first in a,
  // the third in c and the fourth in e. The second, 99, is expected in none of them, so a shifted
  // read would show up.
  const std::vector<EventCase> cases = {
      {MSG_ANS_CARD_TRADE, Code5(2, 300), UIE_CARD_TRADE_RESULT, 0, 0, 0, Code5(2, 300)},
      {MSG_ANS_MERGE_CARD, Code5Count(1, -2, 7), UIE_RESULT153, 1, -2, 7, ""},
      {MSG_ANS_MERGE_RAINBOW, Code5Count(4, 5, 9), UIE_RESULT501, 4, 5, 9, ""},
      {MSG_ANS_MERGE_JUP, Code5Count(0, kSword, 3), UIE_RESULT1654, 0, kSword, 3, ""},
      {MSG_ANS_MERGE_2_JEWEL, Code5Count(5, 11, 12), UIE_RESULT434, 5, 11, 12, ""},
      {MSG_ANS_MAKE500, Code9(1, 2, 3, 4), UIE_MAKE500_RESULT, 0, 0, 0, Code9(1, 2, 3, 4)},
      {MSG_ANS_MAKE500_TO_400, Code9(5, 6, 7, 8), UIE_MAKE500TO400_RESULT, 0, 0, 0, Code9(5, 6, 7, 8)},
      {MSG_ANS_MERGE_MAGIC_STONE, B().U32(kSword).U32(99).U32(40).U32(2).Body(), UIE_ITEM_TRANSFER_NOTICE, kSword, 40,
       2, ""},
  };
  int rowCount = 0;
  GetItemEventRows(&rowCount);
  // Ties the handler table to this list: a new row there without a case here fails the test.
  EXPECT_EQ(size_t(rowCount), cases.size());
  for (const EventCase& c : cases) {
    // The short body and the whole one outside a zone are sent back to back; a single check
    // afterwards covers both, as neither may queue an event.
    Run(c.id, c.body.substr(0, c.body.size() - 1));
    g_bZoneActive = 0;
    Run(c.id, c.body);
    g_bZoneActive = 1;
    EXPECT_TRUE(TakeUIEvents().empty()) << c.id << " short or outside a zone";
    Run(c.id, c.body);
    const std::vector<UIEvent> events = TakeUIEvents();
    // Fatal, since events[0] is read next. It also rules out a second event for the same answer.
    ASSERT_EQ(events.size(), 1u) << c.id;
    const UIEvent& ev = events[0];
    EXPECT_EQ(ev.kind, c.kind) << c.id;
    EXPECT_EQ(ev.a, c.a) << c.id;
    EXPECT_EQ(ev.c, c.c) << c.id;
    EXPECT_EQ(ev.e, c.e) << c.id;
    if (!c.record.empty()) {
      // The string is built with an explicit length because the record contains zero bytes, which
      // would end a C string comparison early.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(ev.data()), c.record.size()), c.record) << c.id;
    }
  }
}

// Carries on from the field checks: here the queued events are processed, and the resulting lines
// show that each action reads the fields where the answer put them.
TEST_F(ItemResultMsgTest, MergeAnswersShowTheirActionsLines) {
  // The actions read a, c and e as the answers fill them.
  Run(MSG_ANS_MERGE_CARD, Code5Count(0, 0, 0));
  Run(MSG_ANS_MERGE_RAINBOW, Code5Count(1, 0, 0));
  Run(MSG_ANS_MERGE_JUP, Code5Count(0, kSword, 0));
  Run(MSG_ANS_MERGE_JUP, Code5Count(4, kShield, 6));
  Run(MSG_ANS_MERGE_2_JEWEL, Code5Count(3, 0, 0));
  // The action looks up the stone's id and the next one, giving "Stone" and "Stone2". Of the
  // values sent, 40 is shown as 20 and 2 as the count of the new stone, while 99 doesn't appear.
  Run(MSG_ANS_MERGE_MAGIC_STONE, B().U32(kStone).U32(99).U32(40).U32(2).Body());
  // The dispatched answers have only queued events so far. All six actions run here in the order
  // of sending, which is the order of the expected lines.
  g_bcUI.ProcessEvents();
  EXPECT_EQ(TakeLines(), (Lines{"T153", "T502", "[Sword]T1654", "T1694[Shield][6]T1680", "T12",
                                "[Stone]T1803 20T1599 T1598 --> [Stone2] 2T263"}));
}

TEST_F(ItemResultMsgTest, RareOptionCopyAddsItsTypeEightRequest) {
  // After a leading byte come two numbers, two 17-byte name fields and a third number, 47 bytes in
  // all. The second name fills its field completely and leaves no room for a terminator, so the
  // copy must end it at 16 characters.
  const std::string body =
      B().U8(0xEE).U32(11).U32(22).Field("Alpha", 17).Field(std::string(17, 'B'), 17).U32(33).Body();
  // One byte short, then whole but outside a zone: neither may add a request, so the count is
  // still 0 before the valid answer is sent.
  Run(MSG_ANS_COPY_RARE, body.substr(0, body.size() - 1));
  g_bZoneActive = 0;
  Run(MSG_ANS_COPY_RARE, body);
  g_bZoneActive = 1;
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  Run(MSG_ANS_COPY_RARE, body);
  NetUIRequest request{};
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&request), 1);
  EXPECT_EQ(request.byType, 8);
  // The numbers differ from each other, so a swap shows. The 33 sits behind both names and arrives
  // intact only if each name consumes its full 17 bytes.
  EXPECT_EQ(request.a, 11u);
  EXPECT_EQ(request.b, 22u);
  EXPECT_EQ(request.c, 33u);
  EXPECT_STREQ(request.szName1, "Alpha");
  // The name ends at its field.
  EXPECT_EQ(std::string(request.szName2), std::string(16, 'B'));
}
}  // namespace
