// BCOne2OneTalkPanel: one whisper window, a private talk with one other
// player. It shows the conversation in a 14-row pane with two scroll
// buttons and a draggable thumb, takes typed text in an 80-character input
// line, sends each entered line to its partner as chat type 12 and has a
// close button. Only BCOne2OneTalkList makes these windows; they are not in
// the UI manager's window table, so BCPanel::Init never runs for them.
//
// Contracts:
// - The background and thumb pictures are the list's, borrowed: the window
//   never frees them.
// - The window's rectangle is inclusive; every window is always shown while
//   it exists.
// - The close button only posts the close event: the window is deleted at
//   the next UI update, never while its own callback runs.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_msg_window.h"

class BCButton;
class BCImage;
class BCOne2OneTalkPanel;

// The partner's name field: 16 characters and their zero fit, as in the
// protocol's 17-byte name fields; the rest of the field stays zero.
inline constexpr int TALK_NAME_SIZE = 20;
inline constexpr int TALK_NAME_MAX = 16;
inline constexpr int TALK_INPUT_MAX = 80;
inline constexpr int TALK_CHAT_TYPE = 12;
inline constexpr int TALK_CLOSE_BODY_SIZE = 42;
inline constexpr int TALK_VISIBLE_ROWS = 14;
// A received line is cut into rows narrower than this many pixels, at most
// TALK_ROWS_MAX rows, each held in a buffer of TALK_LINE_BUFFER bytes.
inline constexpr int TALK_WRAP_WIDTH = 324;
inline constexpr int TALK_ROWS_MAX = 30;
inline constexpr int TALK_LINE_BUFFER = 110;
inline constexpr uint32_t TALK_LINE_COLOUR = 0xFFFFFFFFu;
inline constexpr uint32_t TALK_NAME_COLOUR = 0xFFFFBE04u;
inline constexpr uint32_t TALK_CARET_PERIOD_MS = 500;
// Font table entries: the D3DX font of the rows, the name and the line,
// and the texture font of the line.
inline constexpr int TALK_DX_FONT = 5;
inline constexpr int TALK_TEXTURE_FONT = 6;

// Offsets from the window's top-left corner.
inline constexpr int TALK_CLOSE_X = 356, TALK_CLOSE_Y = 6;
inline constexpr int TALK_SCROLL_UP_X = 349, TALK_SCROLL_UP_Y = 36;
inline constexpr int TALK_SCROLL_DOWN_X = 349, TALK_SCROLL_DOWN_Y = 253;
inline constexpr int TALK_NAME_X = 21, TALK_NAME_Y = 17;
inline constexpr int TALK_INPUT_X = 20, TALK_INPUT_Y = 277;
inline constexpr int TALK_INPUT_WIDTH = 338;
inline constexpr int TALK_THUMB_X = 350, TALK_TRACK_TOP = 54, TALK_TRACK_LENGTH = 182;
inline constexpr int TALK_THUMB_WIDTH = 16, TALK_THUMB_HEIGHT = 17;
inline constexpr int TALK_STRIP_RIGHT = 326, TALK_STRIP_BOTTOM = 24;

enum TalkButton { TALK_BUTTON_CLOSE = 0, TALK_BUTTON_SCROLL_UP, TALK_BUTTON_SCROLL_DOWN, TALK_BUTTON_COUNT };

// The window's input line; it knows its window, so the Enter callback can
// find the partner.
class TalkInputLine : public TextInputMgr {
 public:
  using TextInputMgr::TextInputMgr;
  BCOne2OneTalkPanel* m_pOwner = nullptr;
};

class BCOne2OneTalkPanel : public BCPanel {
 public:
  BCOne2OneTalkPanel();
  ~BCOne2OneTalkPanel() override;

  using BCPanel::Open;
  // Takes the name (at most 16 bytes), the two borrowed pictures and the
  // top-left corner; lays out the buttons, the pane and the input line, and
  // takes the focus. 0 for a missing or longer name (nothing is made).
  int Open(const char* name, BCImage* background, BCImage* thumb, int left, int top);
  // Forgets the borrowed pictures, deletes the input line and the buttons.
  void Release() override;

  void Draw() override;
  int HitTest(int x, int y) override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // A received line, wrapped into white pane rows.
  void AddLine(const char* text);
  void SetFocus();
  void ClearFocus();
  int HasFocus() const;
  // 194 for this talk; nothing without the player's unit. 1 when sent.
  int SendCloseNotice();
  // Moves the rectangle, the buttons, the input line and the pane.
  void MoveBy(int dx, int dy);
  // The pane scrolled one line either way (the scroll buttons).
  void ScrollPaneUp();
  void ScrollPaneDown();
  // The thumb's offset down its track, -1 when every line fits.
  int ThumbOffset();
  // 1 when the point lies on the thumb's hit area.
  int IsOnThumb(int x, int y);

  char m_szName[TALK_NAME_SIZE] = {};
  BCImage* m_pBackground = nullptr;
  BCImage* m_pThumb = nullptr;
  BCUIMsgWindow m_pane;
  TalkInputLine* m_pInput = nullptr;
  int32_t m_iThumbX = TALK_THUMB_X, m_iTrackTop = TALK_TRACK_TOP, m_iTrackLength = TALK_TRACK_LENGTH;
  int32_t m_iThumbWidth = TALK_THUMB_WIDTH, m_iThumbHeight = TALK_THUMB_HEIGHT;
  int32_t m_bThumbDragging = 0;
  int32_t m_bMoving = 0;
  int32_t m_iLastX = 0, m_iLastY = 0;
  // The drag strip, relative to the top-left corner, inclusive.
  int32_t m_iStripLeft = 0, m_iStripTop = 0, m_iStripRight = TALK_STRIP_RIGHT, m_iStripBottom = TALK_STRIP_BOTTOM;
  uint32_t m_dwCaretTime = 0;
  int32_t m_bCaretOn = 0;
  uint8_t m_bFocus = 0;
  BCOne2OneTalkPanel* m_pPrev = nullptr;
  BCOne2OneTalkPanel* m_pNext = nullptr;

 private:
  void MakeButtons();
  void MakeInputLine();
  // The rectangle from the background's size, or without one the smallest
  // that holds the controls, the pane, the thumb track and the input line.
  void TakeSize();
};

// The buttons' callbacks (the button's owner is its window) and the input
// line's Enter: 204 with chat type 12 to the partner, nothing for an empty
// line, 1 without sending for a slash line.
int32_t OnTalkCloseButton(intptr_t, intptr_t, BCButton* button);
int32_t OnTalkScrollUpButton(intptr_t, intptr_t, BCButton* button);
int32_t OnTalkScrollDownButton(intptr_t, intptr_t, BCButton* button);
int OnTalkEnter(const char* text, TextInputMgr* box);
