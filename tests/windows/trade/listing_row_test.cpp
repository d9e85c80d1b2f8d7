// The listing-row description lines on the null device: the draw calls
// each row case records, with positions that follow the measured widths.
#include "windows/trade/listing_row.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/text/text_list.h"
#include "core/util/item_id_family.h"

namespace {
// Checks the text of trade listing rows through a font that records draw calls instead of
// painting, so exact strings, positions, colours and weights can be compared. The fixture fills
// the text table so that id N reads "TN"; an expectation such as "T25: 40" therefore names the
// table entry used. It also pins the time zone to UTC, because end times go through the local
// calendar. Most tests build a row and an item, call DrawListingRowText with a fixed set of
// anchors and look at one line by its y. The last test applies the same font to the gift popup's
// lines.
struct Call {
  int x, y;
  uint32_t color;
  std::string text;
  bool bold;
  bool operator==(const Call& o) const {
    return x == o.x && y == o.y && color == o.color && text == o.text && bold == o.bold;
  }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "(" << c.x << "," << c.y << "," << std::hex << c.color << std::dec << ",\"" << c.text << "\"," << c.bold
            << ")";
}

// Six pixels per byte.
class RecordingFont : public RowFont {
 public:
  // Copies the text into the recorded call, so a caller may reuse its line buffer for the next
  // piece without changing what was recorded.
  void Draw(int x, int y, uint32_t color, const char* text, bool bold) override {
    calls.push_back({x, y, color, text, bold});
  }
  // Ignores the bold flag, so a piece's width depends on its byte length alone and expected x
  // positions can be worked out by hand.
  int Width(const char* text, bool) override { return 6 * int(std::strlen(text)); }
  std::vector<Call> calls;
  // Picks the pieces of one line by exact y, in the order they were drawn. This separates the
  // lines because the anchors used here all differ in y.
  std::vector<std::string> Texts(int y) const {
    std::vector<std::string> out;
    for (const Call& c : calls)
      if (c.y == y) out.push_back(c.text);
    return out;
  }
};

constexpr uint32_t W = COLOR_LISTING_WHITE;
// Five x, y pairs, one per line: all start at x 10, with y going from 100 to 180 in steps of 20.
// The tests name lines by these y values.
const RowAnchors kAt = {10, 100, 10, 120, 10, 140, 10, 160, 10, 180};

// Scans 40000 to 59999 and returns the first match, or 0 when there is none. Callers assert that
// the result is not 0, since a row with item id 0 draws nothing and would fail for a misleading
// reason.
int FirstId(bool (*wanted)(int)) {
  for (int id = 40000; id < 60000; ++id)
    if (wanted(id)) return id;
  return 0;
}
// Rejects ids that belong to the potion group, the three numbered groups or the four single ids,
// so that the default row does not pick up special handling from one of them.
bool PlainId(int id) {
  return !IsPotionItemId(id) && !IsItemGroup44320(id) && !IsItemGroup49236(id) && !IsItemGroup49240(id) &&
         id != 45064 && id != 45135 && id != 47558 && id != 44285;
}
bool PotionId(int id) { return IsPotionItemId(id); }

class ListingRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static storage keeps the strings alive, and their c_str pointers valid, for longer than any
    // single test that hands them to the text table.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    const char* tz = std::getenv("TZ");
    // The old value is copied before setenv runs, because the pointer from getenv may become
    // invalid once the environment changes. The flag tells an unset variable from an empty one, so
    // TearDown can restore either state.
    m_hadTz = tz != nullptr;
    if (tz) m_tz = tz;
    setenv("TZ", "UTC0", 1);
    // setenv alone need not reach the C library's time zone state; tzset makes it read the new
    // value. TearDown does the same after restoring.
    tzset();
    m_plain = FirstId(PlainId);
    ASSERT_NE(m_plain, 0);
  }
  void TearDown() override {
    if (m_hadTz)
      setenv("TZ", m_tz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    g_bcTextList.Release();
  }
  // The default row has 2 of 3 pieces left at 500 each, which is where "2/3" and "500T58" in the
  // price lines come from.
  ListingRowView Row() {
    ListingRowView row;
    row.itemId = m_plain;
    row.unitPrice = 500;
    row.countOnSale = 2;
    row.listedCount = 3;
    return row;
  }
  bool m_hadTz = false;
  std::string m_tz;
  int m_plain = 0;
};

