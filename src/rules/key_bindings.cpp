/*
 * Binds keyboard keys, alone or with Ctrl, Alt or Shift, to game actions such as window toggles,
 * hot slots, pick-up, the combat stance and the sound levels. kLines is the table to edit;
 * BuildRows expands it into kRows, with separate rows for the left and right modifier keys, and
 * RegisterGameInputBindings hands those rows to the input layer. The handlers take no arguments,
 * so they read the player, the UI and the options from globals. Many first ask Guarded or
 * ChatActive, so that typing text does not also trigger game actions. In GM mode several letter
 * keys run a cycle list in place of their window.
 */
#include "rules/key_bindings.h"

#include <array>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "engine/input/input_facade.h"
#include "engine/sound/bgm.h"
#include "engine/sound/sound_mgr.h"
#include "engine/sound/volume_options.h"
#include "frontend/front_end_hooks.h"
#include "net/chat_msg_queue.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/input/scan_codes.h"
#include "platform/window/clipboard.h"
#include "rules/gm_cycle_lists.h"
#include "rules/npc_action_helpers.h"
#include "rules/play_control_hooks.h"
#include "rules/play_control_mouse.h"
#include "rules/player_unit_action.h"
#include "rules/ride_confirm.h"
#include "rules/rules_start_up.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/inv_bag.h"
#include "rules/text_entry_keys.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/world_overlay/minimap.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "ui/world_overlay/world_frame_switches.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/quest/shared_small_functions.h"
#include "windows/social/chat_history_keys.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/instant_msg_input.h"

namespace {
constexpr int kKindSoldier = 14000;
constexpr int kKindStanceA = 13000;
constexpr int kKindStanceB = 13001;
constexpr int kSkillStance = 42272;
constexpr int kSkillCarrierStance = 42620;
constexpr int kP2PTradeWindow = 11;
constexpr int kWarehouseWindow = 15;
constexpr int kWarehouseKeyItem = 49492;
constexpr int kGammaMax = 255;
constexpr int kSkillTeleport = 42228;
// Loudness falls as the number rises: 0 is the loudest music level, 5 the quietest that still
// plays, and 6 is off. The effect level uses the same 6 for off.
constexpr int kLevelOff = 6;
constexpr int kLevelQuietest = 5;
constexpr int kPasteBytes = 2048;
constexpr uint32_t kMouseMove = 16, kLeftDown = 2, kLeftUp = 1, kRightDown = 8, kRightUp = 4, kWheel = 128,
                   kMiddleUp = 32, kMiddleDown = 64;

// Modifier sets of a table line: each expands to its rows.
enum : uint8_t { kNone = 1, kCtrl = 2, kAlt = 4, kShift = 8 };

void TextOf(int id) { AddSystemChatMsg(g_bcTextList.GetText(id)); }
void Click() { PlayButtonClickSound(); }
BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }
// Without a player unit the kind is 0, which matches none of the kinds compared here, so callers
// need no null test of their own.
int MyKind() { return Me() ? Me()->m_iDefId : 0; }

bool TradeVisible() { return g_bcUI.IsPanelVisible(kP2PTradeWindow) != 0; }

// Both as they were when the row's key went down (text_entry_keys.h).
bool ChatActive() { return KeyRowChatLineOpen(); }
// Most rows do nothing while the chat line is active or a window takes
// key input.
bool Guarded() { return KeyRowKeysHeld(); }

void ToggleWithClick(KeyWindow window) {
  // The toggle's result is ignored, so the click sounds either way; OnIKey tests the result itself
  // and does not come through here.
  UIToggleKeyWindow(window);
  Click();
}
void GuardedToggle(KeyWindow window) {
  if (!Guarded()) ToggleWithClick(window);
}
// Letter keys that cycle in GM key mode and toggle a window otherwise.
void GmOrToggle(GmCycleKey key, KeyWindow window) {
  if (Guarded()) return;
  // GM mode takes the key over completely: while it is on, this key cannot toggle the window.
  if (g_bGmMode)
    RunGmCycleKey(key);
  else
    ToggleWithClick(window);
}

