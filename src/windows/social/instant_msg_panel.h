// The instant-message window (window 87): the received and the sent lists
// the server keeps for the player, 21 rows at a time under a scroll bar,
// with the reader of one message embedded over the list. Nothing is kept
// on the client: each opening and each tab asks for its list (484), a row
// click asks for the message (486) and the reader's Delete asks the server
// to drop it (488). The answers arrive as client events (types 1 to 4),
// dispatched on the main thread by the client event queue.
//
// Contracts:
// - Main thread only.
// - A message's contents record (an InstantMsgBody) handed to ShowContents
//   is the window's from then on: the reader frees it when it closes or
//   shows another, and ShowContents frees it at once when the window is
//   closed.
// - While the window is closed the client events see no list (mode -1):
//   list answers add no rows to it; its opening asks afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/client_event_manager.h"
#include "ui/panel.h"
#include "ui/ui_object.h"

class BCButton;
class BCImage;
class BCSetButton;

inline constexpr int INSTANT_MSG_PANEL_ID = 87;
inline constexpr int INSTANT_MSG_VISIBLE_ROWS = 21;
inline constexpr int INSTANT_MSG_THUMB_TRACK = 395;
inline constexpr int INSTANT_MSG_READER_LINES = 14;
inline constexpr int INSTANT_MSG_READER_TRACK = 164;
inline constexpr int INSTANT_MSG_BODY_LINES_MAX = 512;
inline constexpr int INSTANT_MSG_LINE_BYTES = 80;
inline constexpr int INSTANT_MSG_WRAP_WIDTH = 343;
inline constexpr int INSTANT_MSG_NAME_SIZE = 17;
inline constexpr int INSTANT_MSG_ROW_TITLE_SIZE = 43;
inline constexpr int INSTANT_MSG_TITLE_SIZE = 41;
inline constexpr int INSTANT_MSG_TEXT_SIZE = 514;

enum : uint16_t {
  MSG_REQ_IMSG_LIST = 484,
  MSG_REQ_IMSG_READ = 486,
  MSG_REQ_IMSG_DELETE = 488,
};

// The date as the server sends it: eight 16-bit fields, the last two unused.
struct InstantMsgDate {
  int16_t iYear;
  uint16_t wMonth, wDay, wHour, wMinute, wSecond;
  uint16_t awUnused[2];
};
static_assert(sizeof(InstantMsgDate) == 16);

// One list row, laid out as the network side hands it over (84 bytes).
struct InstantMsgRow {
  uint32_t dwId;
  char szName[INSTANT_MSG_NAME_SIZE];
  char szTitle[INSTANT_MSG_ROW_TITLE_SIZE];
  InstantMsgDate date;
  uint8_t byRead;  // 1 read, any other value unread
};
static_assert(sizeof(InstantMsgRow) == INSTANT_MSG_ROW_SIZE);

// One message's contents, laid out as the network side writes them into
// an InstantMsgBody's record.
struct InstantMsgContents {
  uint32_t dwId;
  char szName[INSTANT_MSG_NAME_SIZE];
  char szTitle[INSTANT_MSG_TITLE_SIZE];
  char szText[INSTANT_MSG_TEXT_SIZE];
  InstantMsgDate date;
};
static_assert(sizeof(InstantMsgContents) <= INSTANT_MSG_BODY_SIZE);

// The copies of the records out of the raw bytes, each string ended.
InstantMsgRow ReadInstantMsgRow(const uint8_t* raw);
InstantMsgContents ReadInstantMsgContents(const InstantMsgBody& body);

// "%d-%s-%s %s:%s:%s": the year, then the other five fields with a leading
// zero below 10.
void FormatInstantMsgDate(const InstantMsgDate& date, char* out, int size);

// Wraps a body into lines: a double-byte pair is one character, bytes 1 to
// 31 and 127 are skipped, a carriage return ends the line, a character that
// would make the line `width` px or wider (by `measure`; null measures
// nothing) or more than 79 bytes starts the next one. At most 512 lines;
// the last line always counts. Answers the line count.
int WrapInstantMsgBody(const char* text, int width, int (*measure)(const char*), char (*lines)[INSTANT_MSG_LINE_BYTES],
                       int maxLines);

// The range of a list of `count` entries with `visible` shown: the shared
// arithmetic of the list and the reader.
struct InstantMsgRange {
  int32_t iFirst = 0, iLast = 0;
  void SetFirst(int a, int count, int visible);
  void Up(int count, int visible);
  void Down(int count, int visible);
};

