// The server notice over a started UI manager on the null device: every
// sub-type's lines (text, colour and order), UI events, network UI requests
// and kept values, the edition word orders, a body that ends early, unknown
// sub-types, and the worker's hand-off gated by the zone.
#include "uimgr/messages/server_notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/obtain_notice.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/little_endian.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/net_drain_fake.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

// 40001 is 0x9C41, so it fits the u16 id fields of sub-types 46 and 53 as well as the u32 ones,
// and goes on the wire as 41 9C.
constexpr int kSword = 40001;
// Single-item lines such as 45 and 59 show just "Bow", while the lists of 11 and 64 show the whole
// "Bow<BR>Long". A name with a break tells the two apart.
constexpr int kBow = 40002;  // a name of two lines
// Sub-type 36 closes its line with T443 for this id and with T836 for kSword.
constexpr int kGrouped = 49690;
// SetUp registers no definition under this id, so a notice that carries it must show nothing, or
// skip that entry in a list.
constexpr int kUnknown = 40999;
// Keeps the list of one hundred pairs short: "S 1T263" is 7 characters, so the expected line is 7
// + 99 * 8 + 4 = 803 long.
constexpr int kShort = 40003;  // a one-letter name
constexpr uint32_t kSys = SYSTEM_CHAT_COLOUR;
constexpr uint32_t kBlue = 0xFF05B7FAu;

// A message 86 packet: header, u32 sub-type, then the fields.
struct Body {
  std::vector<uint8_t> b;
  explicit Body(uint32_t subType) { U32(subType); }
  // Returns the body itself so that fields can be chained in wire order. On a temporary the
  // reference lasts to the end of the full expression, so a kept Body must be a copy, not a
  // reference.
  Body& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  // The low byte goes first, whatever the byte order of the machine that runs the test.
  Body& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Body& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  // The value turns unsigned before the shift, so a negative one keeps its two's complement bytes:
  // -5 becomes FB and then seven FF.
  Body& I64(int64_t v) { return U32(uint32_t(uint64_t(v))).U32(uint32_t(uint64_t(v) >> 32)); }
  // Writes exactly width bytes, padding with zeros. A name as long as the field gets no
  // terminator, which is how the full-name cases test that the reader ends the text by itself.
  Body& Name(const char* name, int width) {
    for (int i = 0; i < width; ++i) U8(i < int(std::strlen(name)) ? uint8_t(name[i]) : 0);
    return *this;
  }
  Body& Zeros(int n) {
    for (int i = 0; i < n; ++i) U8(0);
    return *this;
  }
  // The first u16 counts the body without the 4 header bytes. Body(2) gives 04 00 56 00 02 00 00
  // 00.
  std::vector<uint8_t> Packet() const {
    std::vector<uint8_t> p(4 + b.size());
    StoreU16(p.data(), uint16_t(b.size()));
    StoreU16(p.data() + 2, 86);
    std::memcpy(p.data() + 4, b.data(), b.size());
    return p;
  }
};

struct Shown {
  std::string text;
  uint32_t colour;
};
// A copy of the event fields the tests compare. It holds the name as a string, so it stays valid
// after the array the events were taken into is gone.
struct Event {
  int kind;
  intptr_t a;
  int c;
  std::string name;
};

class ServerNoticeTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The text list is global and outlives a test, so it is set up only while it is still too
    // small.
    if (g_bcTextList.GetMaxId() < 2000) {
      ASSERT_EQ(g_bcTextList.Init(2000), 1);
    }
    m_texts.reserve(2000);
    for (int id = 1; id < 2000; ++id) {
      // Each text names its own id, so an expected line shows which texts were joined:
      // "T1494HuntT1495T248" is text 1494, the quest title, text 1495 and text 248.
      std::string text = "T" + std::to_string(id);
      // Texts 129, 631 and 817 have a break because some word orders put the value between the two
      // halves: "Got<BR>pts" with 7 becomes "Got7pts".
      if (id == 129) text = "Got<BR>pts";
      if (id == 631) text = "Mo<BR>ney";
      if (id == 817) text = "Cn<BR>t";
      m_texts.push_back(text);
    }
    // A second loop, so that the pointers are taken once the vector has stopped growing. Ids start
    // at 1 and the vector at 0, hence id - 1.
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, m_texts[size_t(id - 1)].c_str());
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    Item(kSword, "Sword");
    Item(kBow, "Bow<BR>Long");
    Item(kGrouped, "Charm");
    Item(49557, "Stone");
    Item(kShort, "S");
    // Quest 7 is the one quest defined here; the "4 no quest" case asks for 8 and must show
    // nothing.
    m_quest.m_iQuestId = 7;
    m_quest.m_pszTitle = "Hunt";
    g_bcQuestManager.SetQuestDef(7, new BSQuestDef(m_quest));
    NetDrainFake::Install();
    g_bcSystemChatQueue.Init();
    g_bcNetUIEventList.Init();
    UIEvent drop[UI_EVENT_QUEUE_SIZE];
    // Takes out whatever was queued so far, so the first Events() call of a test sees that test's
    // events alone.
    g_bcUI.TakePendingEvents(drop, UI_EVENT_QUEUE_SIZE);
    // The worker's hand-off and the drain both drop notices while this is 0, so the queue tests
    // need it set.
    g_bZoneActive = 1;
    // Reset here and not in TearDown: a case that fails with another nation set still leaves the
    // next test with nation 0.
    g_iNationCode = 0;
  }
  // The managers, queues and kept notices are globals, so they are emptied here, before the base
  // fixture takes the UI down.
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcMyUnit.Reset();
    g_bcQuestManager.Clear();
    g_bcVoDefMgr.Clear();
    g_bcSystemChatQueue.Init();
    g_bcNetUIEventList.Init();
    ClearServerNotices();
    RemoveErrorLogs();
    UIManagerTest::TearDown();
  }
  // Returns void because ASSERT_EQ can be used only in such a function. A failure there leaves
  // this helper, not the test that called it.
  static void Item(int id, const char* name) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_pszName = name;
    def->m_iStackable = 1;
    def->m_byCellWidth = def->m_byCellHeight = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // Handles the notice and answers the system lines it added, oldest first.
  std::vector<Shown> Run(const Body& body) {
    std::vector<uint8_t> packet = body.Packet();
    // Calls the handler directly, without the worker's queue. It is expected to answer 1 also for
    // unknown sub-types, missing definitions and short bodies, so the result does not tell whether
    // something was shown.
    EXPECT_EQ(HandleServerNotice(packet.data()), 1);
    return Lines();
  }
  static std::vector<Shown> Lines() {
    NetDrainFake& fake = NetDrainFake::Get();
    // The fake keeps its calls between uses, so the old ones go first; otherwise the lines of an
    // earlier notice would be counted again.
    fake.calls.clear();
    g_bcSystemChatQueue.PrintSystemLines();
    std::vector<Shown> out;
    // The queue hands its lines over in the order they came.
    for (const DrainCall& call : fake.Of("system")) out.push_back({call.text, call.colour});
    return out;
  }
  static std::vector<Event> Events() {
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    // Takes the events out of the manager, so a second call answers just those raised since the
    // first.
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    std::vector<Event> out;
    for (int i = 0; i < n; ++i) out.push_back({events[i].kind, events[i].a, events[i].c, events[i].name1()});
    return out;
  }
  std::vector<std::string> m_texts;
  BSQuestDef m_quest;
};

// Joins the lines for the failure message, since a wrong count stops the test before the texts are
// compared.
std::string Dump(const std::vector<Shown>& lines) {
  std::string out;
  for (const Shown& l : lines) out += "[" + l.text + "]";
  return out;
}

struct LineCase {
  const char* what;
  int nation;
  Body body;
  std::vector<Shown> lines;
};

}  // namespace

