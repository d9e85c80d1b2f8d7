// The UI manager's start-up, zone-entry skins and teardown.
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/files/error_log.h"
#include "core/files/file_checksum.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "frontend/apply_options.h"
#include "frontend/option_panel.h"
#include "net/duel_names.h"
#include "platform/system/clock.h"
#include "platform/system/process.h"
#include "rules/move_scroll_list.h"
#include "ui/balloon_msg_menu.h"
#include "ui/button.h"
#include "ui/change_guild_job_menu_panel.h"
#include "ui/chingu_option_menu_panel.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/shared_button_images.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_atlas_pages.h"
#include "windows/character/char_attr_panel.h"
#include "windows/character/skill_panel.h"
#include "windows/hud/auto_pick_option_panel.h"
#include "windows/hud/bullet_count_panel.h"
#include "windows/hud/but_list_panel.h"
#include "windows/inventory/auto_potion_panel.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/inventory/inv_panel.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/itemproc/conversion_panels.h"
#include "windows/itemproc/copy_item_panels.h"
#include "windows/itemproc/copy_sohwansu_level_panel.h"
#include "windows/itemproc/crystal_panel.h"
#include "windows/itemproc/exchange_card_panel.h"
#include "windows/itemproc/exchange_hoe_quest_panel.h"
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"
#include "windows/itemproc/exchange_rainbow_dal_panel.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"
#include "windows/itemproc/grade_panel.h"
#include "windows/itemproc/item_exchange_panels.h"
#include "windows/itemproc/jewel2item_panel.h"
#include "windows/itemproc/joker_marble_panel.h"
#include "windows/itemproc/make_400_item_panel.h"
#include "windows/itemproc/make_500_item_panels.h"
#include "windows/itemproc/make_hero_tears_panel.h"
#include "windows/itemproc/make_rainbow_panel.h"
#include "windows/itemproc/merge_2jewel_panel.h"
#include "windows/itemproc/merge_card_panel.h"
#include "windows/itemproc/merge_item_panel.h"
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/itemproc/merge_magic_stone_panel.h"
#include "windows/itemproc/merge_rainbow_panel.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/itemproc/seasonal_exchange_panels.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/sohwansu_jinhwa_panels.h"
#include "windows/itemproc/sohwansu_transfer_panel.h"
#include "windows/itemproc/split_card_panel.h"
#include "windows/itemproc/split_item_panels.h"
#include "windows/itemproc/split_yongbi_panels.h"
#include "windows/quest/gamble_panel.h"
#include "windows/quest/game_tip_panel.h"
#include "windows/quest/help_panel.h"
#include "windows/quest/join_battlefield_panel.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/quest_panel.h"
#include "windows/quest/runnable_quest_panel.h"
#include "windows/quest/sohwansu_state_panel.h"
#include "windows/quest/tutorial_windows.h"
#include "windows/shop/alggagi_panel.h"
#include "windows/shop/trade_panel.h"
#include "windows/social/alliance_panels.h"
#include "windows/social/beginner_guild_panel.h"
#include "windows/social/black_hole_apply_panel.h"
#include "windows/social/campaign_apply_panels.h"
#include "windows/social/castle_tax_panels.h"
#include "windows/social/chat_ban_info_panel.h"
#include "windows/social/chat_option_panel.h"
#include "windows/social/chat_panel.h"
#include "windows/social/emoticons.h"
#include "windows/social/friend_panel.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_life_panels.h"
#include "windows/social/guild_war_panel.h"
#include "windows/social/instant_msg_panel.h"
#include "windows/social/npc_info_panel.h"
#include "windows/social/party_panel.h"
#include "windows/social/player_action_menu.h"
#include "windows/social/rank_list_panels.h"
#include "windows/trade/cash_shop_panel.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/npc_list_shops.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/p2p_trade_panel.h"
#include "windows/trade/private_shop_panel.h"
#include "windows/trade/skill_shop_list.h"
#include "windows/warehouse/chango_panel.h"

// Windows are handed pointers to these rows at Init, so the tables must keep their address and are
// refilled in place. Both are filled in every edition; the nation code decides which one is used.
PanelDef g_panelDefs[PANEL_TABLE_SIZE];
PanelDef g_panelDefsKel[PANEL_TABLE_SIZE];

// Owned by this code although global: Init fills them and ReleaseBuilt deletes and nulls them, so
// users must not free them or hold on to a copy of the pointer.
BCImage* g_pTargetHpBarImage = nullptr;
BCImage* g_pTargetMpBarImage = nullptr;
BCImage* g_pTargetHpBarDownImage = nullptr;
BCImage* g_pTargetMpBarDownImage = nullptr;
BCImage* g_pBalloonBodyImage = nullptr;
BCImage* g_pBalloonLineImage = nullptr;

int32_t BCUI::m_iStatusBlink = 0;

