// The world of the trade windows' OpenGL tests: a screen of the base
// edition with the layouts that follow from its size and the UI fonts, the
// player "Me" with an 8 x 18 main bag and an 8 x 3 second bag, and the
// solid-colour pictures a test loads and owns.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/unit_pd.h"
#include "support/gl_engine_device.h"
#include "support/ui_font_set.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

class TradeWindowGlWorld : public GlEngineDeviceTest {
 protected:
  // The device of width x height and the world on it; false without a
  // device (the test is then skipped).
  bool StartWorld(int width, int height) {
    StartDevice(width, height);
    if (!Started()) return false;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    g_iScreenWidth = width;
    g_iScreenHeight = height;
    InitVideoModeDependentVariable();
    InitUILayout();
    m_fonts.Create();
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 13000;  // a page without companion
    std::strcpy(m_me.m_szNickName, "Me");
    m_me.m_unitPD = new BSUnitPD;
    m_me.m_unitPD->m_mainBag.Init(8, 18);
    m_me.m_unitPD->m_bag2.Init(8, 3);
    g_bcMyUnit.Set(&m_me);
    return true;
  }
  void TearDown() override {
    if (Started()) {
      g_bcMyUnit.Reset();
      m_fonts.Release();
      for (BCImage* picture : m_pictures) delete picture;
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  // A picture of one colour written as img/<name>.tga and loaded; the test
  // deletes it at its end unless owned is false.
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb, bool owned = true) {
    WriteOpaqueTga("img/" + name + ".tga", w, h, rgb);
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    if (owned) m_pictures.push_back(picture);
    return picture;
  }

  int m_savedNation = 0;
  UiFontSet m_fonts;
  BCVoUnit m_me;
  std::vector<BCImage*> m_pictures;
};
