// What the network hand-offs' drains give the windows: the chat window's
// line, item-link and system outputs, the private shop's chat lines, the
// side (talk) window, the request types the request boxes do not show, and
// the request sounds. Each call is kept in a record of the last
// NET_DRAIN_RECORD_MAX calls, as a window keeps its lines; the chat,
// item-link and system outputs also reach the chat window (window 8:
// windows/social/chat_panel.h), the shop lines the private-shop window
// (window 30: OnShopMessage) and the side lines the whisper window of their
// talk (windows/social/one2one_talk_list.h). The request boxes of the UI
// manager (uimgr/request_boxes.h) take the party invitation, the match
// request, the notice box and the request types they show; the stand-in
// keeps the rest.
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
  NET_DRAIN_CHAT_LINE = 0,
  NET_DRAIN_LINK_LINE,
  NET_DRAIN_SYSTEM_LINE,
  NET_DRAIN_SHOP_MESSAGE,
  NET_DRAIN_SIDE_LINE,
  NET_DRAIN_UI_REQUEST,
  NET_DRAIN_REQUEST_SOUND,
};

struct NetDrainEntry {
  NetDrainOutput eOutput = NET_DRAIN_CHAT_LINE;
  int iKind = 0;  // chat kind, link variant, request type or sound
  uint32_t dwColour = 0;
  int iFlag = 0;
  uint32_t a = 0;
  std::string text;
  std::string name;
};

// The recorded calls, oldest first.
const std::deque<NetDrainEntry>& GetNetDrainRecord();
void ClearNetDrainRecord();
// Puts the stand-in outputs into g_netDrainHooks.
void InstallNetDrainStandIns();
