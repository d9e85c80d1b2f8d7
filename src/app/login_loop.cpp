/*
 * Drives the client's outer cycle: a login pass, then zone passes for as long as they ask for
 * another zone, then either the exit or a new login pass. A login pass loads two scenes, prepares
 * the glow targets, music and interface, and hands control to one of three menu runs chosen by the
 * pending next action. Those runs are reached through g_frontEndEntryHooks and report the chosen
 * zone through an out pointer. Once the player has entered the world the pass stops the music and
 * frees both scenes, and the zone goes to RunZonePass.
 */
#include "app/login_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame_loop.h"
#include "app/main_window.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "core/state/player_names.h"
#include "engine/effects/glow_effect.h"
#include "engine/scene/zone_colour.h"
#include "engine/sound/bgm.h"
#include "frontend/front_end_menus.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "uimgr/ui_events.h"
#include "windows/social/chat_lists.h"
#include "world/map_def_preload.h"
#include "world/terrain.h"

FrontEndEntryHooks g_frontEndEntryHooks{RunLoginMenu, RunServerSelectMenu, RunCharSelectAgain};

namespace {
// Doodads are put into the quad trees, so the trees must be initialised first. FreeScene takes
// things down in the opposite order, the map last.
void LoadScene(BCTerrain& terrain, const char* map) {
  terrain.LoadForInterface(map);
  terrain.LoadNavMesh(map);
  terrain.InitQuadTrees();
  terrain.AddDoodadsToQuadTrees();
}

void FreeScene(BCTerrain& terrain) {
  terrain.FreeQuadTrees();
  terrain.FreeNavMesh();
  terrain.FreeMap();
}

int MusicOff() { return g_clientOptions.m_iMusicLevel == OPTION_LEVEL_OFF; }

void StartLoginMusic() {
  if (MusicOff()) return;
  BgmCreate();
  // Nation code 4 gets the first track; elsewhere the remainder picks an index from 0 to
  // GAME_BGM_COUNT - 1.
  const char* track = g_iNationCode == 4 ? g_pszGameBgm[0] : g_pszGameBgm[std::rand() % GAME_BGM_COUNT];
  if (!BgmOpenFile(track)) return;
  BgmSetVolume(g_iBgmVolume);
  BgmPlay();
}

// The front end by the transition that led here; 1 when the player entered
// the world.
int RunFrontEnd(int* outZone) {
  const int action = GetNextAction();
  if (action == NEXT_ACTION_TO_CHAR_SELECT) {
    g_bAskSecondPassword = 0;
    // Cleared before the menu runs, so an action set during the run is still pending afterwards.
    // The receive state is reset before dispatch is enabled again.
    SetNextAction(NEXT_ACTION_NONE);
    g_bcMsgThread.ResetRecv();
    g_bcMsgThread.m_bDispatchEnabled.store(1);
    return g_frontEndEntryHooks.pfnRunCharSelectAgain(0, 0, g_szCharacterName, outZone);
  }
  g_bAskSecondPassword = 1;
  g_iPlayMinutes = 0;
  if (action == NEXT_ACTION_TO_SERVER_SELECT) {
    if (!g_frontEndEntryHooks.pfnRunServerSelectMenu(0, 0, g_szCharacterName, outZone)) return 0;
    SetNextAction(NEXT_ACTION_NONE);
    return 1;
  }
  g_iPlayTimeMode.store(-1);
  if (!g_frontEndEntryHooks.pfnRunLoginMenu(0, 0, g_szCharacterName, outZone)) return 0;
  // On this path the action is cleared after the run, and a run that ends without entering the
  // world leaves it set.
  if (action == NEXT_ACTION_TO_LOGIN) SetNextAction(NEXT_ACTION_NONE);
  return 1;
}
}  // namespace

void StopAndReleaseBgm() {
  BgmStop();
  BgmRelease();
}

int RunLoginPass(int* outZone) {
  // 1-2: the two scenes.
  std::memset(g_szCharacterName, 0, sizeof g_szCharacterName);
  PublishCharacterName(g_szCharacterName);
  PreloadLoginMapDefs();
  g_bcClientEventMgr.Reset();
  LoadScene(g_bcTerrain, LOGIN_SCENE_MAP);
  g_pLoginTerrain = new BCTerrain;
  LoadScene(*g_pLoginTerrain, CHAR_SELECT_SCENE_MAP);
  // 3-7.
  SetZoneColour(0);
  if (!PumpOneMessage()) return 0;
  CreateGlowTargets();
  if (!PumpOneMessage()) return 0;
  ShowGameCursor(1);
  StartLoginMusic();
  g_bcUI.Init(0);
  InitChatQueues();
  g_bcNetUIEventList.Init();
  if (!PumpOneMessage()) return 0;
  // 8-9: the front end.
  g_bFrontEndActive = 1;
  g_bCharacterNameSent = 0;
  g_iSecondPwFailures.store(0);
  int zone = 0;
  const int entered = RunFrontEnd(&zone);
  // The front end has set the chosen character's name.
  PublishCharacterName(g_szCharacterName);
  if (!entered) return 0;
  // 10-11: leave the scenes.
  g_bFrontEndActive = 0;
  if (!MusicOff()) {
    BgmSetVolume(g_iBgmVolume);
    StopAndReleaseBgm();
  }
  ClearRefusedNames();
  FreeScene(g_bcTerrain);
  if (g_pLoginTerrain) {
    FreeScene(*g_pLoginTerrain);
    delete g_pLoginTerrain;
    g_pLoginTerrain = nullptr;
  }
  FlushZoneDoodadDefUI();
  if (outZone) *outZone = zone;
  return 1;
}

int RunLoginLoop() {
  for (int pass = 1;; ++pass) {
    std::printf("RunLoginLoop pass[%d]\n", pass);
    std::fflush(stdout);
    int zone = 0;
    if (!RunLoginPass(&zone)) return 0;
    ZoneLoopNext next;
    // Zone changes stay in this inner loop without a login pass between them. An answer that is
    // neither the next zone nor the exit falls through to another login pass.
    do next = RunZonePass(zone);
    while (next == ZONE_NEXT_ZONE);
    if (next == ZONE_NEXT_EXIT) return 0;
  }
}