// Some expected lines run digits together: "T128T348T1348" is T128, T34, the value 8 and T1348,
// and "T14953T1722" is T1495, the count 3 and T1722.
TEST_F(ServerNoticeTest, EverySubTypeShowsItsLines) {
  // In 10 the id is followed by 23 option bytes: byte 3 gives "T291+5", byte 12 "T31+2" and byte
  // 22 "T307+1", and zeros give nothing. 11 holds twelve ids and then twelve counts, 64 six and
  // six; an id without a definition or with count 0 is skipped. 123 holds id and count pairs and
  // stops at id 0, so the bow after it is not shown.
  const std::vector<LineCase> cases = {
      {"2", 0, Body(2), {{"T246", kSys}}},
      {"25", 0, Body(25), {{"T763", kSys}}},
      {"79", 0, Body(79), {{"T12", kSys}}},
      {"140", 0, Body(140), {{"T1831", kSys}}},
      {"4 quest", 0, Body(4).U32(7), {{"T1494HuntT1495T248", kSys}}},
      {"19 quest", 0, Body(19).U32(7), {{"T1494HuntT1495T699", kSys}}},
      {"4 no quest", 0, Body(4).U32(8), {}},
      {"5", 0, Body(5).U32(kSword), {{"T1494SwordT1495T250", kSys}}},
      {"104 no def", 0, Body(104).U32(kUnknown), {}},
      {"10 values",
       0,
       Body(10).U32(kSword).Zeros(3).U8(5).Zeros(8).U8(2).Zeros(9).U8(1),
       {{"Sword T291+5 T31+2 T307+1T589", kSys}}},
      {"10 no values", 0, Body(10).U32(kSword).Zeros(23), {{"SwordT589", kSys}}},
      {"11 list",
       0,
       Body(11).U32(kSword).U32(kUnknown).U32(kBow).U32(kSword).Zeros(32).U32(2).U32(9).U32(1).U32(0).Zeros(32),
       {{"Sword 2T263,Bow<BR>Long 1T263T589", kSys}}},
      {"13", 0, Body(13).U32(7), {{"7Got<BR>pts", 0xFFFFFFFFu}}},
      {"13 nation 1", 1, Body(13).U32(7), {{"Got7ptsT1348", 0xFFFFFFFFu}}},
      {"13 nation 4", 4, Body(13).U32(7), {{"Got7pts", 0xFFFFFFFFu}}},
      {"16", 0, Body(16).I64(1234567890123), {{"T34 T14961234567890123T1493Mo<BR>ney", kSys}}},
      {"16 nation 4", 4, Body(16).I64(-3), {{"MoT34 T1496-3T1493ney", kSys}}},
      {"28", 0, Body(28).U32(kSword), {{"T1496SwordT1493T779", kSys}}},
      {"76", 0, Body(76).U32(kSword), {{"T1496SwordT1493T443", kSys}}},
      {"36 group", 0, Body(36).U32(kGrouped), {{"T1496CharmT1493T443", kSys}}},
      {"36 other", 0, Body(36).U32(kSword), {{"T1496SwordT1493T836", kSys}}},
      {"38", 0, Body(38).U32(4), {{"T1496StoneT1493 4Cn<BR>t", kSys}}},
      {"38 nation 4", 4, Body(38).U32(4), {{"Cn4 Stonet", kSys}}},
      {"40 undefined item", 0, Body(40).U32(4), {}},
      {"39", 0, Body(39).U32(5), {{"T14965T58T1493 - T853", kSys}}},
      {"48", 0, Body(48).U32(5), {{"T14965T58T1493 - T922", kSys}}},
      {"41", 0, Body(41).I64(-5), {{"T34 -5 T884", kSys}}},
      {"41 nation 3", 3, Body(41).I64(-5), {{"T884 -5 T34", kSys}}},
      {"42", 0, Body(42).I64(1234567), {{"1,234,567T58 - T885", kSys}}},
      {"42 nation 3", 3, Body(42).I64(1234567), {{"T885 1234567T58", kSys}}},
      {"45 many", 0, Body(45).U32(kBow).U32(3), {{"T1496Bow -- 3T263T1493T911", kSys}}},
      {"45 one", 0, Body(45).U32(kBow).U32(1), {{"T1496BowT1493T911", kSys}}},
      {"46 many", 0, Body(46).U16(kSword).U16(2), {{"T1496Sword 2T263T1493T784", kBlue}}},
      {"46 one", 0, Body(46).U16(kSword).U16(1), {{"T1496SwordT1493T784", kBlue}}},
      {"49", 0, Body(49).I64(77), {{"T149677T1493- T923", kSys}}},
      {"51", 0, Body(51).U32(kSword).U8(9), {{"T1496SwordT1493 - T928", kSys}}},
      {"53", 0, Body(53).U16(kSword).U16(4), {{"T1496Sword-4T263T1493T952", kBlue}}},
      {"53 nation 3", 3, Body(53).U16(kSword).U16(4), {{"T14964T263-SwordT1493T952", kBlue}}},
      {"57", 0, Body(57).Name("Mallory", 16), {{"T1494MalloryT1495T990", kSys}}},
      {"57 full name", 0, Body(57).Name("ABCDEFGHIJKLMNOP", 16), {{"T1494ABCDEFGHIJKLMNOPT1495T990", kSys}}},
      {"58 one", 0, Body(58).U32(1), {{"T992", kSys}}},
      {"58 two", 0, Body(58).U32(2), {{"T993", kSys}}},
      {"58 other", 0, Body(58).U32(3), {}},
      {"59 many", 0, Body(59).U16(kBow).U16(2), {{"T1496Bow 2T263T1493T245", kBlue}}},
      {"70 one", 0, Body(70).U16(kBow).U16(1), {{"T1496BowT1493T245", kBlue}}},
      {"59 nation 4", 4, Body(59).U16(kBow).U16(2), {{"T1496T245 2 BowT1493", kBlue}}},
      {"70 nation 4", 4, Body(70).U16(kBow).U16(2), {{"T245 2 T1496BowT1493", kBlue}}},
      {"70 nation 4 one", 4, Body(70).U16(kBow).U16(0), {{"T245 T1496BowT1493", kBlue}}},
      {"64", 0, Body(64).U32(kBow).Zeros(20).U32(3).Zeros(20), {{"Bow<BR>Long 3T263T589", kSys}}},
      {"66 money", 0, Body(66).U8(0).U32(48000).U32(500), {{"T1494500T1495T1115", kSys}}},
      {"66 many", 0, Body(66).U8(0).U32(kSword).U32(3), {{"T1494SwordT14953T1722", kSys}}},
      {"66 one", 0, Body(66).U8(0).U32(kSword).U32(1), {{"T1494SwordT1495T1112", kSys}}},
      {"66 kind 1", 0, Body(66).U8(1), {{"T1113", kSys}}},
      {"66 kind 2", 0, Body(66).U8(2).U32(kSword).U32(1), {}},
      {"75", 0, Body(75).I64(8), {{"T34 8T128", 0xFF71F85Fu}}},
      {"75 nation 1", 1, Body(75).I64(8), {{"T128T348T1348", 0xFF71F85Fu}}},
      {"75 nation 4", 4, Body(75).I64(8), {{"T128 T34 8", 0xFF71F85Fu}}},
      {"78 none", 0, Body(78).U32(kSword).U32(0), {{"T1230", kSys}}},
      {"78", 0, Body(78).U32(kSword).U32(2), {{"T1494SwordT1495T1229", kSys}}},
      {"78 nation 4", 4, Body(78).U32(kSword).U32(2), {{"T1229 T1494SwordT1495", kSys}}},
      {"84", 0, Body(84).U32(9), {{"T14949T1495T1332", kSys}}},
      {"113", 0, Body(113).U32(6), {{"6T1617", kSys}}},
      {"115", 0, Body(115), {{"Make GM Item Success", kSys}}},
      {"116", 0, Body(116), {{"Make GM Item Fail", kSys}}},
      {"119", 0, Body(119).U32(3), {{"Set PcBang[3]", kSys}}},
      {"120 other flag", 0, Body(120).U8(1).U32(kSword).U32(2), {}},
      {"121 known", 0, Body(121).U32(49010), {{"T1717", kSys}}},
      {"121 unknown", 0, Body(121).U32(5), {{"Summon Max:Unknown", kSys}}},
      {"123 ends at id 0", 0, Body(123).U32(kSword).U32(2).U32(0).U32(kBow).U32(4), {{"Sword 2T263T589", kSys}}},
      {"141 known", 0, Body(141).U32(48476), {{"T1839", kSys}}},
      {"141 other", 0, Body(141).U32(48477), {}},
      {"125", 0, Body(125), {}},
      {"137", 0, Body(137), {}},
      {"142", 0, Body(142).U32(1), {}},
      {"huge", 0, Body(0x80000000u), {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be set before the notice runs, because the word order is chosen while the line is
    // built: 42 shows "1,234,567T58 - T885" for nation 0 and "T885 1234567T58" for nation 3.
    g_iNationCode = c.nation;
    const std::vector<Shown> lines = Run(c.body);
    ASSERT_EQ(lines.size(), c.lines.size()) << Dump(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text);
      EXPECT_EQ(lines[i].colour, c.lines[i].colour);
    }
    // These sub-types add chat lines at most. Taking the events here also keeps a stray one from
    // being blamed on the next case.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  }
  // Checked once after the whole table: no case may read beyond its body. "66 kind 1" ends after
  // its kind byte, so the handler must not ask for an id or count there.
  EXPECT_FALSE(ErrorLogged("short body"));
}

TEST_F(ServerNoticeTest, ObtainedItemsUseTheObtainNotice) {
  char money[256], sword[256];
  // The expected texts come from the builder itself, so this test pins which notice is used and
  // with which id and amount, not its wording. Under id 48000 the second number is an amount of
  // money.
  BuildObtainNotice(48000, 250, money, sizeof money);
  BuildObtainNotice(kSword, 3, sword, sizeof sword);
  // An empty text here would make the comparisons below say nothing about the item.
  ASSERT_STRNE(sword, "");
  for (uint32_t subType : {1u, 8u, 44u, 109u}) {
    SCOPED_TRACE(subType);
    std::vector<Shown> lines = Run(Body(subType).U32(kSword).U32(3));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, sword);
    lines = Run(Body(subType).U32(48000).U32(250));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, money);
    EXPECT_TRUE(Run(Body(subType).U32(kUnknown).U32(3)).empty());
  }
  // 120 has a flag byte before the id. Flag 0 shows the obtain notice; the line table covers flag
  // 1, which shows nothing.
  std::vector<Shown> lines = Run(Body(120).U8(0).U32(kSword).U32(3));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, sword);
}

