// The field labels the sample-world generator draws into its window
// pictures: each label shows at its place beside a value, and no label (nor
// the title) reaches into a rectangle where the window draws a value or
// places a button. The generator writes a whole sample world once; the
// pictures are read back from its files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Box {
  int left, top, right, bottom;  // inclusive
};

// One window picture: where its labels must show and what must stay clear
// of them (relative to the picture): where the window draws its values and
// places its buttons, and for some the title strip beside the title (read
// for the title alone) or the part the inventory's copy covers.
struct LabelledPicture {
  const char* path;
  std::vector<Box> labels;
  std::vector<Box> clear;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

uint32_t Le32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
int Le16(const std::string& s, size_t at) { return int(uint8_t(s[at])) | int(uint8_t(s[at + 1])) << 8; }

// Reads the generator's two picture forms: an uncompressed 32-bit TGA and
// a DDS of A8R8G8B8 (128-byte header), rows top first in both here.
bool ReadPicture(const fs::path& path, Picture* out) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  size_t offset = 0;
  if (s.size() >= 128 && s.compare(0, 4, "DDS ") == 0) {
    out->height = int(Le32(s, 12));
    out->width = int(Le32(s, 16));
    offset = 128;
  } else if (s.size() >= 18 && s[2] == 2 && uint8_t(s[16]) == 32) {
    out->width = Le16(s, 12);
    out->height = Le16(s, 14);
    offset = 18 + size_t(uint8_t(s[0]));
    if (!(uint8_t(s[17]) & 0x20)) return false;  // the generator writes rows top first
  } else {
    return false;
  }
  const size_t n = size_t(out->width) * size_t(out->height);
  if (s.size() < offset + 4 * n) return false;
  out->pixels.resize(n);
  for (size_t i = 0; i < n; ++i) out->pixels[i] = Le32(s, offset + 4 * i);
  return true;
}

// The body's own colour: the picture's commonest pixel.
uint32_t BodyColour(const Picture& p) {
  std::map<uint32_t, size_t> counts;
  for (uint32_t c : p.pixels) ++counts[c];
  uint32_t best = 0;
  size_t most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) best = c, most = n;
  return best;
}

int MarkedIn(const Picture& p, const Box& b, uint32_t body) {
  int n = 0;
  for (int y = b.top; y <= b.bottom; ++y)
    for (int x = b.left; x <= b.right; ++x)
      if (p.At(x, y) != body) ++n;
  return n;
}

// The pixels of the rectangle that differ from its first one: a clear
// rectangle is of one colour (the body's, or a slot's own).
int UnevenIn(const Picture& p, const Box& b) { return MarkedIn(p, b, p.At(b.left, b.top)); }