// Fills rows for keys that are bound but do nothing, such as Return, Alt+A and Ctrl with the
// keypad plus.
void Nothing() {}

void OnEscapeKey() {
  // One press ends at most one mode, the first in this order that is on. With two modes on, the
  // first two presses clear them and only the third reaches UIOnEscape.
  for (int32_t* mode : {&g_bRepairMode, &g_bCreatureRepairMode, &g_bCreatureRepairMode2, &g_bItemTargetMode,
                        &g_bItemKindTargetMode, &g_bPickPlayerMode}) {
    if (*mode) {
      *mode = 0;
      return;
    }
  }
  UIOnEscape();
}

void OnGraveKey() {
  if (!Guarded() && MyKind() == kKindSoldier) g_bcControlUnitSel.SelectNext();
}

// A key callback carries no arguments, so the slot is a template parameter and each digit gets its
// own function. The 0 key passes slot 0, not 10.
template <int kSlot>
void OnHotSlot() {
  if (!Guarded()) g_bcUI.OnHotSlotKey(kSlot);
}
// While the gamma edit switch is on, F1 to F6 also step the three gamma
// values (F1/F2 the maximum up and down, F3/F4 the minimum, F5/F6 the
// average), one at a time within a ramp's 0 to 255, and apply them.
void StepGamma(int key) {
  int* const values[] = {&g_iGammaMax, &g_iGammaMin, &g_iGammaAvg};
  // Keys 1 to 6 pair up by integer division: F4 gives (4 - 1) / 2 = 1, the minimum, and being even
  // steps it down; F5 gives 2, the average, and being odd steps it up.
  int& value = *values[(key - 1) / 2];
  value += (key % 2) ? 1 : -1;
  if (value < 0) value = 0;
  if (value > kGammaMax) value = kGammaMax;
  EmptyHook();
}
template <int kKey>
void OnFunction() {
  if (Guarded()) return;
  // The key's normal action runs first and is not suppressed by gamma editing, so F1 to F6 do both
  // while the switch is on.
  g_bcUI.OnFunctionKey(kKey);
  if (kKey <= 6 && g_bGammaEdit) StepGamma(kKey);
}

void OnMinusKey() {
  if (!Guarded()) UIResetHotSlotPending();
}

// Ctrl+Z and Ctrl+X: the quick-slot bar's next and previous page.
void OnCtrlZKey() {
  if (!Guarded()) HotSlotPageNext(0, 0, nullptr);
}
void OnCtrlXKey() {
  if (!Guarded()) HotSlotPagePrev(0, 0, nullptr);
}

void OnHomeKey() {
  // The hook may be unset, and the key then does nothing. There is no Guarded test, so this also
  // works while the chat line is open.
  if (g_playControlHooks.pfnSaveScreenshot) g_playControlHooks.pfnSaveScreenshot();
}

// Tab cycles the selection; in the private-shop setup (which takes it even
// while the chat line or a window has the keys) it opens the shop's detail
// and its text field, or else the chat line with the whisper partner.
void OnTabKey() {
  if (!UIIsShopSetupOpen()) {
    // Meca driver kinds are left out: Tab does not cycle their selection.
    if (!Guarded() && !IsMecaDriverKind(MyKind())) g_bcControlUnitSel.SelectGroup(0);
    return;
  }
  if (UIToggleShopSetupDetail()) {
    UIFocusShopSetupInput();
    g_bcImeMgr.Enable();
    return;
  }
  if (g_pChatInput) g_pChatInput->m_bActive = 1;
  g_bcImeMgr.Enable();
  InsertWhisperTarget();
}
void OnCtrlTabKey() {
  // Only kind 14000 selects group 1. Guarded is not asked, so an open chat line does not stop this
  // key.
  if (MyKind() == kKindSoldier) g_bcControlUnitSel.SelectGroup(1);
}

