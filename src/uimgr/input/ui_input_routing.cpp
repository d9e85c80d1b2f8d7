// Mouse routing: each event goes to one exclusive receiver when one is
// active, otherwise to every UI element in a fixed order; the answer tells
// the play screen whether the world may still use it. The small queries the
// play control and the windows ask beside the routers live here too.
#include <iterator>

#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "ui/balloon_msg_menu.h"
#include "ui/ime_mgr.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/input/ui_input_routing.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/chat_input.h"

int32_t g_bOptionPanelOpen = 0;

namespace {
enum MouseEvent { MOUSE_LBUTTON_UP, MOUSE_LBUTTON_DOWN, MOUSE_RBUTTON_UP, MOUSE_RBUTTON_DOWN, MOUSE_MOVE };

// The input boxes' priority: order A for the left release, order B for
// the left press and both right-button events.
constexpr int kInputBoxOrderA[] = {0, 1, 4, 24, 23, 5, 7, 14, 15, 8, 3, 10, 13, 9, 11, 12, 17, 19, 21, 16, 22, 18, 20};
constexpr int kInputBoxOrderB[] = {0, 1, 4, 24, 23, 5, 7, 14, 15, 8, 3, 10, 13, 9, 11, 12, 17, 19, 21, 18, 20, 16, 22};

constexpr int kTradeWindow = 11;
constexpr int kInventory = 0;
constexpr int kNpcShop = 2;
// Windows whose showing keeps a left-button release from the minimap: the
// NPC shop, the trade, alggagi, revival and private-shop windows.
constexpr int kMinimapUpBlockers[] = {2, 11, 13, 18, 30};
constexpr int kCampaignWindows[] = {54, 61};
constexpr int kPickupOptions = 55;
constexpr int kPotionOptions = 64;
constexpr int kHotSlotBar = 5;
constexpr int kMinibar = 6;

// The windows that leave the world clickable, and those that leave the
// held-button movement going.
constexpr int kWorldClickWindows[] = {0,  1,  4,  5,  6,  8,  9,  12, 14, 19, 25, 27,
                                      28, 29, 48, 55, 60, 64, 70, 71, 76, 77, 80, 96};
constexpr int kHoldMoveWindows[] = {5, 6, 8, 9, 12, 14, 81, 82, 83, 98};

// The windows that keep the quest-information panel from opening a quest.
constexpr int kQuestOpenBlockers[] = {0, 15, 25, 4, 84, 85, 93, 11, 30, 78, 79};

// The private-shop title input belongs to the private-shop window; until
// that window lands its rectangle stays empty and is never hit.
constexpr LayoutRect kEmptyRect{0, 0, -1, -1};
const LayoutRect& PrivateShopTitleRect() { return kEmptyRect; }

template <size_t N>
bool IsIn(const int (&list)[N], int index) {
  for (int i : list)
    if (i == index) return true;
  return false;
}

bool InRect(const LayoutRect& r, int x, int y) {
  return r.left <= r.right && r.top <= r.bottom && IsPointInRect(r.left, r.top, r.right, r.bottom, x, y);
}

bool IsShownMsgBox(const BCMessageMenu* box) { return box && box->m_iState == MENU_STATE_OPEN; }

// The event's operation on a receiver: any UI object, and the dialogs and
// the talk-window list, which have the same five operations.
template <class T>
int Send(T& target, MouseEvent event, int x, int y) {
  switch (event) {
    case MOUSE_LBUTTON_UP: return target.OnLButtonUp(x, y);
    case MOUSE_LBUTTON_DOWN: return target.OnLButtonDown(x, y);
    case MOUSE_RBUTTON_UP: return target.OnRButtonUp(x, y);
    case MOUSE_RBUTTON_DOWN: return target.OnRButtonDown(x, y);
    case MOUSE_MOVE: return target.OnMouseMove(x, y);
  }
  return 0;
}

// The gauge has the mouse while a fish is on the player's line.
bool IsFishing(const BCUI&) { return IsPlayerFishing(); }

// The receiver that takes the event alone, when one is active: fills
// `result` and answers true.
bool RunExclusiveChain(BCUI& ui, MouseEvent event, int x, int y, int* result) {
  if (event == MOUSE_RBUTTON_UP || event == MOUSE_RBUTTON_DOWN || event == MOUSE_MOVE) {
    // Message box 4, the quit notice, is not consulted.
    for (int i = 0; i <= 3; ++i) {
      if (IsShownMsgBox(ui.m_pMsgMenu[i])) {
        Send(*ui.m_pMsgMenu[i], event, x, y);
        *result = 1;
        return true;
      }
    }
  }
  if (ui.m_pModalPopup) {
    Send(*ui.m_pModalPopup, event, x, y);
    *result = 1;
    return true;
  }
  if (event == MOUSE_MOVE) return false;
  if (IsFishing(ui)) {
    *result = Send(ui.m_fishingGauge, event, x, y);
    return true;
  }
  const int* order = event == MOUSE_LBUTTON_UP ? kInputBoxOrderA : kInputBoxOrderB;
  for (size_t i = 0; i < std::size(kInputBoxOrderA); ++i) {
    BCMoneyInputBox& box = ui.m_inputBox[order[i]];
    if (box.m_bOpen) {
      *result = Send(box, event, x, y);
      return true;
    }
  }
  if (ui.m_instantMsgInput.m_bVisible) {
    *result = Send(ui.m_instantMsgInput, event, x, y);
    return true;
  }
  return false;
}

void SendToNpcDialogs(BCUI& ui, MouseEvent event, int x, int y) {
  for (BCNpcDialog* dialog : ui.m_apNpcDialogs)
    if (dialog) Send(*dialog, event, x, y);
}

// The quest-information panel takes no mouse event in zones 37 and 38.
// (core/util/id_predicates.h has the test, but its crafting record clashes
// with the windows' one, so it cannot stand beside ui.h.)
int SendToQuestInfo(BCUI& ui, MouseEvent event, int x, int y) {
  if (g_iCurrentZone == 37 || g_iCurrentZone == 38) return 0;
  return Send(ui.m_questInfoPanel, event, x, y);
}

// The gift popups, the talk windows and the fishing gauge, each after the
// windows; answers the sum of what they reported.
int SendToTrailingReceivers(BCUI& ui, MouseEvent event, int x, int y) {
  int used = 0;
  {
    // The network side opens popups under the gift lock.
    std::unique_lock<std::recursive_mutex> gifts;
    if (g_csGiftPanel) gifts = std::unique_lock<std::recursive_mutex>(*g_csGiftPanel);
    // From the top-most popup down; the first that takes the event ends
    // the walk, so overlapping popups give a click to the higher one.
    for (int i = UI_GIFT_POPUP_COUNT - 1; i >= 0; --i) {
      if (ui.m_giftPanel[i] && Send(*ui.m_giftPanel[i], event, x, y)) {
        used += 1;
        break;
      }
    }
  }
  used += Send(ui.m_talkWindows, event, x, y);
  used += Send(ui.m_fishingGauge, event, x, y);
  return used;
}

// Every window front to back; the option flag is up only for the pass.
int PassToPanels(BCUI& ui, MouseEvent event, int x, int y, bool potionCounts) {
  const bool flag =
      event != MOUSE_MOVE && (ui.IsPanelVisible(kPickupOptions) || (potionCounts && ui.IsPanelVisible(kPotionOptions)));
  if (flag) g_bOptionPanelOpen = 1;
  for (int index : ui.m_aiDepthOrder)
    if (BCPanel* panel = ui.GetPanel(index)) Send(*panel, event, x, y);
  g_bOptionPanelOpen = 0;
  return 1;
}

// A right-button event after its exclusive chain: the receivers of both.
void SendRightButtonPass(BCUI& ui, MouseEvent event, int x, int y) {
  if (event == MOUSE_RBUTTON_UP)
    g_bcMinimap.OnRButtonUp(x, y);
  else
    g_bcMinimap.OnRButtonDown(x, y);
  SendToNpcDialogs(ui, event, x, y);
  if (ui.m_pBalloonMenu) Send(*ui.m_pBalloonMenu, event, x, y);
  SendToQuestInfo(ui, event, x, y);
  PassToPanels(ui, event, x, y, true);
  SendToTrailingReceivers(ui, event, x, y);
}
}  // namespace

