// Writes a small but complete program folder for the demo and the
// end-to-end tests: the text table, the definition files, the start-up
// tables, the option folder, the effect files and a few sounds. Every file
// is laid out by the same writers the tests use.
//
//   orun-sampledata <folder> [--items N] [--windowed] [--text-table FILE]
//   orun-sampledata --check-texts [SRC] [--text-table FILE]
//
// The second form writes nothing: it lists every text id the client's
// sources (SRC, the source tree's src/ unless given) look up that the text
// table lacks, and fails when there is one.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/loading_screen.h"
#include "app/mouse_cursor.h"
#include "app/shared_pictures.h"
#include "core/defs/def_files.h"
#include "frontend/option_file.h"
#include "sample_card_windows.h"
#include "sample_cash_shop.h"
#include "sample_character_windows.h"
#include "sample_characters.h"
#include "sample_chat_window.h"
#include "sample_consignment.h"
#include "sample_copy_windows.h"
#include "sample_crafting.h"
#include "sample_creature_care.h"
#include "sample_creature_state.h"
#include "sample_creature_windows.h"
#include "sample_emoticons.h"
#include "sample_fishing_gauge.h"
#include "sample_fishing_gear.h"
#include "sample_front_end.h"
#include "sample_game_windows.h"
#include "sample_grade_windows.h"
#include "sample_guild_life_windows.h"
#include "sample_guild_windows.h"
#include "sample_help_pages.h"
#include "sample_hoe_quest.h"
#include "sample_hot_slot.h"
#include "sample_hud_pictures.h"
#include "sample_hud_windows.h"
#include "sample_instant_msg_window.h"
#include "sample_inventory.h"
#include "sample_jewel_conversions.h"
#include "sample_labels.h"
#include "sample_list_shops.h"
#include "sample_map_info.h"
#include "sample_maps.h"
#include "sample_meca_gun.h"
#include "sample_merge_split_windows.h"
#include "sample_mini_game_pictures.h"
#include "sample_name_tags.h"
#include "sample_named_exchanges.h"
#include "sample_npc_dialog.h"
#include "sample_option_pages.h"
#include "sample_party_windows.h"
#include "sample_private_shop.h"
#include "sample_quest_windows.h"
#include "sample_quests.h"
#include "sample_repair_window.h"
#include "sample_request_box_buttons.h"
#include "sample_shop.h"
#include "sample_steward.h"
#include "sample_talk_window.h"
#include "sample_texts.h"
#include "sample_trade_window.h"
#include "sample_tutorial.h"
#include "sample_unit_model.h"
#include "sample_warehouse.h"
#include "sample_word_lists.h"
#include "sample_zone_30.h"
#include "support/def_writer.h"
#include "support/hud_picture_writer.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/sound_def_writer.h"
#include "support/wav_writer.h"
#include "text_id_scan.h"

namespace fs = std::filesystem;

