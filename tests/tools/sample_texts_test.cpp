// The sample world's text table (tools/sampledata/texts.tsv): the file reads
// cleanly, every text id the client's sources look up has a text, the texts
// the client joins read as sentences, and the generator's own check fails,
// naming the id, when a look-up has no text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../tools/sampledata/sample_texts.h"
#include "../../tools/sampledata/text_id_scan.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
fs::path SourceDir() {
  const char* dir = std::getenv("ORUN_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

fs::path TableFile() { return SourceDir() / "tools" / "sampledata" / "texts.tsv"; }

// The table as the generator loads it, in code page 949.
class SampleTextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SourceDir().empty()) << "ORUN_SOURCE_DIR is not set";
    std::vector<std::string> errors;
    ASSERT_EQ(LoadSampleTextTable(TableFile(), &errors), 1) << ::testing::PrintToString(errors);
  }

  static std::string T(int id) {
    const char* text = SampleText(id);
    EXPECT_NE(text, nullptr) << "no text " << id;
    return text ? text : "";
  }
};

TEST(SampleTextParseTest, ReadsTextsAndTheirEscapes) {
  std::map<int, std::string> texts;
  std::vector<std::string> errors;
  ASSERT_EQ(ParseSampleTexts("# a comment\n\n5\tplain\n6\t leading\n7\tend\\s\n8\ta\\tb\\nc\\\\d\r\n", &texts, &errors),
            1)
      << ::testing::PrintToString(errors);
  EXPECT_EQ(texts, (std::map<int, std::string>{{5, "plain"}, {6, " leading"}, {7, "end "}, {8, "a\tb\nc\\d"}}));
}

