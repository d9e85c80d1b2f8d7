// The units' draw world: the units' test world on the recording null
// device, box models for every body and equipment model slot, and helpers
// that define and wear parts whose models land in a chosen slot, so a test
// reads which definition fills each slot of a unit's model after a draw.
#pragma once

#include <cstdlib>
#include <set>
#include <string>

#include "Share/unit_fixture.h"
#include "core/state/client_options.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/scene/camera.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "support/quad_recording_device.h"

class UnitDrawTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    for (int k = 0; k < 22; ++k)
      WriteModel("bodycompo/b" + std::to_string(k) + ".B3D",
                 unit_fixture::MakeBoxModel("B", 0, 0, 0, 1, "body.tga", uint8_t(k)));
    for (int s = 0; s < 23; ++s)
      WriteModel("equipment/e" + std::to_string(s) + ".B3D", unit_fixture::MakeBoxModel("E", 0, 0, 0, 1, "item.tga"));
    g_clientOptions = ClientOptions{};
    g_bcCamera.m_vEye = Vec3{0, 0, 0};
    g_bZoneActive = 1;  // in a zone, with every model loaded at once
    g_bLoadAssetsNow = 1;
    Record();
  }
  void TearDown() override {
    g_clientOptions = ClientOptions{};
    g_bZoneActive = 0;
    g_bLoadAssetsNow = 0;
    UnitWorldTest::TearDown();
    // The device and the api made in SetUp go with the test: the next test
    // makes its own, and overwriting the pointers would lose these.
    if (g_pD3DDevice) g_pD3DDevice->Release();
    g_pD3DDevice = nullptr;
    if (g_pDirect3D) g_pDirect3D->Release();
    g_pDirect3D = nullptr;
  }

  // A body part whose model fills model body slot k; an item whose part 0
  // fills equipment model slot s.
  void DefineBody(int id, int bodySlot, int modelSlot) {
    AddBodyCompo(id, unit_fixture::BodyPart(bodySlot, "b" + std::to_string(modelSlot)));
  }
  void DefineItem(int id, int modelSlot, int whole = 0) {
    EquipmentRecordSpec spec = unit_fixture::Item(modelSlot, "e" + std::to_string(modelSlot));
    spec.wholeItem = uint8_t(whole);
    AddEquipment(id, spec);
  }
  // A unit definition of the class (its kind byte).
  void DefineUnit(int id, int unitClass, int aniKeyId = 0) {
    UnitRecordSpec spec;
    spec.kind = uint8_t(unitClass);
    spec.aniKeyId = aniKeyId;
    spec.modelScale = 100;  // a draw scale of 0.5
    AddUnit(id, spec);
  }
  BCBodyCompo* WearBody(BCVoUnit* unit, int slot, int id) {
    BCBodyCompo* part = new BCBodyCompo;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    part->InitFromDef(def ? def->AsBodyCompoDef() : nullptr);
    part->m_iDefId = id;
    EXPECT_NE(g_bcInstMgr.Add(part), 0);
    unit->m_hBodyCompo[slot].Set(part);
    return part;
  }
  // A unit of the definition, of the player category, made the player's.
  BCVoUnit* MakeMine(int defId) {
    BCVoUnit* unit = MakeUnit(defId);
    unit->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    unit->m_dwInitMarker = UNIT_LIVE_MARKER;
    g_bcMyUnit.Set(unit);
    return unit;
  }
  // "B<model slot>:<id>" and "E<model slot>:<id>" of every filled slot.
  static std::set<std::string> Slots(BCVoUnit* unit) {
    std::set<std::string> out;
    BCUnitModel* m = unit->GetUnitModel();
    for (int k = 0; k < UNIT_MODEL_BODY_SLOTS; ++k)
      if (m->m_aBodySlots[k].pDef)
        out.insert("B" + std::to_string(k) + ":" + std::to_string(m->m_aBodySlots[k].pDef->m_iDefId));
    for (int s = 0; s < UNIT_MODEL_EQUIP_SLOTS; ++s)
      if (m->m_aEquipSlots[s].pDef)
        out.insert("E" + std::to_string(s) + ":" + std::to_string(m->m_aEquipSlots[s].pDef->m_iDefId));
    return out;
  }
};
