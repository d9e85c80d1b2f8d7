// Shared by the fuzz targets whose messages open, fill or close whisper
// windows (190, 191, 194): the main thread's side of them on the null
// device. The UI events of kinds 3 to 5 run as the UI manager runs them
// (the others go back to the queue), the chat queue's talk lines reach
// their windows, and the windows are drawn, clicked, typed into and told
// of a zone leave; each input closes them again so it leaves what it found.
#pragma once

#include <cstdint>

#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace fuzz {

// The UI events of kinds 3 to 5 open and close the windows, and the chat
// queue's talk lines reach them; nothing is drawn. A target that takes many
// messages per input routes after each and draws once (DrainTalkWindows).
inline void TalkLineToWindow(const char* text, const char* name) { g_bcUI.AddTalkWindowLine(text, name); }

inline void RouteTalkEvents() {
  BCOne2OneTalkList& list = g_bcUI.m_talkWindows;
  g_netDrainHooks.pfnSideLine = TalkLineToWindow;
  UIEvent events[UI_EVENT_QUEUE_SIZE];
  const int count = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
  for (int i = 0; i < count; ++i) {
    UIEvent& e = events[i];
    if (e.kind == UIE_TALK_WINDOW_OPEN)
      list.OnOpenEvent(e.name1());
    else if (e.kind == UIE_TALK_WINDOW_CLOSE || e.kind == UIE_TALK_WINDOW_GONE)
      list.Close(e.name1());
    else
      g_bcUI.PostUIEvent(&e);  // the later steps' own
  }
  g_bcChatQueue.PrintChatLines();
  g_netDrainHooks.pfnSideLine = nullptr;
}

// Routes what is pending, then draws, clicks and types into the windows and
// closes them all.
inline void DrainTalkWindows(uint8_t view) {
  BCOne2OneTalkList& list = g_bcUI.m_talkWindows;
  RouteTalkEvents();
  g_netDrainHooks.pfnSideLine = TalkLineToWindow;
  list.DrawAll();
  if (BCOne2OneTalkPanel* front = list.m_pHead) {
    const int x = front->m_iLeft + (view & 0x3F) * 6, y = front->m_iTop + (view >> 6) * 90;
    list.OnLButtonDown(x, y);
    list.OnMouseMove(x + 3, y + 2);
    list.OnLButtonUp(x + 3, y + 2);
    list.OnChar('a' + (view & 7));
    list.OnKeyDown(view & 1 ? 13 : 37);
  }
  list.SendCloseNotices();
  list.Release();
  g_netDrainHooks.pfnSideLine = nullptr;
}

}  // namespace fuzz
