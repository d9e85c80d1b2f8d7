// BCUI: the one UI manager. It owns every game window in a fixed table of
// 99 slots whose index is the window's identity, their front-to-back
// order, the modal message boxes and input boxes, the quest notice, the NPC
// dialogs, the HUD pictures and the UI event queue.
// Main thread only, except the event queue's post wrappers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "ui/balloon_msg_menu.h"
#include "ui/button_def.h"
#include "ui/money_input_box.h"
#include "ui/notice_ticker.h"
#include "ui/panel.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/request_throttle.h"
#include "uimgr/ui_event.h"
#include "windows/quest/fishing_gauge.h"
#include "windows/quest/quest_info_panel.h"
#include "windows/social/instant_msg_input.h"
#include "windows/social/one2one_talk_list.h"
#include "windows/trade/gift_popup.h"

class BCNpcDialog;
class BCVoUnit;
class BCVoObject;
class BCMessageMenu;
class BCBalloonMsgMenu;
class BCImage;
class BCButton;
class BCUIObject;
struct BCDelayedCall;
struct NetUIRequest;

inline constexpr int UI_MSG_BOX_COUNT = 5;
inline constexpr int UI_INPUT_BOX_COUNT = 25;
inline constexpr int UI_GIFT_POPUP_COUNT = 20;
inline constexpr int UI_HUD_BUTTON_COUNT = 4;
inline constexpr int UI_STATUS_BOX_COUNT = 3;
inline constexpr int UI_PVP_CLASS_COUNT = 4;
inline constexpr int UI_NAME_SIZE = 17;
inline constexpr int UI_TARGET_NAME_SIZE = 80;
inline constexpr int UI_COUNTDOWN_IDS = 10;

// The exit code of a start whose target-box picture does not match its
// fingerprint (the README lists it with the other codes).
inline constexpr int EXIT_CODE_CORRUPTED_PICTURE = 7;
// The fingerprint (file checksum) of ".\img\inter\basic_info\mopbasic_info.tga"
// as the data ships it.
inline constexpr int64_t MOPBASIC_INFO_CHECKSUM = 111682125436LL;
inline constexpr int TEXT_QUIT_NOTICE = 890;

struct UIPoint {
  int32_t x = 0, y = 0;
};

// The timed notice: idle at -1; up to ten ids with their texts.
struct UICountdown {
  int32_t iState = -1;
  int32_t iKind = 0;
  uint32_t dwStart = 0;
  int32_t iValue = 0;
  char szText[84] = {};
  int32_t iCount = 0;
  int32_t aiIds[UI_COUNTDOWN_IDS] = {};
  char aszTexts[UI_COUNTDOWN_IDS][81] = {};
  void Reset();
};

class BCUI {
 public:
  // The UI event queue (ui_events.cpp); any thread may post. PostUIEvent
  // copies the event into the queue when fewer than 20 wait, else drops it.
  // The wrappers start from a zeroed record; texts and names are cut on a
  // character boundary and always terminated (a text keeps 103 bytes, a
  // name 16).
  void PostUIEvent(const UIEvent* event);
  void PostUIEventKind(int kind);
  void PostUIEventInt(int kind, intptr_t a);
  void PostUIEventInt2(int kind, intptr_t a, int c);
  void PostUIEventText(int kind, const char* text);
  void PostUIEventNames(int kind, const char* name1, const char* name2, intptr_t a, int c);
  // Main thread: runs every queued event, oldest first, under the event
  // lock; an event an action posts meanwhile runs in the same pass.
  void ProcessEvents();
  // Events waiting for the next drain.
  int GetPendingEventCount();
  // Moves up to `max` waiting events, oldest first, into out without
  // running them and empties the queue; answers the number moved (for
  // checks of what a poster queued).
  int TakePendingEvents(UIEvent* out, int max);
  // The UI tick (ui_update.cpp): the drain, the message boxes' time-outs,
  // the fishing gauge, then every window's Poll front to back.
  void Update();
  // The edition-1 health notice on message box 3 (nothing without it).
  void ShowHealthNotice();
  // The delayed-call step kind 14 leaves in zone 31: keeps its entry until
  // the time stored in it, then changes the in-game menu to mode 1 once.
  static int DelayedMenuModeCallback(BCDelayedCall* entry);
#include "uimgr/npc/ui_dialog_front.inc"