namespace {
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

std::string FiveVariants(const std::string& text) { return LocalisedTextRecord({text, text, text, text, text}); }

// Every text of the table, the same in each edition's variant.
void WriteTextTable(const fs::path& root) {
  ResFileWriter w;
  for (const auto& [id, text] : SampleTexts()) w.Add(uint32_t(id), FiveVariants(text));
  WriteBytes(root / "res" / "textlist.RES", w.Build());

  ResFileWriter tips;
  tips.Add(1, FiveVariants("Press Home to save a screenshot."));
  tips.Add(2, FiveVariants("Right-drag turns the camera."));
  WriteBytes(root / "res" / "game_tip1_kr.RES", tips.Build());

  ResFileWriter help;
  help.Add(1, FiveVariants("NULL"));
  WriteBytes(root / "res" / "itemskill_desc.RES", help.Build());
  WriteBytes(root / "res" / "script_help.RES", help.Build());
}

void WriteDefinitions(const fs::path& root, int items) {
  std::vector<ResFileWriter> files(DEF_FILE_COUNT);

  // The bodies of the player kinds, two monsters and the valley's guide.
  // Monsters and NPCs take ids that no player kind or carrier claims. The
  // unit's values by meaning: kind = class, level 1 = level, values 20 and
  // 21 = the footprint's width and height, sizes 2 and 3 = the standing and
  // companion name-tag heights, model scale in hundredths.
  auto shape = [](UnitRecordSpec& u, int level) {
    u.level1 = level;
    u.value20 = 40;
    u.value21 = 120;
    u.size2 = 140;
    u.size3 = 180;
    u.modelScale = 100;
  };
  const std::vector<uint32_t> bodies = {10000u, 10010u, 12000u, 12001u, 13000u, 13001u, 14000u};
  for (uint32_t id : bodies) {
    UnitRecordSpec body;
    body.aniKeyId = SAMPLE_CHAR_ANI_KEY;
    body.hp = 100;
    body.mp = 20;
    // 3 units a client tick: the test server walks a body 9 units in the
    // three client ticks of its tick.
    body.speed = 300;
    shape(body, 1);
    body.size2 = SAMPLE_CHAR_TAG_HEIGHT;
    body.names[0] = "Adventurer";
    files[DEF_FILE_UNIT].Add(id, UnitRecordBytes(body));
  }
  for (int i = 1; i <= 2; ++i) {
    UnitRecordSpec monster;
    monster.hp = 100 + 50 * i;
    monster.mp = 20;
    monster.speed = 30;
    monster.kind = 2;
    monster.aniKeyId = SAMPLE_UNIT_ANI_KEY;  // the walker's figure and moves
    shape(monster, 3 * i);
    monster.names[0] = "Monster " + std::to_string(i);
    files[DEF_FILE_UNIT].Add(uint32_t(11000 + i), UnitRecordBytes(monster));
  }
  // An NPC's value 19 names its page of the script table.
  UnitRecordSpec guide;
  guide.kind = 7;  // an NPC
  shape(guide, 1);
  guide.names[0] = "Valley Guide";
  guide.value19 = SAMPLE_GUIDE_PAGE;
  files[DEF_FILE_UNIT].Add(11003, UnitRecordBytes(guide));
  UnitRecordSpec crafter = guide;
  crafter.names[0] = "Crafting Master";
  crafter.value19 = SAMPLE_CRAFTING_NPC;
  files[DEF_FILE_UNIT].Add(uint32_t(SAMPLE_CRAFTING_NPC), UnitRecordBytes(crafter));
  UnitRecordSpec steward = guide;
  steward.names[0] = "Steward";
  steward.value19 = SAMPLE_STEWARD_NPC;
  files[DEF_FILE_UNIT].Add(uint32_t(SAMPLE_STEWARD_NPC), UnitRecordBytes(steward));
  UnitRecordSpec herbalist = guide;
  herbalist.names[0] = "Herbalist";
  herbalist.value19 = 0;  // no page of its own
  files[DEF_FILE_UNIT].Add(uint32_t(SAMPLE_HERBALIST_NPC), UnitRecordBytes(herbalist));
  AddSampleListShopUnits(files);

  // The unit the definition preload keeps at hand.
  UnitRecordSpec preloaded;
  preloaded.names[0] = "Guide";
  files[DEF_FILE_UNIT].Add(16344, UnitRecordBytes(preloaded));

  // Items 40001 ... and money.
  for (int i = 0; i < items; ++i) {
    EquipmentRecordSpec item;
    item.maxDurability = 100;
    item.priceA = 10 + i;
    item.requiredLevel = 1 + i % 50;
    item.cellWidth = 1;
    item.cellHeight = 1;
    item.names[0] = "Item " + std::to_string(i + 1);
    item.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(40001 + i), EquipmentRecordBytes(item));
  }
  AddSampleInventoryItems(files);
  AddSampleWarehouseItems(files);
  AddSampleShopItems(files);
  AddSampleCopyWindowItems(files);
  AddSampleGradeWindowItems(files);
  AddSampleCreatureWindowItems(files);
  AddSampleHoeQuestItems(files);
  AddSampleCashShopItems(files);
  AddSampleHotSlotItems(files);
  AddSampleMecaGun(files);
  AddSampleSkills(files);
  AddSampleNpcDialogItems(files);
  AddSampleStewardItems(files);
  AddSampleListShopDefs(files);
  AddSampleCraftingItems(files);
  AddSampleCreatureCare(files, root);
  AddSampleMiniGameItems(files);
  AddSampleFishingGear(files);
  AddSampleNamedExchangeItems(files);
  AddSampleJewelWindowItems(files);
  AddSampleMergeSplitItems(files);
  AddSamplePrivateShopItems(files);
  EquipmentRecordSpec money;
  money.names[0] = "Gold";
  files[DEF_FILE_EQUIPMENT].Add(DEF_ID_MONEY, EquipmentRecordBytes(money));
  EquipmentRecordSpec potion;
  potion.names[0] = "Potion";
  potion.cellWidth = potion.cellHeight = 1;
  files[DEF_FILE_EQUIPMENT].Add(48003, EquipmentRecordBytes(potion));