namespace {
// Values compared with g_iNationCode. A code not listed here takes the common branch wherever one
// of these is tested.
constexpr int kKoreanEdition = 0;
constexpr int kQuarvEdition = 1;
constexpr int kKelEdition = 3;
// Index into m_pMsgMenu, not an edition code. That box stays null outside the Quarv edition.
constexpr int kQuarvOnlyBox = 3;

// Slots in the panel table, in the same numbering that MakeWindow receives.
constexpr int kQuickSlotBar = 5;
constexpr int kChatWindow = 8;
constexpr int kSummonStateWindow = 14;
constexpr int kCashShop = 35;
constexpr int kGameTipWindow = 71;
constexpr int kHelpWindow = 28;
constexpr int kBeginnerGuildWindow = 70;
// Spared by CloseAllPanelsExcept; the quick slot bar, the chat window and the summon state window
// are among them.
constexpr int kKeptOpen[] = {5, 6, 8, 9, 12, 14};
// The windows whose Init is handed Init's argument; the others get 0.
constexpr int kTakesInitArg[] = {0, 5, 6, 8, 9, 10, 11, 34, 50};
// Closed at every zone entry.
constexpr int kClosedOnZoneEntry[] = {0, 80, 81};
// The windows beside the inventory that wear the zone's skins.
constexpr int kSkinnedWindows[] = {0,  2,  11, 13, 15, 16, 17, 18, 20, 21, 22, 30, 31, 32, 33, 35, 36,
                                   37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 51, 52, 56, 57, 58,
                                   63, 65, 66, 67, 68, 85, 88, 90, 91, 92, 93, 94, 95, 97, 78, 79};

const char* const kTargetBoxPicture = ".\\img\\inter\\basic_info\\mopbasic_info.tga";
const char* const kTargetBoxPicture2 = ".\\img\\inter\\basic_info\\mopbasic_info2.tga";
const char* const kTargetHpPicture = ".\\img\\inter\\basic_info\\mopbasic_info2_hp.tga";
const char* const kGuildWarPicture = ".\\img\\inter\\guild\\info_gwar.tga";
const char* const kPvpInfoPicture = ".\\img\\inter\\pvp\\pvpinfo.dds";
const char* const kPvpClassPictures[UI_PVP_CLASS_COUNT] = {
    ".\\img\\inter\\pvp\\pvp_kni.dds", ".\\img\\inter\\pvp\\pvp_mag.dds", ".\\img\\inter\\pvp\\pvp_sum.dds",
    ".\\img\\inter\\pvp\\pvp_eng.dds"};

int IsIn(const int* list, size_t n, int index) {
  for (size_t i = 0; i < n; ++i)
    if (list[i] == index) return 1;
  return 0;
}

// Slots that stay empty in an edition: 89 always, the level ranking outside
// the Quarv edition, the black-hole application outside the Korean edition,
// the potion options and the consignment windows in the Kel edition.
int IsSlotMade(int index, int nation) {
  // Decides which slots Init fills. Index 78 gives 0 for nation 3 and 1 for the other codes, while
  // index 81 gives 1 for nation 0 alone. Whoever reads a slot ruled out here finds null unless
  // SetPanel has put a window there.
  if (index == 89) return 0;
  if (index == 86) return nation == kQuarvEdition;
  if (index == 81) return nation == kKoreanEdition;
  if (index == 64 || index == 78 || index == 79) return nation != kKelEdition;
  return 1;
}

// The first match wins, and an index without a line of its own ends up as a BCPlainPanel, so the
// result is never null. A new window class needs its line above that final return, or its slot
// quietly gets the plain panel.
std::unique_ptr<BCPanel> MakeWindow(int index) {
  if (index == CHANGE_GUILD_JOB_MENU_PANEL_ID) return std::make_unique<BCChangeGuildJobMenuPanel>();
  if (index == CHINGU_OPTION_MENU_PANEL_ID) return std::make_unique<BCChinguOptionMenuPanel>();
  if (index == USER_P2P_MENU_PANEL_ID) return std::make_unique<BCUserP2PMenuPanel>();
  if (index == EMOTICON_PANEL) return std::make_unique<BCEmoticonPanel>();
  if (index == OPTION_WINDOW_INDEX) return std::make_unique<BCOptionPanel>();
  if (index == CONSIGNMENT_PANEL_ID) return std::make_unique<BCTradeConsignmentPanel>();
  if (index == OWN_LISTINGS_PANEL_ID) return std::make_unique<BCMyConsignmentPanel>();
  if (index == INV_PANEL_INDEX) return std::make_unique<BCInvPanel>();
  if (index == CHAR_ATTR_PANEL_INDEX) return std::make_unique<BCCharAttrPanel>();
  if (index == SKILL_PANEL_INDEX) return std::make_unique<BCSkillPanel>();
  if (index == CHANGO_PANEL_INDEX) return std::make_unique<BCChangoPanel>();
  if (index == P2P_TRADE_PANEL_INDEX) return std::make_unique<BCP2PTradePanel>();
  if (index == PRIVATE_SHOP_PANEL_INDEX) return std::make_unique<BCMakePrivateShopPanel>();
  if (index == SPLIT_CARD_PANEL_ID) return std::make_unique<BCSplitCardPanel>();
  if (index == CARD_TRADE_PANEL_ID) return std::make_unique<BCCardTradePanel>();
  if (index == MERGE_CARD_PANEL_ID) return std::make_unique<BCMergeCardPanel>();
  if (index == REPAIR_ITEM_PANEL_ID) return std::make_unique<BCRepairItemPanel>();
  if (index == MERGE_ITEM_PANEL_ID) return std::make_unique<BCMergeItemPanel>();
  if (index == MERGE_2JEWEL_PANEL_ID) return std::make_unique<BCMerge2JewelPanel>();
  if (index == MERGE_MAGIC_STONE_PANEL_ID) return std::make_unique<BCMergeMagicStonePanel>();
  if (index == MERGE_RAINBOW_PANEL_ID) return std::make_unique<BCMergeRainbowPanel>();
  if (index == MERGE_JUP_PANEL_ID) return std::make_unique<BCMergeJupPanel>();
  if (index == SPLIT_DAL_PANEL_ID) return std::make_unique<BCSplitDalPanel>();
  if (index == SPLIT_MAGIC_STONE_PANEL_ID) return std::make_unique<BCSplitMagicStonePanel>();
  if (index == RARE_JEWEL2ITEM_PANEL_ID) return std::make_unique<BCRareJewel2ItemPanel>();
  if (index == MAKE_RARE_JEWEL2ITEM_PANEL_ID) return std::make_unique<BCMakeRareJewel2ItemPanel>();
  if (index == CRYSTAL2ITEM_PANEL_ID) return std::make_unique<BCCrystal2ItemPanel>();
  if (index == GRADE2ITEM_PANEL_ID) return std::make_unique<BCGrade2ItemPanel>();
  if (index == JEWEL2ITEM_PANEL_ID) return std::make_unique<BCJewel2ItemPanel>();
  if (index == JOKER_MARBLE_PANEL_ID) return std::make_unique<BCJokerLuckyMarbleItemPanel>();
  if (index == MAKE_RAINBOW_PANEL_ID) return std::make_unique<BCMakeRainbowItemPanel>();
  if (index == COPY_JEWEL_PANEL_ID) return std::make_unique<BCCopyJewelPanel>();
  if (index == COPY_RARE_PANEL_ID) return std::make_unique<BCCopyRarePanel>();
  if (index == COPY_ITEM_GRADE_PANEL_ID) return std::make_unique<BCCopyItemGradePanel>();
  if (index == COPY_SOHWANSU_LEVEL_PANEL_ID) return std::make_unique<BCCopySohwansuLevelPanel>();
  if (index == SOHWANSU_JINHWA_PANEL_ID) return std::make_unique<BCSohwansuJinhwaPanel>();
  if (index == SOHWANSU_RJINHWA_PANEL_ID) return std::make_unique<BCSohwansuRJinhwaPanel>();
  if (index == SOHWANSU_BUHWAL_PANEL_ID) return std::make_unique<BCSohwansuBuhwalPanel>();
  if (index == SOHWANSU_TRANSFER_PANEL_ID) return std::make_unique<BCSohwansuTransferPanel>();
  if (index == EXCHANGE_GRADE_ITEM_PANEL_ID) return std::make_unique<BCExchangeGradeItemPanel>();
  if (index == EXCHANGE_RARE_OPTION_PANEL_ID) return std::make_unique<BCExchangeRareOptionPanel>();
  if (index == EXCHANGE_CARD_PANEL_ID) return std::make_unique<BCExchangeCardPanel>();
  if (index == MAKE_400_ITEM_PANEL_ID) return std::make_unique<BCMake400ItemPanel>();
  if (index == MAKE_500_ITEM_PANEL_ID) return std::make_unique<BCMake500ItemPanel>();
  if (index == MAKE_500_TO_400_ITEM_PANEL_ID) return std::make_unique<BCMake500To400ItemPanel>();
  if (index == MAKE_500_TO_HERO_TEARS_PANEL_ID) return std::make_unique<BCMake500ToHeroTearsPanel>();
  if (index == EXCHANGE_HOE_QUEST_PANEL_ID) return std::make_unique<BCExchangeHoeQuestPanel>();
  if (index == EXCHANGE_SANTA_PANEL_ID) return std::make_unique<BCExchangeSanta2XMasMarblePanel>();
  if (index == EXCHANGE_SWIM_PANEL_ID) return std::make_unique<BCExchangeSwim2BigWaterMelonPanel>();
  if (index == EXCHANGE_RAINBOW_DAL_PANEL_ID) return std::make_unique<BCExchangeRainbowDalPanel>();
  if (index == EXCHANGE_PUMPKIN_MASK_PANEL_ID) return std::make_unique<BCExchangePumpkinMask2ScrollPanel>();
  if (index == EXCHANGE_WORLD_CUP_FLAG_PANEL_ID) return std::make_unique<BCExchangeWorldCupFlagPanel>();
  if (index == SPLIT_YONGBI_PANEL_ID) return std::make_unique<BCSplitYongbiPanel>();
  if (index == SPLIT_YONGBI_TO_CHOBO_PANEL_ID) return std::make_unique<BCSplitYongbiToChoboYongbiPanel>();
  if (index == AUTO_POTION_PANEL_INDEX) return std::make_unique<BCAutoPotionDrinkPanel>();
  if (index == HOT_SLOT_PANEL_INDEX) return std::make_unique<BCHotSlotPanel>();
  if (index == TRADE_PANEL_INDEX) return std::make_unique<BCTradePanel>();
  if (index == SKILL_TRADE_PANEL_INDEX) return std::make_unique<BCSkillTradePanel>();
  if (index == ANIMAL_TRADE_PANEL_INDEX) return std::make_unique<BCAnimalTradePanel>();
  if (index == CASH_TRADE_PANEL_INDEX) return std::make_unique<BCCashTradePanel>();
  if (index == ALGGAGI_PANEL_INDEX) return std::make_unique<BCAlggagiPanel>();
  if (index == CASTLE_TAX_INFO_PANEL_ID) return std::make_unique<BCCastleTaxInfoPanel>();
  if (index == CASTLE_TAX_WITHDRAW_PANEL_ID) return std::make_unique<BCCastleTaxWithdrawPanel>();
  if (index == SIEGE_INFO_PANEL_ID) return std::make_unique<BCGetSiegeInfoPanel>();
  if (index == ARENA_RANK_PANEL_ID) return std::make_unique<BCGetDragonArenaRankPanel>();
  if (index == LEVEL_RANK_PANEL_ID) return std::make_unique<BCGetUnitLevelRankPanel>();
  if (index == HALL_OF_FAME_PANEL_ID) return std::make_unique<BCHallOfFameListPanel>();
  if (index == PARTY_PANEL) return std::make_unique<BCPartyPanel>();
  if (index == FRIEND_PANEL_ID) return std::make_unique<BCShowChinguInfoPanel>();
  if (index == CHAT_PANEL_ID) return std::make_unique<BCChatPanel>();
  if (index == CHAT_OPTION_PANEL_ID) return std::make_unique<BCShowChatOptionPanel>();
  if (index == GUILD_INFO_PANEL_ID) return std::make_unique<BCShowGuildInfoPanel>();
  if (index == MAKE_ALLIANCE_PANEL_ID) return std::make_unique<BCMakeGuildYonhabPanel>();
  if (index == ALLIANCE_INFO_PANEL_ID) return std::make_unique<BCShowGuildInfoYonhabPanel>();
  if (index == GUILD_WAR_PANEL_ID) return std::make_unique<BCRequestGuildWarPanel>();
  if (index == MAKE_GUILD_PANEL_ID) return std::make_unique<BCMakeGuildPanel>();
  if (index == BREAK_GUILD_PANEL_ID) return std::make_unique<BCBreakGuildPanel>();
  if (index == REGISTER_GUILD_MARK_PANEL_ID) return std::make_unique<BCRegisterGuildMarkPanel>();
  if (index == CAMPAIGN_APPLY_PANEL_ID) return std::make_unique<BCApplyChinguCampaignPanel>();
  if (index == CAMPAIGN_APPLY2_PANEL_ID) return std::make_unique<BCApplyChinguCampaignPanel2>();
  if (index == BLACK_HOLE_APPLY_PANEL_ID) return std::make_unique<BCMagicBlackHoleApplyInfoPanel>();
  if (index == AUTO_PICK_PANEL_ID) return std::make_unique<BCAutoPickOptionPanel>();
  if (index == BUT_LIST_PANEL_ID) return std::make_unique<BCButListPanel>();
  if (index == BULLET_COUNT_PANEL_ID) return std::make_unique<BCBulletCountPanel>();
  if (index == NPC_INFO_PANEL_ID) return std::make_unique<BCNpcInfoPanel>();
  if (index == HELP_PANEL_ID) return std::make_unique<BCHelpPanel>();
  if (index == QUEST_PANEL_ID) return std::make_unique<BCQuestPanel>();
  // One class serves two slots and is told its index so that the two objects can differ.
  if (index == RUNNABLE_QUEST_PANEL_ID || index == RUNNABLE_QUEST_PANEL2_ID)
    return std::make_unique<BCRunnableQuestPanel>(index);
  if (index == GAMBLE_PANEL_ID) return std::make_unique<BCGameGamblePanel>();
  if (index == JOIN_BATTLEFIELD_PANEL_ID) return std::make_unique<BCJoinBattleFieldPanel>();
  if (index == GAME_TIP_PANEL_ID) return std::make_unique<BCGameTipPanel>();
  if (index == SOHWANSU_STATE_PANEL_ID) return std::make_unique<BCSohwansuStatePanel>();
  if (index == TUTORIAL_ENTRY_PANEL_ID) return std::make_unique<BCTutorialEntryDialog>();
  if (index == TUTORIAL_CONTENTS_PANEL_ID) return std::make_unique<BCTutorialContentsDialog>();
  if (index == BEGINNER_GUILD_PANEL_ID) return std::make_unique<BCBeginnerGuildPanel>();
  if (index == INSTANT_MSG_PANEL_ID) return std::make_unique<BCShowInstantMsgPanel>();
  if (index == CHAT_BAN_INFO_PANEL_ID) return std::make_unique<BCShowChatBanInfoPanel>();
  return std::make_unique<BCPlainPanel>(index);
}

// A picture from a file, or null (nothing logged).
BCImage* LoadPicture(const char* path, int scaled) {
  // The caller owns the result and frees it with DeletePicture. Null is the failure signal that
  // LoadHudPictures relies on to stop the start.
  auto* image = new BCImage;
  const int ok = scaled ? image->LoadFileWithScale(path, 0, 0) : image->LoadFile(path, 0, 0);
  if (!ok) {
    delete image;
    return nullptr;
  }
  return image;
}

// A picture kept even when its file fails: the object stays without a
// texture and draws nothing. The console reports the failure once per name
// (the reader's own line where it prints one, else this one); the error log
// gets the window's line at each start (the readers write none there).
BCImage* LoadPictureOrEmpty(const char* path, int scaled) {
  // Unlike LoadPicture this never returns null, so Init goes on after a failure and the pointer
  // can be used without a test. The caller owns the object whether or not its file loaded.
  auto* image = new BCImage;
  const int ok = scaled ? image->LoadFileWithScale(path, 0, 0) : image->LoadFile(path, 0, 0);
  if (ok) return image;
  if (FirstPictureFailureOf(path)) {
    std::printf("BCUI::Init picture not loaded[%s]\n", path);
    std::fflush(stdout);
  }
  WriteErrorLog("Cannot Load[%s]", path);
  return image;
}

// Takes the pointer by reference and clears it, so a second release of the same member does
// nothing. Deleting null is allowed, which lets ReleaseBuilt run after a start that stopped
// halfway.
void DeletePicture(BCImage*& image) {
  delete image;
  image = nullptr;
}

// Puts a shared skin into a window's picture slot; the window never frees it.
void SetSkin(BCPanel* panel, int slot, BCImage* skin) {
  // On the first call the flag is 0 and the window's own picture is deleted. On the next zone
  // entry the flag is 1, so the shared skin in the slot is only replaced, not deleted while other
  // windows still use it.
  if (!panel->m_abImageNotOwned[slot]) delete panel->m_apImages[slot];
  panel->m_apImages[slot] = skin;
  panel->m_abImageNotOwned[slot] = 1;
}
}  // namespace