void OnSpaceKey() {
  if (UITakesSpaceKey() || Guarded()) return;
  BCVoUnit* me = Me();
  if (!me) return;
  // The loop stops at the selection's count or at CONTROL_SEL_MAX, whichever is lower, so an
  // oversized count cannot carry the index beyond that limit. Empty entries are skipped.
  for (int i = 0; i < g_bcControlUnitSel.m_iCount && i < CONTROL_SEL_MAX; ++i) {
    BCVoUnit* unit = g_bcControlUnitSel.m_apUnits[i];
    if (!unit) continue;
    BCVoObject* item = g_bcInstMgr.FindPickupTarget(unit);
    if (!item) continue;
    // Each selected unit looks for its own item. The player's own pick-up names only the item; for
    // any other unit the request also carries that unit's server id, to say who picks it up.
    if (unit == me)
      SendPlayerUnitAction(KEY_CMD_PICK_UP, uint32_t(item->m_iServerId));
    else
      SendPlayerUnitAction(KEY_CMD_CREATURE_PICK_UP, uint32_t(item->m_iServerId), uint32_t(unit->m_iServerId));
  }
}

// Chat history on the arrow keys is offered for these nation codes only.
bool HistoryNation() { return g_iNationCode == 0 || g_iNationCode == 1 || g_iNationCode == 2 || g_iNationCode == 4; }
void OnUpKey() {
  // The guard is the reverse of the usual one: the arrows act only while the chat line or a window
  // holds the keys, and do nothing during normal play.
  if (Guarded() && HistoryNation()) ChatHistoryPrev();
}
void OnDownKey() {
  if (Guarded() && HistoryNation()) ChatHistoryNext();
}

void StartMusic() {
  if (g_frontEndHooks.pfnStartGameMusic) g_frontEndHooks.pfnStartGameMusic();
}
void ApplyMusicLevel() {
  // The option is applied before g_iBgmVolume is read, so the volume passed on is the one in force
  // afterwards.
  ApplyBgmVolumeOption();
  BgmSetVolume(g_iBgmVolume);
}
void OnNumPlusKey() {
  int32_t& level = g_clientOptions.m_iMusicLevel;
  if (level <= 0) {
    TextOf(KEY_TEXT_MUSIC_LOUDEST);
    return;
  }
  // Louder means a smaller number. From 6 this gives 5; a value above 6 is first treated as off
  // and also becomes 5, so a stray option value returns to the scale.
  level = level > kLevelOff ? kLevelOff - 1 : level - 1;
  ApplyMusicLevel();
  // Going up one step at a time, level 5 is reached only from off, where the music had been
  // stopped and released, so it must be started again. Steps from 5 to 0 change only the volume.
  if (level == kLevelQuietest) StartMusic();
  TextOf(KEY_TEXT_MUSIC_LOUDER);
}
void OnNumMinusKey() {
  int32_t& level = g_clientOptions.m_iMusicLevel;
  if (level >= kLevelOff) {
    TextOf(KEY_TEXT_MUSIC_SILENT);
    return;
  }
  // A negative level counts as 0, so the next quieter one is 1.
  level = level < 0 ? 1 : level + 1;
  ApplyMusicLevel();
  // Stepping from 5 to 6 is not just a volume change: the music is stopped and released, which is
  // why OnNumPlusKey has to restart it.
  if (level == kLevelOff) {
    BgmStop();
    BgmRelease();
  }
  TextOf(KEY_TEXT_MUSIC_QUIETER);
}
void OnCtrlMKey() {
  int32_t& level = g_clientOptions.m_iMusicLevel;
  // Any level other than 6 counts as on. The earlier level is not remembered, so turning the music
  // off at 3 and on again gives 0, the loudest.
  if (level == kLevelOff) {
    TextOf(KEY_TEXT_MUSIC_ON);
    level = 0;
    ApplyMusicLevel();
    StartMusic();
  } else {
    TextOf(KEY_TEXT_MUSIC_OFF);
    BgmStop();
    BgmRelease();
    level = kLevelOff;
  }
}
void OnCtrlSKey() {
  // For nation code 1 the key does nothing and shows no text.
  if (g_iNationCode == 1) return;
  int32_t& level = g_clientOptions.m_iEffectLevel;
  if (level == kLevelOff) {
    TextOf(KEY_TEXT_EFFECTS_ON);
    level = 0;
  } else {
    TextOf(KEY_TEXT_EFFECTS_OFF);
    StopAmbientSound();
    // The level is set before ApplyEffectVolumeOption below, which has to run after it to act on
    // the new value. Turning effects back on gives 0, whatever the level was before.
    level = kLevelOff;
  }
  ApplyEffectVolumeOption();
  if (g_frontEndHooks.pfnForgetZoneSound) g_frontEndHooks.pfnForgetZoneSound();
}

