// The UI pass of a frame against the world under it: the sample world
// written by the generator, the start-up's loading steps, the login loop's
// pass (its scenes and every window the UI manager makes), the valley zone
// loaded by the zone loop with its monsters and guide around the player,
// then RenderFrame on the null device with the windows a player keeps
// open: the HUD (quick-slot bar, status box, chat window with forty lines,
// the quest tracker over five quests in progress), the character window
// and the quest window, and either the inventory with the player's items
// and worn equipment (screen 0) or the remote shop with its goods beside
// the bags (screen 1: the shop closes the inventory, as in the client).
// The pointer rests on an item, so the tooltip pass has a box to draw.
//
// The frame is the client's own composer; its flat layers (the head-up
// texts, the windows, the status boxes, the selection, the tooltip, the
// in-game menu and the message boxes) are timed where the composer calls
// them, and the rest of the same frame is the world.
//
// Baseline: the world frame, the same RenderFrame without its flat layers,
// in the same frames. "x_world" is the UI pass's time over the baseline's,
// "ui_share" the UI pass's part of the whole frame, "ui_ms" and
// "baseline_world_ms" their times per frame, "overlay_ms" the name tags
// and minimap within the world frame. "ui_draws" and "world_draws" count
// each part's draws, "ui_glyphs" the glyphs the UI pass draws and
// "windows" the windows open; the set-up refuses to run when a window did
// not open or the UI pass draws no text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tools/sampledata/sample_inventory.h"
#include "../tools/sampledata/sample_quests.h"
#include "../tools/sampledata/sample_shop.h"
#include "Share/unit/vo_unit.h"
#include "app/damage_numbers.h"
#include "app/frame_loop.h"
#include "app/login_loop.h"
#include "app/mouse_cursor_pictures.h"
#include "app/render_frame.h"
#include "app/startup.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/scene/camera.h"
#include "engine/text/text_sprite.h"
#include "frontend/front_end_menus.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/inst_mgr_draw_hooks.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "support/bag_format_writer.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/inventory/inv_panel.h"
#include "windows/quest/quest_panel.h"
#include "windows/shop/trade_panel.h"
#include "windows/social/chat_panel.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain.h"
#include "world/terrain_hooks.h"

namespace fs = std::filesystem;