TEST_F(ServerNoticeTest, EventsAndTheirLines) {
  struct Case {
    const char* what;
    Body body;
    std::vector<std::string> lines;
    std::vector<Event> events;
  };
  // 126, 129, 132 and 136 share one event kind and are told apart by the sub-type in a. For 132 a
  // value below 1 is raised to 1, so 0 and -4 both give 1 while 5 stays 5. The name of 0 is cut to
  // 16 characters even when its 17-byte field is full, and 50 without a definition raises neither
  // line nor event.
  const std::vector<Case> cases = {
      {"0", Body(0).Name("Eve", 17), {}, {{UIE_MARK_NAME_ADD, 0, 0, "Eve"}}},
      {"0 long name", Body(0).Name("ABCDEFGHIJKLMNOPQ", 17), {}, {{UIE_MARK_NAME_ADD, 0, 0, "ABCDEFGHIJKLMNOP"}}},
      {"117", Body(117).Name("Eve", 16), {}, {{UIE_MARK_NAME_REMOVE, 0, 0, "Eve"}}},
      {"37", Body(37), {}, {{UIE_INGAME_MENU_MODE1, 0, 0, ""}}},
      {"50", Body(50).U32(kSword).U8(3), {"T1496SwordT1493 - T927"}, {{UIE_UNIT_STATE_SET, kSword, 3, ""}}},
      {"50 no def", Body(50).U32(kUnknown).U8(3), {}, {}},
      {"55", Body(55), {}, {{UIE_EFFECT_ON_PLAYER, 0, 0, ""}}},
      {"71", Body(71), {"T1170"}, {{UIE_EFFECT80029, 0, 0, ""}}},
      {"99", Body(99), {"T1436"}, {{UIE_EFFECT80029, 0, 0, ""}}},
      {"85", Body(85).U32(kSword).U32(4), {}, {{UIE_ITEM_PRICE_NOTICE2, kSword, 4, ""}}},
      {"86", Body(86).U32(kSword).U32(5), {}, {{UIE_ITEM_PRICE_NOTICE, kSword, 5, ""}}},
      {"102", Body(102), {"T1458"}, {{UIE_PLAY_SOUND, 0, 0, ""}}},
      {"103", Body(103), {"T1459"}, {{UIE_PLAY_SOUND2, 0, 0, ""}}},
      {"110", Body(110).U32(123), {}, {{UIE_DEF_NAME_NOTICE, 123, 0, ""}}},
      {"118", Body(118).U8(22).U32(kSword), {}, {{UIE_ITEM_NOTICE1669, 22, kSword, ""}}},
      {"124", Body(124), {}, {{UIE_TEXT1763_NOTICE, 0, 0, ""}}},
      {"126", Body(126), {}, {{UIE_RESULT126, 126, 0, ""}}},
      {"129", Body(129), {}, {{UIE_RESULT126, 129, 0, ""}}},
      {"132", Body(132).U32(5), {}, {{UIE_RESULT126, 132, 5, ""}}},
      {"132 zero", Body(132).U32(0), {}, {{UIE_RESULT126, 132, 1, ""}}},
      {"132 negative", Body(132).U32(uint32_t(-4)), {}, {{UIE_RESULT126, 132, 1, ""}}},
      {"136", Body(136), {}, {{UIE_RESULT126, 136, 0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Shown> lines = Run(c.body);
    ASSERT_EQ(lines.size(), c.lines.size()) << Dump(lines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, c.lines[i]);
    // Read even when no event is expected, so that each case starts with an empty event queue.
    const std::vector<Event> events = Events();
    ASSERT_EQ(events.size(), c.events.size());
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, c.events[i].kind);
      EXPECT_EQ(events[i].a, c.events[i].a);
      EXPECT_EQ(events[i].c, c.events[i].c);
      EXPECT_EQ(events[i].name, c.events[i].name);
    }
  }
}

TEST_F(ServerNoticeTest, UiRequestsCarryTheirValues) {
  Run(Body(7).U32(11).U32(12));
  // Sent second but popped first. Different values in the two notices show that neither request
  // overwrote the other.
  Run(Body(65).U32(21).U32(22));
  NetUIRequest request;
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&request), 1);  // newest first
  EXPECT_EQ(request.byType, UI_REQUEST_SOUND_1);
  EXPECT_EQ(request.a, 21u);
  EXPECT_EQ(request.b, 22u);
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&request), 1);
  EXPECT_EQ(request.byType, UI_REQUEST_SOUND_0);
  EXPECT_EQ(request.a, 11u);
  EXPECT_EQ(request.b, 12u);
}