TEST_F(ListingRowTest, EmptyRowsAndMissingDefinitionsDrawNothing) {
  RecordingFont font;
  ListingRowView empty = Row();
  // With a definition at hand, the zero item id is the sole reason this row stays blank.
  empty.itemId = 0;
  RowItemFacts item;
  item.name = "Sword";
  DrawListingRowText(ListingVariant::OwnListings, empty, &item, nullptr, kAt, font, 0);
  ListingRowView creature = Row();
  creature.creatureId = 7;
  DrawListingRowText(ListingVariant::Market, creature, &item, nullptr, kAt, font, 0);  // not loaded yet
  DrawListingRowText(ListingVariant::Market, Row(), nullptr, nullptr, kAt, font, 0);   // no definition
  EXPECT_TRUE(font.calls.empty());
}

TEST_F(ListingRowTest, ALoadedCreatureShowsItsLevelAndExperience) {
  RecordingFont font;
  ListingRowView row = Row();
  row.creatureId = 7;
  row.creatureLevel = 12;
  // Larger than 32 bits can hold, so a narrowed experience value would show a different number.
  row.creatureExp = 5000000000LL;
  // A creature row needs no item definition: the creature's name is enough, although the row still
  // carries a nonzero item id.
  DrawListingRowText(ListingVariant::Market, row, nullptr, "Wolf", kAt, font, 0);
  EXPECT_EQ(font.Texts(100), std::vector<std::string>{"Wolf"});
  EXPECT_EQ(font.Texts(120), std::vector<std::string>{"T33: 12, T34: 5000000000"});
  EXPECT_EQ(font.Texts(160), (std::vector<std::string>{"T1265: 2/3, T270: ", "500T58"}));
}

// Mask 3 separates the two forms: the consignment windows print T18 for it and the shop prints
// T17. Masks 15 and 31 read the same in both, as the four names and as T21, while 0 and 64 add no
// brackets at all.
TEST_F(ListingRowTest, ClassMasksInTheConsignmentAndShopForms) {
  struct Case {
    ListingVariant variant;
    int mask;
    const char* line;
  } const cases[] = {
      {ListingVariant::Market, 15, "Bow(T17,T18,T19,T20)"},
      {ListingVariant::Market, 31, "Bow(T21)"},
      {ListingVariant::Market, 3, "Bow(T18)"},
      {ListingVariant::OwnListings, 3, "Bow(T18)"},
      {ListingVariant::PrivateShop, 3, "Bow(T17)"},
      {ListingVariant::PrivateShop, 15, "Bow(T17,T18,T19,T20)"},
      {ListingVariant::PrivateShop, 31, "Bow(T21)"},
      {ListingVariant::PrivateShop, 0, "Bow"},
      {ListingVariant::Market, 64, "Bow"},
  };
  for (const Case& c : cases) {
    RecordingFont font;
    RowItemFacts item;
    // The row keeps the text before the first "<br>", and the class names are attached to that
    // shortened name.
    item.name = "Bow<br>second line";
    item.classMask = c.mask;
    DrawListingRowText(c.variant, Row(), &item, nullptr, kAt, font, 0);
    ASSERT_FALSE(font.calls.empty());
    EXPECT_EQ(font.calls[0], (Call{10, 100, W, c.line, false})) << c.mask;
  }
}

TEST_F(ListingRowTest, AnOptionedItemHasTheBoldOrangeNameAndYellowOptions) {
  RecordingFont font;
  RowItemFacts item;
  item.name = "Ring";
  ListingRowView row = Row();
  // One nonzero option byte, here not even the first, is enough to change the name's colour and
  // weight.
  row.options[3] = 1;
  DrawListingRowText(ListingVariant::Market, row, &item, nullptr, kAt, font, 0);
  EXPECT_EQ(font.calls[0], (Call{10, 100, COLOR_OPTIONED_NAME, "Ring", true}));
  bool yellow = false;
  // Accepts a match anywhere on the options line, because this test does not fix how that line is
  // split into pieces.
  for (const Call& c : font.calls) yellow |= c.y == 140 && c.color == COLOR_ITEM_OPTIONS;
  EXPECT_TRUE(yellow);
}

