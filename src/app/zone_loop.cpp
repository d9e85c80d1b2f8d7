#include "app/zone_loop.h"

#include <strings.h>

#include <cstdio>

#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/unit_pool.h"
#include "app/damage_numbers.h"
#include "app/enter_zone_requests.h"
#include "app/frame_loop.h"
#include "app/login_loop.h"
#include "app/render_frame.h"
#include "app/status_requests.h"
#include "app/tick_pacer.h"
#include "app/zone_setup_steps.h"
#include "core/files/error_log.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "core/state/current_zone.h"
#include "core/state/loading_progress.h"
#include "core/state/next_action.h"
#include "core/state/status_text_state.h"
#include "engine/cache/asset_upkeep.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/input/input_facade.h"
#include "engine/scene/camera.h"
#include "engine/scene/rain.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/zone_colour.h"
#include "engine/sound/sound_mgr.h"
#include "frontend/front_end_menus.h"
#include "frontend/in_game_menu.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "net/client_event_manager.h"
#include "net/map_mark_list.h"
#include "net/msg_thread.h"
#include "net/server_lists_record.h"
#include "net/world_update_queue.h"
#include "objects/castle_structure_block.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/object_resources.h"
#include "objects/unit_area_list.h"
#include "platform/system/clock.h"
#include "platform/window/cursor.h"
#include "rules/gm_cycle_lists.h"
#include "rules/play_control_steps.h"
#include "rules/rules_start_up.h"
#include "rules/unit_selection.h"
#include "ui/ime_mgr.h"
#include "ui/world_overlay/marked_name_set.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/ui_events.h"
#include "uimgr/ui_layout.h"
#include "windows/character/skill_panel.h"
#include "windows/inventory/minibar_mark.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_lists.h"
#include "windows/social/social_requests.h"
#include "world/cell_grid.h"
#include "world/map_def_preload.h"
#include "world/map_info.h"
#include "world/nav_a_star.h"
#include "world/path_grid.h"
#include "world/screen_fade.h"
#include "world/terrain.h"
#include "world/zone_fog_light.h"
#include "world/zone_map_table.h"

char g_szDefaultGameServerAddress[DEFAULT_GAME_SERVER_ADDRESS_SIZE] = "127.0.0.1";
uint32_t g_dwWinMainStartTime = 0;
void (*g_pfnRunFrameLoop)(FrameLoopState& state) = RunFrameLoop;
void (*g_pfnDrawLoadingScreenNoBar)() = nullptr;