TEST(SampleTextParseTest, EachFaultIsALineNamingItsPlace) {
  struct Case {
    const char* content;
    const char* error;
  } cases[] = {
      {"1\tone\nno tab here\n", "texts.tsv:2: no tab"},
      {"x1\tone\n", "texts.tsv:1: the id \"x1\" is not a number"},
      {"2\ttwo\n1\tone\n", "texts.tsv:2: id 1 after id 2"},
      {"1\tone\n1\tagain\n", "texts.tsv:2: id 1 twice"},
      {"1\tone \n", "texts.tsv:1: a plain trailing space in text 1"},
      {"1\tbad \\q escape\n", "texts.tsv:1: an unknown escape in text 1"},
      {"1\t\n", "texts.tsv:1: text 1 is empty"},
      {"1\t%d gold\n", "texts.tsv:1: text 1 holds a '%'"},
  };
  for (const Case& c : cases) {
    std::map<int, std::string> texts;
    std::vector<std::string> errors;
    EXPECT_EQ(ParseSampleTexts(c.content, &texts, &errors), 0) << c.content;
    ASSERT_EQ(errors.size(), 1u) << c.content << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
}

TEST(SampleTextParseTest, ATextWithoutACodePage949FormIsRefused) {
  std::string bytes;
  EXPECT_EQ(SampleTextToCodePage("\xEC\x98\xA4\xEB\x9F\xB0", &bytes), 1);  // "오런"
  EXPECT_EQ(bytes, "\xBF\xC0\xB7\xB1");
  EXPECT_EQ(SampleTextToCodePage("\xF0\x9F\x98\x80", &bytes), 0);  // an emoji
  EXPECT_EQ(bytes, "\xBF\xC0\xB7\xB1");
}

// Every text id the client's sources look up by a literal has a text: a new
// look-up without one fails here with its place.
TEST_F(SampleTextTableTest, EveryIdTheSourcesLookUpHasAText) {
  const std::vector<TextIdUse> uses = ScanTextIdUsesIn(SourceDir() / "src");
  ASSERT_GT(uses.size(), 1000u) << "the scan found too few look-ups to be looking at the sources";
  std::vector<std::string> missing;
  for (const TextIdUse& use : uses)
    if (SampleText(use.id) == nullptr) missing.push_back(std::to_string(use.id) + " (" + use.where + ")");
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(SampleTextTableTest, TheWindowTitleIsTheKoreanEditionsName) { EXPECT_EQ(T(1429), "\xBF\xC0\xB7\xB1"); }

// No caller formats with a text: each is an argument of the client's own
// formats or drawn as it stands, so the texts used as formats are none, and
// a '%' in a text could never meet an argument; the table holds none.
TEST_F(SampleTextTableTest, NoTextIsAFormatAndNoneHoldsAConversion) {
  EXPECT_EQ(ScanTextFormatsIn(SourceDir() / "src"), std::vector<std::string>{});
  for (const auto& [id, text] : SampleTexts()) EXPECT_EQ(text.find('%'), std::string::npos) << id << ": " << text;
}

// The pieces the client joins, in its own formats, read as one sentence.
TEST_F(SampleTextTableTest, JoinedPiecesReadAsSentences) {
  const std::string q1 = T(1494), q2 = T(1495), i1 = T(1496), i2 = T(1493);
  struct Case {
    std::string line, expected;
  } cases[] = {
      {q1 + "Brann" + q2 + T(46), "'Brann' invites you to join a party. Join?"},
      {T(529) + " " + q1 + "Adventurer" + q2 + T(315), "Friend 'Adventurer' is online."},
      {T(529) + " " + q1 + "Adventurer" + q2 + T(1417), "Friend 'Adventurer' is offline."},
      {T(314) + " " + q1 + "Brann" + q2 + T(315), "[Guild] 'Brann' is online."},
      {q1 + "Brann" + q2 + T(47), "'Brann' wants to trade with you. Accept?"},
      {q1 + "Brann" + q2 + T(127) + ".", "'Brann' is blocked: the line is hidden."},
      {"'Brann'" + T(561), "'Brann' has left the talk."},
      {T(33) + " 10" + T(56), "Level 10 or higher is needed."},
      {"Potion 3" + T(263) + T(128), "Potion 3 pcs gained."},
      {T(34) + " 500" + T(128), "Experience 500 gained."},
      {i1 + "Potion" + i2 + " " + T(415), "'Potion' was used."},
      {"20" + T(11), "20+ level is needed to go there."},
      {q1 + "Valley Guide" + q2 + T(1394), "'Valley Guide' - walk there?"},
      {"'" + std::string("Bad") + "' " + T(1415), "'Bad' cannot be part of a name."},
      {"Hunting Valley 2" + T(680), "Hunting Valley 2F"},
      {T(1413) + "(0)", "Quests(0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);

  // The texts that follow a quoted name: each begins with a blank and ends
  // a sentence.
  const int kNameTails[] = {44,  45,  46,  47,  107, 119, 120, 121, 122,  123,  124,  125, 126,
                            139, 184, 185, 186, 189, 198, 208, 209, 210,  211,  212,  214, 241,
                            315, 355, 410, 530, 557, 699, 963, 966, 1162, 1181, 1394, 1417};
  for (int id : kNameTails) {
    const std::string line = q1 + "Brann" + q2 + T(id);
    EXPECT_EQ(line.find("  "), std::string::npos) << id << ": " << line;
    EXPECT_EQ(line.compare(0, 8, "'Brann' "), 0) << id << ": " << line;
    EXPECT_NE(std::string(".?!").find(line.back()), std::string::npos) << id << ": " << line;
  }
}

// The generator's check lists a look-up without a text and fails; on the
// client's own sources it passes and says so.
class SampleTextCheckTest : public TempDirTest {
 protected:
  static fs::path Tool() { return fs::read_symlink("/proc/self/exe").parent_path() / "orun-sampledata"; }

  // The tool's exit code; its output in out.
  static int Run(const std::string& args, std::string* out) {
    const std::string command = "\"" + Tool().string() + "\" " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out->append(buf.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SampleTextCheckTest, ALookUpWithoutATextFailsTheCheckWithItsPlace) {
  ASSERT_TRUE(fs::exists(Tool())) << Tool();
  WriteFile("src/ui/new_box.cpp", "void Show() {\n  ShowText(Txt(98765));\n}\n");
  std::string out;
  EXPECT_EQ(Run("--check-texts \"" + m_dir + "/src\"", &out), 1) << out;
  EXPECT_NE(out.find("no text for id 98765 (ui/new_box.cpp:2)"), std::string::npos) << out;
  EXPECT_NE(out.find(", 1 ids without a text"), std::string::npos) << out;
}

TEST_F(SampleTextCheckTest, TheClientsSourcesPassTheCheck) {
  ASSERT_TRUE(fs::exists(Tool())) << Tool();
  std::string out;
  EXPECT_EQ(Run("--check-texts \"" + (SourceDir() / "src").string() + "\"", &out), 0) << out;
  EXPECT_NE(out.find(", 0 ids without a text"), std::string::npos) << out;
}

TEST_F(SampleTextCheckTest, ADamagedTableFailsTheGeneratorNamingTheLine) {
  ASSERT_TRUE(fs::exists(Tool())) << Tool();
  WriteFile("texts.tsv", "1\tone\n1\ttwice\n");
  std::string out;
  EXPECT_EQ(Run("\"" + m_dir + "/world\" --text-table \"" + m_dir + "/texts.tsv\"", &out), 1) << out;
  EXPECT_NE(out.find("texts.tsv:2: id 1 twice"), std::string::npos) << out;
  EXPECT_FALSE(Exists("world/res/textlist.RES"));
}
}  // namespace