// The windows' value rectangles come from where each window draws: its
// slots, text rows and the buttons it places over its picture.
const LabelledPicture kPictures[] = {
    // The jewel windows: item slot, material slot, the two buttons.
    {"img/inter/al/bosuk_in.tga",
     {{18, 101, 95, 114}, {169, 24, 199, 42}},
     {{18, 21, 95, 98}, {140, 21, 166, 46}, {101, 51, 164, 70}, {101, 79, 180, 102}, {200, 21, 254, 190}}},
    // The card trade: its name over the card's slot, the slot (of its own
    // colour), the change and cancel buttons.
    {"img/inter/card/rare_change.tga", {{18, 1, 96, 12}}, {{18, 13, 96, 90}, {15, 93, 78, 112}, {15, 121, 94, 144}}},
    // The repair window and the windows docked like it: the item's slot,
    // the two buttons under it, the part the inventory's copy covers.
    {"img/inter/repair/repair.tga",
     {{97, 42, 114, 58}},
     {{18, 13, 96, 90}, {15, 93, 78, 112}, {15, 121, 94, 144}, {115, 21, 254, 190}}},
    // The card exchange: the four card slots and the main one, the change
    // and cancel buttons.
    {"img/inter/card/card_change.tga",
     {{3, 22, 33, 42}},
     {{34, 19, 60, 44},
      {69, 19, 95, 44},
      {104, 19, 130, 44},
      {138, 19, 167, 44},
      {14, 50, 77, 69},
      {104, 50, 183, 73},
      {200, 21, 254, 190}}},
    // The grade-500 makers: item and stone slots, the change, fast and
    // cancel buttons, the part the inventory's copy covers.
    {"img/inter/al/make_500_in.tga",
     {{18, 101, 95, 114}, {169, 24, 199, 42}},
     {{18, 21, 95, 98},
      {140, 21, 166, 46},
      {101, 51, 164, 70},
      {101, 80, 164, 99},
      {101, 109, 180, 132},
      {200, 21, 254, 190}}},
    // The grade window: item slot, the two buttons.
    {"img/inter/al/bosuk_in3.tga", {{100, 50, 160, 68}}, {{18, 21, 95, 98}, {13, 105, 76, 124}, {102, 105, 181, 128}}},
    // The copy windows: donor, recipient and pass slots, the two buttons.
    {"img/inter/card/item_move.tga",
     {{40, 134, 96, 150}, {162, 134, 210, 150}, {98, 52, 130, 68}},
     {{18, 24, 96, 102},
      {132, 24, 210, 102},
      {101, 24, 127, 50},
      {22, 109, 85, 128},
      {122, 109, 201, 132},
      {1, 2, 90, 18},
      {166, 2, 254, 18},
      {230, 21, 254, 190}}},
    // The merge windows: the two items' slots, the material's and the
    // main one, the merge and cancel buttons (the merge button's top rows
    // lie in the title strip), the part the inventory's copy covers.
    {"img/inter/card/card_plus.tga",
     {{17, 57, 76, 72}},
     {{17, 30, 42, 55},
      {50, 29, 76, 55},
      {98, 20, 123, 45},
      {144, 18, 167, 40},
      {83, 19, 122, 32},
      {84, 43, 163, 66},
      {180, 21, 254, 190}}},
    // The item merges: the two items' slots, the material's, the two
    // buttons.
    {"img/inter/card/item_plus.tga",
     {{40, 124, 97, 140}, {150, 124, 211, 140}},
     {{19, 15, 97, 93},
      {133, 15, 211, 93},
      {102, 19, 128, 45},
      {22, 99, 61, 118},
      {125, 99, 204, 122},
      {230, 21, 254, 190}}},
    // The private shop: its title, the chat pane and the visitor list
    // under their labels; the goods' rows, the start and title buttons,
    // the scroll buttons.
    {"img/inter/pshop/pshop.tga",
     {{18, 52, 68, 70}, {21, 424, 120, 440}, {358, 424, 470, 439}},
     {{70, 50, 300, 72},
      {21, 442, 340, 537},
      {358, 440, 486, 575},
      {17, 86, 94, 163},
      {102, 86, 420, 424},
      {423, 53, 486, 72},
      {468, 27, 487, 46},
      {341, 442, 356, 457},
      {488, 442, 503, 457}}},
    // The quest journal: the list's row lines and titles, the close and
    // scroll buttons.
    {"img/inter/quest/quest_body.dds",
     {{22, 50, 120, 67}},
     {{14, 70, 363, 216}, {376, 26, 391, 41}, {370, 69, 385, 84}}},
    // The lists of quests to take: the rows' title, NPC and level columns,
    // the close and scroll buttons, the two tabs.
    {"img/inter/quest/quest_info.tga",
     {{88, 38, 150, 55}, {278, 38, 332, 55}, {382, 38, 428, 55}},
     {{14, 64, 426, 290}, {436, 26, 451, 41}, {431, 64, 446, 79}, {127, 297, 190, 316}, {270, 297, 333, 316}}},
    // A party row: the class icon, the leave button, the name and level
    // lines, the HP and MP bars with their numbers.
    {"img/inter/party/party_body.tga",
     {{34, 33, 46, 44}, {34, 46, 46, 55}},
     {{1, 1, 31, 31}, {6, 41, 33, 52}, {48, 4, 170, 30}, {47, 32, 174, 42}, {47, 45, 174, 55}}},
    // The register box of the market and the private shop: the item's icon
    // and lines, the price and count fields, the register and cancel
    // buttons.
    {"img/inter/pshop/pshop_reg.tga",
     {{318, 74, 370, 92}, {160, 104, 218, 121}},
     {{15, 15, 94, 94},
      {104, 14, 550, 60},
      {374, 73, 512, 92},
      {223, 103, 304, 121},
      {361, 100, 424, 119},
      {462, 100, 541, 123}}},
    // The skill shop: the skills' icons (32 pixels) and learn buttons,
    // the close and scroll buttons.
    {"img/inter/skill_trade/skill_trade.tga",
     {{18, 25, 78, 41}},
     {{20, 42, 51, 73}, {65, 46, 128, 65}, {168, 6, 183, 21}, {163, 33, 178, 48}}},
    // The riding-animal shop: the animals' icons and buy buttons, the close
    // and scroll buttons.
    {"img/inter/animal_trade/shop_riding.tga",
     {{15, 43, 75, 60}},
     {{17, 61, 48, 92}, {68, 76, 131, 95}, {166, 26, 181, 41}, {159, 51, 174, 66}}},
    // The NPC shop: the three tabs, the goods' cells (within the picture).
    {"img/inter/inv/shop.tga", {{21, 79, 120, 95}}, {{12, 59, 173, 78}, {21, 96, 254, 254}}},
    // The cash shop: the tabs, the catalogue's cells with their names and
    // prices, the page number and its two arrows.
    {"img/inter/inv/cashshop.tga",
     {{168, 603, 214, 620}},
     {{12, 60, 326, 81}, {22, 88, 504, 590}, {237, 605, 287, 620}, {217, 604, 232, 619}, {291, 604, 306, 619}}},
    // The own listings: their rows from y 50. The market: the kind list's
    // choice and its button, the rows.
    {"img/inter/pshop/mshop.tga", {}, {{14, 48, 254, 254}}},
    {"img/inter/pshop/mshop2.tga", {{17, 38, 100, 55}}, {{17, 58, 216, 75}, {219, 53, 238, 72}, {14, 92, 254, 254}}},
};

class SampleFieldLabelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_world = fs::temp_directory_path() / ("orun_field_labels_" + std::to_string(getpid()));
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "orun-sampledata";
    const std::string command = "\"" + tool.string() + "\" \"" + s_world.string() + "\" >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    s_written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_world, ec);
  }

  static fs::path s_world;
  static bool s_written;
};
fs::path SampleFieldLabelTest::s_world;
bool SampleFieldLabelTest::s_written = false;

TEST_F(SampleFieldLabelTest, EachLabelShowsBesideItsValueAndNoneReachesAValueOrButton) {
  ASSERT_TRUE(s_written) << "the generator did not write the sample world into " << s_world;
  for (const LabelledPicture& w : kPictures) {
    SCOPED_TRACE(w.path);
    Picture p;
    ASSERT_TRUE(ReadPicture(s_world / w.path, &p));
    const uint32_t body = BodyColour(p);
    for (const Box& b : w.labels) {
      ASSERT_TRUE(b.left >= 0 && b.top >= 0 && b.right < p.width && b.bottom < p.height);
      // A short word drawn in the label font marks a few dozen pixels.
      EXPECT_GE(MarkedIn(p, b, body), 20) << "no label at " << b.left << "," << b.top;
    }
    for (const Box& b : w.clear) {
      ASSERT_TRUE(b.left >= 0 && b.top >= 0 && b.right < p.width && b.bottom < p.height);
      EXPECT_EQ(UnevenIn(p, b), 0) << "drawn over the clear rectangle at " << b.left << "," << b.top;
    }
  }
}
}  // namespace