namespace {
constexpr float kOrbitPitch = 1.418f;
constexpr float kOrbitYaw = 0.136f;
constexpr float kOrbitDistance = 200.0f;
constexpr int kMinimapSize = 128;
constexpr int kFirstSceneLight = 1;
constexpr int kLastSceneLight = 10;

void DrawLoading() {
  if (g_frameLoopHooks.pfnDrawLoadingScreen) g_frameLoopHooks.pfnDrawLoadingScreen();
}

void Progress(int value) {
  g_iLoadingProgress = value;
  DrawLoading();
}

int NameIs(const char* mapName, const char* name) { return strcasecmp(mapName, name) == 0; }

int FloatingNumberStep(BCDelayedCall*) { return UpdateFloatingNumbers(); }

// The zone a transition or the front end asks for, checked against the zone
// table: an id from the server outside it would index past the map names.
int CheckedZone(int zone) {
  if (zone >= 0 && zone < ZONE_COUNT) return zone;
  WriteErrorLog("LoadZone Zone Error[%d]\n", zone);
  return 0;
}

void ChooseZoneAndMap(int frontEndZone, int action, const char** outMap) {
  int zone;
  if (!IsZoneToZoneAction(action)) {
    ResetPartyAndBagGlobals();
    zone = frontEndZone;
  } else {
    if (action == NEXT_ACTION_REENTER || action == NEXT_ACTION_REENTER2) g_iNextZone = 0;
    zone = g_iNextZone;
  }
  zone = CheckedZone(zone);
  *outMap = g_pszZoneMapName[zone];
  SetZoneColour(zone);
  g_iCurrentZone = zone;
  DeriveZoneFacts(*outMap);
  g_bServerCountdown.store(0);
  g_iServerCountdown.store(0);
}

void LoadMapSteps(const char* map) {
  PreloadMapDefs(map);
  Progress(1);
  g_bcTerrain.Load(map);
  g_bcTerrain.LoadNavMesh(map);
  Progress(32);
  ClearMapInfoLists();
  LoadMapInfo(map);
  Progress(32);
  g_cellGrid.Init(g_bcTerrain.GetExtentX(), g_bcTerrain.GetExtentZ());
  Progress(32);
  g_bcTerrain.InitQuadTrees();
  Progress(33);
  SetupPathGridFinder(g_bcTerrain.GetExtentX(), g_bcTerrain.GetExtentZ());
  Progress(34);
  LoadPathGrid(map);
  _G_InitAStarNav(&g_bcTerrain);
  Progress(39);
  FreePathGridFinder();
  Progress(39);
  g_bcTerrain.AddDoodadsToQuadTrees();
  g_bcDelayedCallList.Init();
  // The windows wear the skin of the chosen character's class.
  g_bcMinimap.Load(map, kMinimapSize, kMinimapSize, g_iChosenCharClass);
  g_bcUI.SetPanelSkins(g_iChosenCharClass);
  Progress(95);
  RegisterGameInputBindings();
  ActivateMouseCursor();
  Progress(95);
  g_bcCamera.SetOrbit(kOrbitPitch, kOrbitYaw, kOrbitDistance * g_fUnitDrawScale, 0.0f, 0.0f, 0.0f, 0, 1);
  CreateChatInput();
  Progress(95);
  Progress(100);
}

// The per-zone state of the loop and of the parts it resets, in their
// order; the trace times the resets of the other parts.
void ResetZoneState(FrameLoopState& state) {
  uint32_t start = timeGetTime();
  ResetGmCycleIndices();
  ClearBulletList();
  ClearHudValueBlock();
  ResetPlayerBlockValues();
  ClearMarkedNames();
  g_bcMapMarkList.Clear();
  ClearServerNotices();
  g_bcInGameMenu.Reset();
  std::printf("MP3 LOAD TIME[%d]\n", int(timeGetTime() - start));
  std::fflush(stdout);
  g_bcInGameMenu.m_bExitRequested = 0;
  StartZoneFadeIn();
  g_statusTextState.Clear();
  g_bLogoutNotice1.store(0);
  g_bLogoutNotice2.store(0);
  ResetZoneGlobals();
  g_bInGame = 0;
  g_bZoneActive = 1;
  g_iWorldClock = 0;
  g_bWorldRainFlag = 0;
  ShowGameCursor(1);
  g_bInGameMenuContinueA = 0;
  g_bInGameMenuContinueB = 0;
  // The music-check and the other frame timers start now; no ambient sound
  // plays yet, so the zone's first sound step starts one.
  ResetFrameLoopState(state);
  g_iCurrentAmbientSound = -1;
}

void FreeZone() {
  g_bcMinimap.Free();
  g_bcWorldUpdateQueue.Release();
  g_bcDelayedCallList.Clear();
  ClearMapAreaLists();
  g_cellGrid.Free();
  FreeNavPathFinder();
  g_bcTerrain.FreeQuadTrees();
  FreePathGridFinder2();
  g_bcTerrain.FreeNavMesh();
  g_bcTerrain.FreeMap();
  FlushZoneDoodadDefs();
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  FreeBulletPool();
  FreeEquipmentPool();
  FreeBodyCompoPool();
  FreeMoneyPool();
  ResetUnitPool();
}
}  // namespace

void ShowGameCursor(int show) {
  if (g_clientOptions.m_iHardwareCursor == 0)
    GfxShowCursor(show);
  else
    PlatShowCursor(show);
}

