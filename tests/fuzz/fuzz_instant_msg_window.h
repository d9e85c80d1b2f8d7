// Shared by the fuzz targets that post the instant-message events (485,
// 487, 489): the instant-message window, made once, is put in slot 87 with
// its client-event entries, opens, closes or switches tabs as `view` says,
// takes the queued events, scrolls, clicks its first row and draws itself
// and its reader on the null device. The slot and the entries are put back
// afterwards, so nothing outside the call sees the window.
#pragma once

#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "net/client_event_manager.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"
#include "windows/social/instant_msg_panel.h"

namespace fuzz {

// The window the calls share (null before the first).
inline BCShowInstantMsgPanel*& FuzzInstantMsgWindow() {
  static BCShowInstantMsgPanel* s_window = nullptr;
  return s_window;
}

inline void DrawInstantMsgWindow(uint8_t view) {
  BCShowInstantMsgPanel*& s_window = FuzzInstantMsgWindow();
  static BCVoUnit* s_me = nullptr;
  if (!s_window) {
    s_window = new BCShowInstantMsgPanel;
    s_window->Init(nullptr, 0);  // no pictures here: the reads still run
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
    std::strcpy(s_me->m_szNickName, "Hero");
  }
  if (!g_bcClientEventMgr.IsInitialised()) g_bcClientEventMgr.Init();
  BCVoUnit* const saved = g_bcMyUnit.GetUnit();
  BCPanel* const savedPanel = g_bcUI.GetPanel(INSTANT_MSG_PANEL_ID);
  const NetDrainHooks savedHooks = g_netDrainHooks;
  g_bcMyUnit.Set(s_me);
  g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, s_window);
  InstallInstantMsgHooks();
  if (view & 1)
    s_window->Close();
  else
    s_window->Open();
  if (view & 2) s_window->OnClientEvent((view >> 2) & 1);
  g_bcClientEventMgr.Dispatch();
  for (int i = 0; i < (view >> 4); ++i) s_window->ScrollDown2();
  s_window->ScrollUp2();
  const int x = s_window->m_iLeft + s_window->m_imageOffset[0].x + 240;
  const int y = s_window->m_iTop + s_window->m_imageOffset[0].y + 82;
  s_window->OnLButtonUp(x, y);
  s_window->Draw();
  BCShowInstantMsgContents& reader = s_window->m_reader;
  if (reader.IsOpen()) {
    reader.ScrollDown();
    reader.OnMouseMove(reader.m_iX + 410, reader.m_iY + 200);
    reader.Draw();
    if (view & 0x80) reader.Close();
    if (view & 0x08) DeleteShownInstantMsg();
  }
  g_netDrainHooks = savedHooks;
  g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, savedPanel);
  if (saved)
    g_bcMyUnit.Set(saved);
  else
    g_bcMyUnit.ClearUnit();
}

}  // namespace fuzz
