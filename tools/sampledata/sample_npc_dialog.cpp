/*
 * Fills the tables behind the sample world's NPC talk and draws its pictures. Page and Line turn
 * texts and action codes into script records; a line opens another page, starts a service or quest
 * step, or closes the dialog. The tables meet through shared ids: a topic line names the id of
 * another script record, and the guide's goods are filed under the guide's own page id. The Add
 * functions fill writers owned by the caller, and none of them needs another to have run first.
 */
#include "sample_npc_dialog.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_hoe_quest.h"
#include "sample_labels.h"
#include "sample_quests.h"
#include "sample_shop.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// Action codes that go into values[0] of a line; most service lines below give theirs as plain
// numbers.
constexpr int kActionShop = 1, kActionQuestPage = 18, kActionQuestAccept = 19, kActionClose = 51;
constexpr int kActionPage = 52;
constexpr int kActionHoeHandIn = 121;

// Repeats the text in five slots, so that it reads the same whichever slot is shown.
std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }

// values[0] says what the line does and values[1] what it acts on: a page id for kActionPage, a
// quest id for the quest actions. The crafting master's "Cards" line stores 52 and 11010. The
// argument stays 0 for lines that need none, such as "Farewell".
ScriptEntrySpec Line(const std::string& label, int action, int argument = 0) {
  ScriptEntrySpec e;
  e.texts = Five(label);
  e.values[0] = action;
  e.values[1] = argument;
  return e;
}

// The lines are passed on in the order given. The second set of five texts holds the word NULL, as
// the item descriptions below do.
std::string Page(const std::string& text, const std::vector<ScriptEntrySpec>& lines) {
  return ScriptRecordBytes(0, 0, Five(text), Five("NULL"), lines);
}

// Writes TGA data whatever the extension, so the .dds icons below hold TGA bytes too.
void Solid(const fs::path& path, int w, int h, uint32_t argb) {
  WriteSampleFile(path, PictureTga(SolidPicture(w, h, argb)));
}
}  // namespace