TEST_F(ServerNoticeTest, KeptValues) {
  // The fields are a u32 state, two names of 17 bytes, three rates and a flag. The second name
  // fills its field, so its last letter gives way to the terminator. The rate 250 would read as -6
  // if the byte were taken as signed.
  Run(Body(69).U32(2).Name("Lions", 17).Name("ABCDEFGHIJKLMNOPQ", 17).U8(5).U8(6).U8(250).U8(1));
  EXPECT_EQ(g_iCastleState.load(), 2);
  EXPECT_STREQ(g_szCastleGuild, "Lions");
  EXPECT_STREQ(g_szCastleAlliance, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(g_aiCastleTaxRate[0].load(), 5);
  EXPECT_EQ(g_aiCastleTaxRate[1].load(), 6);
  EXPECT_EQ(g_aiCastleTaxRate[2].load(), 250);
  EXPECT_EQ(g_iCastleFlag.load(), 1);
  EXPECT_TRUE(Lines().empty());

  // The first number is kept and the second is shown. 9000000000 does not fit in 32 bits, so a cut
  // to an int on the way would fail the check.
  std::vector<Shown> lines = Run(Body(74).I64(9000000000LL).I64(12));
  EXPECT_EQ(g_iCastleTaxTotal.load(), 9000000000LL);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "12T58 - T1186");

  g_iWarehousePwState = WAREHOUSE_PW_WAITING;
  EXPECT_TRUE(Run(Body(26)).empty());
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_A);
  // Runs without going back to the waiting state: 27 puts its own answer over the one 26 left.
  Run(Body(27));
  EXPECT_EQ(g_iWarehousePwState.load(), WAREHOUSE_PW_ANSWER_B);

  // Starts from the empty result, so the 999 below can come only from the notice.
  g_eventExchangeResult.iValue = PANEL_RESULT_NONE;
  lines = Run(Body(12));
  EXPECT_EQ(g_eventExchangeResult.iValue, 999);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "T609");
}

