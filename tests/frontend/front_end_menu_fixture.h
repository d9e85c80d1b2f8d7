// The fixture of the front-end menu's tests: a temporary program folder,
// the recording null device, the fake clock, a text table whose text N
// reads "TN", the menu's inbox, and a loopback peer that can stand for the
// game connection (no worker: a test reads exactly what was sent and sets
// the reply fields itself).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "frontend/login_state.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/sel_char_menu.h"
#include "net/msg_thread.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "support/game_conn_capture.h"
#include "support/temp_dir.h"
#include "ui/message_menu.h"

namespace front_end_test {
inline GfxNullAdapter g_adapter;
inline GfxApi* MakeApi() { return new GfxNullApi(g_adapter); }
}  // namespace front_end_test

inline constexpr uint32_t kNow = 100000;

inline std::string U32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}

class SelCharMenuTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    front_end_test::g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(front_end_test::MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    PlatSetFakeClock(kNow);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 0; id < 2000; ++id) m_texts.push_back("T" + std::to_string(id));
    for (int id = 0; id < 2000; ++id) g_bcTextList.Insert(id, m_texts[size_t(id)].c_str());
    g_iNationCode = 0;
    g_bAppActive = 1;
    g_bcSelCharMenu.LoadScene();
    g_bcMsgThread.m_iReplyResult.store(-1);
    g_bcMsgThread.m_iReplyStatus.store(0);
    g_iSelectedServer.store(-1);  // no server joined yet and no list, as at start
    // No second-password check awaited: one a test left would end a later
    // test's wait on the view.
    ResetSecondPwCheckGuard();
    {
      std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
      g_iServerCount = 0;
    }
  }
  void TearDown() override {
    // Events a test queued and left (a death test's, handled in the child).
    while (FrontEndNetEvent* event = Menu().TakeNetEvent()) Menu().FreeNetEvent(event);
    Menu().m_bBusy = 0;
    ResetSecondPwCheckGuard();
    Menu().m_pMessageBox->ClearControls();
    Menu().ClearControls();
    Menu().UnloadScene();
    m_capture.Close();
    PlatClearFakeClock();
    g_bcTextList.Release();
    TempDirTest::TearDown();
  }
  static BCSelCharMenu& Menu() { return g_bcSelCharMenu; }
  static std::string BoxText() {
    const BCMessageMenu* box = Menu().m_pMessageBox;
    if (box->m_iState != MENU_STATE_OPEN) return "";
    return box->m_aszLines[0];
  }
  static int BoxType() { return Menu().m_pMessageBox->m_iType; }
  // The screen as its loop would show it: mode set, Open run.
  static void OpenMode(int mode) {
    Menu().ChangeMode(mode);
    Menu().Open();
  }
  // A screen waiting in a sub-mode on a live (worker-less) connection.
  void Waiting(int mode, int subMode) {
    if (!g_bcMsgThread.IsConnected()) {
      m_capture.Close();
      ASSERT_EQ(m_capture.Open(), 1);
    }
    Menu().m_iMode = mode;
    Menu().m_iState = MENU_STATE_OPEN;
    Menu().m_iSubMode = subMode;
    Menu().m_dwRequestTime = kNow;
    PlatSetFakeClock(kNow);
  }
  // A server list of count rows, as the login answer would leave it.
  static void ServerRows(int count) {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    g_iServerCount = count;
    for (int i = 0; i < count; ++i) {
      std::snprintf(g_serverTable[i].szName, SERVER_NAME_SIZE, "Server%d", i);
      std::strcpy(g_serverTable[i].szAddress, "127.0.0.1");
      g_aiServerMarkDir[i] = i + 1;
    }
  }
  std::deque<std::string> m_texts;
  GameConnCapture m_capture;
};