int BCUI::MsgBoxOnLButtonUp(int x, int y) {
  if (IsShownMsgBox(m_pMsgMenu[0])) {
    m_pMsgMenu[0]->OnLButtonUp(x, y);
    return 1;
  }
  for (int i = 1; i <= 3; ++i)
    if (IsShownMsgBox(m_pMsgMenu[i])) return m_pMsgMenu[i]->OnLButtonUp(x, y);
  return 0;
}

int BCUI::MsgBoxOnLButtonDown(int x, int y) {
  for (int i = 0; i <= 3; ++i) {
    if (IsShownMsgBox(m_pMsgMenu[i])) {
      m_pMsgMenu[i]->OnLButtonDown(x, y);
      return 1;
    }
  }
  return 0;
}

int BCUI::OnPanelsLButtonUp(int x, int y) { return PassToPanels(*this, MOUSE_LBUTTON_UP, x, y, false); }
int BCUI::OnPanelsRButtonUp(int x, int y) { return PassToPanels(*this, MOUSE_RBUTTON_UP, x, y, true); }
int BCUI::OnPanelsRButtonDown(int x, int y) { return PassToPanels(*this, MOUSE_RBUTTON_DOWN, x, y, true); }
int BCUI::OnPanelsMouseMove(int x, int y) { return PassToPanels(*this, MOUSE_MOVE, x, y, false); }