TEST_F(ServerNoticeTest, ShopTitleNoticeOpensTheBox) {
  std::string title(45, 'x');
  Body body(91);
  // The field takes 41 of the 45 letters and leaves no room for a terminator, so the handler has
  // to find the end of the title by the field width.
  body.Name(title.c_str(), 41);
  const std::vector<Shown> lines = Run(body);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "T1416");
  BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  ASSERT_NE(box, nullptr);
  // The box and the chat get the same text, the box in its first line.
  EXPECT_STREQ(box->m_aszLines[0], "T1416");
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
}

TEST_F(ServerNoticeTest, PlayerNoticesNeedThePlayersUnit) {
  uint8_t options[23] = {};
  options[8] = 5;
  // Built once and run several times, since Packet() makes a new buffer on each call and leaves
  // the body as it was.
  Body count = Body(14).U32(kSword).U32(3);
  Body option = Body(15).U32(kSword);
  Body named = Body(43).Name("Eve", 16).U32(kSword);
  for (uint8_t o : options) {
    option.U8(o);
    named.U8(o);
  }
  // Without a unit the three notices show nothing, yet Run still expects the handler to answer 1.
  EXPECT_TRUE(Run(count).empty());
  EXPECT_TRUE(Run(option).empty());
  EXPECT_TRUE(Run(named).empty());
  BCVoUnit player;
  // The holder is given the address of a local, so it must be reset before player goes out of
  // scope; the last line of the test does that.
  g_bcMyUnit.Set(&player);
  EXPECT_EQ(Run(count).size(), 1u);
  EXPECT_EQ(Run(option).size(), 1u);
  const std::vector<Shown> lines = Run(named);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Eve"), std::string::npos);
  g_iNationCode = 3;  // the named notice shows nothing there
  EXPECT_TRUE(Run(named).empty());
  g_bcMyUnit.Reset();
}

