// The instant-message writer: a receiver name, a title and a body of
// several lines, with OK (send, 482) and Cancel. It is not a window of the
// panel table but one object of the UI manager, which gives it the mouse,
// the characters, the compositions and the keys while it is open and draws
// it above the windows. The list window's write button opens it empty, the
// friend menu and the chat command addressed to a name.
//
// The receiver and the title are single-line inputs; the body is an input
// that takes line breaks (carriage returns), laid out here as wrapped
// lines under a scroll bar. The layout is cached and made again only when
// the body's text or its caret changes. Exactly one input has the focus
// (its active flag); only it shows a caret and takes typing.
//
// Contracts:
// - Main thread only.
// - The background picture exists only while the writer is open.
// - Every mouse event answers 1 while open (the writer swallows them) and
//   0 while closed.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"
#include "ui/text_input_mgr.h"
#include "windows/social/guild_board_panels.h"

inline constexpr uint16_t MSG_REQ_IMSG_SEND = 482;
inline constexpr int INSTANT_MSG_RECEIVER_MAX = 16;
inline constexpr int INSTANT_MSG_INPUT_TITLE_MAX = 40;
inline constexpr int INSTANT_MSG_INPUT_BODY_MAX = 512;
inline constexpr int TEXT_IMSG_NO_RECEIVER = 1579;
inline constexpr int TEXT_IMSG_NO_TITLE = 1580;
inline constexpr int TEXT_IMSG_NO_BODY = 1581;
inline constexpr uint32_t INSTANT_MSG_BLINK_MS = 500;

// The pixel width of a text in the writer's font (font 6; 0 without it).
int MeasureInstantMsgText(const char* text);
// Wraps a body into the line table: a double-byte pair is one character,
// bytes 1 to 31 and 127 are skipped, a carriage return ends the line, a
// character that would make the line `width` px or wider, or its bytes
// more than 79, starts the next. At most 512 lines; the last always counts.
void LayoutInstantMsgLines(const char* text, GuildMsgMeasureFn measure, GuildMsgLayout* out);
// Where Up or Down puts the caret on a line for the caret's x: just after
// the first character whose right edge reaches x (just before it when x is
// exactly 1), else at the line's end.
int InstantMsgCaretOnLine(const char* text, const GuildMsgLine& line, int x, GuildMsgMeasureFn measure);

class BCInputInstantMsg : public BCGuildMsgPopup {
 public:
  BCInputInstantMsg();

  // Centres the box by its picture and makes the buttons, the inputs and
  // the thumb; 0 when the picture does not load.
  int Init();
  // Opens empty (the focus on the receiver) or addressed to toName (the
  // focus on the title). Opening while open keeps what was typed.
  void Open(const char* toName);
  void Close();
  void Draw();
  int OnChar(int code);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  // Left, Right, Delete, Up and Down in the body; 1 when the key was the
  // writer's (the receiver and the title take none but answer 1).
  int OnKeyDown(int virtualKey);
  // The paste key: the clipboard's text into the focused input.
  int Paste();
  // Inserts pasted text as Paste does: cut to the focused input's room,
  // tabs to spaces, in the body line feeds to carriage returns.
  void InsertPasted(const char* text);
  void ScrollToLine(int line);
  // Wraps the body when its text or caret changed and locates the caret;
  // with the scroll request the view moves to the caret's line.
  void LayoutLines();
  int IsOpen() const { return m_bVisible; }

  // A press on an input gives it the focus.
  int OnLButtonDown(int x, int y) override;

  TextInputMgr& Receiver() { return m_receiver; }
  TextInputMgr& Title() { return m_title; }
  TextInputMgr& Body() { return m_body; }
  // The input with the focus, null while closed.
  TextInputMgr* Focused();

  int32_t m_bCaretBlink = 0;
  uint32_t m_dwBlinkTime = 0;
  int32_t m_iCaretLine = 0;
  int32_t m_iCaretX = 0;

 private:
  void Focus(TextInputMgr* input);
  void DrawInput(TextInputMgr& input, int x, int y);
  // The bytes a paste may bring into the input.
  int Room(const TextInputMgr* input) const;
  // A drag lays the body out first, so the thumb moves over the lines shown.
  void DragThumbTo(int y) override;
  int32_t m_iLaidCaret = -1;
  TextInputMgr m_title;
  TextInputMgr m_body;
  TextInputMgr m_receiver;
};

// The OK button: refuses an empty receiver (1579), title (1580) or body
// (1581) with a message box and answers 0, the writer staying open; else
// sends 482 (unless the packet overflowed), closes the writer and answers
// 1. 0 without the player's unit.
int SendInstantMsg();
// The game's paste key outside the chat line: 1 when the writer was open
// (and took the clipboard's text), 0 otherwise.
int PasteIntoInstantMsgInputs();