void OnCtrlBKey() {
  g_bBalloonMode = !g_bBalloonMode;
  TextOf(g_bBalloonMode ? KEY_TEXT_BALLOONS_ON : KEY_TEXT_BALLOONS_OFF);
  UIRefreshBalloonButtons();
}
void OnCtrlNKey() { g_bShowCharTags = !g_bShowCharTags; }
void OnUKey() {
  if (Guarded()) return;
  // The bars switch in GM mode as well; there the key also runs its cycle list.
  g_bShowOwnBars = !g_bShowOwnBars;
  if (g_bGmMode) RunGmCycleKey(GM_KEY_U);
}

void OnCKey() { GuardedToggle(KEY_WINDOW_CHAR_ATTR); }
void OnAltCKey() {
  // Like Alt+F, Alt+J and Alt+Y this asks ChatActive and not Guarded, so a window that takes key
  // input does not block it, but an open chat line does.
  if (!ChatActive()) ToggleWithClick(KEY_WINDOW_CHAT_BAN);
}
// The stance request of Ctrl+C once the checks of the ridden carrier or of
// the player alone have passed; 0 when refused.
bool StanceNeedsMet(BCVoUnit* me, BCVoUnit* manaOwner) {
  // Mana is read from manaOwner, the carrier when riding, while the driver's kind and the fishing
  // rod are read from the player. At least 1 mana is needed.
  if (manaOwner->GetMP() < 1) {
    TextOf(IsMecaDriverKind(me->m_iDefId) ? KEY_TEXT_MECA_NO_MANA : KEY_TEXT_NO_MANA);
    return false;
  }
  if (me->HoldsFishingRod()) {
    TextOf(KEY_TEXT_STANCE_FISHING_ROD);
    return false;
  }
  return true;
}
// A skill the edition-4 stance needs; 0 when it is known, else its text.
bool KnowsOrSays(BCVoUnit* me, int skill, int text) {
  // On false the text has already been shown, so callers just return without sending.
  if (me->FindSkill(skill)) return true;
  TextOf(text);
  return false;
}