// Uses -1 for the state and the ids, so 0 stays distinct from the cleared value. Both the
// constructor and Init call it, so a second start does not inherit a running countdown.
void UICountdown::Reset() {
  iState = -1;
  iKind = 0;
  dwStart = 0;
  iValue = 0;
  std::memset(szText, 0, sizeof szText);
  iCount = 0;
  for (int32_t& id : aiIds) id = -1;
  std::memset(aszTexts, 0, sizeof aszTexts);
}

BCUI::BCUI() {
  // The order must hold valid slots from the start, since RelayoutPanels uses its entries as
  // indices without checking them.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_aiDepthOrder[i] = i;
  m_countdown.Reset();
}

// Repeating an earlier explicit Release is harmless: the pointers are null by then and the lock
// flag is 0.
BCUI::~BCUI() { Release(); }

// Returns 0 at the first missing picture and leaves those already loaded in their members, where
// the next ReleaseBuilt frees them. These are the pictures whose absence makes Init fail.
int BCUI::LoadHudPictures() {
  m_pTargetBoxImage = LoadPicture(kTargetBoxPicture, 0);
  m_pTargetBoxImage2 = LoadPicture(kTargetBoxPicture2, 0);
  // Both files are tried before the test, so the second is read even when the first is missing.
  if (!m_pTargetBoxImage || !m_pTargetBoxImage2) return 0;
  // The checksum is computed and compared in the Korean edition only; the other editions go
  // straight on to the guild war picture.
  if (g_iNationCode == kKoreanEdition) {
    const int64_t checksum = ComputeFileChecksum(kTargetBoxPicture);
    std::printf("MopbSeri[%lld]\n", static_cast<long long>(checksum));
    std::fflush(stdout);
    // A replaced or damaged picture ends the start with a code of its own.
    if (checksum != MOPBASIC_INFO_CHECKSUM) {
      WriteErrorLog("CORRUPTED mopbasic_info");
      PlatExitProcess(EXIT_CODE_CORRUPTED_PICTURE);
    }
  }
  m_pGuildWarInfoImage = LoadPicture(kGuildWarPicture, 0);
  if (!m_pGuildWarInfoImage) return 0;
  m_pPvpInfoImage = LoadPicture(kPvpInfoPicture, 0);
  if (!m_pPvpInfoImage) {
    WriteErrorLog("Cannot Load [.\\img\\inter\\pvp\\pvpinfo.dds]");
    return 0;
  }
  for (int i = 0; i < UI_PVP_CLASS_COUNT; ++i) {
    m_pPvpClassImage[i] = LoadPicture(kPvpClassPictures[i], 0);
    if (!m_pPvpClassImage[i]) {
      WriteErrorLog("Cannot Load[%s]", kPvpClassPictures[i]);
      return 0;
    }
  }
  return 1;
}

