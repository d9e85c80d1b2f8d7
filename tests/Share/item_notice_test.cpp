// The item notice lines of every edition, compared byte for byte with lines
// written here from the word-order tables, over texts of a test text list.
#include "Share/item_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "platform/text/code_page.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"

namespace {

constexpr int kArrow = 40001;  // stackable
constexpr int kSword = 40002;  // class 12, durability 100
constexpr int kRing = 40003;   // anything else
// SetUp never adds a definition for this id, so a notice for it must leave the queue as it was.
constexpr int kUnknown = 40999;
// SetUp gives it the same fields as kRing apart from the name, yet its count and bag notices come
// in the rare colour. The colour therefore follows the id, not the definition.
constexpr int kDalJewel = 47816;

class ItemNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The long-line test needs a double-byte code page, so that B0 A1 counts as one character.
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Option texts run from 291 for option 3 to 307 for option 22, but 8, 12 and 13 lie elsewhere.
    // Counting straight on from 291 would give option 8 the text 296 and print "Opt9", so the
    // neighbours are filled in to expose such a slip.
    const struct {
      int id;
      const char* text;
    } texts[] = {{128, "<got>"}, {1348, "<end>"}, {263, "pcs"},  {786, "Dur"},  {1494, "<open>"}, {1495, "<link>"},
                 {291, "Opt3"},  {308, "Opt8"},   {296, "Opt9"}, {31, "Opt12"}, {32, "Opt13"},    {307, "Opt22"}};
    for (const auto& t : texts) g_bcTextList.Insert(t.id, t.text);
    Item(kArrow, "Arrow", 1, 0, 0);
    Item(kSword, "Sword", 0, 12, 100);
    Item(kRing, "Ring", 0, 3, 0);
    Item(kDalJewel, "Jewel", 0, 3, 0);
  }
  // These globals outlive the fixture. The next SetUp adds the same ids again, so each test has to
  // leave the lists empty and the edition at 0.
  void TearDown() override {
    RemoveErrorLogs();  // the unknown id's lookup is logged
    g_bcVoDefMgr.Clear();
    g_bcTextList.Release();
    g_iNationCode = 0;
  }
  static void Item(int id, const char* name, int stackable, int itemClass, int maxDurability) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_pszName = name;
    def->m_iStackable = stackable;
    def->m_iItemClass = itemClass;
    def->m_iMaxDurability = maxDurability;
    def->m_byCellWidth = def->m_byCellHeight = 1;
    // A failed ASSERT returns from this helper only, and the calling SetUp or test goes on.
    // ASSERT_EQ also needs the helper to return void.
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // The newest system line, or "" when none was added since the last call.
  std::string Line(uint32_t* colour = nullptr) {
    // The decision rests on the count, not the text, so a repeated identical line is still seen as
    // new. Only the newest line comes back, so tests call this after each notice whose text
    // matters. With no new line, the colour keeps the caller's value.
    const int count = g_bcSystemChatQueue.GetCount();
    if (count == m_iSeen) return "";
    m_iSeen = count;
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    if (colour) *colour = line->dwColour;
    EXPECT_EQ(line->iKind, SYSTEM_CHAT_KIND);
    return line->szText;
  }
  // Set when the fixture object is built, once per test, so lines left in the shared queue by
  // earlier tests are not taken for new ones.
  int m_iSeen = g_bcSystemChatQueue.GetCount();
};

// Options 8, 12 and 13: out of the run of texts 291 to 307.
uint8_t* Options() {
  // Static, so the returned pointer stays valid after the call; each call writes the same values
  // again.
  static uint8_t options[ITEM_OPTION_COUNT] = {};
  options[0] = options[1] = options[2] = 99;  // not option bytes
  options[8] = 5;
  options[12] = 7;
  options[13] = 9;
  return options;
}
// Pieces come in ascending option order, each with a leading space. The 99s in entries 0 to 2 must
// leave no trace here.
const std::string kPieces = " Opt8+5 Opt12+7 Opt13+9";

}  // namespace