void DeriveZoneFacts(const char* mapName) {
  const char* map = mapName ? mapName : "";
  g_iZoneDungeonKind = 0;
  if (NameIs(map, "magic_dungeon1") || NameIs(map, "magic_dungeon2") || NameIs(map, "magic_dungeon4"))
    g_iZoneDungeonKind = 1;
  else if (NameIs(map, "magic_dungeon3"))
    g_iZoneDungeonKind = 2;
  else if (NameIs(map, "sinjung_grid_1") || NameIs(map, "magae6top") || NameIs(map, "imagae6top"))
    g_iZoneDungeonKind = 3;
  g_bZoneIsChungaeStair = NameIs(map, "chungaestair");
  g_bZoneIsJIsland = NameIs(map, "j_island");
}

void SendEnterRequest(int action) {
  switch (action) {
    case NEXT_ACTION_ENTER_BY_NAME:
      SendEnterZoneByName(g_szCharacterName, g_szPendingZoneName, uint32_t(g_iNextZone));
      break;
    case NEXT_ACTION_ENTER_BY_NAME2:
      SendEnterZoneByName2(g_szCharacterName, g_szPendingZoneName, uint32_t(g_iNextZone));
      break;
    case NEXT_ACTION_ENTER_AT:
      SendEnterZoneAt(g_szCharacterName, uint32_t(g_iEnterAtA), uint32_t(g_iEnterAtB), uint32_t(g_iEnterAtC),
                      uint32_t(g_iEnterAtD));
      break;
    case NEXT_ACTION_ENTER_WITH_VALUE: SendEnterZoneWithValue(g_szCharacterName, uint32_t(g_iEnterValue)); break;
    default: SendEnterZone(g_szCharacterName); break;
  }
}

void LoadZone(int frontEndZone, FrameLoopState& state) {
  // Refusals last for one zone.
  ClearRefusedNames();
  // 1-3: the loading screen, an empty registry, the zone and its facts.
  ShowGameCursor(0);
  DrawLoading();
  ClearFloatingNumbers();
  DrawLoading();
  g_bcInstMgr.Init();
  // The server's structure lists and the area-effect lists start empty.
  ClearStructureLists();
  g_areaEffectListA.ClearAreaEffectList();
  g_areaEffectListB.ClearAreaEffectList();
  Progress(0);
  const int action = GetNextAction();
  const char* map = nullptr;
  ChooseZoneAndMap(frontEndZone, action, &map);
  // 4-10: the map and everything built from it.
  LoadMapSteps(map);
  // 11-12: ticks from zero, the floating numbers aging once a tick.
  g_iClientTick = 0;
  g_iServerTick = 0;
  g_dwLastTickTime = 0;
  g_bClosingNotice = 0;
  g_bcMyUnit.Reset();
  g_bcDelayedCallList.Add(FloatingNumberStep, nullptr, 0, 0, nullptr);
  g_bcUI.OpenQuickSlotBar();
  // 13: the enter request; a zone-to-zone transition is handled now. The
  // queue takes updates from just before it: the entering update answers it
  // and may come while the rest of the zone loads; an update before it
  // belongs to no zone.
  g_bcWorldUpdateQueue.Init();
  SendEnterRequest(action);
  if (IsZoneToZoneAction(action)) SetNextAction(NEXT_ACTION_NONE);
  // 14.
  if (g_frameLoopHooks.pfnSetCursorRow) g_frameLoopHooks.pfnSetCursorRow(CURSOR_ROW_DEFAULT);
  ResetUnitSelection();
  MarkAllAssetsUnused();
  g_bcImeMgr.Disable();
  if (GfxGetDevice())
    for (int light = kFirstSceneLight; light <= kLastSceneLight; ++light) GfxLightEnable(uint32_t(light), 0);
  // 15.
  ResetZoneState(state);
  // 16.
  if (g_bReopenPartyPanel) OpenPartyPanel();
  InitNationRuleTables();
  InitUILayout();
  g_bTickUnbounded = 0;
  std::printf("ORUN TOTAL LOADING TIME[%d]\n", int(timeGetTime() - g_dwWinMainStartTime));
  std::fflush(stdout);
  // 17.
  g_serverListsRecords[0].Clear();
  ResetChatBanState();
  g_bcTerrain.PrepareShaderTerrain();
  SetupZoneBossMobs(g_iCurrentZone);
  SetMinibarMark(0);
  // The new-message marker lives until the next zone load.
  g_bNewInstantMsg = 0;
  g_bcUI.CloseAllPanelsExcept();
  g_bSkillDeleteMode = 0;
  g_bcUI.ResetEscapeRequestCount();
}