  // Lets every window add what lies under the cursor to the tooltip box
  // (ui_tooltip_pass.cpp).
  void TooltipPass();

  // Start-up (ui_panels.cpp). Init makes the message boxes, the HUD
  // pictures, every window of the table for the edition with its layout
  // row, the NPC dialogs, the input boxes and the locks; 0 when a required
  // HUD picture does not load. A second Init frees what the first made and
  // builds anew; the locks are made once.
  int Init(int arg);
  // Zone entry: the skins of the docked windows and the tip, window 14 for
  // class 2 only, the inventory, the gamble and the black-hole windows and
  // message boxes 0 to 2 closed; 1.
  int SetPanelSkins(int characterClass);
  // Frees everything the manager owns, the locks included.
  void Release();
  ~BCUI();
  // Opens the quick-slot bar (panel 5) when it is not shown and brings it
  // to the front.
  void OpenQuickSlotBar();
  // Closes every shown window through its Close, except the panels 5, 6,
  // 8, 9, 12 and 14.
  void CloseAllPanelsExcept();
  void ResetEscapeRequestCount() { m_iEscapeRequestCount = 0; }
  // Lays every window out again for the current screen size.
  void RelayoutPanels();
  // Puts a window into its slot (null empties it); the depth list keeps
  // every index, front to back, and skips empty slots when walked.
  void SetPanel(int index, BCPanel* panel);
  BCPanel* GetPanel(int index) const;
  // The one way the connection's worker reaches a window (the consignment,
  // own-listing, private-shop and level-rank windows, the chat window's
  // visibility): runs visit with the window of slot `index` (null when the
  // slot is empty or outside the table) under the window table's lock, which
  // Init, Release and SetPanel also take, so a second Init never frees a
  // window the worker holds. visit must not keep the pointer and must take
  // no other lock (the lock comes after the receive lock and before none).
  // Answers visit's answer.
  using PanelVisitor = int (*)(BCPanel* panel, void* arg);
  int WithPanel(int index, PanelVisitor visit, void* arg);
  // Through WithPanel: 1 when window `index` exists and is hidden.
  int IsPanelMadeAndHidden(int index);
  // The earlier name of BringPanelToFront.
  void BringToFront(int index) { BringPanelToFront(index); }

  // Depth and focus (ui_window_table.cpp). Depth 0 is the front; a hidden
  // window goes to 10000. The depth list holds the windows sorted by depth,
  // ties in table order, then the empty slots.
  void BringPanelToFront(int index);
  // On a press: the front-most visible window under the point that accepts
  // the focus, passing over the minibar, the chat and the game tip.
  void FocusPanelAt(int x, int y);
  // 1 when the point is on a HUD button, a visible window (tested in table
  // order), a visible NPC dialog or the shown balloon menu.
  int HitTest(int x, int y);
  // No mask is ever loaded: 0.
  int HitTestHudMask(int x, int y);
  // 1 when a click there must not reach the world: an open talk window, the
  // open warehouse-password box, the visible player menu (10), the chat
  // input strip or the HUD mask.
  int IsPointOverUI(int x, int y);
  // Single windows; an index outside the table answers 0 or does nothing.
  int IsPanelVisible(int index) const;
  void ClosePanel(int index);
  void DeactivateInvPanel();
  int ToggleInvPage(int index);
  int ToggleFashionView(int index);
  void RefreshHotSlotBar();
  void RefreshSkillPanel();
  // The trade window (11): shown and raised, with the windows it replaces
  // closed; closed and raised.
  void OpenP2PTradePanel();
  void CloseP2PTradePanel();
  // The amount typed into the first shown of the shop, warehouse and cash
  // shop; 0 when none is shown.
  int64_t GetOpenTradeInputAmount();

