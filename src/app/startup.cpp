/*
 * Brings the client from process start to the login loop in one fixed sequence. WinMain first
 * connects the layers through hook tables and message handlers, then reads the text table, command
 * line and options, and after that creates the graphics interface, the window and the device.
 * RunLoadingSteps follows with the definitions and scripts, letting window messages through
 * between its stages. The steps share their results through globals such as g_iNationCode,
 * g_clientOptions and g_bPackedMode, so a step moved ahead of the one that sets its globals would
 * work from old values.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>

#include "Share/quest_manager.h"
#include "Share/random_opt_tbl.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_draw/unit_number_list_hooks.h"
#include "Share/unit_updates/world_update_apply.h"
#include "app/client_shutdown.h"
#include "app/crash_dump.h"
#include "app/damage_numbers.h"
#include "app/frame_loop.h"
#include "app/guild_mark_folders.h"
#include "app/loading_screen.h"
#include "app/login_loop.h"
#include "app/main_window.h"
#include "app/mouse_cursor.h"
#include "app/mouse_cursor_pictures.h"
#include "app/render_frame.h"
#include "app/screenshot.h"
#include "app/system_resources.h"
#include "app/text_pointer_copies.h"
#include "app/video_mode.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/defs/boss_mob_list.h"
#include "core/defs/npc_trade_list.h"
#include "core/defs/script_table.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_version.h"
#include "core/state/command_line.h"
#include "core/state/loading_progress.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/text_list.h"
#include "core/text/text_list_loaders.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/asset_upkeep.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/camera.h"
#include "engine/sound/bgm.h"
#include "frontend/front_end_hooks.h"
#include "frontend/login_msg_handlers.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "net/client_event_manager.h"
#include "net/client_report.h"
#include "net/msg_dispatcher.h"
#include "objects/icon_def_mgr.h"
#include "objects/inst_mgr_draw_hooks.h"
#include "objects/load_definitions.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "platform/window/message_box.h"
#include "rules/gm_cycle_lists.h"
#include "rules/name_list.h"
#include "rules/npc_actions.h"
#include "rules/play_control_hooks.h"
#include "rules/rules_start_up.h"
#include "rules/server_event_banners.h"
#include "rules/unit_cmd_send_rule.h"
#include "ui/closing_countdown.h"
#include "ui/ime_mgr.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/result_notice_msgs.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_atlas_pages.h"
#include "windows/quest/npc_info_table.h"
#include "windows/social/chat_link_hooks_install.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/guild_msg_handlers.h"
#include "windows/social/party_msg_handlers.h"
#include "windows/social/word_filters.h"
#include "windows/trade/texture_size_flags.h"
#include "windows/trade/trade_msg_handlers.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain_hooks.h"

// Empty until WinMain has chosen a title. It keeps a pointer and no copy, so the text it points at
// has to outlive it.
const char* g_pszWindowTitle = "";
void* g_hInstance = nullptr;

namespace {
constexpr int kWindowTitleText = 1429;
constexpr const char* kFallbackWindowTitle = "orun-client";

// The format must hold exactly two integer conversions. The flush puts the line out at once, so it
// is not lost in the buffer if a later step ends the process abruptly.
void TraceMem(const char* format, int a, int b) {
  std::printf(format, a, b);
  std::fflush(stdout);
}

// The figures of the original's memory probe; it always answered 0.
int MemProbe() { return 0; }

void LoadEditionLists() {
  // Editions without a case load no word list here; edition 0 gets its chat words further down,
  // after the tips.
  switch (g_iNationCode) {
    case 4:
      LoadNon1TextList(".\\res\\non1_gl");
      LoadNon2TextList(".\\res\\non2_gl");
      LoadChatWordFile(".\\res\\non4_gl");
      break;
    case 1: LoadChatWordFile(".\\res\\sl1_ch"); break;
    default: break;
  }
  // A null name means the edition has no tip file, and the step is skipped.
  if (const char* tips = GetGameTipFileName(g_iNationCode)) LoadGameTipList(tips);
  if (g_iNationCode == 0) LoadChatWordFile(".\\res\\sl1_kr");
  if (g_iNationCode == 0 || g_iNationCode == 1) {
    LoadHelpTextEntries(".\\res\\itemskill_desc", &g_bcItemSkillDesc);
    LoadHelpTextEntries(".\\res\\script_help", &g_bcScriptHelp);
  }
}

// The window procedure and the frame loop reach the music, the device
// cursor, the cursor rows and the loading screen through these hooks.
void ShowDeviceCursor(int show) { GfxShowCursor(show); }
// The front end's view of the frame loop's forced-logout count-down.
int GetLogoutCountdown(uint32_t* start) {
  // With no count-down running, *start is left untouched, so the caller must look at the answer
  // before using it.
  if (!g_bClosingCountdown) return 0;
  *start = g_dwClosingCountdownStart;
  return 1;
}
// The option window's OK reaches the music, the zone sound choice and the
// re-layout here.
void StartGameMusic() { BgmStartTrack(PickGameTrack()); }
void ForgetZoneSound() { g_iCurrentAmbientSound = -1; }
// Runs before CreateMSWindow, so that the window procedure finds its hooks filled from its first
// message on. A hook table entry added for the window or frame loop belongs here for the same
// reason.
void InstallShellHooks() {
  g_clientReportHooks.pfnGetAdapterIdentifier = GfxGetAdapterIdentifierRecord;
  g_clientReportHooks.pfnGetDeviceCapsRecord = GfxGetDeviceCapsRecord;
  g_frontEndHooks.pfnStartGameMusic = StartGameMusic;
  g_frontEndHooks.pfnForgetZoneSound = ForgetZoneSound;
  g_frontEndHooks.pfnApplyVideoMode = ApplyVideoMode;
  g_frontEndHooks.pfnApplyCursorRow = ApplyCursorRow;
  g_frontEndHooks.pfnResetRenderStates = ResetRenderStates;
  g_frontEndHooks.pfnGetLogoutCountdown = GetLogoutCountdown;
  g_frontEndHooks.pfnPumpWaitMessage = PumpOneMessage;
  g_mainWindowHooks.pfnBgmSetVolume = BgmSetVolume;
  g_mainWindowHooks.pfnGfxShowCursor = ShowDeviceCursor;
  g_mainWindowHooks.pfnSetCursorRow = SetCursorRow;
  g_frameLoopHooks.pfnAnimateMouseCursor = AnimateMouseCursor;
  g_frameLoopHooks.pfnSetCursorRow = SetCursorRow;
  g_frameLoopHooks.pfnApplyCursorRow = ApplyCursorRow;
  g_frameLoopHooks.pfnDrawLoadingScreen = DrawLoadingScreen;
  g_npcActionHooks.pfnPlayTimeWarningApplies = PlayTimeWarningApplies;
  g_npcActionHooks.pfnShowPlayTimeWarning = ShowPlayTimeWarning;
  g_pfnDrawLoadingScreenNoBar = DrawLoadingScreenNoBar;
  InstallCursorPictureReader();
}

void DrawLoadingStep() { DrawLoadingScreen(); }
}  // namespace

// Takes the size from the options, replaces it when it is unset or unsupported, and answers 1 when
// a replacement was written back. Stored as 0 x 0 on a 1920 x 1080 desktop, it gives 1920 x 1080,
// saves that and answers 1; a supported 1280 x 720 passes through and answers 0.
int SettleResolution(int* outWidth, int* outHeight) {
  int width = g_clientOptions.m_iScreenWidth;
  int height = g_clientOptions.m_iScreenHeight;
  int changed = 0;
  // One zero side is enough to discard both, so 1280 x 0 does not keep its 1280.
  if (width == 0 || height == 0) {
    width = 1024;
    height = 768;
    GfxDisplayMode desktop;
    // Nation code 3, or a desktop mode that cannot be read, stays at 1024 x 768. That alone does
    // not count as a change, so a supported 1024 x 768 is used without being saved.
    if (g_iNationCode != 3 && GfxGetDesktopMode(&desktop)) {
      width = int(desktop.Width);
      height = int(desktop.Height);
      changed = 1;
    }
  }
  // Checks the size whichever way it was found, so a stored size the display does not offer gives
  // way to the desktop's.
  if (!GfxIsDisplayModeSupported(width, height)) {
    GfxDisplayMode desktop;
    if (GfxGetDesktopMode(&desktop)) {
      width = int(desktop.Width);
      height = int(desktop.Height);
    }
    changed = 1;
  }
  // An unchanged size leaves the options alone, so an ordinary start does not rewrite them here.
  if (changed) {
    g_clientOptions.m_iScreenWidth = width;
    g_clientOptions.m_iScreenHeight = height;
    SaveClientOptions();
  }
  // Either pointer may be null when the caller does not need that side.
  if (outWidth) *outWidth = width;
  if (outHeight) *outHeight = height;
  return changed;
}

// Answers 1 after the last stage, or 0 as soon as PumpOneMessage answers 0, in which case the
// remaining stages do not run. The pumps between the stages keep the window answering during a
// long load.
int RunLoadingSteps() {
  uint32_t start = timeGetTime();
  // L1: the definition files.
  g_bcVoDefMgr.ResFileOpen();
  if (g_bPackedMode) OpenAllPacks();  // a failure there is ignored
  // The subtraction is unsigned, so it survives the millisecond clock wrapping round: from
  // 0xFFFFFFF0 to 0x10 it still gives 32.
  std::printf("LT[%d]1\n", int(timeGetTime() - start));
  std::fflush(stdout);
  // L2: system resources and the render batch manager.
  InitSystemResources();
  TraceMem("InitSystemResources Mem Size[%d][%d]\n", MemProbe(), MemProbe());
  CreateRenderBatchMgr();
  if (!PumpOneMessage()) return 0;
  // L3: the loading screen.
  ResetLoadingScreen();
  if (!PumpOneMessage()) return 0;
  // L4: every definition and the icon list.
  LoadDefinitions();
  TraceMem("g_bcVoDefMgr.LoadDefinitions Size[%d][%d]\n", MemProbe(), MemProbe());
  g_bcIconDefMgr.Load(".\\res\\icon_list", g_iNationCode);
  std::printf("LT[%d]2\n", int(timeGetTime() - start));
  std::fflush(stdout);
  if (!PumpOneMessage()) return 0;
  // L5.
  DrawLoadingStep();
  if (!PumpOneMessage()) return 0;
  // L6: the definition files close.
  std::printf("g_bcVoDefMgr.ResFileClose BEF[%d]\n", MemProbe());
  // Closes what ResFileOpen opened in the first stage. LoadDefinitions has to stay between the
  // two.
  g_bcVoDefMgr.ResFileClose();
  std::printf("g_bcVoDefMgr.ResFileClose AFT[%d]\n", MemProbe());
  std::fflush(stdout);
  DrawLoadingStep();
  if (!PumpOneMessage()) return 0;
  // L7: scripts, quests, NPC dialogs, trade lists and bosses.
  if (g_iNationCode == 4) {
    // Edition 4 has its own script and quest files and loads no NPC info table here; the trade and
    // boss lists below are common to all editions.
    LoadScript(".\\res\\script_gl");
    LoadQuest(".\\res\\quest_gl");
  } else {
    LoadScript(".\\res\\script");
    LoadQuest(".\\res\\quest");
    LoadNpcInfoDefs(".\\res\\npcinfo");
  }
  LoadTradeList(".\\res\\tradelist");
  g_bossMobList.Load(".\\res\\bmob_list");
  std::printf("LT[%d]3\n", int(timeGetTime() - start));
  std::fflush(stdout);
  if (!PumpOneMessage()) return 0;
  // L8.
  g_iLoadingProgress = 100;
  // Drawn after the progress has been set to 100, so that the last loading picture can show the
  // finished value.
  DrawLoadingStep();
  if (!PumpOneMessage()) return 0;
  // L9.
  std::printf("LT[%d]4\n", int(timeGetTime() - start));
  std::printf("MEM ALLOC SIZE[%d]4\n", MemProbe());
  std::printf("LOAD END TIME[%d]\n", int(timeGetTime() - start));
  std::fflush(stdout);
  // Reached only when no pump has ended the loading early.
  g_bcClientEventMgr.Init();
  return 1;
}

int WinMain(int argc, const char* const* argv) {
  // Stands first so that the steps below run with the shutdown already installed.
  InstallClientShutdown();
  g_dwWinMainStartTime = timeGetTime();
  std::printf("Start Mem Size1[%d]\n", MemProbe());
  std::fflush(stdout);
  // 1-2.
  InitMathTables();
  InstallObjHandleHooks();
  InstallUnitValueCmdSteps();
  InstallUnitMoveCmds();
  InstallUnitRideAndEffectCmds();
  InstallUnitAttackCmds();
  g_unitNumberListHooks.pfnAdd = AddFloatingNumber;
  InstallInstMgrDrawHooks();
  InstallFrontEndDrawHooks();
  InstallTerrainHooks();
  InstallWorldFrameHooks();
  // The other half of the pfnAdd hook above: numbers enter through AddFloatingNumber and are drawn
  // by this pass.
  g_worldFramePasses.floatingNumbers = DrawFloatingNumbers;
  InstallPropPassHooks();
  InstallNetDrainHooks();
  // The option is read at each call and not captured now. This is why the function can be set
  // before LoadClientOptions has run, and why a later change of the option takes effect without
  // setting it again.
  SetCameraSpeedFn([] { return int(g_clientOptions.m_iCameraTurnSpeed); });
  InstallWorldUpdateApplyHooks();
  InstallUnitScreenHooks();
  InstallListedStructureHooks();
  // The play control: its rule for unit commands leaving, and the cursor
  // row its mouse-move handler sets.
  InstallUnitCmdSendRule();
  g_playControlHooks.pfnSetCursorRow = SetCursorRow;
  g_playControlHooks.pfnSaveScreenshot = SaveScreenshot;
  // The game master's access code for the cycling keys (never logged).
  LoadGmAccessCode();
  RegisterDeviceObjectHooks({UIAtlasPagesOnLostDevice, UIAtlasPagesOnResetDevice});
  // What a server makes the client log goes through the connection's capped
  // fault log.
  InstallServerFaultRoute();
  // The handlers registered from here on go into the table GetMsgHandlerTable gives, and all of
  // them are in place before RunLoginLoop starts.
  RegisterLoginMsgHandlers(GetMsgHandlerTable());
  RegisterTimedEventMsgHandler(GetMsgHandlerTable());
  RegisterServerEventMsgHandlers(GetMsgHandlerTable());
  RegisterNameListMsgHandlers(GetMsgHandlerTable());
  RegisterChatMsgHandlers(GetMsgHandlerTable());
  RegisterSocialPartyMsgHandlers(GetMsgHandlerTable());
  RegisterSocialGuildMsgHandlers(GetMsgHandlerTable());
  RegisterItemProcessingMsgHandlers(GetMsgHandlerTable());
  RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
  InstallChatLinkHooks();
  RegisterNoticeMsgHandlers(GetMsgHandlerTable());
  RegisterEventMsgHandlers(GetMsgHandlerTable());
  RegisterServerNoticeMsgHandler(GetMsgHandlerTable());
  // Starting values, set before the text table and the command line are read. Moved below either,
  // these lines would wipe out a value set there.
  g_iNationCode = 0;
  g_bPackedMode = 0;
  g_pszClientVersion = ORUN_CLIENT_VERSION;
  // 3-4. The main text table names the window.
  if (!LoadTextList(".\\res\\textlist")) {
    // A missing text table is logged and the start goes on. The pointer copies are then not
    // filled, and the window can still fall back on its fixed title.
    WriteErrorLog("WinMain LoadTextList Error[%s]\n", ".\\res\\textlist");
  } else {
    FillTextPointerCopies();
  }
  // Only 0 to 4 are accepted; any other edition number ends the start before there is a window or
  // a device.
  if (g_iNationCode < 0 || g_iNationCode > 4) return EXIT_CODE_TEXT_TABLE;
  // Without its text the window still needs a name to be created under.
  const char* title = g_bcTextList.GetText(kWindowTitleText);
  // Both a missing text and an empty one lead to the fallback.
  g_pszWindowTitle = title && title[0] ? title : kFallbackWindowTitle;
  std::printf("Main Cur Mem[%d]12\n", MemProbe());
  // 5-6.
  if (!ParseCommandLine(argc, argv)) return EXIT_CODE_COMMAND_LINE;
  // The version tag is taken from the edition number as it stands after the text table and the
  // command line.
  InstallCrashDumpHandler(GetClientVersionTag(g_iNationCode));
  std::atexit(EmptyExitHook);
  g_pfnPreDumpHook = EmptyPreDumpHook;
  std::printf("Main Cur Mem[%d]13\n", MemProbe());
  // 7-8.
  g_bcCamera.ApplyRegionLimits();
  LoadClientOptions();
  InitSohwansuEvolveCosts();
  g_randomOptTbl.Init();
  // Overrides the loaded option, so a stored 0 has no effect. Placed before LoadClientOptions, the
  // line could be undone by the load.
  g_clientOptions.m_iHardwareCursor = 1;
  g_bWindowed = g_clientOptions.m_iWindowed;
  std::printf("Main Cur Mem[%d]14\n", MemProbe());
  std::fflush(stdout);
  // 9-10.
  if (!GfxCreateDirect3D()) return EXIT_CODE_GRAPHICS_API;
  int width = 1024, height = 768;
  // Needs the graphics interface created just above, since it asks for display modes, and the
  // options loaded earlier. Both starting values are replaced, as both pointers are given.
  SettleResolution(&width, &height);
  // 11. The window.
  InstallShellHooks();
  int clientWidth = width, clientHeight = height;
  // The client size starts equal to the requested size and is passed by address, so the call can
  // correct it. InitializeGraphics later receives both pairs.
  if (!CreateMSWindow(width, height, g_bWindowed, MainWndProc, g_hInstance, nullptr, nullptr, nullptr, nullptr,
                      g_pszWindowTitle, g_pszWindowTitle, &clientWidth, &clientHeight)) {
    PlatMessageBox(g_pszWindowTitle, "CreateMSWindow ERROR", PLAT_MB_OK);
    return EXIT_CODE_WINDOW;
  }
  std::printf("Main Cur Mem[%d]15\n", MemProbe());
  // 12.
  if (g_iNationCode == 4) {
    // Of the editions, only 4 has the screenshot folder made by this step.
    PlatCreateDirectory(".\\GMARK\\");
    PlatCreateDirectory(".\\screenshot\\");
  }
  CreateGuildMarkFolders();
  InitNationWarpTables();
  // 13. The device.
  if (!InitializeGraphics(width, height, clientWidth, clientHeight, g_bWindowed)) {
    PlatMessageBox(g_pszWindowTitle, "InitializeGraphics ERROR", PLAT_MB_OK);
    return EXIT_CODE_DEVICE;
  }
  TraceMem("InitializeGraphics Mem Size[%d][%d]\n", MemProbe(), MemProbe());
  InitTextureSizeFlags();
  // 14-15.
  InitRenderPathFlags();
  InitVideoModeDependentVariable();
  TraceMem("InitVideoModeDependentVariable Mem Size[%d][%d]\n", MemProbe(), MemProbe());
  // 16-17.
  g_bcImeMgr.Init();
  InitChatWordFilters();
  LoadEditionLists();
  StartupStepReturnsOne();
  std::printf("Main Cur Mem[%d]16\n", MemProbe());
  std::fflush(stdout);
  // 18.
  if (!PumpOneMessage()) return EXIT_CODE_OK;
  std::printf("Main Cur Mem[%d]17\n", MemProbe());
  std::fflush(stdout);
  if (!RunLoadingSteps()) return EXIT_CODE_OK;
  std::printf("Main Cur Mem[%d]18\n", MemProbe());
  std::fflush(stdout);
  // The login loop's answer becomes the exit code of the client.
  return RunLoginLoop();
}