TEST_F(ItemNoticeTest, CountNoticeInEveryEdition) {
  // The meaning of the value depends on the item. For the stackable arrow it is the count, shown
  // only above 1. For the sword it is the wear taken off the maximum: 100 - 30 = 70, and 100 - 130
  // = -30, which is shown without a floor at zero. The ring ignores it.
  struct Case {
    int item, value;
    const char* lines[5];  // editions 0 to 4
  } cases[] = {
      {kArrow, 5, {"Arrow 5pcs<got>", "<got> Arrow 5pcs<end>", "Arrow 5pcs<got>", "Arrow 5pcs<got>", "<got> 5 Arrow"}},
      {kArrow, 1, {"Arrow<got>", "<got>Arrow<end>", "Arrow<got>", "Arrow<got>", "<got> Arrow."}},
      {kSword,
       30,
       {"Sword[Dur: 70/100]<got>", "Sword[Dur: 70/100]<got><end>", "Sword[Dur: 70/100]<got>", "Sword[Dur: 70/100]<got>",
        "<got> Sword[Dur: 70/100]"}},
      {kSword,
       130,
       {"Sword[Dur: -30/100]<got>", "Sword[Dur: -30/100]<got><end>", "Sword[Dur: -30/100]<got>",
        "Sword[Dur: -30/100]<got>", "<got> Sword[Dur: -30/100]"}},
      {kRing, 12, {"Ring<got>", "<got>Ring<end>", "Ring<got>", "Ring<got>", "<got> Ring"}},
  };
  for (const Case& c : cases) {
    for (int edition = 0; edition <= 4; ++edition) {
      SCOPED_TRACE(std::string(c.lines[0]) + " edition " + std::to_string(edition));
      g_iNationCode = edition;
      AddItemCountNotice(c.item, c.value);
      uint32_t colour = 0;
      EXPECT_EQ(Line(&colour), c.lines[edition]);
      EXPECT_EQ(colour, ITEM_NOTICE_COUNT_COLOUR);
    }
  }
  g_iNationCode = 0;
  AddItemCountNotice(kDalJewel, 1);
  uint32_t colour = 0;
  EXPECT_EQ(Line(&colour), "Jewel<got>");
  EXPECT_EQ(colour, ITEM_NOTICE_RARE_COLOUR);
  AddItemCountNotice(kUnknown, 1);
  EXPECT_EQ(Line(), "");
}

TEST_F(ItemNoticeTest, OptionNoticesInEveryEdition) {
  const std::string option[5] = {"Ring" + kPieces + "<got>", "<got>Ring<end>" + kPieces, "Ring" + kPieces + "<got>",
                                 "Ring" + kPieces + "<got>", "<got> Ring" + kPieces};
  // Edition 3 adds no line for another player's item, though it does for one's own. Editions 1 and
  // 4 reuse the line without a player name.
  const std::string player[5] = {"<open>Kim<link>-Ring" + kPieces + "<got>", option[1],
                                 "<open>Kim<link>-Ring" + kPieces + "<got>", "", option[4]};
  for (int edition = 0; edition <= 4; ++edition) {
    SCOPED_TRACE(edition);
    g_iNationCode = edition;
    uint32_t colour = 0;
    AddItemOptionNotice(kRing, Options());
    EXPECT_EQ(Line(&colour), option[edition]);
    EXPECT_EQ(colour, ITEM_NOTICE_RARE_COLOUR);
    AddPlayerItemOptionNotice("Kim", kRing, Options());
    EXPECT_EQ(Line(), player[edition]);
  }
  g_iNationCode = 0;
  // An option at zero gives no piece, so only the head and its ending are left.
  const uint8_t none[ITEM_OPTION_COUNT] = {};
  AddItemOptionNotice(kRing, none);
  EXPECT_EQ(Line(), "Ring<got>");
  AddItemOptionNotice(kUnknown, Options());
  AddPlayerItemOptionNotice("Kim", kUnknown, Options());
  EXPECT_EQ(Line(), "");
  // The name is read no further than 16 bytes.
  char* name = new char[16];
  // The block is exactly 16 bytes and has no terminating zero, so a reader that looked for one
  // would run past the allocation. All 16 characters must still appear in the line.
  for (int i = 0; i < 16; ++i) name[i] = 'n';
  AddPlayerItemOptionNotice(name, kRing, none);
  EXPECT_EQ(Line(), "<open>" + std::string(16, 'n') + "<link>-Ring<got>");
  delete[] name;
}