// Adds fifteen pages, each with its page id as the record's key. Links between pages are plain
// ids, so a page may name one that is added further down, as the crafting master's does. No page
// has more than six lines, and one whose six lines are all services or topics has no "Farewell".
void AddSampleNpcDialogScripts(ResFileWriter& script) {
  // The quest line carries the quest's id, not a page id, unlike the crafting master's topic
  // lines.
  script.Add(SAMPLE_GUIDE_PAGE, Page("Welcome to the valley, hunter.<br>The herbs grow by the pond.",
                                     {Line("Herbs for the guide", kActionQuestPage, SAMPLE_QUEST_FIRST),
                                      Line("Show me your goods", kActionShop), Line("Farewell", kActionClose)}));
  // The accept line must carry the same quest id as the guide's quest line, or the player would
  // take another quest than the one offered.
  script.Add(SAMPLE_HERB_QUEST_PAGE,
             Page("Bring me three herbs and you will learn.",
                  {Line("I will bring them", kActionQuestAccept, SAMPLE_QUEST_FIRST), Line("Not now", kActionClose)}));
  // The crafting master: a first page of four topics, each a page of the
  // service windows' lines (the action codes of the NPC action table).
  script.Add(SAMPLE_CRAFTING_NPC,
             Page("Cards, metal, trade or a guild: what will it be?",
                  {Line("Cards", kActionPage, SAMPLE_CRAFTING_CARDS_PAGE),
                   Line("Smithing", kActionPage, SAMPLE_CRAFTING_SMITH_PAGE),
                   Line("The market", kActionPage, SAMPLE_CRAFTING_MARKET_PAGE),
                   Line("Guilds", kActionPage, SAMPLE_CRAFTING_GUILD_PAGE),
                   Line("Other crafts", kActionPage, SAMPLE_CRAFTING_OTHER_PAGE), Line("Farewell", kActionClose)}));
  // The other crafts: one topic page each for the rainbow merges and splits,
  // the exchanges that name what the player receives, the creatures, the
  // quest hand-ins, the grade windows and the jewel and conversion windows.
  script.Add(
      SAMPLE_CRAFTING_OTHER_PAGE,
      Page("Rarer work, for rarer goods.", {Line("Rainbows and splits", kActionPage, SAMPLE_CRAFTING_SPLIT_PAGE),
                                            Line("Exchanges", kActionPage, SAMPLE_CRAFTING_EXCHANGE_PAGE),
                                            Line("Creatures", kActionPage, SAMPLE_CRAFTING_CREATURE_PAGE),
                                            Line("Quest hand-ins", kActionPage, SAMPLE_CRAFTING_HANDIN_PAGE),
                                            Line("Grades", kActionPage, SAMPLE_CRAFTING_GRADE_PAGE),
                                            Line("Jewels and conversions", kActionPage, SAMPLE_CRAFTING_JEWEL_PAGE)}));
  // The merges by count and the splits: the rainbow merge fixed and by
  // count (36, 117), the Dal split (43), the Jup merge with the line's mode
  // (110), the magic-stone split (113).
  script.Add(SAMPLE_CRAFTING_SPLIT_PAGE,
             Page("Rainbows merged, Dal split.",
                  {Line("Merge a rainbow", 36), Line("Merge rainbows by count", 117), Line("Split Dal", 43),
                   Line("Merge Jup", 110, 0), Line("Merge Jup by count", 110, 1), Line("Split magic stones", 113)}));
  // The exchanges that name what the player receives: rainbow-Dal (35),
  // pumpkin masks (80) and world-cup flags (112); Santa's marbles (61) and
  // the rare jewel's making (79), which the full pages leave out.
  script.Add(SAMPLE_CRAFTING_EXCHANGE_PAGE,
             Page("Give, and receive.",
                  {Line("Rainbow pieces for Dal", 35), Line("Pumpkin masks", 80), Line("World-cup flags", 112),
                   Line("Santa's marbles", 61), Line("Make a rare jewel", 79), Line("Farewell", kActionClose)}));
  // Four of the five services pass no argument; the move line passes 1 to action 23.
  script.Add(SAMPLE_CRAFTING_CREATURE_PAGE,
             Page("Your creatures, grown.",
                  {Line("Evolve a creature", 40), Line("Evolve it again", 132), Line("Copy a creature's level", 47),
                   Line("Revive a creature", 9), Line("Move a creature", 23, 1), Line("Farewell", kActionClose)}));
  // The hand-in line needs the quest's id. It uses the shared constant, so the line follows if the
  // quest is renumbered.
  script.Add(SAMPLE_CRAFTING_HANDIN_PAGE,
             Page("Bring what the quest asks.",
                  {Line("Hand in a hoe", kActionHoeHandIn, SAMPLE_HOE_QUEST), Line("Farewell", kActionClose)}));
  // The grade windows, the hero-tears and make-400 windows, and two of the
  // exchanges that hand in a set.
  script.Add(SAMPLE_CRAFTING_GRADE_PAGE,
             Page("Grades raised and lowered.",
                  {Line("Raise a grade", 41), Line("Lower a grade", 42), Line("Hero tears", 54),
                   Line("Make a grade-400 item", 30), Line("Exchange cards", 12), Line("Exchange swimwear", 77)}));
  script.Add(SAMPLE_CRAFTING_JEWEL_PAGE,
             Page("Jewels set, marbles rolled.",
                  {Line("Set a jewel", 6), Line("Make a rainbow item", 31), Line("Roll a lucky marble", 53),
                   Line("Set a rare jewel", 78), Line("Convert with a crystal", 84), Line("Grade to item", 103)}));
  script.Add(SAMPLE_CRAFTING_CARDS_PAGE,
             Page("I split, trade and merge cards.",
                  {Line("Split a card", 44), Line("Split cards by count", 129), Line("Trade an item for a card", 10),
                   Line("Trade for a card set", 107), Line("Merge cards", 11), Line("Merge cards again", 125)}));
  script.Add(SAMPLE_CRAFTING_SMITH_PAGE,
             Page("Bring me what is worn or what should be one.",
                  {Line("Repair an item", 22), Line("Merge items", 7), Line("Copy a jewel", 21),
                   Line("Merge magic stones", 105), Line("Merge jewels", 28), Line("Exchange a grade", 32)}));
  script.Add(SAMPLE_CRAFTING_MARKET_PAGE,
             Page("Leave your goods with me, or see what others left.",
                  {Line("My listings", 96), Line("The market", 97), Line("Farewell", kActionClose)}));
  script.Add(SAMPLE_CRAFTING_GUILD_PAGE,
             Page("Found a guild and it shall be written.",
                  {Line("Found a guild", 13), Line("The guild's mark", 17), Line("Farewell", kActionClose)}));
  // The shop line is the same as the guide's and names no goods; which shop opens depends on the
  // NPC, not on the line.
  script.Add(SAMPLE_MERCHANT_PAGE, Page("Arrows, potions, all a hunter needs.",
                                        {Line("Show me your goods", kActionShop), Line("Farewell", kActionClose)}));
}