  // The warehouse (15) and the boxes opened from items and windows
  // (ui_remote_boxes.cpp).
  // A shown warehouse is closed first, then opened with `a` and raised.
  void OpenChangoPanel(int a);
  // The same, paid for in the Kel edition: below 20,000 money line 12 and
  // nothing opens; after the opening unit action 1021.
  void OpenChangoPanelPaid(int a);
  // The warehouse without its NPC: nothing during a trade or a consignment,
  // without the player's unit or the window; a shown warehouse closes;
  // otherwise it needs item 49492 (free) or 47706 (used up by unit action
  // 8005 or 8016) in the main or second bag (line 424), outside zones 37
  // and 38 (line 730). `mode` is the caller's button argument; the toggle
  // reads none.
  void ToggleChangoPanel(int mode = 0);
  // Input box 20, the cell move of zone 31, for a holder of item 49417:
  // line 730 outside zone 31, line 1088 while the unit's zone-31 move flag
  // is set.
  void OpenCashMoveBox();
  // The second friend-campaign confirmation: keeps the name and the level,
  // then box 0's campaign form with text 612 (yes and no close it; the
  // confirmation sends nothing).
  void ShowCampaignInvite2(const char* name, int value);
  // Requests between players on message box 0 (request_boxes.cpp): the
  // player's own requests confirmed before they go out, the other players'
  // requests that the UI request list's drain hands over, and the notices
  // that end a player-to-player trade.
  void AskPartyInvite(const char* name);
  void AskItem47709Request(const char* name);
  void AskTradeRequest(const char* name);
  void CloseTradeWithNotice();
  void ShowTradeEndBox();
  void ShowPartyInvitation(uint32_t a, const char* name);
  void ShowTradeInvitation(uint32_t a, const char* name);
  void ShowGuildInvitation(const NetUIRequest& request);
  void ShowMatchRequest(uint32_t a, const char* name);
  void ShowItem47709Request(uint32_t a, const char* name1, uint32_t b, const char* name2, uint32_t c);
  void ShowRequest167(const NetUIRequest& request);
  void ShowTalkRequest(const NetUIRequest& request);
  void ShowGuildWarDeclaration(const NetUIRequest& request);
  void ShowYonhabInvitation(const NetUIRequest& request);
#include "uimgr/requests/ui_item_requests.inc"

#include "uimgr/callbacks/ui_forwarders.inc"
#include "uimgr/hud/ui_hud_members.inc"
#include "uimgr/npc/ui_npc_openers.inc"
#include "uimgr/ui_window_methods.inc"

  // The UI layer over the finished world picture (ui_draw.cpp), once per
  // drawn frame: render states, the ticker, the windows back to front, the
  // NPC dialogs and the balloon, the input boxes with their carets.
  void DrawCompat();
  // Message boxes 0 to 3 when they exist, box 4 only in its mode 2.
  void DrawMessageMenus();
  // The manager's share of the tooltip pass (UpdateTooltip calls it through
  // TooltipPass): every window's DrawTooltip, back to front.
  void CollectTooltips();
  // The talk windows and the embedded input boxes in their fixed order,
  // with the caret steps between them.
  void DrawInputBoxes();
  // Flips the box's caret when it is open and its caret time (CaretTimer in
  // ui_draw.cpp) is 500 ms old or more, and restarts that time.
  void StepInputCaret(int box, int timer, uint32_t now);
  // DrawCompat's pieces in order, without the batch around them.
  void DrawLayer();
  // 1: the UI layer and the message boxes go through the screen batch, so
  // runs of quads on one texture and state are drawn together; 0: every
  // quad is drawn alone.
  int32_t m_bBatchedDraw = 1;