TEST_F(ListingRowTest, BonusSplitsOfTheConsignmentWindows) {
  RowItemFacts item;
  item.name = "Axe";
  item.defence = 40;
  item.hasAttack = true;
  item.attackMin = 10;
  item.attackMax = 20;
  {
    RecordingFont font;
    ListingRowView row = Row();
    // In the consignment windows a defence bonus is capped at 200 and the rest moves to the T1132
    // piece: 250 gives "+200 " and "+50 ".
    row.defenceBonus = 250;
    DrawListingRowText(ListingVariant::Market, row, &item, nullptr, kAt, font, 0);
    EXPECT_EQ(font.Texts(120), (std::vector<std::string>{"T25: 40", "+200 ", "T23: (10,20) ", "T1132: ", "+50 "}));
    // Each piece starts where the previous one ended.
    EXPECT_EQ(font.calls[1].x, 10);
    // Call 0 is the name and call 1 is "T25: 40", seven bytes or 42 pixels wide, so the bonus
    // starts at x 52.
    EXPECT_EQ(font.calls[2], (Call{10 + 6 * 7, 120, COLOR_ITEM_BONUS, "+200 ", false}));
    EXPECT_EQ(font.calls[5].color, COLOR_ITEM_EXCESS);
  }
  {
    RecordingFont font;
    ListingRowView row = Row();
    row.defenceBonus = 250;
    // An attack bonus is capped at 300, so 350 leaves 50 over, the same as defence. The excess
    // piece still reads "+50 " and not "+100 ": the two are not added. The attack range also loses
    // its trailing space when a bonus follows it.
    row.attackBonus = 350;
    DrawListingRowText(ListingVariant::Market, row, &item, nullptr, kAt, font, 0);
    EXPECT_EQ(font.Texts(120),
              (std::vector<std::string>{"T25: 40", "+200 ", "T23: (10,20)", "+300 ", "T1132: ", "+50 "}));
  }
  {
    // The shop shows its values uncapped and its own excess.
    RecordingFont font;
    ListingRowView row = Row();
    row.defenceBonus = 250;
    row.excess = 9;
    DrawListingRowText(ListingVariant::PrivateShop, row, &item, nullptr, kAt, font, 0);
    EXPECT_EQ(font.Texts(120), (std::vector<std::string>{"T25: 40", "+250 ", "T23: (10,20) ", "T1132: ", "+9 "}));
  }
}

TEST_F(ListingRowTest, APotionShowsNeitherDefenceNorDurability) {
  const int potion = FirstId(PotionId);
  ASSERT_NE(potion, 0);
  RowItemFacts item;
  item.name = "Potion";
  item.level = 5;
  item.defence = 3;
  item.durability = 10;
  ListingRowView row = Row();
  row.itemId = potion;
  // The item has defence, a bonus and durability, so their absence from the potion's line comes
  // from its id. The plain item below, with the same definition, shows them.
  row.defenceBonus = 4;
  RecordingFont font;
  DrawListingRowText(ListingVariant::OwnListings, row, &item, nullptr, kAt, font, 0);
  EXPECT_EQ(font.Texts(120), std::vector<std::string>{"T22: 5 "});
  RecordingFont plain;
  row.itemId = m_plain;
  // The line shows what is left, not what was used: 10 - 4 gives "T26: 6 ".
  row.durabilityUsed = 4;
  DrawListingRowText(ListingVariant::OwnListings, row, &item, nullptr, kAt, plain, 0);
  EXPECT_EQ(plain.Texts(120), (std::vector<std::string>{"T22: 5 ", "T25: 3", "+4 ", "T26: 6 "}));
}

// Values 10 and 30 get a bracketed percentage, 12 and 70. At 31 the lookup returns -1 and the
// bracket disappears while the value itself is still printed, as it is for 300 and for a negative
// value.
TEST_F(ListingRowTest, ClassElevenShowsItsPercentageOnlyInsideTheTable) {
  struct Case {
    int64_t value;
    const char* piece;
  } const cases[] = {
      {10, ",T808: 10T478[T809 12%T810] "},
      {30, ",T808: 30T478[T809 70%T810] "},
      {31, ",T808: 31T478 "},
      {300, ",T808: 300T478 "},
      {-5, ",T808: -5T478 "},
  };
  for (const Case& c : cases) {
    RowItemFacts item;
    item.name = "Stone";
    item.itemClass = 11;
    ListingRowView row = Row();
    row.class11Value = c.value;
    RecordingFont font;
    DrawListingRowText(ListingVariant::PrivateShop, row, &item, nullptr, kAt, font, 0);
    // The piece keeps its leading comma even though nothing stands before it on this line.
    EXPECT_EQ(font.Texts(120), std::vector<std::string>{c.piece}) << c.value;
  }
  EXPECT_EQ(Class11Percent(10), 12);
  EXPECT_EQ(Class11Percent(31), -1);
}