TEST_F(ItemNoticeTest, BagNoticeReadsTheCellsOptions) {
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  unit.AddBagItemNotice(kRing, 0);  // no persistent data: nothing
  EXPECT_EQ(Line(), "");

  unit.m_unitPD = new BSUnitPD;
  ASSERT_EQ(unit.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
  // Cell 143 is the last of the main bag, which makes 144 below the first index outside it. The
  // options come from this record, as the notice call passes only an id and a number.
  unit.m_unitPD->m_mainBag.SetCellRecord(kRing, 143, 143, 1, nullptr, 0, 0, 0, Options(), 0, 0, 0, 0);
  const std::string lines[5] = {"Ring" + kPieces + "<got>", "<got>Ring<end>" + kPieces, "Ring" + kPieces + "<got>",
                                "Ring" + kPieces + "<got>", "<got> Ring" + kPieces};
  for (int edition = 0; edition <= 4; ++edition) {
    SCOPED_TRACE(edition);
    g_iNationCode = edition;
    uint32_t colour = 0;
    unit.AddBagItemNotice(kRing, 143);
    EXPECT_EQ(Line(&colour), lines[edition]);
    EXPECT_EQ(colour, ITEM_NOTICE_BAG_COLOUR);
  }
  g_iNationCode = 0;
  // A cell outside the bag names none: the head alone.
  unit.AddBagItemNotice(kRing, 144);
  EXPECT_EQ(Line(), "Ring<got>");
  unit.AddBagItemNotice(kRing, -1);
  EXPECT_EQ(Line(), "Ring<got>");
  // For a stackable item the second argument is a count, not a cell: 3 gives "3pcs" although cell
  // 3 was never filled.
  unit.AddBagItemNotice(kArrow, 3);
  EXPECT_EQ(Line(), "Arrow 3pcs<got>");
  uint32_t colour = 0;
  // The rare colour wins over the bag colour for this id.
  unit.AddBagItemNotice(kDalJewel, 0);
  EXPECT_EQ(Line(&colour), "Jewel<got>");
  EXPECT_EQ(colour, ITEM_NOTICE_RARE_COLOUR);
  unit.AddBagItemNotice(kUnknown, 3);
  EXPECT_EQ(Line(), "");
}

// A line longer than its buffer is cut before a double-byte character that
// would not fit whole.
TEST_F(ItemNoticeTest, ALongLineIsCutOnACharacterBoundary) {
  // Two single bytes and then pairs, so each pair starts at an even offset. 2 + 510 x 2 = 1022
  // bytes end on a whole character, and byte 1023 would be the first half of the next. The name
  // alone overruns the buffer, so the ending text is lost too.
  std::string name = "ab";
  for (int i = 0; i < 600; ++i) name += "\xB0\xA1";
  Item(40004, name.c_str(), 1, 0, 0);
  AddItemCountNotice(40004, 1);
  const std::string line = Line();
  ASSERT_EQ(line.size(), 1022u);  // 1023 would split the 511th character
  EXPECT_EQ(line, name.substr(0, 1022));
}

TEST_F(ItemNoticeTest, NoticesAreMainThreadFunctions) {
  // Death is expected only in builds without NDEBUG; elsewhere the statement simply runs. The
  // worker is started inside the statement so that it exists in the process that is meant to die,
  // and the pattern looks for the function's name in the error output.
  EXPECT_DEBUG_DEATH(
      {
        std::thread worker([] { AddItemCountNotice(kArrow, 2); });
        worker.join();
      },
      "AddItemCountNotice");
}