  // The projectiles and effects the definition preload keeps at hand.
  for (uint32_t id : {63000u, 63001u, 63002u, 69700u})
    files[DEF_FILE_BULLET].Add(id, BulletRecordBytes(BulletRecordSpec{}));
  for (uint32_t id : {80029u, 80675u, 82511u, 82533u, 83701u})
    files[DEF_FILE_SFX].Add(id, SfxRecordBytes(SfxRecordSpec{}));

  // Sounds: the names under .\snd\ and the files themselves.
  WavFormat mono;
  // The records name the file without its extension; the loader adds ".WAV".
  // 90001 and 90075 are also the two request sounds of the server's notices.
  std::vector<SoundDefRecord> sounds = {
      {90001, 0, "enter_zone"}, {90075, 0, "request_notice"}, {91014, 0, "day_ambient"}};
  AddSampleCharacterDefs(files, sounds, bodies);
  AddSampleUnitModelDefs(files);
  AddSampleZone30Defs(files);
  for (const SoundDefRecord& s : sounds)
    WriteBytes(root / "snd" / (s.name + ".WAV"),
               WavFile(mono, SineSamples16(mono.samplesPerSec, 1, 440.0, 0.2 * 32767, 2205)));
  WriteBytes(root / "res" / fs::path(DefFilePath(DEF_FILE_SOUND, 0)).filename(), SoundDefFile(sounds));

  AddSampleMapDefs(files[DEF_FILE_DOODAD]);

  for (int index = 0; index < DEF_FILE_COUNT; ++index) {
    if (index == DEF_FILE_SOUND) continue;
    WriteBytes(root / "res" / fs::path(DefFilePath(index, 0)).filename(), files[size_t(index)].Build());
  }
}

void WriteStartUpTables(const fs::path& root) {
  ResFileWriter icons;
  icons.Add(1, IconRecordBytes("icon_default.tga", {"NULL", "NULL", "NULL", "NULL", "NULL"},
                               {"NULL", "NULL", "NULL", "NULL", "NULL"}));
  AddSampleNameTagIcons(icons);
  WriteBytes(root / "res" / "icon_list.RES", icons.Build());

  ResFileWriter script;
  script.Add(1, ScriptRecordBytes(0, 0, {"Welcome", "Welcome", "Welcome", "Welcome", "Welcome"},
                                  {"NULL", "NULL", "NULL", "NULL", "NULL"}, {}));
  // The zone's page, which the in-game menu's choice dialog opens when the
  // server asks for it: one way back to town.
  const std::string page = "The hunt is over. Where to now?";
  ScriptEntrySpec back;
  back.texts = {"Back to town", "Back to town", "Back to town", "Back to town", "Back to town"};
  back.values[0] = 24;
  script.Add(533,
             ScriptRecordBytes(0, 0, {page, page, page, page, page}, {"NULL", "NULL", "NULL", "NULL", "NULL"}, {back}));
  AddSampleNpcDialogScripts(script);
  AddSampleStewardScripts(script);
  AddSampleListShopScripts(script);
  AddSampleTutorialScripts(script);
  WriteBytes(root / "res" / "script.RES", script.Build());

  ResFileWriter trade;
  trade.Add(10005, TradeRecordBytes({{40001, 40002, 40003}}));
  AddSampleShopTradeLists(trade);
  AddSampleNpcDialogTradeLists(trade);
  AddSampleListShopTradeLists(trade);
  AddSampleCashShopTradeList(trade);
  WriteBytes(root / "res" / "tradelist.RES", trade.Build());

  ResFileWriter bosses;
  bosses.Add(1, BossRecordBytes(11002, 1));
  AddSampleNpcDialogBosses(bosses, 2);
  WriteBytes(root / "res" / "bmob_list.RES", bosses.Build());
}