// From 28 February the seven days end on 7 March in 2023 and on 6 March in the leap year 2024.
// Nation 0 writes unit texts 417 to 422 after unpadded numbers; nation 4 writes dashes and colons
// and pads the time, but not the month or day.
TEST_F(ListingRowTest, TheEndTimeIsSevenDaysLaterInTheLocalCalendar) {
  struct Case {
    int16_t year;
    int nation;
    uint16_t hour, minute, second;
    const char* text;
  } const cases[] = {
      {2023, 0, 23, 30, 0, "2023T417 3T418 7T419 23T420 30T421 0T422"},
      {2024, 0, 23, 30, 0, "2024T417 3T418 6T419 23T420 30T421 0T422"},
      {2023, 4, 9, 5, 3, "2023-3-7 09:05:03"},
  };
  for (const Case& c : cases) {
    MarketTimeStamp at{c.year, 2, 28, c.hour, c.minute, c.second};
    char out[LISTING_TEXT_SIZE];
    FormatListingEndTime(at, c.nation, out);
    EXPECT_STREQ(out, c.text);
    RecordingFont font;
    RowItemFacts item;
    item.name = "Cap";
    ListingRowView row = Row();
    row.registeredAt = at;
    DrawListingRowText(ListingVariant::OwnListings, row, &item, nullptr, kAt, font, c.nation);
    // The end time is the last piece drawn, so back() finds it however many pieces the other lines
    // have.
    EXPECT_EQ(font.calls.back(), (Call{10, 180, W, std::string("T1280: ") + c.text, false}));
  }
}

// A listing without a date (every field 0), one in the future and fields
// past their ranges: the calendar carries them over, and the line stays a
// whole date inside its buffer.
TEST_F(ListingRowTest, TheEndTimeOfMissingFutureAndOutOfRangeDatesStaysBounded) {
  // Two traces: in the all-zero date, month 0 is December of year -1 and day 0 is 30 November, so
  // seven days later is 7 December. For 2023-1-0 24:60:60, day 0 is 31 December, plus seven days
  // is 7 January, and the time carries over to 01:01:00 on the 8th.
  struct Case {
    MarketTimeStamp at;
    const char* text;  // null: only bounded and whole
  } const cases[] = {
      {{0, 0, 0, 0, 0, 0}, "-1-12-7 00:00:00"},
      {{2100, 12, 28, 12, 0, 0}, "2101-1-4 12:00:00"},
      {{32767, 12, 28, 23, 59, 59}, "32768-1-4 23:59:59"},
      {{2023, 13, 1, 0, 0, 0}, "2024-1-8 00:00:00"},
      {{2023, 1, 0, 24, 60, 60}, "2023-1-8 01:01:00"},
      {{32767, 65535, 65535, 65535, 65535, 65535}, nullptr},
      {{-32768, 0, 0, 0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.year) + "-" + std::to_string(c.at.month));
    char out[LISTING_TEXT_SIZE];
    // Filling the buffer with a nonzero byte means that a zero found afterwards was written by the
    // formatter. The search must be an assertion, because sscanf would run past an unterminated
    // buffer.
    std::memset(out, 'x', sizeof out);
    FormatListingEndTime(c.at, 4, out);
    ASSERT_NE(std::memchr(out, '\0', sizeof out), nullptr);
    // The start values for month, day and the time lie outside the accepted ranges, so a field
    // that was not parsed cannot pass the range checks.
    int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
    ASSERT_EQ(std::sscanf(out, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second), 6) << out;
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << out;
    EXPECT_TRUE(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61) << out;
    if (c.text) {
      EXPECT_STREQ(out, c.text);
    }
  }
  // Long unit texts are cut at the buffer, the drawn line too.
  static const std::string kLong(200, 'u');
  // The table is emptied first because ids 417 to 422 already hold short texts from SetUp. Text
  // 1280 is put back as the drawn line's prefix.
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  for (int id = 417; id <= 422; ++id) g_bcTextList.TryInsert(id, kLong.c_str());
  g_bcTextList.TryInsert(1280, "T1280");
  char out[LISTING_TEXT_SIZE];
  FormatListingEndTime({2023, 2, 28, 0, 0, 0}, 0, out);
  // A cut text uses the whole buffer except the terminator, and the cut falls at the end: the year
  // and the first unit text are still in front.
  EXPECT_EQ(std::strlen(out), size_t(LISTING_TEXT_SIZE - 1));
  EXPECT_EQ(std::string(out).substr(0, 5), "2023u");
  RecordingFont font;
  RowItemFacts item;
  item.name = "Cap";
  DrawListingRowText(ListingVariant::OwnListings, Row(), &item, nullptr, kAt, font, 0);
  EXPECT_EQ(font.calls.back().text.size(), size_t(LISTING_TEXT_SIZE - 1));
}