TEST_F(ServerNoticeTest, ShortBodiesReadZerosAndAreLogged) {
  // 38 without its count: the count reads 0.
  std::vector<Shown> lines = Run(Body(38));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "T1496StoneT1493 0Cn<BR>t");
  // The logged length is that of the body with its sub-type and without the header, hence 4.
  EXPECT_TRUE(ErrorLogged("HandleServerNotice short body sub-type[38] length[4]"));
  // 10 cut inside its values: a field the body does not hold whole reads
  // as zeros, and so does everything after it.
  lines = Run(Body(10).U32(kSword).Zeros(3).U8(4));
  ASSERT_EQ(lines.size(), 1u);
  // The 4 sits at option byte 3 and would show as "T291+4" if read, but just 4 of the 23 option
  // bytes are there, so the whole field counts as zeros.
  EXPECT_EQ(lines[0].text, "SwordT589");
  // 69 cut inside the guild name: the state stands, the rest is empty.
  std::strcpy(g_szCastleGuild, "Old");
  // Old values go in first, so the checks below can tell a value that was cleared from one that
  // was never touched.
  g_iCastleFlag = 1;
  // Two letters of a 17-byte field: the guild name becomes empty, not "Li".
  Run(Body(69).U32(1).U8('L').U8('i'));
  EXPECT_EQ(g_iCastleState.load(), 1);
  EXPECT_STREQ(g_szCastleGuild, "");
  EXPECT_STREQ(g_szCastleAlliance, "");
  EXPECT_EQ(g_iCastleFlag.load(), 0);
  // An empty body is sub-type 0 with an empty name.
  std::vector<uint8_t> empty = {0, 0, 86, 0};
  // The packet is written by hand, with length 0, because a Body always starts with its sub-type.
  HandleServerNotice(empty.data());
  const std::vector<Event> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_MARK_NAME_ADD);
  EXPECT_EQ(events[0].name, "");
}

TEST_F(ServerNoticeTest, ListOfOneHundredPairsStopsThere) {
  Body body(131);
  // 101 pairs and no closing id 0, so it is the limit of one hundred that ends the list, not the
  // data.
  for (int i = 0; i < 101; ++i) body.U32(kShort).U32(1);
  const std::vector<Shown> lines = Run(body);
  ASSERT_EQ(lines.size(), 1u);
  std::string expected = "S 1T263";
  for (int i = 1; i < 100; ++i) expected += ",S 1T263";
  expected += "T589";
  EXPECT_EQ(lines[0].text, expected);
}

TEST_F(ServerNoticeTest, WorkerQueuesOnlyInAZoneAndTheMainThreadHandles) {
  const std::vector<uint8_t> packet = Body(2).Packet();
  auto deliver = [&packet] {
    // The copy dies when the call returns, long before the drain on the main thread, so the
    // handler has to keep its own bytes and not a pointer into the message.
    std::vector<uint8_t> copy = packet;
    MsgContext ctx{};
    ctx.m_iMsgId = 86;
    // The length leaves out the 4 header bytes, while the reader below is attached at the start of
    // the header.
    ctx.m_iBodyLength = int(copy.size()) - 4;
    ctx.m_in.AttachReader(copy.data());
    OnServerNoticeMsg(ctx);
  };
  g_bZoneActive = 0;
  // Joined at once, so the count below is read after the handler has finished and the notices
  // queue in a known order.
  std::thread(deliver).join();
  EXPECT_EQ(GetQueuedServerNoticeCount(), 0);
  g_bZoneActive = 1;
  std::thread(deliver).join();
  std::thread(deliver).join();
  EXPECT_EQ(GetQueuedServerNoticeCount(), 2);
  EXPECT_TRUE(Lines().empty()) << "nothing shown on the worker";
  g_bcUI.Update();  // the UI update drains the notices
  EXPECT_EQ(GetQueuedServerNoticeCount(), 0);
  const std::vector<Shown> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "T246");
  // A notice left when the zone ends is dropped, not shown in the next one.
  std::thread(deliver).join();
  g_bZoneActive = 0;
  // With the zone off the drain throws the notice away and counts nothing. The second drain, with
  // the zone on again, proves that it was dropped and not just held back.
  EXPECT_EQ(DrainServerNotices(), 0);
  g_bZoneActive = 1;
  EXPECT_EQ(DrainServerNotices(), 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ServerNoticeTest, WorkerQueueIsBounded) {
  const std::vector<uint8_t> packet = Body(2).Packet();
  // Five more than the queue takes: the surplus is refused with a log line, and the count stays at
  // the limit.
  for (int i = 0; i < SERVER_NOTICE_QUEUE_MAX + 5; ++i) {
    std::vector<uint8_t> copy = packet;
    MsgContext ctx{};
    ctx.m_iBodyLength = int(copy.size()) - 4;
    ctx.m_in.AttachReader(copy.data());
    OnServerNoticeMsg(ctx);
  }
  EXPECT_EQ(GetQueuedServerNoticeCount(), SERVER_NOTICE_QUEUE_MAX);
  EXPECT_TRUE(ErrorLogged("OnServerNoticeMsg queue full"));
}