// Ctrl+C copies the chat line's selection; without one the stance kinds
// take (1013) or leave (1014) the combat stance with the weapon of their
// stance slot: meca drivers on foot slot 3, riding their carrier's slot 10,
// kinds 13000 and 13001 slot 16.
void OnCtrlCKey() {
  // Copying comes before the unit is looked at, so it works for any kind and even without a player
  // unit.
  if (g_pChatInput && g_pChatInput->HasSelection()) {
    g_pChatInput->CopySelectionToClipboard();
    return;
  }
  BCVoUnit* me = Me();
  if (!me) return;
  const int kind = me->m_iDefId;
  const bool riding = me->HasCompanion() != 0;
  BCVoUnit* carrier = riding ? me->GetCompanionUnit() : nullptr;
  if (IsMecaDriverKind(kind)) {
    // A meca driver needs a weapon in the stance slot of whoever fights: the carrier when riding,
    // the driver on foot. The other two stance kinds are tested on the player alone, riding or
    // not.
    BCVoUnit* holder = riding ? carrier : me;
    if (!holder || !holder->GetEquip(holder->GetStanceSlot())) return;
  } else if (kind == kKindStanceA || kind == kKindStanceB) {
    if (!me->GetEquip(me->GetStanceSlot())) return;
  } else {
    return;
  }
  if (!me->m_bPlaced || me->IsActionBlocked()) return;
  // Leaving the stance is decided before the mana, rod and skill tests, so a player who has run
  // out of mana can still leave it.
  if (me->m_bStance) {
    SendPlayerUnitAction(KEY_CMD_STANCE_OFF);
    return;
  }
  if (riding) {
    if (!carrier || !carrier->m_bPlaced || carrier->IsActionBlocked()) return;
    // When riding, the stance may be on the carrier and not on the player, so both are looked at
    // before the key is taken as a request to enter it.
    if (carrier->m_bStance) {
      SendPlayerUnitAction(KEY_CMD_STANCE_OFF);
      return;
    }
    if (!StanceNeedsMet(me, carrier)) return;
    // For nation code 4, a rider also needs a meca carrier kind beneath him and skill 42620; a
    // carrier of another kind is refused silently.
    if (g_iNationCode == 4) {
      if (!IsMecaCarrierKind(carrier->m_iDefId)) return;
      if (!KnowsOrSays(me, kSkillCarrierStance, KEY_TEXT_NO_CARRIER_STANCE_SKILL)) return;
    }
  } else {
    if (!StanceNeedsMet(me, me)) return;
    if (g_iNationCode == 4) {
      // On foot class 1 needs skill 42272 and class 3 needs 42620. Any other class cannot enter
      // the stance, and no text says so.
      const int cls = me->GetClass();
      if (cls == 1) {
        if (!KnowsOrSays(me, kSkillStance, KEY_TEXT_NO_STANCE_SKILL)) return;
      } else if (cls == 3) {
        if (!KnowsOrSays(me, kSkillCarrierStance, KEY_TEXT_NO_CARRIER_STANCE_SKILL)) return;
      } else {
        return;
      }
    }
  }
  SendPlayerUnitAction(KEY_CMD_STANCE_ON);
}
void OnEKey() { GmOrToggle(GM_KEY_E, KEY_WINDOW_EMOTICON); }
void OnAltFKey() {
  if (ChatActive() || g_bGmMode || TradeVisible()) return;
  ToggleWithClick(KEY_WINDOW_FRIEND_INFO);
}
void OnCtrlFKey() { AskRideToggle(); }
void OnCtrlGKey() { AskDismount(); }
void OnHKey() { GuardedToggle(KEY_WINDOW_HELP); }
void OnIKey() {
  if (Guarded() || TradeVisible()) return;
  // The click sounds only when the toggle reports success, unlike OnVKey, which toggles the same
  // window and clicks regardless.
  if (UIToggleKeyWindow(KEY_WINDOW_INVENTORY)) Click();
}
void OnAltJKey() {
  if (ChatActive() || g_bGmMode || TradeVisible()) return;
  UIToggleKeyWindow(KEY_WINDOW_GUILD_INFO);
}
void OnKKey() {
  if (Guarded()) return;
  // The trade window is looked at only outside GM mode, so the GM cycle runs while a trade is
  // open.
  if (g_bGmMode)
    RunGmCycleKey(GM_KEY_K);
  else if (!TradeVisible())
    ToggleWithClick(KEY_WINDOW_SKILL);
}
void OnLKey() { GmOrToggle(GM_KEY_L, KEY_WINDOW_AUTO_PICK); }
void OnMKey() {
  if (Guarded()) return;
  if (g_bGmMode)
    RunGmCycleKey(GM_KEY_M);
  else
    ToggleMinimap();
}
void OnNKey() {
  if (Guarded()) return;
  if (g_bGmMode) {
    RunGmCycleKey(GM_KEY_N);
    return;
  }
  ToggleBigMap(0, 0, nullptr);
  Click();
}
void OnOKey() {
  if (!Guarded() && !g_bGmMode) ToggleWithClick(KEY_WINDOW_OPTION);
}
void OnPKey() { GmOrToggle(GM_KEY_P, KEY_WINDOW_PARTY); }
void OnQKey() { GmOrToggle(GM_KEY_Q, KEY_WINDOW_QUEST); }
void OnRKey() { GmOrToggle(GM_KEY_R, KEY_WINDOW_HOT_SLOT); }
int32_t OnWarehouseYes(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  g_bcUI.ToggleChangoPanel();
  return 1;
}
// Alt+S: the warehouse away from its NPC. With the key item it opens at
// once; without it the player is asked first (the toggle then uses a pass).
void OnAltSKey() {
  // Closing an open warehouse comes first and needs neither the key item nor a player unit.
  if (g_bcUI.IsPanelVisible(kWarehouseWindow)) {
    g_bcUI.ToggleChangoPanel();
    return;
  }
  BCVoUnit* me = Me();
  if (!me) return;
  BCInvBag* mainBag = me->GetInvBag();
  BCInvBag* thirdBag = me->GetInvBag3();
  // Either the main or the third bag may hold the key item, and a bag pointer that is null counts
  // as not having it.
  if ((mainBag && mainBag->HasItem(kWarehouseKeyItem)) || (thirdBag && thirdBag->HasItem(kWarehouseKeyItem))) {
    g_bcUI.ToggleChangoPanel();
    return;
  }
  npc_action::Ask(KEY_TEXT_ASK_WAREHOUSE, OnWarehouseYes, 0);
}
void OnTKey() { GmOrToggle(GM_KEY_T, KEY_WINDOW_CHAT); }
void OnAltTKey() { UIToggleRemoteShop(); }
void OnVKey() {
  if (!Guarded() && !TradeVisible()) ToggleWithClick(KEY_WINDOW_INVENTORY);
}
void OnCtrlVKey() {
  if (ChatActive()) {
    // The selection goes first, so the pasted text takes its place.
    g_pChatInput->DeleteSelection();
    // One byte more than the 2048 of text leaves room for the terminator.
    char text[kPasteBytes + 1] = {};
    if (!PasteTextFromClipboard(text, int(sizeof(text)))) return;
    // Tabs become spaces; a lead byte takes its trail byte along.
    for (size_t i = 0; text[i]; ++i) {
      // A byte of 0x80 or above is skipped together with the one after it, so half of a two-byte
      // character is never changed. The test for a following byte keeps a lead byte at the very
      // end from moving the scan past the terminator.
      if (uint8_t(text[i]) >= 0x80) {
        if (text[i + 1]) ++i;
        continue;
      }
      if (text[i] == '\t') text[i] = ' ';
    }
    g_pChatInput->InsertText(text);
    return;
  }
  // Without an open chat line the instant-message inputs get the first chance; the guild message
  // is tried only when they do not take the text.
  if (PasteIntoInstantMsgInputs()) return;
  PasteToGuildMsg();
}
void OnXKey() {
  if (Guarded()) return;
  Click();
  UIToggleInGameMainMenu();
}
void OnYKey() {
  if (!Guarded()) SendAction1010();
}
void OnAltYKey() {
  // Works for nation code 0 only, and not in GM mode or during a trade.
  if (ChatActive() || g_iNationCode != 0 || g_bGmMode || TradeVisible()) return;
  UIToggleKeyWindow(KEY_WINDOW_GUILD_ALLIANCE);
}
void OnZKey() {
  if (Guarded()) return;
  if (g_bGmMode) {
    RunGmCycleKey(GM_KEY_Z);
    return;
  }
  BCVoUnit* me = Me();
  if (!me || !me->FindSkill(kSkillTeleport)) return;
  // The box opens outside free-PK zones for a player who has skill 42228. Inside one, GM rights
  // are needed as well as the skill.
  if (!IsFreePkZone(g_iCurrentZone) || me->m_bGmRights) UIOpenTeleportBox();
}

