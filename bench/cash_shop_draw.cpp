// One frame of the open cash shop on the null device: a full catalogue
// page (24 items with their names and prices), the main and second bags
// full, every slot of the character page and the horse's companion page
// worn, then the tooltip pass with the pointer on a catalogue item; against
// the shared page painters alone (the character and companion pages) in
// the same run. Counter: the frame's time as a ratio of the painters'
// (both measured in each iteration); the time is CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_setup.h"
#include "support/bench_two_passes.h"
#include "support/bench_window_screen.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/trade/cash_shop_panel.h"
#include "windows/trade/equip_pages.h"

namespace {

// Catalogue entries, bag cells and worn items all carry this one id, so a single definition serves
// the whole scene.
constexpr int kItem = 40001;
constexpr int kHorse = 12100;

// A one-cell cash item with one icon, a price and a shop name.
class IconDef : public BCVoObjectDef {
 public:
  // The icon is borrowed: Scene::icon owns the picture and the definition only hands the pointer
  // out.
  IconDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int IsStackable() override { return 1; }
  int64_t GetPriceA() override { return 1234567; }
  int GetTradeKind() override { return 1; }
  const char* GetName() override { return "Cash item"; }
  const char* GetItemAttrM() override { return "Cash item<br>of the bench"; }
  BCImage* m_pIcon;
};

// Writes a picture of one opaque colour. The result is false when the file can't be opened or
// takes fewer bytes than it was given; the file is closed before the outcome of the write is
// returned.
bool WriteFrame(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const std::string bytes = WriteTga(232, 160, std::vector<uint32_t>(232 * 160, 0xFF203040u));
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return ok;
}

// Puts an item into each slot that the page's own table lists, so the worn slots follow the table
// and not a second list kept here. A row of kind SLOT_HIT_EQUIP selects m_hEquip, any other kind
// m_hBodyCompo, and iSlot is the index within that array.
void Wear(BCVoUnit* wearer, EquipTableKind table) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(table, 0, 0, 0, EQUIP_TABLE_FOR_PAGE, rows);
  for (int i = 0; i < n; ++i) {
    auto* item = new BCEquipment;
    item->m_iDefId = kItem;
    if (!g_bcInstMgr.Add(item)) return;
    (rows[i].byKind == SLOT_HIT_EQUIP ? wearer->m_hEquip : wearer->m_hBodyCompo)[rows[i].iSlot].Set(item);
  }
}

struct Scene {
  // Builds the scene in order of need: the screen and fonts, then the item definition, then the
  // list, bags and worn slots that refer to it, and the window last. A false result makes the
  // benchmark skip with an error instead of timing a half-built scene.
  bool Start() {
    if (!dir.Enter("/tmp/orun_cash_shop_bench_XXXXXX")) return false;
    std::error_code error;
    // The error_code overload doesn't throw; if the folder can't be made, WriteFrame fails to open
    // its file and Start returns false there.
    std::filesystem::create_directories("img/inter/inv", error);
    if (!WriteFrame("img/inter/inv/c_horse_iven1.tga")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    icon.reset(MakeBenchPicture(25, 25));
    item = new IconDef(kItem, icon.get());
    if (g_bcVoDefMgr.AddDef(item, kItem) != 1) return false;

    g_bcNpcTradeList.Clear();
    if (g_bcNpcTradeList.Alloc(1) != 1 || g_bcNpcTradeList.AddRecord(0, CASH_SHOP_LIST_ID) != 1) return false;
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(CASH_SHOP_LIST_ID, 0);
    // More entries than the 24 that one catalogue page shows, so the page drawn has no empty
    // place.
    list->iItemCount = 30;
    for (int i = 0; i < list->iItemCount; ++i) list->aiItems[i] = kItem;

    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    me.m_wLevel = 60;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    BCInvBag& second = me.m_unitPD->m_bag2;
    if (!bag.Init(8, 18) || !second.Init(8, 3)) return false;
    // The definition is one cell by one cell, so each index can take its own item: 8 * 18 = 144 in
    // the main bag and 8 * 3 = 24 in the second. A larger item would reach into neighbouring
    // cells.
    for (int cell = 0; cell < 8 * 18; ++cell) bag.PutDefAt(item, cell);
    for (int cell = 0; cell < 8 * 3; ++cell) second.PutDefAt(item, cell);
    g_bcMyUnit.Set(&me);
    horse = new BCVoUnit;
    horse->InitFromDef(nullptr);
    horse->m_iDefId = kHorse;
    horse->m_bInWorld = 1;
    if (!g_bcInstMgr.Add(horse)) return false;
    // The companion is attached and flagged before the window opens, and the horse then wears its
    // own table, so both page painters have filled slots to draw.
    me.SetCompanion(horse);
    me.SetHasCompanion(1);
    Wear(&me, EQUIP_TABLE_12000);
    Wear(horse, EQUIP_TABLE_HORSE_TIGER);

    def.iWidth = 1024;
    def.iHeight = 497;
    // Offsets are counted back from the 1024 width: the first picture starts at 528 and the second
    // at 760, which leaves 232 between them.
    def.imageOffset[0] = PanelImageOffset{1024 - 496, 0};
    def.imageOffset[1] = PanelImageOffset{1024 - 264, 0};
    window.Init(&def, 0);
    window.Open();
    // An invisible window or a missing companion frame would make the timed frame cheaper without
    // any sign of it, so either one fails the start.
    if (!window.m_bVisible || window.m_companionFrame.m_pCompanionFrame == nullptr) return false;
    window.m_apImages[2] = MakeBenchPicture(512, 640);
    return true;
  }
  // The global holder points at me, a member of this scene, so it is reset before the members are
  // destroyed.
  ~Scene() {
    me.SetCompanion(nullptr);
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  // Members are destroyed in reverse order: the window goes before the unit whose bags it shows,
  // and the icon outlives both.
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* item = nullptr;
  BCVoUnit me;
  BCVoUnit* horse = nullptr;
  PanelDef def;
  BCCashTradePanel window;
};

void BM_CashShopFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  BCCashTradePanel& w = scene.window;
  // The first pass is the whole frame, the second the page painters alone on the same window and
  // unit. The frame includes those painters, so a ratio of 3 would mean that everything else costs
  // twice as much as they do.
  TimeTwoPasses(
      state, "frame_to_page_painters",
      [&] {
        w.Draw();
        // Emptied in each pass, so the tooltip is built afresh and not on top of the previous
        // iteration's.
        g_tooltipBox.Clear();
        g_wMouseX = uint16_t(w.A2x() + 44);
        g_wMouseY = uint16_t(w.A2y() + 117);
        w.DrawTooltip();
      },
      [&] { DrawEquipPage12000(&w, &w.m_companionFrame, &scene.me); });
  state.SetLabel("cash shop frame (with its page painters) / page painters alone");
}
BENCHMARK(BM_CashShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