namespace {
constexpr int kValleyZone = SAMPLE_PLAY_ZONE;
// The zone's own units: the two monsters and the guide of the sample world.
constexpr int kZoneUnitDefs[] = {11001, 11002, 11003};
constexpr int kZoneUnits = 60;
constexpr int kPlayerBody = 10000;
constexpr int kChatLines = 40;
// The quests in progress: the sample world's herbs, toll and three errands.
constexpr int kQuests[] = {SAMPLE_QUEST_FIRST, SAMPLE_QUEST_UNTITLED, SAMPLE_QUEST_HERBALIST,
                           SAMPLE_QUEST_HERBALIST + 1, SAMPLE_QUEST_HERBALIST + 2};
// The bags' items, as the entering update lists them: definition, anchor
// cell, count.
struct BagItem {
  int defId, cell, count;
};
constexpr BagItem kMainBag[] = {
    {SAMPLE_INV_GEM, 0, 1},      {SAMPLE_INV_GEM, 1, 1},     {SAMPLE_INV_GEM, 2, 1},    {SAMPLE_SHOP_PASS, 3, 1},
    {SAMPLE_SHOP_POTION, 4, 20}, {SAMPLE_SHOP_SWORD, 5, 1},  {SAMPLE_SHOP_SWORD, 6, 1}, {SAMPLE_INV_GEM, 7, 1},
    {SAMPLE_INV_GEM, 8, 1},      {SAMPLE_INV_GEM, 9, 1},     {SAMPLE_INV_SWORD, 10, 1}, {SAMPLE_INV_GEM, 16, 1},
    {SAMPLE_INV_GEM, 17, 1},     {SAMPLE_INV_ARMOUR, 32, 1}, {SAMPLE_INV_SWORD, 35, 1}, {SAMPLE_SHOP_POTION, 38, 5},
};
constexpr BagItem kSecondBag[] = {{SAMPLE_INV_GEM, 9, 1}, {SAMPLE_SHOP_POTION, 10, 3}};
// The windows open on both screens, by the UI manager's table, and the one
// of each screen.
constexpr int kHudWindows[] = {CHAR_ATTR_PANEL_INDEX, QUEST_PANEL_ID, CHAT_PANEL_ID, HOT_SLOT_PANEL_INDEX};
constexpr int kScreenWindow[] = {INV_PANEL_INDEX, TRADE_PANEL_INDEX};

GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

using Clock = std::chrono::steady_clock;

// The time and draws of the frame's parts, added up where the composer
// calls them.
struct PartTotals {
  Clock::duration time{};
  uint64_t draws = 0;
};
PartTotals g_ui, g_overlay;
GfxNullDevice* g_pDevice = nullptr;
WorldFramePasses g_composerPasses;  // the composer's own, which the timers call

uint32_t DrawsSoFar() {
  const GfxNullCounts& c = g_pDevice->Counts();
  return c.drawPrimitive + c.drawIndexedPrimitive + c.drawPrimitiveUP + c.drawIndexedPrimitiveUP;
}

// One of the composer's passes, timed into a part.
template <void (*WorldFramePasses::*Pass)(), PartTotals* Part>
void Timed() {
  const uint32_t draws = DrawsSoFar();
  const Clock::time_point start = Clock::now();
  (g_composerPasses.*Pass)();
  Part->time += Clock::now() - start;
  Part->draws += DrawsSoFar() - draws;
}

// The composer's flat layers and its overlay, each timed where it is
// called; the other passes stay the composer's own.
void InstallPartTimers() {
  g_composerPasses = g_worldFramePasses;
  WorldFramePasses& p = g_worldFramePasses;
  p.questInfo = Timed<&WorldFramePasses::questInfo, &g_ui>;
  p.zoneTexts = Timed<&WorldFramePasses::zoneTexts, &g_ui>;
  p.windows = Timed<&WorldFramePasses::windows, &g_ui>;
  p.statusBoxes = Timed<&WorldFramePasses::statusBoxes, &g_ui>;
  p.selectionRect = Timed<&WorldFramePasses::selectionRect, &g_ui>;
  p.tooltip = Timed<&WorldFramePasses::tooltip, &g_ui>;
  p.inGameMenu = Timed<&WorldFramePasses::inGameMenu, &g_ui>;
  p.messageMenus = Timed<&WorldFramePasses::messageMenus, &g_ui>;
  p.nameTags = Timed<&WorldFramePasses::nameTags, &g_overlay>;
  p.minimap = Timed<&WorldFramePasses::minimap, &g_overlay>;
}

// The glyphs the flat layers draw in one frame: the layers drawn once
// inside a text sprite bracket, where every string waits to be counted.
size_t CountUiGlyphs() {
  const WorldFramePasses& p = g_composerPasses;
  GfxBeginScene(0);
  BeginTextSprite();
  for (void (*pass)() :
       {p.questInfo, p.zoneTexts, p.windows, p.statusBoxes, p.selectionRect, p.tooltip, p.inGameMenu, p.messageMenus})
    pass();
  const size_t glyphs = g_pTextSprite ? g_pTextSprite->GetQueuedQuadCount() : 0;
  EndTextSprite();
  GfxEndScene();
  return glyphs;
}

// The front end's choice, as the login menu hands it back: the demo
// character in the valley.
int ChooseTheValley(int, int, char* outName, int* outZone) {
  std::snprintf(outName, FRONT_END_NAME_SIZE, "%s", "Hero");
  *outZone = kValleyZone;
  return 1;
}

struct Scene {
  fs::path world;
  FrameLoopState loop;
  BCVoUnit* me = nullptr;
  int units = 0;
  std::string failure;

  Scene() {
    failure = Start();
    if (failure.empty()) InstallPartTimers();
  }
  ~Scene() {
    std::error_code ignored;
    fs::remove_all(world, ignored);
  }

  // The set-up; empty, or what failed.
  std::string Start() {
    world = fs::temp_directory_path() / ("orun-bench-ui-" + std::to_string(getpid()));
    fs::remove_all(world);
    // The generator sits beside the benchmark in the build folder.
    const std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
    const std::string command = "\"" + tool + "\" \"" + world.string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0 || chdir(world.c_str()) != 0) return "the sample world was not written";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    // What start-up installs before its window, for the frame and the UI.
    InitMathTables();
    InstallObjHandleHooks();
    InstallInstMgrDrawHooks();
    InstallTerrainHooks();
    InstallWorldFrameHooks();
    g_worldFramePasses.floatingNumbers = DrawFloatingNumbers;
    InstallPropPassHooks();
    InstallNetDrainHooks();
    InstallUnitScreenHooks();
    InstallCursorPictureReader();
    LoadTextList(".\\res\\textlist");
    LoadClientOptions();
    g_clientOptions.m_iHardwareCursor = 1;
    GfxSetApiFactory(MakeApi);
    if (GfxCreateDirect3D() != 1 || InitializeGraphics(1024, 768, 1024, 768, 1) != 1)
      return "the null device did not start";
    g_pDevice = static_cast<GfxNullDevice*>(g_pD3DDevice);
    g_pDevice->SetRecordDraws(false);  // the counts are enough; a record would grow every frame
    InitRenderPathFlags();
    InitVideoModeDependentVariable();
    if (!RunLoadingSteps()) return "the loading steps stopped";
    // The login loop's pass, its front end answered at once.
    g_frontEndEntryHooks.pfnRunLoginMenu = ChooseTheValley;
    int zone = 0;
    if (!RunLoginPass(&zone) || zone != kValleyZone) return "the login pass did not hand over the valley";
    LoadZone(zone, loop);
    if (g_iCurrentZone != kValleyZone) return "the valley did not load";
    g_bAppActive = 1;
    g_bZoneActive = 1;
    g_bInGame = 1;

