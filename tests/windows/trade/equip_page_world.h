// What the page tests share: a window standing at a known place, the
// player and a companion in the registry, and worn items and body parts
// made from definitions with their own icons, trade values and flags.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"

namespace equip_page_world {

// The window at (100, 40) with its character page picture at (+250, +20):
// the page origin is (350, 60).
constexpr int kWindowX = 100, kWindowY = 40, kPictureX = 250, kPictureY = 20;
constexpr int kPageX = kWindowX + kPictureX, kPageY = kWindowY + kPictureY;

// Only picture offset 1 is set, because the page origin is read from the window's second picture:
// 100 + 250 = 350 across and 40 + 20 = 60 down.
class PageWindow : public BCPanel {
 public:
  PageWindow() {
    m_iLeft = kWindowX;
    m_iTop = kWindowY;
    m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
  }
};

// Both icon arguments are ignored, so every request gets the one picture given. The picture is
// borrowed: the fixtures delete it themselves, after StopWorld.
class IconEquipDef : public BCEquipmentDef {
 public:
  IconEquipDef(int id, BCImage* icon) : BCEquipmentDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int GetTradeKind() override { return m_iTradeValue; }
  BCImage* m_pIcon;
  int m_iTradeValue = 0;
};

class IconPartDef : public BCBodyCompoDef {
 public:
  IconPartDef(int id, BCImage* icon) : BCBodyCompoDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int GetTradeKind() override { return m_iTradeValue; }
  BCImage* m_pIcon;
  int m_iTradeValue = 0;
};

struct WornSpec {
  int describable = 1;
  int twoHanded = 0;
  int tradeValue = 0;
  int expiryKind = 0;
  // Size in grid cells of 25 pixels: a 2-by-4 item with a 50-by-100 picture exactly fills the hand
  // rectangle (22, 97, 71, 196).
  int cellsWide = 1, cellsHigh = 1;
};

class EquipPageWorld {
 public:
  // May be called again within a test, once StopWorld has run. A failed ASSERT here leaves only
  // this function, not the calling test.
  void StartWorld(int playerKind) {
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = playerKind;
    m_me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&m_me);
  }
  void StopWorld() {
    g_bcMyUnit.Reset();
    // The companion comes from m_pCompanion, not from the player's record, which a test may
    // already have cleared.
    for (BCVoUnit* wearer : {&m_me, m_pCompanion}) {
      if (wearer == nullptr) continue;
      // m_me lives on into the next world, so a slot left filled would carry its item over.
      for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) wearer->m_hEquip[i].Set(nullptr);
      for (int i = 0; i < UNIT_BODY_SLOTS; ++i) wearer->m_hBodyCompo[i].Set(nullptr);
    }
    m_me.SetCompanion(nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    m_pCompanion = nullptr;
    // Definitions go last, after the registry has let go of the items whose m_pDef points at them.
    for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    m_defs.clear();
  }
  // A registered companion of that kind, out with the player (or only
  // named by the player's record when out is 0).
  BCVoUnit* BringCompanion(int kind, int out = 1) {
    auto* companion = new BCVoUnit;
    companion->InitFromDef(nullptr);
    companion->m_iDefId = kind;
    companion->m_bInWorld = 1;
    EXPECT_NE(g_bcInstMgr.Add(companion), 0);
    m_me.SetCompanion(companion);
    m_me.SetHasCompanion(out);
    // Only the latest companion is remembered, so StopWorld empties the slots of just that one;
    // bring one per world.
    m_pCompanion = companion;
    return companion;
  }
  // Writes the slot directly, with no range check: slot must be from 0 to UNIT_EQUIP_SLOTS - 1.
  // Each call registers a new definition under id.
  BCEquipment* Wear(BCVoUnit& wearer, int slot, int id, BCImage* icon, const WornSpec& spec = {}) {
    auto* def = new IconEquipDef(id, icon);
    def->m_byInventory = uint8_t(spec.describable);
    def->m_bTwoHanded = uint8_t(spec.twoHanded);
    def->m_iTradeValue = spec.tradeValue;
    def->m_byCellWidth = uint8_t(spec.cellsWide);
    def->m_byCellHeight = uint8_t(spec.cellsHigh);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
    auto* item = new BCEquipment;
    // The pointer and the id must name the same definition, as the hover tests compare the
    // described one with a lookup by id.
    item->m_pDef = def;
    item->m_iDefId = id;
    item->SetItemValueH(spec.expiryKind);
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    wearer.m_hEquip[slot].Set(item);
    return item;
  }
  // Works as Wear does, but for the body slots; spec.twoHanded is ignored.
  BCBodyCompo* WearPart(BCVoUnit& wearer, int slot, int id, BCImage* icon, const WornSpec& spec = {}) {
    auto* def = new IconPartDef(id, icon);
    def->m_iInventory = spec.describable;
    def->m_iTradeValue = spec.tradeValue;
    def->m_byCellWidth = uint8_t(spec.cellsWide);
    def->m_byCellHeight = uint8_t(spec.cellsHigh);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
    auto* part = new BCBodyCompo;
    part->m_pDef = def;
    part->m_iDefId = id;
    part->SetItemValueH(spec.expiryKind);
    EXPECT_NE(g_bcInstMgr.Add(part), 0);
    wearer.m_hBodyCompo[slot].Set(part);
    return part;
  }

  BCVoUnit m_me;
  BCVoUnit* m_pCompanion = nullptr;
  PageWindow m_window;
  // A test that registers a definition of its own adds it here, so that StopWorld removes it too.
  std::vector<BCVoObjectDef*> m_defs;
};

}  // namespace equip_page_world