// Overwrites the pointers without deleting what they held, so it has to follow ReleaseBuilt, as it
// does in Init. Position gives the role: 0 is set up with InitNpc, 1 with InitPortal, which
// ClosePortalDialog counts on, and 2 with InitBoss.
void BCUI::CreateNpcDialogs() {
  for (BCNpcDialog*& dialog : m_apNpcDialogs) dialog = new BCNpcDialog;
  m_apNpcDialogs[0]->InitNpc(".\\img\\inter\\npc_dialog\\npc_dialog.tga", nullptr,
                             ".\\img\\inter\\campaign\\msg_menu_fc1.tga",
                             g_iNationCode == kQuarvEdition ? ".\\img\\inter\\npc_dialog\\npc_riding.tga" : nullptr);
  m_apNpcDialogs[1]->InitPortal(nullptr, ".\\img\\inter\\npc_dialog\\potal_dialog.tga", nullptr);
  m_apNpcDialogs[2]->InitBoss(".\\img\\inter\\npc_dialog\\bmob_dialog.tga");
}

// Builds everything the manager owns, in an order that matters: old objects go first, the panel
// tables are filled before the windows that point into them, and the atlas pages come last, once
// the pictures exist. Returns 0 only when LoadHudPictures fails; by then the message boxes exist
// but the windows do not. The argument is passed on only to the windows in kTakesInitArg.
int BCUI::Init(int arg) {
  // Held for the whole build, so SetPanel and WithPanel on another thread wait until the table is
  // complete. The mutex is recursive, so code called from here may take it again.
  std::lock_guard<std::recursive_mutex> panels(m_csPanels);
  std::printf("BCUI::Init Mem Size0[%d]\n", 0);
  m_pModalPopup = nullptr;
  m_bNoModalPopup = 1;
  BuildMoveScrollList();
  // A second pass over the login loop builds anew; the locks stay.
  ReleaseBuilt();

  // Skips box 3 outside the Quarv edition; ReleaseBuilt left that pointer null, so code using the
  // array must expect a gap.
  for (int i = 0; i < UI_MSG_BOX_COUNT; ++i)
    if (i != kQuarvOnlyBox || g_iNationCode == kQuarvEdition) m_pMsgMenu[i] = new BCMessageMenu;
  std::printf("BCUI::Init Mem Size1[%d][%d]\n", 0, 0);

  std::memset(m_szDuelNameMine, 0, sizeof m_szDuelNameMine);
  std::memset(m_szDuelNameOther, 0, sizeof m_szDuelNameOther);
  ClearSkillShopList();

  // Leaves before any window, dialog or UI lock is created.
  if (!LoadHudPictures()) return 0;

  // Boxes are stacked 100 pixels apart, whatever the picture's height, and their bottom-right
  // corner is inclusive. A picture 200 by 90 puts box 1 at (0, 100) to (199, 189). Without the
  // picture the corners keep their earlier values.
  if (const BCImage* box = g_pSharedButtonImages[0]) {
    const int w = box->m_iWidth, h = box->m_iHeight;
    for (int i = 0; i < UI_STATUS_BOX_COUNT; ++i) {
      m_ptStatusBoxTopLeft[i] = {0, 100 * i};
      m_ptStatusBoxBottomRight[i] = {w - 1, h - 1 + 100 * i};
    }
  }

  m_questInfoPanel.Init(nullptr, 0);
  std::printf("BCUI::Init Mem Size2[%d][%d]\n", 0, 0);

  BuildCommonPanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefs);
  // The Kel table follows the screen size as the main one does, so a
  // relayout never moves a window from where Init put it.
  BuildEdition3PanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefsKel);
  // Same choice as in RelayoutPanels. If the two differed, windows would jump to the other table's
  // positions at the first relayout.
  const PanelDef* table = g_iNationCode == kKelEdition ? g_panelDefsKel : g_panelDefs;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (i <= 80) std::printf("BCUI::Init Mem Size2-%d[%d,%d]\n", i + 1, 0, 0);
    // Leaves m_apOwnedPanels null for the slot, so users of GetPanel have to test the result.
    if (!IsSlotMade(i, g_iNationCode)) continue;
    // The owning pointer and the one that lookups use are kept apart: SetPanel can redirect the
    // second while the object stays alive in the first.
    m_apOwnedPanels[i] = MakeWindow(i);
    m_apPanels[i] = m_apOwnedPanels[i].get();
    BCPanel* panel = m_apPanels[i];
    // These two take their pictures from the help pack in packed mode and from the help folder
    // otherwise. The source has to be set before Init below, which is where a window loads its
    // pictures.
    if (i == kHelpWindow || i == kBeginnerGuildWindow) {
      if (g_bPackedMode)
        panel->SetImageLoader(ReadFromHelpPack);
      else
        panel->SetImagePathPrefix(".\\img\\inter\\help\\");
    }
    // A window whose pictures fail stays in the table.
    panel->Init(&table[i], IsIn(kTakesInitArg, std::size(kTakesInitArg), i) ? arg : 0);
    // The chat window is the one window opened during the build itself.
    if (i == kChatWindow) panel->Open();
  }

  // Popups are staggered by 32 across and 16 down: the first is at (136, 64), the second at (168,
  // 80). The rows are members rather than locals, so the address given to Init remains valid after
  // the loop. All share panel id 1 and are told apart by i.
  for (int i = 0; i < UI_GIFT_POPUP_COUNT; ++i) {
    PanelDef& row = m_giftPanelDefs[i];
    row = PanelDef{};
    row.iPanelId = 1;
    row.x = 136 + 32 * i;
    row.y = 64 + 16 * i;
    row.iWidth = 600;
    row.iHeight = 325;
    m_giftPanel[i] = std::make_unique<BCGiftPanelPanel>();
    m_giftPanel[i]->Init(&row, i);
  }
  m_fishingGauge.Init();

  // The first front-to-back order is the table order.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_aiDepthOrder[i] = i;

  // Follows the window loop, but the dialogs are not part of the panel table: they have their own
  // array and are released and laid out separately.
  CreateNpcDialogs();
  std::printf("BCUI::Init Mem Size3[%d][%d]\n", 0, 0);

  // From here on a missing picture no longer stops the start. The second argument is 1 for the MP
  // bar alone, which therefore loads through LoadFileWithScale.
  m_pTargetHpImage = LoadPictureOrEmpty(kTargetHpPicture, 0);
  g_pTargetHpBarImage = LoadPictureOrEmpty(".\\img\\inter\\atk_target_hp_bar.jpg", 0);
  g_pTargetMpBarImage = LoadPictureOrEmpty(".\\img\\inter\\atk_target_mp_bar.jpg", 1);
  g_pTargetHpBarDownImage = LoadPictureOrEmpty(".\\img\\inter\\atk_target_hp_bar_down.jpg", 0);
  g_pTargetMpBarDownImage = LoadPictureOrEmpty(".\\img\\inter\\atk_target_mp_bar_down.jpg", 0);
  g_pBalloonBodyImage = LoadPictureOrEmpty(".\\img\\inter\\ballon_body.bmp", 0);
  g_pBalloonLineImage = LoadPictureOrEmpty(".\\img\\inter\\ballon_line.bmp", 0);
  std::printf("BCUI::Init Mem Size3-0[%d]\n", 0);

  SetupUIManagerBoxes(m_inputBox);
  m_instantMsgInput.Init();
  ClearGuildRequest();
  ClearPendingRequests();

  // The flag set below tells Release that there are locks to delete. A start that stopped at the
  // HUD pictures does not get this far.
  CreateUILocks();
  m_bEventCsCreated = 1;

  m_talkWindows.Init();
  // Each run places its whisper windows afresh.
  m_talkWindows.Seed(timeGetTime());
  ClearDuelNames();
  m_countdown.Reset();

  // Centres a strip 600 pixels wide: at screen width 1024 it runs from 212 to 812. RelayoutPanels
  // does not call Setup again, so this position dates from the width at Init.
  const int left = (g_iScreenWidth - 600) / 2;
  m_noticeTicker.Setup(left, 160, left + 600, 256, g_pDxFonts[3]);
  // Comes after the windows and their pictures are loaded, because the pages are built from copies
  // of them.
  g_uiAtlasPages.Build(*this);
  std::printf("BCUI::Init Mem Size4[%d][%d]\n", 0, 0);
  return 1;
}

