// Where the main-thread drains of the network hand-offs (the chat queues,
// the client events and the UI requests) reach the game: the windows, the
// object registry, the player's unit and the social lists all live above
// this layer, so the game installs these entries once at start-up
// (InstallNetDrainHooks in uimgr). An entry left null is skipped: a line
// for it is dropped, a test answers 0 (no player unit, nobody banned or
// refused, every line passes the filter).
//
// Every entry runs on the main thread with no hand-off lock held, so it may
// add chat lines or requests of its own; those wait for the next drain.
#pragma once

#include <cstdint>

struct ChatLine;
struct ClientEvent;
struct InstantMsgBody;
struct NetUIRequest;

struct NetDrainHooks {
  // -- The chat window (window 8) and its neighbours.
  // The line output: text, sender (empty for none), colour, kind, line flag.
  void (*pfnChatLine)(const char* text, const char* sender, uint32_t colour, int kind, int flag) = nullptr;
  // The item-link outputs: variant 0 for kind 15, 1 for kind 16; the node
  // carries the text, the sender and the link records.
  void (*pfnChatLinkLine)(int variant, const ChatLine* line) = nullptr;
  // The system output: text and colour.
  void (*pfnChatSystemLine)(const char* text, uint32_t colour) = nullptr;
  // The private-shop window's message list (lines of kind 4).
  void (*pfnShopMessage)(const ChatLine* line) = nullptr;
  // The side (talk) window: the line and the name of the talk it belongs to.
  void (*pfnSideLine)(const char* text, const char* sender) = nullptr;
  // The notice ticker.
  void (*pfnTickerPush)(const char* text, uint32_t colour) = nullptr;
  // The speech balloon of the active unit called `sender`.
  void (*pfnUnitBalloon)(const char* text, const char* sender) = nullptr;

  // -- The player and the social lists.
  // The player's unit exists.
  int (*pfnHasPlayerUnit)() = nullptr;
  // The player's unit's name, or null without one.
  const char* (*pfnGetPlayerName)() = nullptr;
  int (*pfnIsChatBanned)(const char* name) = nullptr;
  int (*pfnIsRefusedName)(const char* name) = nullptr;
  // 1 when the text holds a word of the spam filter.
  int (*pfnChatFilterRejects)(const char* text) = nullptr;
  // The name of the item a link record describes, or null.
  const char* (*pfnGetLinkItemName)(const uint8_t* record) = nullptr;

  // -- The instant-message window (window 87) for the client events.
  // Its list mode (0 or 1), or -1 when the window does not exist.
  int (*pfnInstantMsgListMode)() = nullptr;
  void (*pfnInstantMsgResetSlots)() = nullptr;
  // One 84-byte row.
  void (*pfnInstantMsgAddRow)(const uint8_t* row) = nullptr;
  // The window takes the contents over (and deletes them when it is not
  // active).
  void (*pfnInstantMsgShowContents)(InstantMsgBody* body) = nullptr;
  // A type-4 event for the window at `index` of the window table.
  void (*pfnPanelClientEvent)(int index, const ClientEvent* event) = nullptr;

  // -- The UI manager's handlers of the UI requests.
  // Type 0: the yes/no box of a party invitation (its answers go out
  // through SendPartyInvitationAnswer).
  void (*pfnShowPartyInvitation)(uint32_t a, const char* name) = nullptr;
  // Type 7: whether the player's state lets a match request be shown (no
  // pose 1015, no shop set-up, trade window hidden, message box 0 not
  // holding a trade invitation), then its box (answers through
  // SendMatchRequestAnswer).
  int (*pfnMayShowMatchRequest)() = nullptr;
  void (*pfnShowMatchRequest)(uint32_t a, const char* name) = nullptr;
  // Types 1 to 6, 8 and 10 to 13 by the request itself.
  void (*pfnHandleUIRequest)(const NetUIRequest* request) = nullptr;
  // A one-button notice box.
  void (*pfnShowNoticeBox)(const char* text) = nullptr;
  // Types 9 and 14: fixed UI sound 0 or 1.
  void (*pfnPlayRequestSound)(int which) = nullptr;
};
extern NetDrainHooks g_netDrainHooks;

// The guarded calls the drains and producers make.
int NetHasPlayerUnit();
const char* NetPlayerName();
int NetIsChatBanned(const char* name);
int NetIsRefusedName(const char* name);
