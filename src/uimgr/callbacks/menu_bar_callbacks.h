// The buttons of the minibar, the menu bar, the emoticon and chat windows
// and the private-shop input boxes, and the few operations of the same
// family that other subsystems call directly: the chat-line forwarders of
// the chat queue's drain, the private-shop price hand-off and the gift
// hand-off of the message dispatcher, and the window reset of the zone loop.
//
// Every button callback answers 1 unless its comment says otherwise. Main
// thread, except the two hand-offs.
#pragma once

#include <cstdint>

class BCButton;

// The chat window's three switches that its buttons flip; the chat window
// reads them when it draws its buttons and sizes itself.
struct ChatWindowFlags {
  int32_t bChatMode = 0;
  int32_t iChatSize = 0;  // 0, 1 or 2
  int32_t bWhisperBlock = 0;
};
extern ChatWindowFlags g_chatWindowFlags;

// The minibar.
int32_t OnMinibarFriendButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarGuildButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarMapButton(intptr_t, intptr_t, BCButton*);
// Flips the option at +52 (the forced-attack lock) and saves the option file.
int32_t OnMinibarOptionToggle(intptr_t, intptr_t, BCButton*);

// The emoticon window (29): the button toggles it; 1 also without it.
int32_t OnEmoticonButton(intptr_t, intptr_t, BCButton*);
int32_t CloseEmoticonPanel(intptr_t, intptr_t, BCButton*);
int32_t SelectEmoticon(intptr_t id, intptr_t, BCButton*);

// The chat window (8).
int32_t OnChatModeButton(intptr_t, intptr_t, BCButton*);
// The size cycles 0, 1, 2, 0; any other value stays.
int32_t OnChatSizeButton(intptr_t, intptr_t, BCButton*);
// Set and clear the whisper block, with chat line 72 or 71, once each.
int32_t OnWhisperBlockOn(intptr_t, intptr_t, BCButton*);
int32_t OnWhisperBlockOff(intptr_t, intptr_t, BCButton*);
// The chat key: toggles the chat window.
int32_t ToggleChatPanel();

// The menu bar: the help window (28) closes when shown, else opens in
// front. 1 also without it.
int32_t OnHelpButton(intptr_t, intptr_t, BCButton*);

// The chat queue's drain hands its lines to the chat window unchanged: a
// chat line (kind, name, text, colour), a system line (text, colour), and a
// whisper to the open one-to-one talk window of that name.
void ChatAddLine(int kind, const char* name, const char* text, uint32_t color);
void ChatAddLine2(const char* text, uint32_t color);
void ChatAddTalkLine(const char* text, const char* name);

// The input boxes' closers: the NPC shop's second box (panel 2), and the
// private shop's setup, register and buy boxes (panel 30; 0 without it).
int32_t OnTradeInputBox2Close(intptr_t, intptr_t, BCButton*);
int32_t OnShopSetupClose(intptr_t, intptr_t, BCButton*);
int32_t OnShopRegisterClose(intptr_t, intptr_t, BCButton*);
int32_t OnShopBuyClose(intptr_t, intptr_t, BCButton*);

// The private shop's ten row counts (message 97) reach the window through
// one record under g_csPrivateShop: the connection's worker stores them
// while the window (30) exists, and the window takes them on the main
// thread. The worker never writes the window's rows.
inline constexpr int SHOP_PRICE_COUNT = 10;
// Network thread. counts: ten u16 values.
void SetShopPrices(const uint16_t* counts);
// 1 with the counts when new ones arrived since the last take.
int TakeShopPrices(uint16_t* outCounts);
// The chat drain's shop line: OnShopMessage of panel 30 when it exists.
void OnShopMessage(const void* message);

// The message dispatcher's gift hand-off (network thread): the gift record
// and its text go to a free gift popup under the gift lock.
void HandOffGift(const void* giftRecord, const char* text);

// The zone loop's reset: closes every shown window through its Close,
// except the hot-slot bar (5), the menu bar (6), the chat (8), the party
// (9), the bullet count (12) and the creature status (14).
void CloseWindowsForReset();
