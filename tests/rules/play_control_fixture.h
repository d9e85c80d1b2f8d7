// The play control's test world on the null device: the units' flat zone
// (ground and mesh at height 0, 16 tiles of 128 units), a camera looking
// straight down onto a chosen point through the screen centre where the
// cursor rests, the player's unit and others with picking boxes the test
// chooses, and the game connection to a loopback peer so every request the
// play control sends is read byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Share/unit_zone_fixture.h"
#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/math/matrix.h"
#include "rules/play_control_state.h"
#include "rules/tables/unit_pd.h"
#include "rules/unit_cmd_send_rule.h"
#include "support/game_conn_capture.h"
#include "support/unit_cmd_bytes.h"
#include "world/view_frustums.h"

class PlayControlTest : public UnitZoneTest {
 protected:
  static constexpr uint32_t kTick = 0x01020304;
  static constexpr uint32_t kMe = 700;

  // A unit without definition whose category and picking box the test
  // chooses (a 20-unit box around its position, 40 high).
  class BoxUnit : public BCVoUnit {
   public:
    int GetBoundingBox(Vec3* outMin, Vec3* outMax) override {
      *outMin = Vec3{m_vPos.x - 10, m_vPos.y, m_vPos.z - 10};
      *outMax = Vec3{m_vPos.x + 10, m_vPos.y + 40, m_vPos.z + 10};
      return 1;
    }
  };

  void SetUp() override {
    UnitZoneTest::SetUp();
    LoadZone({}, 0.0f, 0.0f);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    g_wMouseX = 512;
    g_wMouseY = 384;
    g_iServerTick = kTick;
    ResetPlayControlState();
    m_me = AddBoxUnit(0, 1000, 1000, int(kMe));
    m_me->m_bPlaced = 1;
    m_me->m_unitPD = new BSUnitPD;
    m_me->m_unitPD->m_mainBag.Init(8, 18);
    g_bcMyUnit.Set(m_me);
    g_bcControlUnitSel.m_iCount = 1;
    g_bcControlUnitSel.m_apUnits[0] = m_me;
    LookDownAt(1000, 1000);
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    SetUnitCmdSendRule(nullptr);
    ResetPlayControlState();
    g_iCurrentZone = 0;
    UnitZoneTest::TearDown();
  }

  // A registered unit of the category at (x, 0, z).
  BoxUnit* AddBoxUnit(int category, float x, float z, int serverId) {
    BoxUnit* unit = new BoxUnit;
    unit->m_byUnitCategory = uint8_t(category);
    unit->SetPosF(x, 0, z);
    unit->m_bInWorld = 1;
    EXPECT_NE(g_bcInstMgr.AddWithServerId(unit, serverId), 0);
    return unit;
  }

  // The device's camera 1000 units above (x, z), looking straight down: the
  // ray through the screen centre meets the ground at (x, 0, z).
  static void LookDownAt(float x, float z) {
    const Mat4 view = MatrixLookAtLH(Vec3{x, 1000, z}, Vec3{x, 0, z}, Vec3{0, 0, 1});
    const Mat4 projection = MatrixPerspectiveFovLH(0.7853982f, 1024.0f / 768.0f, 1.0f, 5000.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    for (Plane& p : g_frustumView) p = Plane{};
  }

  // The player's unit command as the server reads it.
  static std::string Mine(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0, float x = 0, float y = 0,
                          float z = 0) {
    return UnitCmdBody(kTick, code, kMe, p1, p2, p3, x, y, z);
  }
  // The next packet must be a unit command with this body.
  void ExpectCmd(const std::string& body) {
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, 201);
    EXPECT_EQ(p.body, body);
  }
  // Nothing was sent before this point: a marker sent now comes next.
  void ExpectNothingSent() {
    BSUnitCmd marker;
    marker.m_iServerTick = kTick;
    marker.m_iCmdCode = 0x7FFF;
    marker.m_iActorId = kMe;
    uint8_t packet[PACKET_BUFFER_SIZE];
    MakeUnitCmdPacket(marker, packet);
    ASSERT_NE(SendGameMsg(packet, SEND_ORIGIN_OTHER), 0);
    ExpectCmd(Mine(0x7FFF));
  }

  BoxUnit* m_me = nullptr;
  GameConnCapture m_conn;
};