void WriteFolders(const fs::path& root) {
  for (const char* dir : {"img/inter/option", "screenshot", "GMARK", "TEX", "MAP", "music/game"})
    fs::create_directories(root / dir);
  // The compiled effect files must exist; their programs are built in.
  for (const char* name : {"shadowmap.fxo", "drawByShadowMap.fxo", "gblur.fxo"})
    WriteBytes(root / "fx" / name, std::string("orun effect ") + name + "\n");
}
// An uncompressed 32-bit TGA of one colour with a darker border.
std::string SolidTga(int width, int height, uint32_t argb) {
  std::string t(18, '\0');
  t[2] = 2;  // true colour
  t[12] = char(width & 0xFF);
  t[13] = char(width >> 8);
  t[14] = char(height & 0xFF);
  t[15] = char(height >> 8);
  t[16] = 32;
  t[17] = 0x28;  // top-left origin, 8 alpha bits
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      uint32_t c = border ? (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu) : argb;
      t.push_back(char(c & 0xFF));
      t.push_back(char((c >> 8) & 0xFF));
      t.push_back(char((c >> 16) & 0xFF));
      t.push_back(char(c >> 24));
    }
  return t;
}

// The pictures start-up loads: the floating-number digits and misses.
void WritePictures(const fs::path& root) {
  const char* sets[] = {"white_%d.tga", "red_%d.tga", "critical%d.tga", "mop_critical%d.tga"};
  const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFF4040u, 0xFFFFD040u, 0xFFFF8020u};
  for (int s = 0; s < 4; ++s)
    for (int d = 0; d < 10; ++d) {
      char name[32];
      std::snprintf(name, sizeof name, sets[s], d);
      WriteBytes(root / "img" / "number" / name, SolidTga(16, 24, colours[s]));
    }
  WriteBytes(root / "img" / "number" / "miss.tga", SolidTga(48, 24, 0xFFC0C0C0u));
  WriteBytes(root / "img" / "number" / "mop_miss.tga", SolidTga(48, 24, 0xFF808080u));

  // The frame pieces of the tooltip box and the balloons: 8 x 8 corners and
  // edges.
  for (const char* piece : {"up", "dn", "up_left", "up_right", "dn_left", "dn_right", "left", "right"})
    WriteBytes(root / "img" / "inter" / "common" / (std::string("bframe_") + piece + ".tga"),
               SolidTga(8, 8, 0xFFA0A0B0u));

  // The shared pictures, as the start-up table names them (TGA bytes under
  // every name: the readers go by content, not by extension).
  ListSharedPictureFiles();
  for (int i = 0; i < GetSharedPictureFileCount(); ++i) {
    std::string path = GetSharedPictureFile(i);
    for (char& c : path)
      if (c == '\\') c = '/';
    if (path.rfind("./", 0) == 0) path = path.substr(2);
    WriteBytes(root / path, SolidTga(16, 16, 0xFF000000u | uint32_t(0x30405 * (i + 1))));
  }
}

