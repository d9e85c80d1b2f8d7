// A zone's object world for the effect and glow tests: definition files,
// effect files in the effect folder, the registry and the update list made
// afresh, and ticks run the way the frame loop runs them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/device/graphics_device.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/sfx.h"
#include "objects/trail_vertex_buffer.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bsi_writer.h"
#include "support/def_files_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/state_cache_sync.h"

class SfxWorldTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    InstallObjHandleHooks();
    g_iClientTick = 0;
    g_bcDelayedCallList.Init();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
    WriteFile("img/sfx/box.B3D", model_writer::Write(model_writer::MakeBox()));
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    SyncStateCacheWithDevice();
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcSfxBSIMgr.FreeAll();
    ReleaseTrailVertexBuffer();
    if (m_device) {
      g_pD3DDevice = nullptr;
      m_device->Release();
      m_device = nullptr;
    }
    DefFilesTest::TearDown();
  }

  GfxNullDevice* m_device = nullptr;

  // An effect file name + ".BSI" of frameCount frames showing the box.
  void WriteEffectFile(const std::string& name, uint16_t frameCount) {
    bsi_writer::File f;
    f.frameCount = frameCount;
    f.modelName = "box";
    WriteFile("img/sfx/" + name + ".BSI", bsi_writer::Write(f));
  }
  // A part spec using an effect file of frameCount frames.
  SfxPartSpec Part(uint16_t frameCount, uint8_t startTick = 0, uint8_t loop = 0, int32_t fadeStart = -1) {
    SfxPartSpec p;
    p.file = "f" + std::to_string(frameCount);
    WriteEffectFile(p.file, frameCount);
    p.startTick = startTick;
    p.loop = loop;
    p.fadeStart = fadeStart;
    return p;
  }
  void AddSfx(int id, const SfxRecordSpec& spec) { File(DEF_FILE_SFX).Add(uint32_t(id), SfxRecordBytes(spec)); }
  BCSfxDef* SfxDef(int id) { return dynamic_cast<BCSfxDef*>(g_bcVoDefMgr.GetDef(uint32_t(id))); }
  // A registered effect of the definition, entered at the origin.
  BCSfx* NewSfx(int id) {
    BCVoObject* object = g_bcInstMgr.CreateInstance(id);
    BCSfx* sfx = object ? object->AsSfx() : nullptr;
    if (sfx) sfx->EnterWorld(0, 0, 0, -1, 0, 0);
    return sfx;
  }
  static void RunTicks(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    }
  }
};
