// The four read-only list windows the server fills on request: the siege
// schedule (74), the arena ranking (77), the level and money ranking (86)
// and the hall of fame (98). Each opens empty and asks the server; the
// answer lands in a record the connection's worker writes, and the window's
// Poll copies it under the record's lock when its ready flag is up. Copies
// never take more rows than the window holds, whatever count arrived.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "ui/panel.h"
#include "ui/scroll_bar.h"
#include "uimgr/hud/unit_level_rank_list.h"
#include "windows/social/guild_records.h"

class BCButton;
class BCImage;

inline constexpr int SIEGE_INFO_PANEL_ID = 74;
inline constexpr int ARENA_RANK_PANEL_ID = 77;
inline constexpr int LEVEL_RANK_PANEL_ID = 86;
inline constexpr int HALL_OF_FAME_PANEL_ID = 98;

inline constexpr int SIEGE_VISIBLE_ROWS = 6;
inline constexpr int ARENA_LIST_ROWS = 5;  // kept and shown per list
inline constexpr int LEVEL_RANK_ROWS = 20;
// The level ranking's scroll track, x + 251 to x + 266 (the thumb's 16
// pixels); created from y + 209 to y + 281, moved from y + 82 to y + 151.
inline constexpr int LEVEL_RANK_TRACK_LEFT = 251, LEVEL_RANK_TRACK_RIGHT = 266;
inline constexpr int LEVEL_RANK_TRACK_TOP = 209, LEVEL_RANK_TRACK_BOTTOM = 281;
inline constexpr int LEVEL_RANK_MOVED_TRACK_TOP = 82, LEVEL_RANK_MOVED_TRACK_BOTTOM = 151;
inline constexpr int HALL_OF_FAME_ROWS = 50;
inline constexpr int HALL_OF_FAME_VISIBLE_ROWS = 9;
// How far the hall of fame's thumb travels, in pixels.
inline constexpr int HALL_OF_FAME_THUMB_TRAVEL = 167;
inline constexpr int RANK_NAME_SIZE = 17;  // 16 bytes and the zero

inline constexpr const char* RANK_LIST_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";

// The class text of a class value (17..20 for 0..3, 138 for 5), or null for
// any other value: such a class draws nothing.
const char* RankClassText(int charClass);

// What the list windows share: the thumb picture, the scroll bars and the
// routing of the mouse to the thumbs, the buttons and the arrows. No key is
// taken.
class BCRankListPanel : public BCPanel {
 public:
  BCRankListPanel(int panelId, int barCount);
  ~BCRankListPanel() override;
  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Close() override;
  void CloseTopmost() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;

  // The panel's origin plus its first picture's offset.
  int OriginX() const { return m_iLeft + m_imageOffset[0].x; }
  int OriginY() const { return m_iTop + m_imageOffset[0].y; }

  BCImage* m_pThumb = nullptr;  // owned; null when the file did not load
  BCScrollBar m_aBars[2];
  int32_t m_abDragging[2] = {};
  int32_t m_iBarCount = 0;

 protected:
  // Every button gets the event; answers 1 (0 while hidden).
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};

class BCGetSiegeInfoPanel : public BCRankListPanel {
 public:
  BCGetSiegeInfoPanel() : BCRankListPanel(SIEGE_INFO_PANEL_ID, 1) {}
  void Layout(int moveOnly) override;
  void Open() override;
  void Poll() override;
  void Draw() override;
  void ResetSlots() override;
  int ListDown() override;  // one row up
  int ListUp() override;    // one row down

  uint8_t m_abyHead[SIEGE_HEAD_SIZE] = {};
  char m_szAttacker[GUILD_NAME_SIZE] = {};
  char m_szDefender[GUILD_NAME_SIZE] = {};
  int32_t m_iCount = 0;
  char m_aszNames[SIEGE_NAME_MAX][GUILD_NAME_SIZE] = {};
  uint32_t m_uSeenSerial = 0;
};

struct ArenaRankRows {
  int32_t iCount = 0;
  char aszNames[ARENA_LIST_ROWS][RANK_NAME_SIZE] = {};
  int32_t aiValues[ARENA_LIST_ROWS] = {};
};

class BCGetDragonArenaRankPanel : public BCRankListPanel {
 public:
  BCGetDragonArenaRankPanel() : BCRankListPanel(ARENA_RANK_PANEL_ID, 2) {}
  void Layout(int moveOnly) override;
  void Open() override;
  void Poll() override;
  void Draw() override;
  void ResetSlots() override;
  // The first list only (neither list has arrows); a press tests the first
  // list's thumb before the second's.
  int ListDown() override;
  int ListUp() override;

  ArenaRankRows m_lists[2];
  uint32_t m_uSeenSerial = 0;
};

struct LevelRankRow {
  char szName[RANK_NAME_SIZE] = {};
  uint8_t byClass = 0;
  uint16_t wLevel = 0;
  int64_t i64Money = 0;
};

class BCGetUnitLevelRankPanel : public BCRankListPanel {
 public:
  // Its scroll bar has neither arrow pictures nor callbacks; every row is
  // drawn, and a press on the thumb drags it.
  BCGetUnitLevelRankPanel() : BCRankListPanel(LEVEL_RANK_PANEL_ID, 1) {}
  void Layout(int moveOnly) override;
  // The rows of an answer: of another kind than the shown one it is
  // dropped; else the list is replaced by at most LEVEL_RANK_ROWS of them
  // (a negative count is none), each name cut to 16 bytes and its zero.
  void OnRankAnswer(int kind, int count, const UnitLevelRankRecord* rows);
  // Rows cleared, kind 0, 455 sent, visible.
  void Open() override;
  // Takes the mailbox's rows when they are of the window's kind.
  void Poll() override;
  void Draw() override;
  void ResetSlots() override;
  // A tab: another kind clears the rows and asks for it; the same does
  // nothing. 1 when a request left.
  int SelectKind(int kind);

  int32_t m_iKind = 0;
  int32_t m_iCount = 0;
  LevelRankRow m_aRows[LEVEL_RANK_ROWS];
  BCButton* m_apTabs[2] = {};  // in m_apButtons
};

class BCHallOfFameListPanel : public BCRankListPanel {
 public:
  BCHallOfFameListPanel() : BCRankListPanel(HALL_OF_FAME_PANEL_ID, 0) {}
  void Layout(int moveOnly) override;
  void Open() override;
  void OpenWith(int) override { Open(); }
  int Toggle() override;
  void Close() override;
  void Poll() override;
  void Draw() override;
  void ResetSlots() override;
  void ScrollUp() override;
  void ScrollDown() override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The thumb's offset below its track top, or -1 with 9 rows or fewer.
  int ThumbOffset() const;
  // The edition's shift of the window's controls.
  static int EditionShift();

  std::atomic<int32_t> m_bReady{0};  // set by the answer's UI event
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  int32_t m_iLast = -1;
  int32_t m_bThumbDragging = 0;
  char m_aszNames[HALL_OF_FAME_ROWS][RANK_NAME_SIZE] = {};
  uint16_t m_awClasses[HALL_OF_FAME_ROWS] = {};
};

// The level ranking's tabs (argument: the kind, 0 level, 1 money): the
// window held by the UI manager selects that kind. Answers 1.
int32_t OnSelectRankKind(intptr_t kind, intptr_t, BCButton*);

// The hall-of-fame answer's UI event: raises the window's ready flag.
void MarkHallOfFameReady(BCPanel* panel);