    // The player in the middle of the valley, the zone's units around it.
    BCVoObject* made = g_bcInstMgr.CreateInstanceWithServerId(kPlayerBody, 1);
    me = made ? made->AsUnit() : nullptr;
    if (me == nullptr || me->m_unitPD == nullptr) return "the player was not made";
    const float cx = g_bcTerrain.GetExtentX() * 0.5f, cz = g_bcTerrain.GetExtentZ() * 0.5f;
    Place(me, cx, cz);
    g_bcMyUnit.SetUnit(me);
    for (int i = 0; i < kZoneUnits; ++i) {
      BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(kZoneUnitDefs[i % 3], 100 + i);
      BCVoUnit* unit = object ? object->AsUnit() : nullptr;
      if (unit == nullptr) continue;
      Place(unit, cx - 400.0f + float(i % 10) * 80.0f, cz - 300.0f + float(i / 10) * 100.0f);
      ++units;
    }
    if (units == 0) return "the zone's units were not made";
    g_bcCamera.m_vTarget = me->m_vPos;
    g_bcCamera.m_vEye = Vec3{me->m_vPos.x, me->m_vPos.y + 500.0f, me->m_vPos.z - 800.0f};

    if (std::string missing = DressThePlayer(); !missing.empty()) return missing;
    // The windows of both screens, opened by their own keys, and the chat
    // lines drained into the chat window as the frame loop drains them.
    UIToggleKeyWindow(KEY_WINDOW_CHAR_ATTR);
    UIToggleKeyWindow(KEY_WINDOW_QUEST);
    g_bcUI.OpenQuickSlotBar();
    for (int i = 0; i < kChatLines; ++i) {
      std::string line = "Player" + std::to_string(i % 7) + ": line " + std::to_string(i);
      if (i % 3 == 0) line += " that runs on past the width of the chat pane at least once more";
      g_bcChatQueue.AddLine(line.c_str(), "Player", CHAT_DEFAULT_COLOUR, 0, 0);
    }
    g_bcChatQueue.PrintChatLines();
    return {};
  }

  static void Place(BCVoUnit* unit, float x, float z) {
    unit->m_bInWorld = 1;
    unit->m_bPlaced = 1;
    unit->SetPosF(x, g_bcTerrain.GetHeight(x, z), z);
    unit->m_fGroundY = unit->m_vPos.y;
  }