  // Message boxes (ui_msg_boxes.cpp). Each answers 0 or does nothing when
  // its box does not exist.
  int ShowMsgBox(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                 intptr_t okArg2, int enterBlocked, int dx, int dy, int escCloses);
  int ShowMsgBox1(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                  intptr_t okArg2);
  int ShowMsgBox2(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                  intptr_t okArg2);
  int ShowGradeNotice(UIButtonCallback onYes);
  // Text 890 on box 4, closing itself after 30 s; its button quits. Nothing
  // while box 4 is already shown.
  void ShowQuitNotice();
  // The frame loop's earlier name of ShowQuitNotice.
  void ShowClosingNotice() { ShowQuitNotice(); }
  void CloseMsgBox();
  void CloseMsgBox1();
  void CloseMsgBox2();
  void CloseMsgBox3();
  BCMessageMenu* GetMsgBox(int index) const;

  // Keyboard routing (ui_key_routing.cpp). The chat input hands every
  // character, composition and key to these first: the message boxes, the
  // NPC dialogs, the input boxes in their fixed order, a focused talk
  // window and the windows with text entry. 1 (or the taker's non-zero
  // result) when the UI took it, 0 when the game may use it.
  int OnChar(int ch);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int vk);
  // 1 while a window with its own text entry is up: no game hot keys.
  int IsKeyInputBlocked();
  // The number keys go to every window's UseHotSlot unless a trade, a
  // warehouse, a count or a text entry is up; the function keys to every
  // window's UseCreatureAction, always.
  void OnHotSlotKey(int key);
  void OnFunctionKey(int key);

  // Mouse routing (ui_input_routing.cpp), in screen pixels. The play
  // screen offers each event here before the world: an exclusive receiver
  // (a message box for the right button and moves, the modal popup, the
  // fishing gauge, an open input box, the instant-message editor) takes it
  // alone; otherwise every UI element gets it in a fixed order. Non-zero
  // when the UI used it. Left-button events reach the message boxes
  // through MsgBoxOnLButtonUp/Down before these.
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);
  int MsgBoxOnLButtonUp(int x, int y);
  int MsgBoxOnLButtonDown(int x, int y);
  // The window passes, front to back. Every window sees a release, a right
  // press and a move; a left press reaches the windows up to the first one
  // under the point (after the focus click). g_bOptionPanelOpen is 1 only
  // during a pass while the pick-up (or, for the right button and the left
  // press, the potion) option window is shown.
  int OnPanelsLButtonUp(int x, int y);
  int OnPanelsLButtonDown(int x, int y);
  int OnPanelsRButtonUp(int x, int y);
  int OnPanelsRButtonDown(int x, int y);
  int OnPanelsMouseMove(int x, int y);
  // Whether a world click (non-zero: 2) or the held-button movement (1)
  // may go ahead with what the UI shows.
  int IsWorldClickFree();
  int IsMouseHoldMoveFree();
  // 1 when no window stands in the way of opening the quest window from
  // the quest-information panel.
  int CanOpenQuestFromInfo();

  // The input boxes' generic members (ui_input_boxes.cpp).
  BCMoneyInputBox* GetInputBox(int index);
