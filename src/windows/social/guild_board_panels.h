// The guild board's two pop-ups that the guild information window embeds:
// the writer (BCInputGuildMsg: a title line and a wrapped body editor that
// registers a new message or saves an edited one) and the reader
// (BCShowGuildMsgContents: one message, with Delete and Rewrite for the
// guild's officers). Both are UI objects, not windows: their host forwards
// drawing, the mouse, the keys and its open, close and scroll operations.
//
// The board's requests are built here: counted strings cut to their
// fields (names 16 bytes, title 40, body 512), each count holding the
// string's length plus its zero. The wrapped body is cached until its text
// (or the writer's caret) changes, so a frame that changes nothing does not
// measure the text again. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/window_messages.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_object.h"
#include "windows/social/guild_records.h"
#include "windows/social/thumb_drag_mouse.h"

class BCButton;
class BCImage;

inline constexpr uint16_t MSG_REQ_REGISTER_GUILD_BOARD_MSG = 175;
inline constexpr uint16_t MSG_REQ_READ_GUILD_BOARD_MSG = 179;
inline constexpr uint16_t MSG_REQ_DELETE_GUILD_BOARD_MSG = 181;
inline constexpr uint16_t MSG_REQ_EDIT_GUILD_BOARD_MSG = 187;

inline constexpr int GUILD_MSG_TITLE_MAX = 40;
inline constexpr int GUILD_MSG_LINE_MAX = 512;
inline constexpr int GUILD_MSG_LINE_BYTES = 80;
inline constexpr int GUILD_MSG_LINE_WIDTH = 343;  // a line stays narrower than this
inline constexpr int GUILD_MSG_VISIBLE_LINES = 14;
inline constexpr int GUILD_MSG_BUTTON_SLOTS = 5;
inline constexpr int GUILD_MSG_NAME_MAX = 16;

// The pixel width of a text in the font the body is drawn with.
using GuildMsgMeasureFn = int (*)(const char* text);
// The UI's standard font (0 without one).
int MeasureGuildMsgText(const char* text);

// One wrapped line: the bytes [iStart, iEnd) of the body it shows (control
// bytes inside are skipped) and the text drawn.
struct GuildMsgLine {
  int32_t iStart;
  int32_t iEnd;
  char szText[GUILD_MSG_LINE_BYTES + 1];
};
struct GuildMsgLayout {
  int32_t iCount;
  GuildMsgLine aLines[GUILD_MSG_LINE_MAX];
};

// Wraps a body: a double-byte character stays whole, a carriage return
// ends the line, other control bytes are skipped, a line takes characters
// while its width stays below 343 pixels and 80 bytes; at most 512 lines.
// The text always gives at least one (possibly empty) line.
void LayoutGuildMsgLines(const char* text, GuildMsgMeasureFn measure, GuildMsgLayout* out);
// The line holding byte position caret, and the caret's x inside it.
int GuildMsgCaretLine(const GuildMsgLayout& layout, int caret);
int GuildMsgCaretX(const char* text, const GuildMsgLine& line, int caret, GuildMsgMeasureFn measure);
// Where Up or Down puts the caret on another line: just after the first
// character whose right edge reaches x, else at that line's end.
int GuildMsgCaretOnLine(const char* text, const GuildMsgLine& line, int x, GuildMsgMeasureFn measure);

// The date of a board row or message: six little-endian u16 (year, month,
// day, hour, minute, second).
struct GuildMsgDate {
  int year, month, day, hour, minute, second;
};
GuildMsgDate ReadGuildMsgDate(const uint8_t* date);
// The reader's form "2026-03-07 09:05:00" (leading zeros below 10) and the
// list's "%2d-%2d-%2d" (year, month, day).
std::string FormatGuildMsgDate(const uint8_t* date);
std::string FormatGuildRowDate(const uint8_t* date);

// Request bodies; each answers the byte count written into out (at least
// GUILD_BOARD_REQUEST_MAX bytes).
inline constexpr int GUILD_BOARD_REQUEST_MAX = 3 * (1 + GUILD_MSG_NAME_MAX + 1) + 2 + GUILD_MSG_TEXT_MAX + 1 + 4 + 32;
int BuildGuildMsgSubmit(uint8_t* out, const char* player, const char* guild, const char* title, const char* body,
                        int withId, uint32_t id);
int BuildGuildMsgIdRequest(uint8_t* out, const char* player, const char* guild, uint32_t id);

// Opens the reader of the guild information window, then sends 179 for
// the board row's message. 0 without the player's unit or the window.
int RequestGuildBoardMsg(uint32_t id);