void AddSampleNpcDialogTradeLists(ResFileWriter& trade) {
  // The guide's shop: a sword and a potion on its first page.
  std::vector<std::vector<int32_t>> pages(6);
  // The other five pages stay empty but are still passed on, so the record is built from six.
  pages[0] = {SAMPLE_SHOP_SWORD, SAMPLE_SHOP_POTION};
  // Keyed by the guide's script page id, 11003, since the shop line itself names no list.
  trade.Add(uint32_t(SAMPLE_GUIDE_PAGE), TradeRecordBytes(pages));
}

// Adds the two scrolls and the compass as one-cell items of level 1. The vector must already have
// an entry at DEF_FILE_EQUIPMENT, as the index is not checked.
void AddSampleNpcDialogItems(std::vector<ResFileWriter>& files) {
  const struct {
    int id;
    const char* name;
    const char* icon;
  } items[] = {{SAMPLE_WARP_SCROLL, "Warp scroll", "warp_scroll"},
               {SAMPLE_TELEPORT_SCROLL, "Teleport scroll", "teleport_scroll"},
               {SAMPLE_BOSS_COMPASS, "Boss compass", "boss_compass"}};
  for (const auto& item : items) {
    EquipmentRecordSpec spec;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.cellWidth = spec.cellHeight = 1;
    // The bare icon name must match a .dds file that WriteSampleNpcDialogPictures puts in
    // img/invimg; renaming one means renaming the other.
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

// Adds the record that ties boss 11002 to zone 4. The key is the caller's choice and is not
// derived from the boss or the zone.
void AddSampleNpcDialogBosses(ResFileWriter& bosses, uint32_t key) {
  bosses.Add(key, BossRecordBytes(SAMPLE_VALLEY_BOSS, SAMPLE_VALLEY_ZONE));
}

// The dialog and box pictures have power-of-two sides, so that a window is as large as its
// picture; the item icons are 25 by 25 for their single cell.
void WriteSampleNpcDialogPictures(const fs::path& root) {
  const fs::path dialogs = root / "img" / "inter" / "npc_dialog";
  Solid(dialogs / "npc_dialog.tga", SAMPLE_NPC_DIALOG_W, SAMPLE_NPC_DIALOG_H, SAMPLE_NPC_DIALOG_COLOUR);
  Solid(dialogs / "potal_dialog.tga", SAMPLE_PORTAL_DIALOG_W, SAMPLE_PORTAL_DIALOG_H, SAMPLE_PORTAL_DIALOG_COLOUR);
  Solid(dialogs / "bmob_dialog.tga", SAMPLE_BOSS_DIALOG_W, SAMPLE_BOSS_DIALOG_H, SAMPLE_BOSS_DIALOG_COLOUR);
  // This picture's size and colour stand only here, with no constant in the header to change along
  // with them.
  Solid(root / "img" / "inter" / "campaign" / "msg_menu_fc1.tga", 512, 256, 0xFF283018u);
  // The teleport list's coordinate box.
  Solid(dialogs / "cash_move_xy.tga", SAMPLE_COORDINATE_BOX_W, SAMPLE_COORDINATE_BOX_H, SAMPLE_COORDINATE_BOX_COLOUR);
  Solid(root / "img" / "invimg" / "warp_scroll.dds", 25, 25, SAMPLE_WARP_SCROLL_COLOUR);
  Solid(root / "img" / "invimg" / "teleport_scroll.dds", 25, 25, SAMPLE_TELEPORT_SCROLL_COLOUR);
  Solid(root / "img" / "invimg" / "boss_compass.dds", 25, 25, SAMPLE_BOSS_COMPASS_COLOUR);
}