// Dresses the windows for the player's class and resets what must not carry over from the previous
// zone: message boxes, the last target's name, the status blink, pending requests, the skill shop
// list and duel names. It needs the windows from Init; slots without one are passed over. Always
// returns 1.
int BCUI::SetPanelSkins(int characterClass) {
  m_iSkinIndex = characterClass;
  // An out-of-range class uses skin 0 so the arrays below are not read past their ends, while
  // m_iSkinIndex keeps the value as given.
  const int cls = characterClass >= 0 && characterClass < PANEL_SKIN_CLASS_COUNT ? characterClass : 0;
  for (int index : kSkinnedWindows) {
    BCPanel* panel = GetPanel(index);
    if (!panel) continue;
    SetSkin(panel, 0, g_pPanelSkinFrame);
    // The cash shop has its own set of class frames; every other window in the list shares the
    // common set.
    SetSkin(panel, 1, index == kCashShop ? g_pPanelSkinCashFrames[cls] : g_pPanelSkinClassFrames[cls]);
  }
  if (BCPanel* tip = GetPanel(kGameTipWindow)) SetSkin(tip, 0, g_pTipImage);
  // Shown for class 2 and hidden for every other, by setting the flag directly rather than through
  // Open or Close. The test uses the class as passed, not the clamped one.
  if (BCPanel* state = GetPanel(kSummonStateWindow)) state->m_bVisible = characterClass == 2 ? 1 : 0;
  for (int index : kClosedOnZoneEntry)
    if (BCPanel* panel = GetPanel(index)) panel->Close();
  // Boxes left open would otherwise still be waiting for an answer about the previous zone.
  CloseMsgBox();
  CloseMsgBox1();
  CloseMsgBox2();
  std::memset(m_szLastTargetName, 0, sizeof m_szLastTargetName);
  m_uStatusBlinkTime = 0;
  m_iStatusBlink = 0;
  ClearGuildRequest();
  ClearPendingRequests();
  ClearSkillShopList();
  ClearDuelNames();
  // The skins just set are placed too, so the zone's windows batch.
  g_uiAtlasPages.Build(*this);
  return 1;
}