// The writer's OK: refuses an empty title (540) or body (541); else sends
// 187 with the opened message's id when the writer edits one, otherwise
// 175, and closes the writer.
int32_t OnGuildMsgSubmit(intptr_t, intptr_t, BCButton*);
// The reader's Delete: 181 for the message shown, then the reader closes.
int32_t OnGuildMsgDelete(intptr_t, intptr_t, BCButton*);
// The reader's Rewrite: with the guild above level 2 (else 546) the reader
// closes and the writer opens filled, to send 187 for the same id.
int32_t OnGuildMsgRewrite(intptr_t, intptr_t, BCButton*);

// What the writer and the reader share: a centred rectangle, a background
// picture that exists only while open, buttons, the thumb and a wrapped,
// scrollable body of 14 visible lines.
class BCGuildMsgPopup : public ThumbDragMouse<BCUIObject> {
 public:
  BCGuildMsgPopup(const char* background, int thumbTop);
  ~BCGuildMsgPopup() override;
  BCGuildMsgPopup(const BCGuildMsgPopup&) = delete;
  BCGuildMsgPopup& operator=(const BCGuildMsgPopup&) = delete;

  void ScrollUp();
  void ScrollDown();
  // The first visible line from a thumb drag at screen y.
  void DragTo(int y);
  // The thumb's offset below its track top, -1 with 14 lines or fewer.
  int ThumbOffset() const;
  // Wraps text again when it differs from the text last wrapped; answers 1
  // when it did.
  int Rewrap(const char* text);
  void ResetView();

  int32_t m_bVisible = 0;
  int32_t m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
  int32_t m_bRelayout = 0;
  int32_t m_bDragging = 0;
  int32_t m_iFirst = 0, m_iLast = -1;
  int32_t m_iWraps = 0;  // how often the body was wrapped (the cache's effect)
  GuildMsgMeasureFn m_pfnMeasure = MeasureGuildMsgText;
  BCImage* m_pBackground = nullptr;
  BCImage* m_pThumb = nullptr;
  BCButton* m_apButtons[GUILD_MSG_BUTTON_SLOTS] = {};
  GuildMsgLayout m_layout = {};
  std::string m_wrapped;  // the text m_layout holds
  int32_t m_bWrappedOnce = 0;

 protected:
  int InitPopup();
  int LoadBackground();
  void ReleaseBackground();
  void PlaceButton(int slot, int x, int y, const char* picture, int (*callback)(intptr_t, intptr_t, BCButton*));
  void DrawButtons();
  void DrawLines(int x, int y);
  void DrawThumb();
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y) override;
  int ThumbHit(int x, int y) const;
  int MouseShown() const override { return m_bVisible; }
  int ThumbAt(int x, int y) const override { return ThumbHit(x, y); }
  int32_t& ThumbDragFlag() override { return m_bDragging; }
  void DragThumbTo(int y) override { DragTo(y); }

  const char* m_pszBackground;
  int m_iThumbTop;
};

class BCInputGuildMsg : public BCGuildMsgPopup {
 public:
  BCInputGuildMsg();

  int Init();
  void Open();
  void OpenForEdit(const char* title, const char* body);
  void Close();
  int OnChar(int code);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int virtualKey);
  // Ctrl+V: the clipboard's text into the active input.
  int Paste();
  // Inserts pasted text as Paste does (tabs to spaces; for the body line
  // feeds to carriage returns), cut to the active input's limit.
  void InsertPasted(const char* text);
  void Draw();
  // Wraps the body when it or the caret changed, locates the caret, and
  // with the re-layout flag moves the view to the caret's line.
  void LayoutLines();

  // A press on the title or the body makes it the active input.
  int OnLButtonDown(int x, int y) override;

  const char* GetTitle() const { return m_title.GetText(); }
  const char* GetBody() const { return m_body.GetText(); }
  TextInputMgr& Title() { return m_title; }
  TextInputMgr& Body() { return m_body; }

  int32_t m_bCaretBlink = 0;
  int32_t m_bEditFlag = 0;
  int32_t m_iCaretLine = 0;
  int32_t m_iCaretX = 0;

 private:
  void Activate(int title);
  int32_t m_iLaidCaret = -1;
  TextInputMgr m_title;
  TextInputMgr m_body;
};

class BCShowGuildMsgContents : public BCGuildMsgPopup {
 public:
  BCShowGuildMsgContents();

  int Init();
  // Clears the shown message and the arrived flag; Delete and Rewrite only
  // for jobs 1 and 3.
  void Open();
  void Close();
  // The message the server sent (the host's Poll): wrapped from its first
  // line at the next draw.
  void TakeMessage(const BSGuildBoardMessage& message);
  void Draw();

  BSGuildBoardMessage m_message = {};
};
