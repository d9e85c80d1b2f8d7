// What the network hand-offs' drains give the windows: the chat window's
// line, item-link and system outputs, the private shop's chat lines and
// the side (talk) window. Each call is kept in a record of the last
// NET_DRAIN_RECORD_MAX calls, as a window keeps its lines; the chat,
// item-link and system outputs also reach the chat window (window 8:
// windows/social/chat_panel.h), the shop lines the private-shop window
// (window 30: OnShopMessage) and the side lines the whisper window of their
// talk (windows/social/one2one_talk_list.h). The UI requests and their
// sounds go to the request boxes (uimgr/request_boxes.h) and the UI
// manager, not through here. Main thread only.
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
};

struct NetDrainEntry {
  NetDrainOutput eOutput = NET_DRAIN_CHAT_LINE;
  int iKind = 0;  // chat kind or link variant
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