int RunServerMove() {
  g_bcMsgThread.Close();
  Sleep(CONN_CLOSE_SETTLE_MS);
  const char* address = g_szServerMoveAddress[0] ? g_szServerMoveAddress : g_szDefaultGameServerAddress;
  ConnectAndLoginMd5(address, g_iServerMovePort, g_szAccount, g_szPasswordDigest, 0);
  const uint32_t start = timeGetTime();
  for (;;) {
    if (g_bcMsgThread.m_iReplyResult.load() == 0) {
      g_bcMsgThread.m_iReplyResult.store(-1);
      g_bTimedNoticeMode = 0;
      return 1;
    }
    if (timeGetTime() - start >= SERVER_MOVE_WAIT_MS) {
      SetNextAction(NEXT_ACTION_TO_SERVER_SELECT);
      g_bTimedNoticeMode = 0;
      return 0;
    }
    // The worker writes the answer; a short sleep leaves the core to it.
    Sleep(SERVER_MOVE_POLL_MS);
  }
}

ZoneLoopNext RunZoneTeardown() {
  // 1-3: leave notice, the zone's screen state, sounds and music.
  if (g_iNationCode == 0 && g_bcMyUnit.GetUnit()) SendZoneLeaveNotice();
  if (g_pfnDrawLoadingScreenNoBar) g_pfnDrawLoadingScreenNoBar();
  // The talks are closed at the server; their windows stay open.
  g_bcUI.m_talkWindows.SendCloseNotices();
  g_bZoneActive = 0;
  g_bInGame = 0;
  // Updates still in flight answer to the zone being left.
  g_bcWorldUpdateQueue.Disable();
  ShowGameCursor(0);
  g_bcMyUnit.Reset();
  g_bcInGameMenu.Reset();
  g_iWorldClock = 0;
  UpdateZoneFogLight();
  StopRain();
  StopAmbientSound();
  StopUnitLoopSound();
  StopAndReleaseBgm();
  DeleteChatInput();
  // 4: quit, or a value no loop knows.
  int action = GetNextAction();
  if (action < NEXT_ACTION_TO_CHAR_SELECT || action > NEXT_ACTION_ENTER_WITH_VALUE) return ZONE_NEXT_EXIT;
  // 5: the connection.
  switch (action) {
    case NEXT_ACTION_SERVER_MOVE: RunServerMove(); break;
    case NEXT_ACTION_DISCONNECT:
      g_bcMsgThread.Close();
      Sleep(CONN_CLOSE_SETTLE_MS);
      SetNextAction(NEXT_ACTION_TO_SERVER_SELECT);
      break;
    case NEXT_ACTION_TO_SERVER_SELECT:
    case NEXT_ACTION_TO_LOGIN: g_bcMsgThread.Close(); break;
    default:
      // Packets wait in the receive ring until the next zone runs.
      g_bcMsgThread.ResetRecv();
      g_bcMsgThread.m_bDispatchEnabled.store(0);
      break;
  }
  // 6: the zone's resources; the world-update queue goes only now that no
  // worker fills it.
  FreeZone();
  // 7: the next loop.
  action = GetNextAction();
  if (action == NEXT_ACTION_TO_CHAR_SELECT || action == NEXT_ACTION_TO_SERVER_SELECT || action == NEXT_ACTION_TO_LOGIN)
    return ZONE_NEXT_LOGIN;
  if (IsZoneToZoneAction(action) && action != NEXT_ACTION_DISCONNECT) {
    g_bcMsgThread.m_bDispatchEnabled.store(1);
    return ZONE_NEXT_ZONE;
  }
  return ZONE_NEXT_EXIT;
}

ZoneLoopNext RunZonePass(int frontEndZone) {
  FrameLoopState state;
  LoadZone(frontEndZone, state);
  if (g_pfnRunFrameLoop) g_pfnRunFrameLoop(state);
  return RunZoneTeardown();
}