  // What the entering update gives the player: its bags and their items,
  // the worn sword and breastplate, and its quests in progress.
  std::string DressThePlayer() {
    me->InitPlayerBags();
    const struct {
      BCInvBag* bag;
      const BagItem* items;
      size_t count;
    } bags[] = {{me->GetInvBag(), kMainBag, std::size(kMainBag)},
                {me->GetInvBag3(), kSecondBag, std::size(kSecondBag)}};
    for (const auto& b : bags) {
      if (b.bag == nullptr) return "the player has no bags";
      std::vector<BagRecordFixtureEntry> entries;
      for (size_t i = 0; i < b.count; ++i) {
        BagRecordFixtureEntry e;
        e.cellPlusOne = uint8_t(b.items[i].cell + 1);
        e.flags = BAG_REC_COUNT;
        e.defId = uint16_t(b.items[i].defId);
        e.anchor = uint16_t(b.items[i].cell);
        e.count = b.items[i].count;
        entries.push_back(e);
      }
      const std::string list = WriteBagRecordList(entries);
      if (b.bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(list.data()), int(list.size())) != int(list.size()))
        return "the bags did not take their items";
    }
    const struct { int id, slot; } worn[] = {{SAMPLE_INV_SWORD, 0}, {SAMPLE_INV_ARMOUR, 3}};
    for (const auto& w : worn) {
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(w.id));
      BCEquipmentDef* equipment = def ? def->AsEquipmentDef() : nullptr;
      if (equipment == nullptr) return "item " + std::to_string(w.id) + " is not defined";
      auto* item = new BCEquipment(equipment);
      item->m_iDefId = w.id;
      if (g_bcInstMgr.Add(item) == 0) return "the worn items were not registered";
      me->m_hEquip[w.slot].Set(item);
    }
    std::vector<uint8_t> records(std::size(kQuests) * QUEST_RECORD_BYTES, 0);
    for (size_t q = 0; q < std::size(kQuests); ++q) {
      uint8_t* record = records.data() + q * QUEST_RECORD_BYTES;
      record[QUEST_RECORD_ID_OFFSET] = uint8_t(kQuests[q] & 0xFF);
      record[QUEST_RECORD_ID_OFFSET + 1] = uint8_t(kQuests[q] >> 8);
    }
    me->SetQuestList(int(std::size(kQuests)), records.data());
    g_bQuestInfoShown = 1;
    return {};
  }

  // The screen's own window opened by its key (the inventory by I, the
  // remote shop by its key, which closes the inventory), the other closed,
  // the pointer on the window's first item. Answers the windows open, or 0
  // when one of them is not.
  int ShowScreen(int screen) {
    BCPanel* inv = g_bcUI.GetPanel(INV_PANEL_INDEX);
    BCPanel* shop = g_bcUI.GetPanel(TRADE_PANEL_INDEX);
    if (inv == nullptr || shop == nullptr) return 0;
    if (screen == 0) {
      if (shop->m_bVisible) UIToggleRemoteShop();
      if (!inv->m_bVisible) UIToggleKeyWindow(KEY_WINDOW_INVENTORY);
      g_wMouseX = uint16_t(inv->m_iLeft + 13 + 5);
      g_wMouseY = uint16_t(inv->m_iTop + 13 + 5);
    } else {
      if (!shop->m_bVisible) UIToggleRemoteShop();
      g_wMouseX = uint16_t(TRADE_CELL_LEFT + 5);
      g_wMouseY = uint16_t(TRADE_CELL_TOP + 5);
    }
    int open = 0;
    for (int index : kHudWindows) {
      BCPanel* panel = g_bcUI.GetPanel(index);
      if (panel == nullptr || !panel->m_bVisible) return 0;
      ++open;
    }
    BCPanel* own = g_bcUI.GetPanel(kScreenWindow[screen]);
    BCPanel* other = g_bcUI.GetPanel(kScreenWindow[1 - screen]);
    if (!own->m_bVisible || other->m_bVisible) return 0;
    return open + 1;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}
}  // namespace

static void BM_UiPassOverWorldFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.failure.empty()) return state.SkipWithError(scene.failure.c_str());
  const int screen = int(state.range(0));
  const int windows = scene.ShowScreen(screen);
  if (windows == 0) return state.SkipWithError("a window of the screen did not open");
  // One frame first: the windows' first draws load what they draw.
  RenderFrame();
  const size_t glyphs = CountUiGlyphs();
  if (glyphs == 0) return state.SkipWithError("the UI pass drew no text");
  g_ui = PartTotals{};
  g_overlay = PartTotals{};
  Clock::duration whole{};
  uint64_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = DrawsSoFar();
    const Clock::time_point start = Clock::now();
    RenderFrame();
    whole += Clock::now() - start;
    draws += DrawsSoFar() - before;
  }
  const double frames = double(state.iterations());
  auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / frames; };
  const double uiMs = ms(g_ui.time), wholeMs = ms(whole), worldMs = wholeMs - uiMs;
  if (g_ui.draws == 0) return state.SkipWithError("the UI pass drew nothing");
  state.counters["ui_ms"] = uiMs;
  state.counters["baseline_world_ms"] = worldMs;
  state.counters["x_world"] = worldMs > 0 ? uiMs / worldMs : 0;
  state.counters["ui_share"] = wholeMs > 0 ? uiMs / wholeMs : 0;
  state.counters["overlay_ms"] = ms(g_overlay.time);
  state.counters["ui_draws"] = double(g_ui.draws) / frames;
  state.counters["world_draws"] = double(draws - g_ui.draws) / frames;
  state.counters["ui_glyphs"] = double(glyphs);
  state.counters["windows"] = double(windows);
  state.counters["units"] = double(scene.units);
  state.SetLabel(screen == 0 ? "inventory open: the UI pass; baseline: the world frame under it"
                             : "remote shop open: the UI pass; baseline: the world frame under it");
}
BENCHMARK(BM_UiPassOverWorldFrame)->ArgName("screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