int BCUI::OnPanelsLButtonDown(int x, int y) {
  FocusPanelAt(x, y);
  g_bOptionPanelOpen = IsPanelVisible(kPickupOptions) || IsPanelVisible(kPotionOptions) ? 1 : 0;
  // Every window in front of the first one under the point, and that one,
  // gets the press; the windows behind it do not.
  int hits = 0;
  for (int index : m_aiDepthOrder) {
    BCPanel* panel = GetPanel(index);
    if (!panel) continue;
    if (hits == 0) panel->OnLButtonDown(x, y);
    hits += panel->HitTest(x, y) ? 1 : 0;
  }
  g_bOptionPanelOpen = 0;
  return hits;
}

int BCUI::OnLButtonUp(int x, int y) {
  int result = 0;
  if (RunExclusiveChain(*this, MOUSE_LBUTTON_UP, x, y, &result)) return result;
  if (g_pChatInput) g_pChatInput->EndMouseSelect(x, y);
  int handled = HitTest(x, y) ? 1 : 0;
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->OnLButtonUp(x, y)) return 1;
  if (m_pBalloonMenu) m_pBalloonMenu->OnLButtonUp(x, y);
  // A click that closes a friend-campaign window counts as handled even
  // when the point lies outside it afterwards.
  bool campaignShown = false;
  for (int index : kCampaignWindows) campaignShown = campaignShown || IsPanelVisible(index);
  if (SendToQuestInfo(*this, MOUSE_LBUTTON_UP, x, y)) handled += 1;
  OnPanelsLButtonUp(x, y);
  if (campaignShown)
    for (int index : kCampaignWindows)
      if (const BCPanel* panel = GetPanel(index); panel && !panel->m_bVisible) handled += 1;
  // The minimap takes the release while no shop, trade, alggagi, revival
  // or private shop window is shown.
  bool blocked = false;
  for (int index : kMinimapUpBlockers) blocked = blocked || IsPanelVisible(index);
  if (!blocked && g_bcMinimap.OnLButtonUp(x, y)) return 1;
  return handled + SendToTrailingReceivers(*this, MOUSE_LBUTTON_UP, x, y);
}

