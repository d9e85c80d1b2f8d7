// The scene the window benchmarks build their windows in: the run's own
// folder, the window screen, one blank icon, the player with empty bags,
// the icon definitions the bags are filled with, and the two frames the
// windows stand in (the item-processing windows' and the inventory's).
#pragma once

#include <cstdint>
#include <memory>

#include "Share/unit/vo_unit.h"
#include "objects/equipment_def.h"
#include "objects/vo_object_def.h"
#include "support/bench_setup.h"
#include "support/ui_font_set.h"

class BCImage;
class BCInvBag;
class BCInvPanel;
class BCPanel;
class GfxApi;
struct PanelDef;

// An equipment definition of w by h cells drawn with one icon; the other
// fields (level, next grade, stacking) are the definition's own.
class BenchEquipIconDef : public BCEquipmentDef {
 public:
  BenchEquipIconDef(int id, int w, int h, BCImage* icon);
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

// A plain object definition of w by h cells drawn with one icon, stackable
// when stackable is 1.
class BenchObjectIconDef : public BCVoObjectDef {
 public:
  BenchObjectIconDef(int id, int w, int h, BCImage* icon, int stackable = 0);
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int IsStackable() override { return m_iStackable; }
  int m_w, m_h;
  BCImage* m_pIcon;
  int m_iStackable;
};

// The folder, the screen and the player a window benchmark starts from. At
// its end the own unit is forgotten and the fonts are freed.
class BenchWindowScene {
 public:
  BenchWindowScene() = default;
  ~BenchWindowScene();
  BenchWindowScene(const BenchWindowScene&) = delete;
  BenchWindowScene& operator=(const BenchWindowScene&) = delete;

  // Enters a folder made from the mkdtemp pattern, starts the window screen
  // on the factory's device, makes a 25 x 25 icon and sets the player (unit
  // 12000, an empty 8 x 18 main bag and 8 x 3 second bag) as the own unit.
  // 1, or 0 at the first step that fails.
  int StartScene(const char* pattern, GfxApi* (*factory)());

  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  BCVoUnit me;
};

// Makes the main bag 8 x 18 and the second bag 8 x 3; 1, or 0 when either
// does not start.
int InitBenchBags(BCInvBag& bag, BCInvBag& second);

// Puts the definition in the first cells of the bag.
void FillBenchBag(BCInvBag& bag, BCVoObjectDef* def, int cells);

// Wears a new equipment of the id in every slot of the equipment table's
// page for unit 12000; 1, or 0 when the object registry refuses one.
int WearBenchEquipment(BCVoUnit& me, int page, int defId);

// The pointer on a bag cell (column, row) of a grid whose frame is at
// (left, top): 13 pixels of border, 26 a cell, 5 into the cell.
void PointAtBenchBagCell(int left, int top, int column, int row);

// The item-processing windows' frame at (200, 20): the left background
// (232 x 497) and the right one in two parts (264 x 300 and 264 x 197), of
// which the first pictures backgrounds get blank pictures.
void PlaceBenchItemProcFrame(BCPanel& panel, int pictures);

// The window (with its first windowPictures backgrounds) and the stand-in
// panel that drew it before (all three) in the item-processing frame; the
// window is laid out and opened, then the stand-in. 1 when both show.
int OpenBenchWindowAndStandIn(BCPanel& window, BCPanel& standIn, int windowPictures = 3);

// The inventory window at the screen's right edge (496 x 497) with its two
// blank backgrounds, opened; 1 when it shows.
int OpenBenchInventory(PanelDef& def, BCInvPanel& inv);