// Makes one argument-free function per GM key. Neither Guarded nor g_bGmMode is tested here; the
// key goes straight to RunGmCycleKey.
template <GmCycleKey kKey>
void GmOnly() {
  RunGmCycleKey(kKey);
}

// One key with the modifier sets that share a handler. The sets are the local kNone to kShift
// bits, not the KEYMOD masks; BuildRows translates them.
struct Line {
  uint8_t key;
  uint8_t sets;
  KeyCallbackFn fn;
};

// The table; a line with several modifier sets is one handler on each row.
constexpr Line kLines[] = {
    {DIK_ESCAPE, kNone, OnEscapeKey},
    {DIK_GRAVE, kNone, OnGraveKey},
    {DIK_1, kNone | kCtrl, OnHotSlot<1>},
    {DIK_2, kNone | kCtrl, OnHotSlot<2>},
    {DIK_3, kNone | kCtrl, OnHotSlot<3>},
    {DIK_4, kNone | kCtrl, OnHotSlot<4>},
    {DIK_5, kNone | kCtrl, OnHotSlot<5>},
    {DIK_6, kNone | kCtrl, OnHotSlot<6>},
    {DIK_7, kNone | kCtrl, OnHotSlot<7>},
    {DIK_8, kNone | kCtrl, OnHotSlot<8>},
    {DIK_9, kNone | kCtrl, OnHotSlot<9>},
    {DIK_0, kNone | kCtrl, OnHotSlot<0>},
    {DIK_F1, kNone | kCtrl | kShift, OnFunction<1>},
    {DIK_F2, kNone | kCtrl | kShift, OnFunction<2>},
    {DIK_F3, kNone | kCtrl | kShift, OnFunction<3>},
    {DIK_F4, kNone | kCtrl | kShift, OnFunction<4>},
    {DIK_F5, kNone | kCtrl | kShift, OnFunction<5>},
    {DIK_F6, kNone | kCtrl | kShift, OnFunction<6>},
    {DIK_F7, kNone | kCtrl | kShift, OnFunction<7>},
    {DIK_F8, kNone | kCtrl | kShift, OnFunction<8>},
    {DIK_F9, kNone | kCtrl | kShift, OnFunction<9>},
    {DIK_F10, kNone | kCtrl | kShift, OnFunction<10>},
    {DIK_F11, kNone | kCtrl | kShift, OnFunction<11>},
    {DIK_F12, kNone | kCtrl | kShift, OnFunction<12>},
    {DIK_MINUS, kNone, OnMinusKey},
    {DIK_RETURN, kNone, Nothing},
    {DIK_HOME, kNone, OnHomeKey},
    {DIK_TAB, kNone, OnTabKey},
    {DIK_TAB, kCtrl, OnCtrlTabKey},
    {DIK_SPACE, kNone, OnSpaceKey},
    {DIK_UP, kNone | kCtrl, OnUpKey},
    {DIK_DOWN, kNone | kCtrl, OnDownKey},
    {DIK_ADD, kNone, OnNumPlusKey},
    {DIK_SUBTRACT, kNone, OnNumMinusKey},
    {DIK_ADD, kCtrl, Nothing},
    {DIK_SUBTRACT, kCtrl, Nothing},
    {DIK_A, kNone, GmOnly<GM_KEY_A>},
    {DIK_A, kAlt, Nothing},
    {DIK_B, kNone, GmOnly<GM_KEY_B>},
    {DIK_B, kCtrl, OnCtrlBKey},
    {DIK_C, kNone, OnCKey},
    {DIK_C, kAlt, OnAltCKey},
    {DIK_C, kCtrl, OnCtrlCKey},
    {DIK_D, kNone, GmOnly<GM_KEY_D>},
    {DIK_E, kNone, OnEKey},
    {DIK_F, kNone, GmOnly<GM_KEY_F>},
    {DIK_F, kAlt, OnAltFKey},
    {DIK_F, kCtrl, OnCtrlFKey},
    {DIK_G, kNone, GmOnly<GM_KEY_G>},
    {DIK_G, kCtrl, OnCtrlGKey},
    {DIK_H, kNone, OnHKey},
    {DIK_H, kAlt, Nothing},
    {DIK_I, kNone, OnIKey},
    {DIK_I, kAlt, Nothing},
    {DIK_J, kNone, Nothing},
    {DIK_J, kAlt, OnAltJKey},
    {DIK_K, kNone, OnKKey},
    {DIK_L, kNone, OnLKey},
    {DIK_M, kNone, OnMKey},
    {DIK_M, kCtrl, OnCtrlMKey},
    {DIK_M, kAlt, Nothing},
    {DIK_N, kNone, OnNKey},
    {DIK_N, kCtrl, OnCtrlNKey},
    {DIK_O, kNone, OnOKey},
    {DIK_P, kNone, OnPKey},
    {DIK_P, kAlt, Nothing},
    {DIK_Q, kNone, OnQKey},
    {DIK_R, kNone, OnRKey},
    {DIK_S, kNone, GmOnly<GM_KEY_S>},
    {DIK_S, kCtrl, OnCtrlSKey},
    {DIK_S, kAlt, OnAltSKey},
    {DIK_T, kNone, OnTKey},
    {DIK_T, kAlt, OnAltTKey},
    {DIK_U, kNone, OnUKey},
    {DIK_V, kNone, OnVKey},
    {DIK_V, kCtrl, OnCtrlVKey},
    {DIK_W, kNone | kShift, GmOnly<GM_KEY_W>},
    {DIK_X, kNone, OnXKey},
    {DIK_X, kAlt, Nothing},
    {DIK_X, kCtrl, OnCtrlXKey},
    {DIK_Y, kNone, OnYKey},
    {DIK_Y, kAlt, OnAltYKey},
    {DIK_Z, kNone, OnZKey},
    {DIK_Z, kCtrl, OnCtrlZKey},
};