// Frees all that Init built except the UI locks, and copes with members that are still null, so it
// can run before the first build or after a partial one. It takes no lock itself: both callers,
// Init and Release, already hold m_csPanels.
void BCUI::ReleaseBuilt() {
  // The pages copy pictures about to go.
  g_uiAtlasPages.Release();
  m_talkWindows.Release();
  m_fishingGauge.Release();
  for (auto& popup : m_giftPanel) popup.reset();
  DeletePicture(m_pTargetBoxImage);
  DeletePicture(m_pTargetBoxImage2);
  DeletePicture(m_pTargetHpImage);
  DeletePicture(m_pGuildWarInfoImage);
  // This one is an array, so it needs delete[] and not DeletePicture.
  delete[] m_pStatusBoxMask;
  m_pStatusBoxMask = nullptr;
  DeletePicture(m_pPvpInfoImage);
  for (BCImage*& icon : m_pPvpClassImage) DeletePicture(icon);
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (!m_apOwnedPanels[i]) continue;
    // Clears the lookup slot only if it still points at the owned window. A panel that SetPanel
    // put there belongs to someone else and stays. The comparison must come before the reset,
    // while the owned pointer is still known.
    if (m_apPanels[i] == m_apOwnedPanels[i].get()) m_apPanels[i] = nullptr;
    m_apOwnedPanels[i].reset();
  }
  for (BCButton*& button : m_pHudButton) {
    delete button;
    button = nullptr;
  }
  for (BCNpcDialog*& dialog : m_apNpcDialogs) {
    delete dialog;
    dialog = nullptr;
  }
  delete m_pBalloonMenu;
  m_pBalloonMenu = nullptr;
  // Cleared so the pointer cannot outlive the popup; the flag beside it is put back to match, as
  // at the top of Init.
  m_pModalPopup = nullptr;
  m_bNoModalPopup = 1;
  // Lists the addresses of the globals, so DeletePicture nulls the globals themselves and not
  // copies in the list.
  for (BCImage** image : {&g_pTargetHpBarImage, &g_pTargetMpBarImage, &g_pTargetHpBarDownImage,
                          &g_pTargetMpBarDownImage, &g_pBalloonBodyImage, &g_pBalloonLineImage})
    DeletePicture(*image);
  for (BCMessageMenu*& box : m_pMsgMenu) {
    delete box;
    box = nullptr;
  }
}

