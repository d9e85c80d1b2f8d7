/*
 * Handles the buttons of the menu bar, the chat window, help, emoticons and the private shop, and
 * offers plain functions through which other code adds chat lines, hands over shop prices, queues
 * gift notices and closes windows. Windows are looked up by index on each call, and a missing one
 * is skipped. Chat mode, chat size and the whisper block live in g_chatWindowFlags and are changed
 * before the chat window is told to refresh. Shop prices pass through a single slot under the
 * g_csPrivateShop lock: SetShopPrices fills it and TakeShopPrices empties it.
 */
#include "uimgr/callbacks/menu_bar_callbacks.h"

#include <cstring>
#include <mutex>

#include "core/state/client_options.h"
#include "frontend/option_file.h"
#include "ui/panel.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

// Kept apart from the chat window, so a setting changes even while that window does not exist.
ChatWindowFlags g_chatWindowFlags;

namespace {
constexpr int kNpcShopWindow = 2;
constexpr int kChatWindow = 8;
constexpr int kHelpWindow = 28;
constexpr int kEmoticonWindow = 29;
constexpr int kPrivateShopWindow = 30;
constexpr int kTextWhisperBlockOff = 71;
constexpr int kTextWhisperBlockOn = 72;

BCPanel* Window(int index) { return g_bcUI.GetPanel(index); }

// A private-shop box closer: 0 without the window.
int32_t ShopBoxClose(void (BCPanel::*close)()) {
  BCPanel* shop = Window(kPrivateShopWindow);
  if (!shop) return 0;
  (shop->*close)();
  return 1;
}

// One slot, not a queue. The counts mean something only while bPending is 1, and both fields are
// to be touched only under the g_csPrivateShop lock.
struct ShopPriceHandOff {
  uint16_t awCounts[SHOP_PRICE_COUNT] = {};
  int32_t bPending = 0;
};
ShopPriceHandOff s_shopPrices;
}  // namespace

// The friend and guild buttons open their windows the way their keys do.
int32_t OnMinibarFriendButton(intptr_t, intptr_t, BCButton*) {
  UIToggleKeyWindow(KEY_WINDOW_FRIEND_INFO);
  return 1;
}
int32_t OnMinibarGuildButton(intptr_t, intptr_t, BCButton*) {
  UIToggleKeyWindow(KEY_WINDOW_GUILD_INFO);
  return 1;
}
int32_t OnMinibarMapButton(intptr_t, intptr_t, BCButton* button) { return ToggleBigMap(0, 0, button); }

int32_t OnMinibarOptionToggle(intptr_t, intptr_t, BCButton*) {
  // Any nonzero value turns to 0 and 0 turns to 1; the options are saved on each press, not at
  // exit.
  g_clientOptions.m_iForceAttackLock = g_clientOptions.m_iForceAttackLock ? 0 : 1;
  SaveClientOptions();
  return 1;
}

int32_t OnEmoticonButton(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* emoticons = Window(kEmoticonWindow)) {
    if (emoticons->m_bVisible)
      emoticons->Close();
    else
      emoticons->Open();
  }
  return 1;
}
int32_t CloseEmoticonPanel(intptr_t, intptr_t, BCButton*) {
  BCPanel* emoticons = Window(kEmoticonWindow);
  if (emoticons && emoticons->m_bVisible) emoticons->Close();
  return 1;
}
int32_t SelectEmoticon(intptr_t id, intptr_t, BCButton*) {
  if (BCPanel* emoticons = Window(kEmoticonWindow)) emoticons->SetSelectedId(int(id));
  return 1;
}