// Expands each table line into one row per physical modifier key. A digit with kNone | kCtrl takes
// three rows (plain, right Ctrl, left Ctrl), and a function key with kNone | kCtrl | kShift takes
// five. GAME_KEY_BINDING_COUNT has to match the expanded total: a larger count leaves zeroed rows
// with a null handler at the end, a smaller one loses the last rows.
std::array<GameKeyBinding, GAME_KEY_BINDING_COUNT> BuildRows() {
  std::array<GameKeyBinding, GAME_KEY_BINDING_COUNT> rows{};
  size_t n = 0;
  auto add = [&](uint8_t mask, const Line& line) {
    // The bound keeps surplus rows from being written past the array; they are dropped without a
    // message.
    if (n < rows.size()) rows[n] = GameKeyBinding{mask, line.key, line.fn};
    ++n;
  };
  for (const Line& line : kLines) {
    if (line.sets & kNone) add(0, line);
    if (line.sets & kCtrl) add(KEYMOD_RCONTROL, line), add(KEYMOD_LCONTROL, line);
    if (line.sets & kAlt) add(KEYMOD_RALT, line), add(KEYMOD_LALT, line);
    if (line.sets & kShift) add(KEYMOD_RSHIFT, line), add(KEYMOD_LSHIFT, line);
  }
  return rows;
}

