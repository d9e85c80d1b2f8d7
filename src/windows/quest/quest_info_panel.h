// The quest tracker at the screen's right edge: a header with the number of
// quests in progress and, for each of them, its title and the progress
// lines of its first step, rebuilt every drawn frame from the player's
// quest records. A click on a quest's line opens the journal on it. The UI
// manager holds it as a member (it is not in the panel table), draws it in
// the HUD pass outside zones 37 and 38 and routes the mouse to it; it shows
// while g_bQuestInfoShown is set. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/ui_msg_window.h"

class BCImage;
class BCVoUnit;

inline constexpr int QUEST_INFO_PANEL_ID = -1;  // not one of the table's windows
inline constexpr int QUEST_INFO_THUMB_TRACK = 176;

// Set while the server's HUD notice shows; the tracker then stands lower.
// Server notices set and clear it.
extern int g_bHudNoticeShown;

class BCQuestInfoPanel : public BCPanel {
 public:
  BCQuestInfoPanel() : BCPanel(QUEST_INFO_PANEL_ID) {}
  ~BCQuestInfoPanel() override;

  // Loads the track and thumb (a missing one is logged and not drawn),
  // places the controls and sets the window open for good.
  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  // The list rebuilt and drawn; nothing while g_bQuestInfoShown is clear
  // or without the player's unit.
  void Draw() override;
  void QuestListUp() override;
  void QuestListDown() override;
  // Ignores both arguments: the places follow the screen width.
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The places from the screen width.
  void PlaceControls();
  // The frame's shift: right by 27 without party members, up by 66 without
  // the HUD notice.
  void UpdateShift();
  // Rebuilds the lines from the unit's records, keeping the first visible
  // line (clamped); answers the number of quests counted.
  int RebuildList(BCVoUnit* unit);
  // Draws the header, the list and (when it overflows) track, buttons and
  // thumb, from what the last rebuild made.
  void DrawList();

  BCImage* m_pThumbImage = nullptr;
  BCImage* m_pTrackImage = nullptr;
  BCUIMsgWindow m_details;
  int32_t m_iHeaderRight = 0, m_iHeaderY = 0;
  int32_t m_iListX = 0, m_iListY = 0;
  int32_t m_iTrackX = 0, m_iTrackY = 0;
  int32_t m_iDownX = 0, m_iDownY = 0;
  int32_t m_iThumbX = 0, m_iThumbY = 0;
  int32_t m_iThumbW = 0, m_iThumbH = 0;
  int32_t m_iThumbTrack = 0;
  int32_t m_iDragMode = 0;
  int32_t m_iShiftX = 0, m_iShiftY = 0;
  int32_t m_iQuestCount = 0;  // counted by the last rebuild

 private:
  void SetListLayout();
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  int Shown() const;
};

// The two arrows; each answers 1.
int32_t OnQuestInfoUpButton(intptr_t, intptr_t, BCButton*);
int32_t OnQuestInfoDownButton(intptr_t, intptr_t, BCButton*);