TEST_F(ServerNoticeTest, RemoteWarehouseItemInEitherBag) {
  // With no player's unit set the answer is plain false, so callers may ask before the player
  // exists.
  EXPECT_FALSE(HasRemoteWarehouseItem());
  Item(49492, "Key");
  BCVoUnit player;
  player.m_unitPD = new BSUnitPD;
  player.m_unitPD->m_mainBag.Init(8, 8);
  player.m_unitPD->m_bag2.Init(8, 3);
  g_bcMyUnit.Set(&player);
  // Both bags are set up but empty, so the later true comes from the record and not from the bags
  // being there.
  EXPECT_FALSE(HasRemoteWarehouseItem());
  const uint8_t options[23] = {};
  // Goes into the second bag while the main one stays empty; a search that stopped at the main bag
  // would fail here.
  player.m_unitPD->m_bag2.SetCellRecord(49492, 2, 2, 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  EXPECT_TRUE(HasRemoteWarehouseItem());
  g_bcMyUnit.Reset();
}

TEST_F(ServerNoticeTest, FromTheTestServer) {
  // Three notices over a real connection: the worker queues them, the main
  // thread's drain shows them in order.
  const char* script = R"([
    {"op":"send","id":86,"body":"02000000"},
    {"op":"send","id":86,"body":"05000000419c0000"},
    {"op":"send","id":86,"body":"25000000"}
  ])";
  // Registered before connecting, so the handler is in place when the first notice arrives.
  RegisterServerNoticeMsgHandler(GetMsgHandlerTable());
  TestServerProcess server;
  BCVoMsgThread conn;
  // A fatal failure inside the helper ends only the helper; the macro makes it end this test too.
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, conn, script));
  // The notices arrive on the connection's thread at no fixed time, so the test polls, and gives
  // up after 10 seconds rather than hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GetQueuedServerNoticeCount() < 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(GetQueuedServerNoticeCount(), 3);
  EXPECT_EQ(DrainServerNotices(), 3);
  const std::vector<Shown> lines = Lines();
  // Three notices but two lines: the last body, 25000000, is 0x25 = 37 with the low byte first,
  // which raises a menu event and shows no text. In the second, 419c0000 is 40001, the sword.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "T246");
  EXPECT_EQ(lines[1].text, "T1494SwordT1495T250");
  const std::vector<Event> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_INGAME_MENU_MODE1);
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
}

TEST(HudValueTest, EachBitGivesItsValue) {
  // 7 sets the bits 1, 2 and 4, one for each value below: bit 1 belongs to slot 0, bit 2 to slot 1
  // and bit 4 to slot 2.
  g_hudValueBlock.dwMask = 7;
  g_hudValueBlock.adwValues[0] = 11;
  g_hudValueBlock.adwValues[1] = 22;
  g_hudValueBlock.adwValues[2] = 33;
  EXPECT_EQ(GetHudValue(1), 11u);
  EXPECT_EQ(GetHudValue(2), 22u);
  EXPECT_EQ(GetHudValue(4), 33u);
  EXPECT_EQ(GetHudValue(3), 11u);  // the lowest bit wins
  // 8 is beyond the three slots and 0 names no slot; both read as 0 and not as a neighbouring
  // value.
  EXPECT_EQ(GetHudValue(8), 0u);
  EXPECT_EQ(GetHudValue(0), 0u);
  // The block is global, so clearing it also keeps these values from tests that run later.
  ClearHudValueBlock();
  EXPECT_EQ(GetHudValue(4), 0u);
}