// The locks are deleted here and not in ReleaseBuilt, because Init also calls that one and expects
// the locks to survive. The flag keeps a second Release from deleting them twice.
void BCUI::Release() {
  std::lock_guard<std::recursive_mutex> panels(m_csPanels);
  ReleaseBuilt();
  if (m_bEventCsCreated) {
    DeleteUILocks();
    m_bEventCsCreated = 0;
  }
}

// Sets the visible flag directly instead of calling Open. A bar already showing returns early and
// so keeps its place in the depth order.
void BCUI::OpenQuickSlotBar() {
  BCPanel* bar = GetPanel(kQuickSlotBar);
  if (!bar || bar->m_bVisible) return;
  bar->m_bVisible = 1;
  BringToFront(kQuickSlotBar);
}

// Close is called only on windows that are visible, so a hidden one is not closed a second time.
// With windows 0 and 9 open, 0 is closed and 9 stays.
void BCUI::CloseAllPanelsExcept() {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (m_apPanels[i] && m_apPanels[i]->m_bVisible && !IsIn(kKeptOpen, std::size(kKeptOpen), i)) m_apPanels[i]->Close();
}

// Moves the existing windows to a new screen size without recreating them. The tables are
// rewritten before any Relayout call because the windows take their new places from them, and the
// atlas pages are rebuilt at the end.
void BCUI::RelayoutPanels() {
  // Anchored to the bottom edge: at height 768 the area spans y 741 to 758, while x stays at 30 to
  // 341 for every width.
  g_rcChatInputArea = LayoutRect{30, g_iScreenHeight - 27, 341, g_iScreenHeight - 10};
  m_questInfoPanel.Relayout(1, nullptr);
  // The rows Init would build at this size; the windows keep pointing at
  // the tables.
  BuildCommonPanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefs);
  BuildEdition3PanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefsKel);
  const PanelDef* table = g_iNationCode == kKelEdition ? g_panelDefsKel : g_panelDefs;
  // Visits the windows in depth order, not table order, and reads the slots directly; an empty
  // slot is skipped.
  for (int index : m_aiDepthOrder)
    if (BCPanel* panel = m_apPanels[index]) panel->Relayout(1, table);
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog) dialog->Relayout();
  g_uiAtlasPages.Build(*this);
}