#include "uimgr/boxes/ui_input_box_members.inc"

  BCPanel* m_apPanels[PANEL_TABLE_SIZE] = {};
  // The windows Init made; a slot filled through SetPanel is not owned.
  std::unique_ptr<BCPanel> m_apOwnedPanels[PANEL_TABLE_SIZE];
  int m_aiDepthOrder[PANEL_TABLE_SIZE];
  BCQuestInfoPanel m_questInfoPanel;
  static constexpr int NPC_DIALOG_COUNT = 3;
  BCNpcDialog* m_apNpcDialogs[NPC_DIALOG_COUNT] = {};
  int m_iEscapeRequestCount = 0;
  int m_iSkinIndex = 0;

  // HUD pictures and the status boxes.
  uint8_t* m_pStatusBoxMask = nullptr;
  int32_t m_iStatusBoxMaskStride = 0;
  BCImage* m_pTargetBoxImage = nullptr;
  BCImage* m_pGuildWarInfoImage = nullptr;
  BCImage* m_pTargetBoxImage2 = nullptr;
  BCImage* m_pTargetHpImage = nullptr;
  BCImage* m_pPvpInfoImage = nullptr;
  BCImage* m_pPvpClassImage[UI_PVP_CLASS_COUNT] = {};
  UIPoint m_ptStatusBoxTopLeft[UI_STATUS_BOX_COUNT];
  UIPoint m_ptStatusBoxBottomRight[UI_STATUS_BOX_COUNT];
  BCButton* m_pHudButton[UI_HUD_BUTTON_COUNT] = {};
  BCBalloonMsgMenu* m_pBalloonMenu = nullptr;
  char m_szLastTargetName[UI_TARGET_NAME_SIZE] = {};
  char m_szDuelNameMine[UI_NAME_SIZE] = {};
  char m_szDuelNameOther[UI_NAME_SIZE] = {};
  uint32_t m_uChatCaretTime = 0;
  uint32_t m_uInputCaretTime[3] = {};
  BCUIObject* m_pModalPopup = nullptr;
  int32_t m_bNoModalPopup = 1;
  BCMessageMenu* m_pMsgMenu[UI_MSG_BOX_COUNT] = {};
  BCMoneyInputBox m_inputBox[UI_INPUT_BOX_COUNT];
  BCInputInstantMsg m_instantMsgInput;
  std::unique_ptr<BCGiftPanelPanel> m_giftPanel[UI_GIFT_POPUP_COUNT];
  PanelDef m_giftPanelDefs[UI_GIFT_POPUP_COUNT];
  BCFishingManagerPanel m_fishingGauge;
  BCOne2OneTalkList m_talkWindows;
  UICountdown m_countdown;
  uint32_t m_uStatusBlinkTime = 0;
  static int32_t m_iStatusBlink;
  BCNoticeTicker m_noticeTicker;
  int32_t m_bEventCsCreated = 0;

  BCUI();
  BCUI(const BCUI&) = delete;
  BCUI& operator=(const BCUI&) = delete;

 private:
  // Frees what one Init made (windows, boxes, dialogs, pictures); the locks
  // stay.
  void ReleaseBuilt();
  int LoadHudPictures();
  void CreateNpcDialogs();
  // Window `index` when it exists (and is shown, for the second).
  BCPanel* Existing(int index) const { return GetPanel(index); }
  BCPanel* Shown(int index) const {
    BCPanel* panel = GetPanel(index);
    return panel && panel->m_bVisible ? panel : nullptr;
  }

  // The event queue: slots 0 to m_iEventCount - 1 wait, oldest first.
  // Lock order: a connection's receive lock, then m_csEvent, then its send
  // lock.
  std::recursive_mutex m_csEvent;
  // The window table's lock (WithPanel); recursive because Release and Init
  // both free what Init made through ReleaseBuilt.
  std::recursive_mutex m_csPanels;
  UIEvent m_uiEvents[UI_EVENT_QUEUE_SIZE];
  int m_iEventCount = 0;
  void RunUIEvent(UIEvent& event);
};

// The layout rows every window keeps a pointer to: the main table, rebuilt
// from the screen size by every Init, and the Kel edition's, built by the
// first Init.
extern PanelDef g_panelDefs[PANEL_TABLE_SIZE];
extern PanelDef g_panelDefsKel[PANEL_TABLE_SIZE];

// The target bars and the speech-balloon pictures Init loads.
extern BCImage* g_pTargetHpBarImage;
extern BCImage* g_pTargetMpBarImage;
extern BCImage* g_pTargetHpBarDownImage;
extern BCImage* g_pTargetMpBarDownImage;
extern BCImage* g_pBalloonBodyImage;
extern BCImage* g_pBalloonLineImage;

extern BCUI g_bcUI;