int BCUI::OnLButtonDown(int x, int y) {
  int result = 0;
  if (RunExclusiveChain(*this, MOUSE_LBUTTON_DOWN, x, y, &result)) return result;
  if (g_pChatInput && InRect(g_rcChatInputArea, x, y)) {
    TextInputMgr* chat = g_pChatInput;
    bool deactivateTalk = false;
    if (!chat->m_bActive) {
      g_bcImeMgr.Enable();
      if (g_iChatChannel == CHAT_CHANNEL_WHISPER) {
        chat->m_bActive = 1;
        InsertWhisperTarget();
      } else {
        chat->BeginMouseSelect(1, x, y);
      }
      deactivateTalk = true;
    } else {
      chat->BeginMouseSelect(1, x, y);
      if (IsShopDetailShown()) {
        ToggleShopDetail();
        deactivateTalk = true;
      }
    }
    if (deactivateTalk) m_talkWindows.ClearFocus();
    return 1;
  }
  if (InRect(PrivateShopTitleRect(), x, y) && IsShopSetupOpen() && !IsShopDetailShown()) {
    ToggleShopDetail();
    FocusShopInput(1);
    m_talkWindows.ClearFocus();
    g_bcImeMgr.Enable();
    return 1;
  }
  result = HitTest(x, y) ? 1 : 0;
  // The minimap takes the press while neither the shop nor the inventory
  // is shown.
  if (!IsPanelVisible(kNpcShop) && !IsPanelVisible(kInventory)) g_bcMinimap.OnLButtonDown(x, y);
  SendToNpcDialogs(*this, MOUSE_LBUTTON_DOWN, x, y);
  if (m_pBalloonMenu) m_pBalloonMenu->OnLButtonDown(x, y);
  SendToQuestInfo(*this, MOUSE_LBUTTON_DOWN, x, y);
  OnPanelsLButtonDown(x, y);
  SendToTrailingReceivers(*this, MOUSE_LBUTTON_DOWN, x, y);
  return result;
}

int BCUI::OnRButtonUp(int x, int y) {
  int result = 0;
  if (RunExclusiveChain(*this, MOUSE_RBUTTON_UP, x, y, &result)) return result;
  if (!HitTest(x, y)) {
    // The trade window still takes a release over it.
    BCPanel* trade = GetPanel(kTradeWindow);
    if (!trade || !trade->m_bVisible || !trade->HitTest(x, y)) return 0;
  }
  SendRightButtonPass(*this, MOUSE_RBUTTON_UP, x, y);
  return 1;
}

int BCUI::OnRButtonDown(int x, int y) {
  int result = 0;
  if (RunExclusiveChain(*this, MOUSE_RBUTTON_DOWN, x, y, &result)) return result;
  if (!HitTest(x, y)) return 0;
  SendRightButtonPass(*this, MOUSE_RBUTTON_DOWN, x, y);
  return 1;
}

int BCUI::OnMouseMove(int x, int y) {
  int result = 0;
  if (RunExclusiveChain(*this, MOUSE_MOVE, x, y, &result)) return result;
  if (g_pChatInput) g_pChatInput->DragSelect(x, y);
  const int over = HitTest(x, y) ? 1 : 0;
  g_bcMinimap.OnMouseMove(x, y);
  if (m_apNpcDialogs[0]) m_apNpcDialogs[0]->OnMouseMove(x, y);
  if (m_instantMsgInput.m_bVisible) m_instantMsgInput.OnMouseMove(x, y);
  for (int i = 1; i < NPC_DIALOG_COUNT; ++i)
    if (m_apNpcDialogs[i]) m_apNpcDialogs[i]->OnMouseMove(x, y);
  if (m_pBalloonMenu) m_pBalloonMenu->OnMouseMove(x, y);
  SendToQuestInfo(*this, MOUSE_MOVE, x, y);
  OnPanelsMouseMove(x, y);
  SendToTrailingReceivers(*this, MOUSE_MOVE, x, y);
  return over;
}

int BCUI::IsWorldClickFree() {
  if (m_pModalPopup) return 0;
  for (const BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible) return 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (IsPanelVisible(i) && !IsIn(kWorldClickWindows, i)) return 0;
  return 2;
}

int BCUI::IsMouseHoldMoveFree() {
  if (m_pModalPopup || IsFishing(*this)) return 0;
  for (const BCMoneyInputBox& box : m_inputBox)
    if (box.m_bOpen) return 0;
  if (m_instantMsgInput.m_bVisible) return 0;
  for (const BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible) return 0;
  if (m_pBalloonMenu && m_pBalloonMenu->m_bVisible) return 0;
  // The bars' own hit test decides, whether they are shown or not.
  for (int index : {kMinibar, kHotSlotBar})
    if (BCPanel* bar = GetPanel(index); bar && bar->HitTest(g_wMouseX, g_wMouseY)) return 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (IsPanelVisible(i) && !IsIn(kHoldMoveWindows, i)) return 0;
  return 1;
}

int BCUI::CanOpenQuestFromInfo() {
  for (int index : kQuestOpenBlockers)
    if (IsPanelVisible(index)) return 0;
  return 1;
}

int IsItemGroup47788(int id) { return id == 47788 || id == 48089 || id == 49099 || id == 49845 ? 1 : 0; }