// Stores the pointer without taking ownership: the caller must keep the panel alive while it is in
// the table and take it out before deleting it. Null empties the slot, and an index outside the
// table is ignored. An owned window that is replaced lives on, unreachable by index, until
// ReleaseBuilt.
void BCUI::SetPanel(int index, BCPanel* panel) {
  std::lock_guard<std::recursive_mutex> panels(m_csPanels);
  if (index >= 0 && index < PANEL_TABLE_SIZE) m_apPanels[index] = panel;
}

// Runs the visitor with the table locked, so the window cannot be released by Release or swapped
// by SetPanel in the meantime. The visitor gets null for an empty or out-of-range slot and must
// test for it, and should not keep the pointer after returning.
int BCUI::WithPanel(int index, PanelVisitor visit, void* arg) {
  std::lock_guard<std::recursive_mutex> panels(m_csPanels);
  return visit(GetPanel(index), arg);
}

// A 0 does not mean the window is showing: it also covers a slot with no window and an index out
// of range.
int BCUI::IsPanelMadeAndHidden(int index) {
  return WithPanel(
      index, [](BCPanel* panel, void*) { return panel && !panel->LoadVisible() ? 1 : 0; }, nullptr);
}

// Takes no lock, so a thread that may run alongside Release should go through WithPanel instead.
// Negative and too large indices give null, the same as an empty slot.
BCPanel* BCUI::GetPanel(int index) const {
  return index >= 0 && index < PANEL_TABLE_SIZE ? m_apPanels[index] : nullptr;
}