// Built when the program's globals are initialised, so another file's global initialiser could
// read it before it is filled.
const std::array<GameKeyBinding, GAME_KEY_BINDING_COUNT> kRows = BuildRows();

void MouseHandlerStub() {}
}  // namespace

// The pointer stays valid for the whole run. It carries no length, so callers need
// GAME_KEY_BINDING_COUNT to know where the rows end.
const GameKeyBinding* GetGameKeyBindings() { return kRows.data(); }

int IsAltDown() { return (IsKeyDown(DIK_LMENU) || IsKeyDown(DIK_RMENU)) ? 1 : 0; }
int IsShiftDown() { return (IsKeyDown(DIK_LSHIFT) || IsKeyDown(DIK_RSHIFT)) ? 1 : 0; }

void SendAction1010() { SendPlayerUnitAction(KEY_CMD_ACTION_1010); }

void SendInsertKeyAction() {
  // For other nation codes the key sends nothing.
  if (g_iNationCode == 3) SendPlayerUnitAction(KEY_CMD_INSERT);
}

void RegisterGameInputBindings() {
  // The clearing calls stand before the registrations because running them afterwards would remove
  // the rows just added.
  ClearKeyboardCallbacks();
  ClearMouseCallbacks();
  FlushKeyboardInput();
  EnableKeyboardCallbacks();
  // The mouse reaches the play control through the window's messages; no
  // mouse device exists, so these registrations keep nothing.
  for (uint32_t mask : {kMouseMove, kLeftDown, kLeftUp, kRightDown, kRightUp, kMiddleUp, kMiddleDown})
    RegisterMouseCallback(mask, MouseHandlerStub);
  // The wheel is registered only when the hardware cursor option is on at the time of this call;
  // changing the option later has no effect here until it runs again.
  if (g_clientOptions.m_iHardwareCursor) RegisterMouseCallback(kWheel, MouseHandlerStub);
  for (const GameKeyBinding& row : kRows) RegisterKeyboardCallback(row.byModifiers, row.byKey, row.pfnHandler);
}
