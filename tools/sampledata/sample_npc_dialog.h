// The NPC dialogs of the sample world: the valley guide's page (11003) with
// its quest and shop lines (its goods in the trade list), the quest's start
// page whose accept line takes the herb quest, the merchant's page (18400)
// whose line opens its shop, the crafting master's pages (11005: its
// card, smithing, market and guild pages, each line opening one service
// window), the warp and teleport scrolls, the three dialogs' pictures and
// the coordinate box's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_GUIDE_PAGE = 11003;
inline constexpr int SAMPLE_MERCHANT_PAGE = 18400;
// The herb quest's start page, opened by the guide's quest line.
inline constexpr int SAMPLE_HERB_QUEST_PAGE = 11004;
// The crafting master (unit 11005, "Crafting Master") and its sub-pages,
// opened from its first page's lines.
inline constexpr int SAMPLE_CRAFTING_NPC = 11005;
inline constexpr int SAMPLE_CRAFTING_CARDS_PAGE = 11010, SAMPLE_CRAFTING_SMITH_PAGE = 11011;
inline constexpr int SAMPLE_CRAFTING_MARKET_PAGE = 11012, SAMPLE_CRAFTING_GUILD_PAGE = 11013;
// The "Other crafts" page and its six topic pages.
inline constexpr int SAMPLE_CRAFTING_OTHER_PAGE = 11014;
inline constexpr int SAMPLE_CRAFTING_SPLIT_PAGE = 11015, SAMPLE_CRAFTING_EXCHANGE_PAGE = 11016;
inline constexpr int SAMPLE_CRAFTING_CREATURE_PAGE = 11017, SAMPLE_CRAFTING_HANDIN_PAGE = 11018;
inline constexpr int SAMPLE_CRAFTING_GRADE_PAGE = 11019, SAMPLE_CRAFTING_JEWEL_PAGE = 11020;
// The dialog's picture: a power-of-two size, so that the window is as
// large as the picture the player sees.
inline constexpr int SAMPLE_NPC_DIALOG_W = 1024, SAMPLE_NPC_DIALOG_H = 256;
inline constexpr uint32_t SAMPLE_NPC_DIALOG_COLOUR = 0xFF302818u;
inline constexpr int SAMPLE_PORTAL_DIALOG_W = 512, SAMPLE_PORTAL_DIALOG_H = 256;
inline constexpr uint32_t SAMPLE_PORTAL_DIALOG_COLOUR = 0xFF182830u;
inline constexpr int SAMPLE_COORDINATE_BOX_W = 256, SAMPLE_COORDINATE_BOX_H = 128;
inline constexpr uint32_t SAMPLE_COORDINATE_BOX_COLOUR = 0xFF384858u;
// The scrolls whose right click opens the portal dialog's two lists.
inline constexpr int SAMPLE_WARP_SCROLL = 48014, SAMPLE_TELEPORT_SCROLL = 47792;
inline constexpr uint32_t SAMPLE_WARP_SCROLL_COLOUR = 0xFF80E040u, SAMPLE_TELEPORT_SCROLL_COLOUR = 0xFF40E080u;
// The boss compass, whose use lists the bosses of the zone the player is in
// (the valley's boss, SAMPLE_VALLEY_BOSS) in the boss dialog.
inline constexpr int SAMPLE_BOSS_COMPASS = 48363, SAMPLE_VALLEY_BOSS = 11002, SAMPLE_VALLEY_ZONE = 4;
inline constexpr uint32_t SAMPLE_BOSS_COMPASS_COLOUR = 0xFFE0C040u;
inline constexpr int SAMPLE_BOSS_DIALOG_W = 512, SAMPLE_BOSS_DIALOG_H = 256;
inline constexpr uint32_t SAMPLE_BOSS_DIALOG_COLOUR = 0xFF301818u;

// Adds the three pages to the script table.
void AddSampleNpcDialogScripts(ResFileWriter& script);
// Adds the two scrolls and the boss compass to the definition files.
void AddSampleNpcDialogItems(std::vector<ResFileWriter>& files);
// Adds the guide's shop goods to the trade list.
void AddSampleNpcDialogTradeLists(ResFileWriter& trade);
// Adds the valley's boss to the boss list, under the key.
void AddSampleNpcDialogBosses(ResFileWriter& bosses, uint32_t key);
void WriteSampleNpcDialogPictures(const std::filesystem::path& root);
