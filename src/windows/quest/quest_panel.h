// The quest journal (window 27): the quests the player is working on in
// three list lines, the selected quest's description in ten of its thirty
// lines, and a details box with the quest's NPC (a click there walks the
// player to it), what the first step asks for with the player's progress,
// and what it gives. A button gives the selected quest up (unit action
// 7028); the list changes when the server sends new quest records.
//
// Contracts:
// - The journal shows a copy of the player's records in progress taken at
//   Open; it never follows the unit's records by itself (Reopen does).
// - Every quest id goes through the quest table's lookup: a row whose id
//   has no definition shows nothing.
// - Title and description lines hold at most 80 bytes, cut on a character
//   boundary.
// - Main thread only.
#pragma once

#include <cstdint>

#include "net/world_update_queue.h"
#include "ui/kept_text.h"
#include "ui/panel.h"
#include "ui/ui_msg_window.h"

class BCImage;
class BCSetButton;
class BCVoUnit;
class BCButton;
struct BSQuestDef;

inline constexpr int QUEST_PANEL_ID = 27;
inline constexpr int QUEST_LIST_LINES = 3;
inline constexpr int QUEST_TEXT_MAX_LINES = 30;
inline constexpr int QUEST_TEXT_VISIBLE = 10;
inline constexpr int QUEST_LINE_BYTES = 81;  // 80 bytes and the zero
inline constexpr int QUEST_WRAP_WIDTH = 342;
// A quest record is one entry of the unit's quest list as the world update
// stores it.
inline constexpr int QUEST_RECORD_BYTES = UPD_STATE_ENTRY_SIZE;
inline constexpr int QUEST_RECORD_ID_OFFSET = 1;
inline constexpr int QUEST_RECORD_STATE_OFFSET = 3;
inline constexpr uint32_t QUEST_GIVE_UP_CMD = 7028;

// Which of the journal's scroll positions SetScroll sets.
enum QuestScrollTarget : int {
  QUEST_SCROLL_LIST = 1,
  QUEST_SCROLL_TEXT = 2,
};

// Which thumb the mouse is dragging.
enum QuestDragMode : int32_t {
  QUEST_DRAG_NONE = 0,
  QUEST_DRAG_LIST = 1,
  QUEST_DRAG_TEXT = 2,
  QUEST_DRAG_DETAILS = 3,
};

// Receives each wrapped requirement line with its colour and quest id.
typedef void (*QuestLineSink)(BCUIMsgWindow* window, const char* line, uint32_t color, int questId);

// The quest id of a 40-byte player quest record.
int QuestRecordId(const uint8_t* record);

// The lines of the first step's requirement, for the unit's money and
// items: the entries the kind lists, then its extra items, each wrapped at
// width into at most maxLines lines through the sink. longForm 1 gives the
// journal's "need (have/need)" lines, 0 the tracker's short ones.
void AddRequirementLines(BCVoUnit* unit, const BSQuestDef* def, uint32_t color, BCUIMsgWindow* window,
                         QuestLineSink sink, int width, int maxLines, int longForm);

// Cuts a text into lines of at most `width` pixels as measured (a null
// measure never breaks by width) and 80 bytes: a double-byte character is
// never split, control bytes are dropped, an empty text is one empty line.
// Answers the lines written (at most maxLines).
int WrapQuestLines(const char* text, char (*lines)[QUEST_LINE_BYTES], int maxLines, int width,
                   int (*measure)(const char*));

class BCQuestPanel : public BCPanel {
 public:
  BCQuestPanel();
  ~BCQuestPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  int Toggle() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void Reopen() override;
  void Poll() override {}
  void QuestListUp() override;
  void QuestListDown() override;
  void QuestTextUp() override;
  void QuestTextDown() override;
  void SelectQuestRow(int line) override;
  // The selected row's quest id, 0 without rows.
  int GetSelectedQuest() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The selected row's record copy, or null without rows.
  const uint8_t* GetSelectedRecord() const;
  void SelectQuest(int row);
  // Scrolls the list so that the last row of the quest shows, and checks it.
  void SelectQuestById(int questId);
  void SetScroll(int first, int which);
  // Pixels below the track top, or -1 when every row (line) shows.
  int ListThumbOffset() const;
  int TextThumbOffset() const;
  // At most two title lines; answers 1 or 2.
  static int WrapTitle(const char* text, char (*lines)[QUEST_LINE_BYTES]);
  // Wraps text into the description from line `first`: the next free line.
  int WrapDescription(const char* text, int first);
  void FillDetails(const BSQuestDef* def);
  void RefreshRowChecks();
  // The image origin: the window corner plus background image 1's offset.
  int OriginX() const;
  int OriginY() const;

  BCImage* m_pThumbImage = nullptr;
  uint16_t m_wQuestCount = 0;
  uint16_t m_wTextLineCount = 0;
  uint8_t* m_pQuestRows = nullptr;
  int32_t m_iSelected = 0;
  int32_t m_iListFirst = 0, m_iListLast = 0;
  int32_t m_iTextFirst = 0, m_iTextLast = 0;
  int32_t m_iDragMode = QUEST_DRAG_NONE;
  // The visible rows' wrapped titles, wrapped again when the quest a row
  // shows, its title or the font changes.
  char m_aszTitleLines[2 * QUEST_LIST_LINES][QUEST_LINE_BYTES] = {};
  int32_t m_aiTitleLineCount[QUEST_LIST_LINES] = {};
  BCLayoutKey m_aTitleKeys[QUEST_LIST_LINES];
  char m_aszTextLines[QUEST_TEXT_MAX_LINES][QUEST_LINE_BYTES] = {};
  int32_t m_iDetailTrack = 0;
  int32_t m_iDetailThumbX = 0, m_iDetailThumbY = 0;
  int32_t m_iDetailThumbW = 0, m_iDetailThumbH = 0;
  BCUIMsgWindow m_details;
  BCSetButton* m_apRowButtons[QUEST_LIST_LINES] = {};

 private:
  void SetDetailsLayout();
  void ForEachControl(int (BCButton::*handler)(int, int), int x, int y);
  void OfferWalk(const BSQuestDef* def);
};

// The journal's buttons; each answers 1 and does nothing without it.
int32_t OnQuestPanelClose(intptr_t, intptr_t, BCButton*);
int32_t OnGiveUpQuest(intptr_t, intptr_t, BCButton*);
int32_t OnQuestListUpButton(intptr_t, intptr_t, BCButton*);
int32_t OnQuestListDownButton(intptr_t, intptr_t, BCButton*);
int32_t OnQuestTextUpButton(intptr_t, intptr_t, BCButton*);
int32_t OnQuestTextDownButton(intptr_t, intptr_t, BCButton*);
int32_t OnQuestRowButton(intptr_t line, intptr_t, BCButton*);
int32_t OnDetailsUpButton(intptr_t, intptr_t, BCButton*);
int32_t OnDetailsDownButton(intptr_t, intptr_t, BCButton*);

// The walk question's yes of the quest windows (NPC id, the asking window):
// walks to the NPC's place in the fixed position table; when the walk
// starts, message box 0 and the window close. An NPC the table lacks, or a
// walk that cannot start, leaves both open. Answers 1.
int32_t WalkToNpcOk(intptr_t npcId, intptr_t window, BCButton*);
// Asks to walk to the quest's NPC (texts 1494, name, 1495, 1394) when it
// stands in the current zone, else shows text 1393. Nothing for an NPC
// without a definition or without a place in the position table. 1 when a
// box opened.
int OfferWalkToQuestNpc(const BSQuestDef* def, BCPanel* window);
