// What the network hand-offs' drains give the windows. The chat window's
// line, item-link and system outputs (window 8: windows/social/chat_panel.h),
// the private shop's chat lines (window 30: OnShopMessage) and the side
// lines (the whisper window of their talk: windows/social/one2one_talk_list.h)
// go straight to their windows, which keep them. The request boxes of the UI
// manager (uimgr/request_boxes.h) take the party invitation, the match
// request, the notice box and the request types they show; the stand-in
// keeps the other request types and the request sounds in a record of the
// last NET_DRAIN_RECORD_MAX calls.
//
// PLACEHOLDER for the request types whose windows are not built yet and the
// request sounds: they are only recorded, show nothing and send no answer.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

inline constexpr int NET_DRAIN_RECORD_MAX = 512;

enum NetDrainOutput {
  NET_DRAIN_UI_REQUEST = 0,
  NET_DRAIN_REQUEST_SOUND,
};

struct NetDrainEntry {
  NetDrainOutput eOutput = NET_DRAIN_UI_REQUEST;
  int iKind = 0;  // request type or sound
  uint32_t a = 0;
  std::string name;
};

// The recorded calls, oldest first.
const std::deque<NetDrainEntry>& GetNetDrainRecord();
void ClearNetDrainRecord();
// Puts the stand-in outputs into g_netDrainHooks.
void InstallNetDrainStandIns();
