/*
 * Maps a window slot number to its row in a constant table, by position alone. GetPanelStandInRow
 * turns an out-of-range number into slot 0 and returns a reference into the table;
 * BCStandInPanel's constructor keeps the address of that row. The table is never written, so
 * lookups need no lock and no particular order of calls. In the rows as they stand both text
 * pointers are null, so a lookup yields a slot number and nothing to print.
 */
#include "uimgr/panel_stand_ins.h"

// A row per slot; the comment names the class that took the slot.
namespace {
// A lookup goes by position in this list; iPanelId is only carried along, and nothing here
// compares the two. A row must therefore stand at the place its number says: one inserted after
// row 45 would be returned for index 46 and push each later slot along by one. Rows beyond
// PANEL_TABLE_SIZE do not compile, but missing rows at the end do: they are zero-filled and carry
// iPanelId 0 instead of their own number. The initialisers are all constants, so the table is
// ready before any global object's constructor runs.
const PanelStandInRow kStandIns[PANEL_TABLE_SIZE] = {
    {0, nullptr, nullptr},   // the inventory window: windows/inventory/inv_panel.h
    {1, nullptr, nullptr},   // windows/character/char_attr_panel.h
    {2, nullptr, nullptr},   // windows/shop/trade_panel.h
    {3, nullptr, nullptr},   // windows/trade/npc_list_shops.h
    {4, nullptr, nullptr},   // windows/character/skill_panel.h
    {5, nullptr, nullptr},   // windows/inventory/hot_slot_panel.h
    {6, nullptr, nullptr},   // windows/hud/but_list_panel.h
    {7, nullptr, nullptr},   // windows/trade/npc_list_shops.h
    {8, nullptr, nullptr},   // windows/social/chat_panel.h
    {9, nullptr, nullptr},   // windows/social/party_panel.h
    {10, nullptr, nullptr},  // windows/social/player_action_menu.h
    {11, nullptr, nullptr},  // windows/trade/p2p_trade_panel.h
    {12, nullptr, nullptr},  // windows/hud/bullet_count_panel.h
    {13, nullptr, nullptr},  // windows/shop/alggagi_panel.h
    {14, nullptr, nullptr},  // windows/quest/sohwansu_state_panel.h
    {15, nullptr, nullptr},  // windows/warehouse/chango_panel.h
    {16, nullptr, nullptr},  // windows/itemproc/jewel2item_panel.h
    {17, nullptr, nullptr},  // windows/itemproc/merge_item_panel.h
    {18, nullptr, nullptr},  // windows/itemproc/sohwansu_buhwal_panel.h
    {19, nullptr, nullptr},  // frontend/option_panel.h
    {20, nullptr, nullptr},  // windows/itemproc/card_trade_panel.h
    {21, nullptr, nullptr},  // windows/itemproc/merge_card_panel.h
    {22, nullptr, nullptr},  // windows/itemproc/exchange_card_panel.h
    {23, nullptr, nullptr},  // windows/social/guild_life_panels.h
    {24, nullptr, nullptr},  // windows/social/guild_life_panels.h
    {25, nullptr, nullptr},  // windows/social/guild_info_panel.h
    {26, nullptr, nullptr},  // windows/social/guild_life_panels.h
    {27, nullptr, nullptr},  // windows/quest/quest_panel.h
    {28, nullptr, nullptr},  // windows/quest/help_panel.h
    {29, nullptr, nullptr},  // windows/social/emoticons.h
    {30, nullptr, nullptr},  // windows/trade/private_shop_panel.h
    {31, nullptr, nullptr},  // windows/itemproc/copy_item_panels.h
    {32, nullptr, nullptr},  // windows/itemproc/repair_item_panel.h
    {33, nullptr, nullptr},  // windows/itemproc/sohwansu_transfer_panel.h
    {34, nullptr, nullptr},  // ui/change_guild_job_menu_panel.h
    {35, nullptr, nullptr},  // windows/trade/cash_shop_panel.h
    {36, nullptr, nullptr},  // windows/itemproc/copy_item_panels.h
    {37, nullptr, nullptr},  // windows/itemproc/merge_2jewel_panel.h
    {38, nullptr, nullptr},  // windows/itemproc/make_400_item_panel.h
    {39, nullptr, nullptr},  // windows/itemproc/make_rainbow_panel.h
    {40, nullptr, nullptr},  // windows/itemproc/item_exchange_panels.h
    {41, nullptr, nullptr},  // windows/itemproc/item_exchange_panels.h
    {42, nullptr, nullptr},  // windows/itemproc/copy_item_panels.h
    {43, nullptr, nullptr},  // windows/itemproc/exchange_rainbow_dal_panel.h
    {44, nullptr, nullptr},  // windows/itemproc/merge_rainbow_panel.h
    {45, nullptr, nullptr},  // windows/itemproc/sohwansu_jinhwa_panels.h
    {46, nullptr, nullptr},  // windows/itemproc/make_500_item_panels.h
    {47, nullptr, nullptr},  // windows/itemproc/make_500_item_panels.h
    {48, nullptr, nullptr},  // windows/social/friend_panel.h
    {49, nullptr, nullptr},  // windows/itemproc/split_item_panels.h
    {50, nullptr, nullptr},  // ui/chingu_option_menu_panel.h
    {51, nullptr, nullptr},  // windows/itemproc/split_card_panel.h
    {52, nullptr, nullptr},  // windows/itemproc/copy_sohwansu_level_panel.h
    {53, nullptr, nullptr},  // windows/social/guild_war_panel.h
    {54, nullptr, nullptr},  // windows/social/campaign_apply_panels.h
    {55, nullptr, nullptr},  // windows/hud/auto_pick_option_panel.h
    {56, nullptr, nullptr},  // windows/itemproc/joker_marble_panel.h
    {57, nullptr, nullptr},  // windows/itemproc/make_hero_tears_panel.h
    {58, nullptr, nullptr},  // windows/itemproc/seasonal_exchange_panels.h
    {59, nullptr, nullptr},  // windows/social/alliance_panels.h
    {60, nullptr, nullptr},  // windows/social/chat_option_panel.h
    {61, nullptr, nullptr},  // windows/social/campaign_apply_panels.h
    {62, nullptr, nullptr},  // windows/quest/join_battlefield_panel.h
    {63, nullptr, nullptr},  // windows/itemproc/seasonal_exchange_panels.h
    {64, nullptr, nullptr},  // windows/inventory/auto_potion_panel.h
    {65, nullptr, nullptr},  // windows/itemproc/conversion_panels.h
    {66, nullptr, nullptr},  // windows/itemproc/conversion_panels.h
    {67, nullptr, nullptr},  // windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h
    {68, nullptr, nullptr},  // windows/itemproc/crystal_panel.h
    {69, nullptr, nullptr},  // windows/social/castle_tax_panels.h
    {70, nullptr, nullptr},  // windows/social/beginner_guild_panel.h
    {71, nullptr, nullptr},  // windows/quest/game_tip_panel.h
    {72, nullptr, nullptr},  // windows/quest/runnable_quest_panel.h
    {73, nullptr, nullptr},  // windows/quest/runnable_quest_panel.h
    {74, nullptr, nullptr},  // windows/social/rank_list_panels.h
    {75, nullptr, nullptr},  // windows/social/castle_tax_panels.h
    {76, nullptr, nullptr},  // windows/social/alliance_panels.h
    {77, nullptr, nullptr},  // windows/social/rank_list_panels.h
    {78, nullptr, nullptr},  // windows/trade/own_listings_panel.h
    {79, nullptr, nullptr},  // windows/trade/consignment_panel.h
    {80, nullptr, nullptr},  // windows/quest/gamble_panel.h
    {81, nullptr, nullptr},  // windows/social/black_hole_apply_panel.h
    {82, nullptr, nullptr},  // windows/quest/tutorial_windows.h
    {83, nullptr, nullptr},  // windows/quest/tutorial_windows.h
    {84, nullptr, nullptr},  // windows/social/npc_info_panel.h
    {85, nullptr, nullptr},  // windows/itemproc/grade_panel.h
    {86, nullptr, nullptr},  // windows/social/rank_list_panels.h
    {87, nullptr, nullptr},  // windows/social/instant_msg_panel.h
    {88, nullptr, nullptr},  // windows/itemproc/merge_magic_stone_panel.h
    {89, nullptr, nullptr},  // windows/social/transfer_server_panel.h (the slot stays empty)
    {90, nullptr, nullptr},  // windows/itemproc/merge_jup_panel.h
    {91, nullptr, nullptr},  // windows/itemproc/exchange_world_cup_flag_panel.h
    {92, nullptr, nullptr},  // windows/itemproc/split_item_panels.h
    {93, nullptr, nullptr},  // windows/itemproc/exchange_hoe_quest_panel.h
    {94, nullptr, nullptr},  // windows/itemproc/split_yongbi_panels.h
    {95, nullptr, nullptr},  // windows/itemproc/split_yongbi_panels.h
    {96, nullptr, nullptr},  // windows/social/chat_ban_info_panel.h
    {97, nullptr, nullptr},  // windows/itemproc/sohwansu_jinhwa_panels.h
    {98, nullptr, nullptr},  // windows/social/rank_list_panels.h
};
}  // namespace

// The row lives in static storage, so the reference stays valid for the whole run and its address
// can be kept, as BCStandInPanel does in m_pRow. Test pszClass and pszSubsystem for null before
// using them as text. Index 45, for example, passes the range test and gives {45, nullptr,
// nullptr}, while index -1 becomes 0 and gives the inventory window's row, {0, nullptr, nullptr}.
const PanelStandInRow& GetPanelStandInRow(int index) {
  // Valid slots run from 0 to PANEL_TABLE_SIZE - 1, so the size itself is already out of range.
  // Without this step a bad number would read outside the array. The fallback is silent: iPanelId
  // 0 can mean slot 0 or a number that was out of range, and a caller that has to know must
  // compare iPanelId with the number it asked for. BCStandInPanel hands BCPanel the number
  // unchanged, so for a bad one the base class's number and the row's iPanelId differ.
  if (index < 0 || index >= PANEL_TABLE_SIZE) index = 0;
  return kStandIns[index];
}