// The consignment price line shows remaining and listed counts and is followed by the seller on
// the last line. The shop shows the remaining count alone and leaves the last line empty.
TEST_F(ListingRowTest, PriceLinesOfTheThreeWindowsAndTheSeller) {
  RowItemFacts item;
  item.name = "Cap";
  ListingRowView row = Row();
  row.unitPrice = 1234567;
  row.seller = "Ann";
  RecordingFont market;
  DrawListingRowText(ListingVariant::Market, row, &item, nullptr, kAt, market, 0);
  ASSERT_GE(market.Texts(160).size(), 2u);
  EXPECT_EQ(market.Texts(160)[0], "T1265: 2/3 T270: ");
  // rfind with position 0 is a prefix test, so more text may follow the grouped price in the same
  // piece.
  EXPECT_EQ(market.Texts(160)[1].rfind("1,234,567T58", 0), 0u);
  EXPECT_EQ(market.Texts(180), std::vector<std::string>{"T1272: Ann"});
  RecordingFont shop;
  DrawListingRowText(ListingVariant::PrivateShop, row, &item, nullptr, kAt, shop, 0);
  EXPECT_EQ(shop.Texts(160)[0], "T269: 2T263, T270: ");
  EXPECT_TRUE(shop.Texts(180).empty());
}

TEST_F(ListingRowTest, ALongNameIsCutOnACharacterBoundary) {
  const std::string name = std::string(300, 'n');
  RowItemFacts item;
  item.name = name.c_str();
  // The class suffix would lengthen the name further. With one-byte characters any position is a
  // boundary, so the cut can fill the buffer up to its terminator.
  item.classMask = 1;
  RecordingFont font;
  DrawListingRowText(ListingVariant::Market, Row(), &item, nullptr, kAt, font, 0);
  EXPECT_EQ(font.calls[0].text.size(), size_t(LISTING_TEXT_SIZE - 1));
}
}  // namespace

namespace {
// Builds a 69-byte gift record by offset: kind at 21, item at 23, count at 27, defence bonus at 37
// and amount in the last eight bytes from 61. memcpy is used because most of these offsets are not
// aligned for their types.
std::string GiftRecordBytes(int kind, int16_t count, int64_t amount, int16_t defenceBonus) {
  std::string r(69, '\0');
  r[21] = char(kind);
  const int32_t item = 1234;
  std::memcpy(&r[23], &item, 4);
  std::memcpy(&r[27], &count, 2);
  std::memcpy(&r[37], &defenceBonus, 2);
  std::memcpy(&r[61], &amount, 8);
  return r;
}

// Kind 24 adds the money split to the count line: of 10000, 3% or 300 is the fee and 9700 is the
// seller's. Amounts 1 and 0 both read as 1 with fee 0, and kind 1 shows no money.
TEST_F(ListingRowTest, TheGiftPopupsItemLinesAndTheMarketShares) {
  struct Case {
    int kind;
    int64_t amount;
    const char* countLine;
  } const cases[] = {
      {24, 10000, "3T263, 9700T58[T1271:300]"},
      {24, 1, "3T263, 1T58[T1271:0]"},
      {24, 0, "3T263, 1T58[T1271:0]"},
      {1, 10000, "3T263"},
  };
  for (const Case& c : cases) {
    RowItemFacts item;
    item.name = "Gem<br>x";
    item.classMask = 1 | 16;
    item.level = 10;
    item.defence = 0;
    RecordingFont font;
    const std::string record = GiftRecordBytes(c.kind, 3, c.amount, 7);
    DrawGiftItemLines(reinterpret_cast<const uint8_t*>(record.data()), item, 100, 50, font);
    ASSERT_EQ(font.calls.size(), 4u);
    // Unlike a listing row, the popup prints "<br>" as it stands. Mask 1 | 16 gives the single
    // text T21. The lines are placed relative to the popup origin 100, 50.
    EXPECT_EQ(font.calls[0], (Call{205, 136, W, "Gem<br>x(T21)", false}));
    // A base defence of 0 is left out, but its bonus of 7 is still shown after the label.
    EXPECT_EQ(font.calls[1], (Call{205, 154, W, "T22: 10 T25: +7 ", false}));
    EXPECT_EQ(font.calls[3], (Call{205, 192, W, c.countLine, false})) << c.amount;
  }
  // The large amount proves that the shares are computed in 64 bits.
  EXPECT_EQ(GiftSellerShare(1000000000000LL), 970000000000LL);
  EXPECT_EQ(GiftFeeShare(1000000000000LL), 30000000000LL);
}
}  // namespace