// The reader: one message over the list, with Delete and OK.
class BCShowInstantMsgContents : public BCUIObject {
 public:
  BCShowInstantMsgContents();
  ~BCShowInstantMsgContents() override;
  BCShowInstantMsgContents(const BCShowInstantMsgContents&) = delete;
  BCShowInstantMsgContents& operator=(const BCShowInstantMsgContents&) = delete;

  // Centres the box on the screen by its picture, makes the buttons and
  // the thumb; 0 when the picture does not load.
  int Init();
  void Release();
  // Takes the record over; without the player's unit it is freed at once.
  void Show(InstantMsgBody* body);
  void Close();
  void Draw();
  void ScrollUp();
  void ScrollDown();
  void ScrollToLine(int line);
  int IsOpen() const { return m_bOpen; }
  const InstantMsgBody* Shown() const { return m_pShown.get(); }
  const InstantMsgContents& Contents() const { return m_contents; }
  // Lays the body out when it changed; answers the line count.
  int LayOut();
  // Makes the next LayOut wrap the body again.
  void ForgetLayout() { m_bLaidOut = 0; }
  const char* Line(int i) const { return i >= 0 && i < m_iLineCount ? m_aLines[i] : ""; }
  int LineCount() const { return m_iLineCount; }
  // The thumb's offset down its track (valid with more than 14 lines).
  int ThumbOffset() const;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iX = 0, m_iY = 0, m_iRight = 0, m_iBottom = 0;
  InstantMsgRange m_range;
  int32_t m_bDragging = 0;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);

  BCImage* m_pBackground = nullptr;
  BCImage* m_pThumb = nullptr;
  BCButton* m_apButtons[5] = {};
  int32_t m_bOpen = 0;
  int32_t m_bScrollToTop = 0;
  std::unique_ptr<InstantMsgBody> m_pShown;
  InstantMsgContents m_contents{};
  // The wrapped body, made again only when the record changes.
  int32_t m_bLaidOut = 0;
  int32_t m_iLineCount = 0;
  char m_aLines[INSTANT_MSG_BODY_LINES_MAX][INSTANT_MSG_LINE_BYTES] = {};
};

class BCShowInstantMsgPanel : public BCPanel {
 public:
  BCShowInstantMsgPanel();
  ~BCShowInstantMsgPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void ScrollDown2() override;
  void ScrollUp2() override;
  void ResetSlots() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // A tab button's event: the tab to show.
  int OnClientEvent(int tab) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // False when the tab is already the current one.
  bool SetTab(int tab);
  void UpdateTabButtons();
  int CurrentTab() const { return m_iTab; }
  void AddRow(const InstantMsgRow* row);
  // Takes the record over (see the contracts above).
  void ShowContents(InstantMsgBody* body);
  void SetFirstRow(int first);

  int RowCount() const { return int(m_vRows.size()); }
  const InstantMsgRow& RowAt(int i) const { return *m_vRows[size_t(i)]; }
  // The thumb's offset down its track (valid with more than 21 rows).
  int ThumbOffset() const;
  // The colour the row is drawn in.
  static uint32_t RowColour(const InstantMsgRow& row);

  BCShowInstantMsgContents m_reader;
  InstantMsgRange m_range;
  int32_t m_bDragging = 0;
  int32_t m_iTab = 0;
  BCSetButton* m_apTabs[2] = {};

 private:
  int ToControls(int (BCButton::*handler)(int, int), int x, int y);
  int ImageX() const;
  int ImageY() const;

  BCImage* m_pThumb = nullptr;
  std::vector<std::unique_ptr<InstantMsgRow>> m_vRows;
};

// 484: the list of the given kind for the name; 1 when sent.
int RequestInstantMsgList(const char* name, int kind);
// 486 with the window's current tab: 1 with the player's unit (the tab is
// left out when it is neither 0 nor 1), 0 without.
int RequestInstantMsgContents(uint32_t id);
// The reader's Delete (488): 0 without the player's unit or with a tab
// other than 0 or 1; 1 otherwise, sending only when a message is shown,
// then closing the reader.
int DeleteShownInstantMsg();

// The window's buttons (each answers 1).
int32_t OnInstantMsgClose(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgRowsUp(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgRowsDown(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgWrite(intptr_t, intptr_t, BCButton*);
// A tab's click (tab in the first argument): posts client event 4.
int32_t OnInstantMsgTab(intptr_t tab, intptr_t, BCButton*);
int32_t OnInstantMsgDelete(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgReaderOk(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgReaderUp(intptr_t, intptr_t, BCButton*);
int32_t OnInstantMsgReaderDown(intptr_t, intptr_t, BCButton*);

// The client events' entries into window 87 (the net drain hooks).
void InstallInstantMsgHooks();
