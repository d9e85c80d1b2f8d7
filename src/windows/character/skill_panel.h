// BCSkillPanel: window 4, the skills the player's character has learned,
// in a grid of 32 (8 rows of 4) with a scroll bar. Free skill points are
// first only reserved on rows (pending points); the confirm button sends
// them all in message 108 and closes, closing drops them. A skill icon can
// be picked up and dropped on the quick-slot bar; in the delete mode a
// click on an icon asks whether to delete the skill for money (unit action
// 8025), in the skill-upgrade mode whether to use the upgrade item on it.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/panel.h"

class BCImage;
class BCVoUnit;

inline constexpr int SKILL_PANEL_INDEX = 4;
inline constexpr int SKILL_PANEL_SLOTS = 32;
inline constexpr uint16_t MSG_REQ_SKILL_POINTS = 108;
inline constexpr uint32_t UNIT_CMD_SKILL_DELETE = 8025;
// Control indexes: plus of slot k at 5 + 2k, minus at 6 + 2k, icon at 69 + k.
inline constexpr int SKILL_PANEL_FIRST_POINT_BUTTON = 5;
inline constexpr int SKILL_PANEL_FIRST_ICON = 69;
inline constexpr int SKILL_PANEL_DELETE_BUTTON = 101;
inline constexpr int SKILL_PANEL_THUMB_TRAVEL = 345;

// The delete mode (the window's delete button; cleared by Close and at a
// zone load) and the skill-upgrade mode with the item it uses (set by the
// inventory's use rules).
extern int g_bSkillDeleteMode;
extern int g_bSkillUpgradeMode;
extern int g_iSkillUpgradeItem;

// What deleting a skill costs at the player's level.
int64_t GetSkillDeleteCost(int level);
// The free skill points of the unit.
int GetFreeSkillPoints(const BCVoUnit* unit);
// 0 for the skills that cannot be picked up.
int CanPickUpSkill(int skillId);
// Yes of the delete question: 8025 with the skill id, or text 12 when the
// money does not cover the cost.
int32_t OnSkillDeleteYes(intptr_t skillId, intptr_t, BCButton*);

struct SkillRow {
  int32_t iSkillId = 0;
  uint8_t byLevel = 0;
  uint8_t byGrade = 1;
  int32_t iPending = 0;
};

class BCSkillPanel : public BCPanel {
 public:
  BCSkillPanel() : BCPanel(SKILL_PANEL_INDEX) {}
  ~BCSkillPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int Toggle() override;
  void Open() override;
  void Close() override;
  void Reopen() override;
  void Draw() override;
  void DrawTooltip() override;
  void SetSelectedId(int id) override;
  int GetSelectedId() override { return m_iSelectedId; }
  // The up arrow (one row back) and the down arrow (one row on).
  int ListDown() override;
  int ListUp() override;
  void AddSkillPoint(int slot) override;
  void RemoveSkillPoint(int slot) override;
  void AddSkillPoints10(int slot) override;
  void RemoveSkillPoints10(int slot) override;
  void ConfirmSkillPoints() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // First shown row n (ignored when the 32 rows from n do not fit).
  void ScrollTo(int n);
  // Thumb offset below its base, 0 with 32 rows or fewer.
  int GetThumbOffset() const;
  int HitThumb(int x, int y) const;
  // The inventory window lies over this one at the point.
  int IsCoveredByInventory(int x, int y);
  int RowCount() const { return int(m_apOrder.size()); }
  const SkillRow* RowAt(int index) const;

  std::vector<SkillRow> m_aRows;
  std::vector<SkillRow*> m_apOrder;
  int32_t m_iFreePoints = 0;
  int32_t m_iFirst = 0, m_iLast = -1;
  int32_t m_iSelectedId = 0;
  int32_t m_bThumbDrag = 0;
  int32_t m_bWindowDrag = 0;
  int32_t m_iLastX = 0, m_iLastY = 0;
  int32_t m_iThumbX = 0, m_iThumbY = 0;
  BCImage* m_pThumb = nullptr;

 private:
  void RefreshSlots();
  SkillRow* SlotRow(int slot);
  int ToControls(int (BCButton::*handler)(int, int), int x, int y, int count);
  int AskForSkill(int x, int y, int upgrade);
  void MoveWindowBy(int dx, int dy);
};