// The loading screen (start picture, bar, grade pictures and the skins it
// loads) and the cursor frames: an arrow per frame, tinted by its number.
void WriteLoadingScreenAndCursors(const fs::path& root) {
  // A game path (".\\img\\...") under the program folder, in lower case so
  // that every picture lands in one folder tree.
  auto GamePath = [](const fs::path& folder, std::string path) {
    for (char& c : path) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    if (path.rfind("./", 0) == 0) path = path.substr(2);
    return folder / path;
  };
  for (const std::string& path : ListLoadingScreenFiles()) {
    fs::path file = GamePath(root, path);
    std::string name = file.filename().string();
    std::string bytes;
    if (name == "start1024_1.dds")
      bytes = SolidTga(512, 384, 0xFF203050u);
    else if (name == "loadingbar0.tga")
      bytes = SolidTga(400, 16, 0xFF404040u);
    else if (name == "loadingbar1.tga")
      bytes = SolidTga(400, 16, 0xFF40C040u);
    else if (name.rfind("game_grade", 0) == 0)
      bytes = SolidTga(89, 103, 0xFFE0E0E0u);
    else
      bytes = SolidTga(16, 16, 0xFF808080u);
    WriteBytes(file, bytes);
  }
  for (int row = 0; row < CURSOR_ROW_COUNT; ++row) {
    const char* base = nullptr;
    int hotX = 0, hotY = 0;
    int frames = GetCursorRowInfo(row, &base, &hotX, &hotY);
    if (!base) continue;
    for (int frame = 0; frame < frames; ++frame) {
      std::vector<uint32_t> arrow = MakePlainCursorPicture(32, 32, hotX, hotY);
      for (uint32_t& c : arrow)
        if (c == 0xFFFFFFFFu) c = 0xFF000000u | uint32_t(0xFFFF00u - 0x1400u * uint32_t(frame));
      WriteBytes(GamePath(root, std::string(base) + std::to_string(frame) + ".tga"),
                 WriteTga(32, 32, arrow, TgaOptions{}));
    }
  }
}

// The click marker: a small box of eight frames and the texture it names.
void WriteClickMarker(const fs::path& root) {
  model_writer::File marker = model_writer::MakeBox();
  marker.frameCount = 8;
  WriteBytes(root / "img" / "cursor" / "mause_click.b3d", model_writer::Write(marker));
  WriteBytes(root / "img" / "cursor" / "Box.dds", SolidTga(8, 8, 0xFFF0E040u));
}

// The UI manager's pictures: without the target boxes, the guild-war and
// duel boards and the class icons it refuses to start.
void WriteUIManagerPictures(const fs::path& root) {
  for (const HudPictureFile& file : UIManagerPictureFiles()) WriteBytes(root / file.path, file.bytes);
}

// A windowed 1024 by 768 option record, so the demo opens in a window.
void WriteWindowedOptions(const fs::path& root) {
  ClientOptions options;
  options.SetDefaults();
  options.m_iWindowed = 1;
  options.m_iScreenWidth = 1024;
  options.m_iScreenHeight = 768;
  WriteBytes(root / "img" / "inter" / "option" / "orun.opt",
             std::string(reinterpret_cast<const char*>(&options), sizeof options));
}

// Lists the ids the sources look up that have no text; answers the exit code.
int CheckTexts(const fs::path& sources) {
  const std::vector<TextIdUse> uses = ScanTextIdUsesIn(sources);
  std::set<int> ids, missing;
  for (const TextIdUse& use : uses) {
    ids.insert(use.id);
    if (SampleText(use.id) == nullptr && missing.insert(use.id).second)
      std::printf("no text for id %d (%s)\n", use.id, use.where.c_str());
  }
  std::printf("text check: %zu ids looked up in %s (%zu look-ups), %zu texts in the table, %zu ids without a text\n",
              ids.size(), sources.string().c_str(), uses.size(), SampleTexts().size(), missing.size());
  return missing.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s <folder> [--items N] [--windowed] [--text-table FILE]\n"
                 "       %s --check-texts [SRC] [--text-table FILE]\n",
                 argv[0], argv[0]);
    return 2;
  }
  fs::path root = argv[1];
  int items = 20;
  bool windowed = false;
  bool check = false;
  fs::path sources;
