// The world of the card trade and card merge window tests: the item
// request world (player, bags, definitions, message box 0) in a temporary
// working folder that holds the card trade picture, a captured game
// connection, and the helpers that point at bag cells and take what was
// sent.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/state/current_zone.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/test_server_connect.h"
#include "ui/input_box_pictures.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/item_proc_panel.h"

class CardWindowWorld : public ItemRequestWorld {
 protected:
  static constexpr uint16_t kMarker = 4444;

  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12,  54,  55,  153,  154,  158,  159,  160,  161,  165,  166, 770,
                                 776, 777, 835, 1592, 1593, 1680, 1704, 1705, 1706, 1745, 1792};
    InsertNumberedTexts(kTexts);
    g_bcTextList.Insert(309, MoneyUnitText());
    char pattern[] = "/tmp/orun_card_window_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_oldCwd = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    WritePicture("img/inter/card/rare_change.tga");
    // The recording null device, and the count box's shared picture.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    WritePicture("img/inter/common/money_input.tga");
    g_pMoneyInputImage = new BCImage;
    ASSERT_EQ(g_pMoneyInputImage->Load(".\\img\\inter\\common\\money_input.tga", GFX_POOL_MANAGED), 1);
    if (m_bCapture) {
      ASSERT_EQ(m_conn.Open(), 1);
    }
  }
  void TearDown() override {
    if (m_bCapture) m_conn.Close();
    delete g_pMoneyInputImage;
    g_pMoneyInputImage = nullptr;
    if (g_pD3DDevice) {
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    ItemRequestWorld::TearDown();
    if (chdir(m_oldCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << m_oldCwd;
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  // A definition of one bag cell (the fixture's own are of no size, so the
  // bag's grid would not find them).
  static void Def(int id, const DefSpec& spec = {}) {
    ItemRequestWorld::Def(id, spec);
    auto* def = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
  }

  // A one-cell item record that the bag's grid also finds (the fixture's
  // records fill only the record arrays).
  void Put(int id, int cell, const CellSpec& spec = {}, bool third = false) {
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.stackable = spec.count > 1});
    ItemRequestWorld::Put(id, cell, spec, third);
    BCInvBag& bag = third ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
  }

  void WritePicture(const std::string& relPath) {
    const std::filesystem::path path = std::filesystem::path(m_dir) / relPath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF804020u));
  }

  // The one packet a request left, or -1 (a marker behind it tells
  // "nothing" from "not yet").
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  // The screen point inside a main-bag cell of a window at (left, top).
  static int CellX(int left, int column) { return left + g_uiLayout.grid13.aiColumns[column] + 3; }
  static int CellY(int top, int row) { return top + g_uiLayout.grid13.aiRows[row] + 3; }

  // A server test's start: a fresh request sequence in zone 3 and the
  // connection to the server running the script, dispatcher installed.
  static void ConnectServerWorld(TestServerProcess& server, const char* script) {
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    ASSERT_NO_FATAL_FAILURE(ConnectAndWaitAccepted(server, g_bcMsgThread, script, true));
  }
  // A server test's end: the connection closed and its handler dropped,
  // then each window closed and taken off the UI manager.
  template <class Windows>
  static void EndServerWorld(const Windows& windows) {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (ItemProcPanel* window : windows) {
      window->Close();
      g_bcUI.SetPanel(window->Spec().iPanelId, nullptr);
    }
  }
  // A window of a server test at (left, top) with its two side pictures
  // offsets, laid out.
  static void PlaceWindow(ItemProcPanel& window, int left, int top) {
    window.m_iLeft = left;
    window.m_iTop = top;
    window.m_imageOffset[1] = {230, 0};
    window.m_imageOffset[2] = {230, 300};
    window.Layout(0);
  }
  // The item of a main-bag cell picked up and dropped on an input slot of
  // a window at (left, top).
  static void DropOnSlot(ItemProcPanel& window, int left, int top, int cell, int slot) {
    window.OnLButtonUp(CellX(left, cell % 8), CellY(top, cell / 8));
    window.OnLButtonUp(window.m_rcInputSlots[slot].left + 1, window.m_rcInputSlots[slot].top + 1);
  }

  // False for a test that connects to the test server instead.
  bool m_bCapture = true;
  GameConnCapture m_conn;
  std::string m_dir, m_oldCwd;
};
