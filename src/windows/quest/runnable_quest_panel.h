// The lists of quests the player could take now (windows 72 and 73): for
// each quest its title, where its NPC stands and its minimum level, five
// rows at a time under a scroll bar, with a tab for the quests near the
// player's level and one for all of them. Window 72 (mode 0) lists the
// repeatable quests, window 73 (mode 1) the one-time quests the player has
// not completed. The lists are built from the quest table's listed array
// when the window opens. A click on a row's NPC column offers the walk to
// that NPC; the title strip moves the window. The visible rows' texts are
// laid out when what they read changes (the quest shown, its title, zone,
// NPC name and place, its level, the fonts) and drawn as kept otherwise.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/kept_text.h"
#include "windows/social/drag_list_panel.h"

struct BSQuestDef;
class BCToggleButton;
class BCVoUnit;

inline constexpr int RUNNABLE_QUEST_PANEL_ID = 72;
inline constexpr int RUNNABLE_QUEST_PANEL2_ID = 73;
inline constexpr int RUNNABLE_QUEST_ROWS = 5;
// The top of each visible row from the window's top edge.
inline constexpr int RUNNABLE_QUEST_ROW_TOPS[RUNNABLE_QUEST_ROWS] = {50, 94, 139, 184, 229};

enum RunnableQuestFilter : int32_t {
  RUNNABLE_FILTER_NEAR = 0,
  RUNNABLE_FILTER_ALL = 1,
};

class BCRunnableQuestPanel : public BCDragListPanel {
 public:
  explicit BCRunnableQuestPanel(int panelId);

  void Layout(int moveOnly) override;
  // Builds both lists for the mode (nothing without the player's unit or
  // while open), shows the near tab at the first row.
  void OpenWith(int mode) override;
  void SetQuestFilter(int filter) override;
  int ListDown() override;
  int ListUp() override;
  void Draw() override;
  int OnMouseMove(int x, int y) override;

  // Whether the quest goes into the mode's list for a player of the level
  // and race index holding the unit's records.
  static bool Qualifies(const BSQuestDef& def, int mode, int level, int race, BCVoUnit* unit);
  // The list the tab shows.
  const std::vector<BSQuestDef*>& Shown() const;
  // The quest of the visible row whose NPC column holds the point (edges
  // excluded), or null.
  BSQuestDef* NpcColumnAt(int x, int y) const;
  // The visible rows' texts laid out again where what they read changed,
  // and drawn as kept; Draw does both.
  void LayOutRows();
  void DrawKeptRows();

  int32_t m_iMode = 0;
  int32_t m_iFilter = RUNNABLE_FILTER_NEAR;
  std::vector<BSQuestDef*> m_allQuests;
  std::vector<BSQuestDef*> m_nearQuests;
  BCToggleButton* m_pTabNear = nullptr;  // owned by the button slots
  BCToggleButton* m_pTabAll = nullptr;

  // One text of a visible row, placed from the window's top-left corner.
  struct RowText {
    std::string text;
    int x = 0, y = 0;
    uint32_t color = 0;
  };
  struct KeptRow {
    BCLayoutKey key;
    std::vector<RowText> texts;
  };
  KeptRow m_aKeptRows[RUNNABLE_QUEST_ROWS];

 protected:
  void OnRelease(int x, int y) override;

 private:
  void SetTabs();
};

// The NPC list (window 84) opened at the top of its table and brought to
// the front: 1, or 0 when the window does not exist.
int OpenNpcList();
