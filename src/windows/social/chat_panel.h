// The chat window (panel 8) at the bottom left of the game screen: the
// server's chat lines in the main pane, the client's system lines in a
// five-row pane above it, seven channel tabs that choose where the next
// unprefixed chat line goes, and twelve controls (scrolling, compact strip,
// three heights, speech balloons, the chat options window).
//
// Every line is cut by the chat line wrapper (windows/social/chat_line_wrap.h)
// into segments of at most 316 pixels in the chat font it is drawn with.
// The tabs do not filter the panes: every chat line lands in the main pane.
// Clicks on the chat text are not the window's: HitTest leaves them to the
// world, all but those on a shown button. Main thread only.
#pragma once

#include <cstdint>

#include "ui/item_link_block.h"
#include "ui/panel.h"
#include "ui/ui_msg_window.h"

class BCImage;
class BCSetButton;
struct ChatLine;

inline constexpr int CHAT_PANEL_ID = 8;
inline constexpr int CHAT_OPTION_PANEL_ID = 60;
inline constexpr int CHAT_PLAYER_MENU_PANEL_ID = 10;
inline constexpr int CHAT_TAB_COUNT = 7;
inline constexpr int CHAT_CONTROL_COUNT = 12;
inline constexpr int CHAT_PANEL_WIDTH = 350;
inline constexpr int CHAT_TAB_STEP = 41;
inline constexpr int CHAT_SIZE_MODES = 3;
inline constexpr int CHAT_SYSTEM_ROWS = 5;
inline constexpr int CHAT_INIT_ROWS = 10;
// The system pane and its two buttons sit this far above the background.
inline constexpr int CHAT_SYSTEM_PANE_RISE = 100;
inline constexpr int CHAT_SYSTEM_TRACK_LENGTH = 44;
inline constexpr int CHAT_SYSTEM_TRACK_RISE = 82;  // the track's top above the window's top
inline constexpr int CHAT_MAIN_THUMB_W = 17, CHAT_MAIN_THUMB_H = 24;
inline constexpr int CHAT_SYSTEM_THUMB_W = 17, CHAT_SYSTEM_THUMB_H = 18;
inline constexpr int CHAT_BOLD_FONT = 3;
inline constexpr int CHAT_NORMAL_FONT = 5;
inline constexpr int CHAT_TEXT_BALLOONS_ON = 72;
inline constexpr int CHAT_TEXT_BALLOONS_OFF = 71;

// Control table indexes.
enum ChatControl {
  CHAT_CTL_UP = 0,
  CHAT_CTL_DOWN = 1,
  CHAT_CTL_COMPACT_ON = 2,  // shown while compact: back to normal
  CHAT_CTL_COMPACT_OFF = 3,
  CHAT_CTL_SIZE_0 = 4,
  CHAT_CTL_SIZE_1 = 5,
  CHAT_CTL_SIZE_2 = 6,
  CHAT_CTL_SYSTEM_UP = 7,
  CHAT_CTL_SYSTEM_DOWN = 8,
  CHAT_CTL_BALLOONS_ON = 9,
  CHAT_CTL_BALLOONS_OFF = 10,
  CHAT_CTL_OPTIONS = 11,
};
// The tabs follow the controls in the button table.
inline constexpr int CHAT_FIRST_TAB_BUTTON = CHAT_CONTROL_COUNT;

// One row of the size-mode table.
struct ChatSizeMode {
  int iTopRise;  // window top = screen height - this
  int iRows;
  int iTrackLength;
  int iHitHeight;
  int iMessageHeight;
  int iIndicatorX, iIndicatorY;
};
const ChatSizeMode& GetChatSizeMode(int mode);

// The channel code of the tab at screen position i (0..6), and the
// position of a code's tab (-1 for none).
int ChatTabChannel(int position);
int ChatTabPosition(int channel);

// Process-wide switches (the UI manager's button callbacks flip them).
int ChatSizeModeNow();
int ChatCompactNow();
int SpeechBalloonsNow();

// The spans of an item-link record of a chat line: the item definition at
// +8, the link's first and last byte at +12 and +16 (little-endian i32).
void ReadChatLinkSpan(const uint8_t record[ITEM_LINK_RECORD_SIZE], int* item, int* first, int* last);

class BCChatPanel : public BCPanel {
 public:
  BCChatPanel() : BCPanel(CHAT_PANEL_ID) {}
  ~BCChatPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  int Toggle() override;
  void Open() override;
  void Close() override;
  void Draw() override;
  void DrawAtlasLayer() override;
  void DrawHudLayer() override;
  void DrawIconLayer() override;
  int HitTest(int x, int y) override;
  void DrawTooltip() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  void SelectChatTab(int code) override;
  // The UI manager's forwarder: kind 7 (a game master's line) is bold.
  void AddChatLine(int kind, const char* name, const char* text, uint32_t color) override;
  void AddSystemLine(const char* text, uint32_t color) override;
  void ScrollDown() override;
  void ScrollUp() override;
  void ScrollChatDown() override;
  void ScrollChatUp() override;
  void HideChatTabs() override;
  void ShowChatTabs() override;
  void ChatSizeChanged() override;
  void UpdateChatModeButtons() override;
  void UpdateBalloonButtons() override;
  void ResetSlots() override;

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The wrapper: bold lines are measured (and drawn) in font 3, others in
  // font 5; the sender goes with the first segment only.
  void AddChatText(const char* text, uint32_t colour, int bold, const char* sender);
  // Every segment carries the line's three links (display kind 15).
  void AddLinkLine(const char* text, uint32_t colour, int bold, const char* sender, const ItemLinkBlock* links);
  // The links' byte map is made from their spans and cut with the text
  // (display kind 16).
  void AddLinkLine3(const char* text, uint32_t colour, int bold, const char* sender, const ItemLinkBlock* links);
  void CheckTabButton(int code);

  int WindowTop() const { return m_iTop; }
  int BgX() const { return m_iLeft + m_imageOffset[0].x; }
  int BgY() const { return m_iTop + m_imageOffset[0].y; }
  BCButton* Control(int i) const { return m_apButtons[i]; }
  BCButton* Tab(int position) const { return m_apButtons[CHAT_FIRST_TAB_BUTTON + position]; }
  // 1 when control i is there and shown.
  int ControlShown(int i) const;

  BCUIMsgWindow m_mainPane;
  BCUIMsgWindow m_systemPane;
  int32_t m_bMainThumbDrag = 0;
  int32_t m_bSystemThumbDrag = 0;
  int32_t m_iTrackLength = 70;
  int32_t m_iIndicatorX = 2, m_iIndicatorY = 178;
  int32_t m_iMouseX = 0, m_iMouseY = 0;
  BCImage* m_pCompactStrip = nullptr;
  BCImage* m_pMainThumb = nullptr;
  BCImage* m_pSystemThumb = nullptr;
  BCImage* m_pSystemFrame = nullptr;
  BCImage* m_apIndicator[2] = {};  // native input, other input

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  void Wrap(BCUIMsgWindow& pane, const char* text, uint32_t colour, int bold, const char* sender,
            const ItemLinkBlock* links, const uint8_t* linkMap);
  void ShowControl(int i, int shown);
  void DrawWindow();
  void ReleasePictures();
  int IsSystemPaneShown() const;
};

// The chat queue's item-link lines (variant 0: display kind 15, 1: kind 16)
// into the chat window when it exists.
void ChatPanelAddQueuedLinkLine(int variant, const ChatLine* line);