#ifdef ORUN_SAMPLE_SOURCE_DIR
  sources = fs::path(ORUN_SAMPLE_SOURCE_DIR) / "src";
#endif
  fs::path textTable = DefaultSampleTextFile();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0)
      windowed = true;
    else if (std::strcmp(argv[i], "--items") == 0 && i + 1 < argc)
      items = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--text-table") == 0 && i + 1 < argc)
      textTable = argv[++i];
    else if (std::strcmp(argv[i], "--check-texts") == 0) {
      check = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') sources = argv[++i];
    }
  }
  std::vector<std::string> errors;
  if (!LoadSampleTextTable(textTable, &errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  if (check) return CheckTexts(sources);
  fs::create_directories(root);
  WriteTextTable(root);
  WriteDefinitions(root, items);
  WriteStartUpTables(root);
  WriteSampleQuestTables(root);
  WriteFolders(root);
  WritePictures(root);
  WriteLoadingScreenAndCursors(root);
  WriteClickMarker(root);
  WriteUIManagerPictures(root);
  WriteSampleMaps(root);
  WriteSampleMapInfo(root);
  WriteSampleFrontEnd(root);
  WriteSampleOptionPages(root);
  WriteSampleCharacterModels(root);
  WriteSampleUnitModels(root);
  WriteSampleNameTagPictures(root);
  WriteSampleGameWindowPictures(root);
  WriteSampleCreatureStatePictures(root);
  WriteSampleRequestBoxButtons(root);
  WriteSampleQuestWindowPictures(root);
  WriteSampleEmoticonPictures(root);
  WriteSampleMiniGamePictures(root);
  WriteSampleCardWindowPictures(root);
  WriteSampleRepairWindowPictures(root);
  WriteSamplePartyWindowPictures(root);
  WriteSampleGuildWindowPictures(root);
  WriteSampleGuildLifeWindowPictures(root);
  WriteSampleChatWindowPictures(root);
  WriteSampleInstantMsgPictures(root);
  WriteSampleTalkWindowPictures(root);
  WriteSampleFishingGaugePictures(root);
  WriteSampleFishingGearPictures(root);
  WriteSampleInventoryPictures(root);
  WriteSampleWarehousePictures(root);
  WriteSampleNpcDialogPictures(root);
  WriteSampleStewardPictures(root);
  WriteSampleListShopPictures(root);
  WriteSampleCraftingPictures(root);
  WriteSampleNamedExchangePictures(root);
  WriteSampleJewelWindowPictures(root);
  WriteSampleMergeSplitPictures(root);
  WriteSampleTradeWindowPictures(root);
  WriteSamplePrivateShopPictures(root);
  WriteSampleShopPictures(root);
  WriteSampleCopyWindowPictures(root);
  WriteSampleGradeWindowPictures(root);
  WriteSampleCreatureWindowPictures(root);
  WriteSampleHoeQuestPictures(root);
  WriteSampleCashShopPictures(root);
  WriteSampleConsignmentPictures(root);
  WriteSampleHudWindowPictures(root);
  WriteSampleHotSlotPictures(root);
  WriteSampleMecaGunPictures(root);
  WriteSampleCharacterWindowPictures(root);
  WriteSampleHudPictures(root);
  WriteSampleWordLists(root);
  WriteSampleHelpPages(root);
  WriteSampleTutorialPictures(root);
  if (windowed) WriteWindowedOptions(root);
  if (!MissingCaptions().empty()) {
    for (int id : MissingCaptions()) std::fprintf(stderr, "no text for caption id %d\n", id);
    FreeLabelFonts();
    return 1;
  }
  std::printf("sample world written to %s (%zu texts, %d items)\n", root.string().c_str(), SampleTexts().size(), items);
  FreeLabelFonts();
  return 0;
}

// Under LeakSanitizer: what fontconfig keeps until exit is its own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