int32_t OnChatModeButton(intptr_t, intptr_t, BCButton*) {
  g_chatWindowFlags.bChatMode = g_chatWindowFlags.bChatMode ? 0 : 1;
  if (BCPanel* chat = Window(kChatWindow)) chat->UpdateChatModeButtons();
  return 1;
}
int32_t OnChatSizeButton(intptr_t, intptr_t, BCButton*) {
  int32_t& size = g_chatWindowFlags.iChatSize;
  // A size outside 0 to 2 is left as it is and the press has no effect. Inside the range the
  // button cycles 0, 1, 2 and back to 0.
  if (size < 0 || size > 2) return 1;
  size = (size + 1) % 3;
  if (BCPanel* chat = Window(kChatWindow)) chat->ChatSizeChanged();
  return 1;
}
int32_t OnWhisperBlockOn(intptr_t, intptr_t, BCButton*) {
  // A press that changes nothing ends here, so the line is not reported twice. OnWhisperBlockOff
  // does the same for the other direction.
  if (g_chatWindowFlags.bWhisperBlock) return 1;
  g_chatWindowFlags.bWhisperBlock = 1;
  ReportLine(kTextWhisperBlockOn);
  if (BCPanel* chat = Window(kChatWindow)) chat->UpdateBalloonButtons();
  return 1;
}
int32_t OnWhisperBlockOff(intptr_t, intptr_t, BCButton*) {
  if (!g_chatWindowFlags.bWhisperBlock) return 1;
  g_chatWindowFlags.bWhisperBlock = 0;
  ReportLine(kTextWhisperBlockOff);
  if (BCPanel* chat = Window(kChatWindow)) chat->UpdateBalloonButtons();
  return 1;
}
int32_t ToggleChatPanel() {
  if (BCPanel* chat = Window(kChatWindow)) chat->Toggle();
  return 1;
}

int32_t OnHelpButton(intptr_t, intptr_t, BCButton*) {
  BCPanel* help = Window(kHelpWindow);
  if (!help) return 1;
  if (help->m_bVisible) {
    help->Close();
  } else {
    help->Open();
    // Raised only when opened; the closing branch leaves the window order alone.
    g_bcUI.BringPanelToFront(kHelpWindow);
  }
  return 1;
}

void ChatAddLine(int kind, const char* name, const char* text, uint32_t color) {
  if (BCPanel* chat = Window(kChatWindow)) chat->AddChatLine(kind, name, text, color);
}
void ChatAddLine2(const char* text, uint32_t color) {
  if (BCPanel* chat = Window(kChatWindow)) chat->AddSystemLine(text, color);
}
// Talk lines go to the manager's talk window, not to the chat window the two functions above write
// to.
void ChatAddTalkLine(const char* text, const char* name) { g_bcUI.AddTalkWindowLine(text, name); }

int32_t OnTradeInputBox2Close(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* shop = Window(kNpcShopWindow)) shop->CloseInputBox2();
  return 1;
}
int32_t OnShopSetupClose(intptr_t, intptr_t, BCButton*) { return ShopBoxClose(&BCPanel::CloseShopSetup); }
int32_t OnShopRegisterClose(intptr_t, intptr_t, BCButton*) { return ShopBoxClose(&BCPanel::CloseRegisterBox); }
int32_t OnShopBuyClose(intptr_t, intptr_t, BCButton*) { return ShopBoxClose(&BCPanel::CloseBuyBox); }

// The caller's array must hold at least SHOP_PRICE_COUNT entries, as that many are copied. Prices
// not yet taken are overwritten, so the reader sees only the latest set.
void SetShopPrices(const uint16_t* counts) {
  // The lock is held through a pointer that may be null, so it is tested before it is locked.
  // Without the shop window the prices are dropped.
  if (!counts || !g_csPrivateShop || !Window(kPrivateShopWindow)) return;
  std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
  std::memcpy(s_shopPrices.awCounts, counts, sizeof s_shopPrices.awCounts);
  s_shopPrices.bPending = 1;
}
// Answers 1 once for each stored set. When it answers 0, outCounts is untouched and must not be
// read as prices.
int TakeShopPrices(uint16_t* outCounts) {
  if (!g_csPrivateShop) return 0;
  std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
  if (!s_shopPrices.bPending) return 0;
  std::memcpy(outCounts, s_shopPrices.awCounts, sizeof s_shopPrices.awCounts);
  // Cleared under the same lock as the copy; otherwise a set stored in between could be marked as
  // taken without having been read.
  s_shopPrices.bPending = 0;
  return 1;
}
void OnShopMessage(const void* message) {
  if (BCPanel* shop = Window(kPrivateShopWindow)) shop->OnShopMessage(message);
}

// The network thread only queues the notice; the UI tick shows it.
void HandOffGift(const void* giftRecord, const char* text) { ShowGiftNotice(giftRecord, text); }

void CloseWindowsForReset() { g_bcUI.CloseAllPanelsExcept(); }
