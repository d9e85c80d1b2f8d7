// BCCharAttrPanel: window 1, the player's character sheet. It shows the
// character's values and lets the player spread the free stat points over
// the five stats and change two settings (0..99). Nothing is applied
// locally: OK sends unit action 8001 (the placed points) and 5055 (the
// settings) and closes; the new values come back with the unit's updates.
// Cancel and Close drop the changes. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/panel.h"

inline constexpr int CHAR_ATTR_PANEL_INDEX = 1;
inline constexpr uint32_t UNIT_ACTION_ADD_STAT_POINTS = 8001;
inline constexpr uint32_t UNIT_ACTION_SET_STAT_EXTRAS = 5055;
inline constexpr int CHAR_ATTR_POINT_BUTTONS = 24;
inline constexpr int CHAR_ATTR_SETTING_MAX = 99;

// The count a point button's click moves: a right click (10) becomes 100
// with an Alt key held, else 1000 with a Ctrl key held; a left click (1)
// stays 1.
int CharAttrClickCount(int count, int altDown, int ctrlDown);
// The text id of the rank byte (317..339 for 0..22, 461 for 23), 0 for a
// byte outside the table; and of the class (17..20 for 0..3, 138 for 5), 0
// otherwise.
int CharAttrRankTextId(int rank);
int CharAttrClassTextId(int unitClass);

// The power's bonus percent by the full-set grade (grade / 10: 1, 2, 3, 5,
// 10, 15, 25 for 1..7, else 0) and the power shown with it.
int CharAttrSetGradePercent(int grade);
int64_t CharAttrShownPower(int64_t base, int grade);
// The weapon value's bonus by the weapon's grade byte (grade / 10: 1..5 as
// they are, 6 -> 10, 7 -> 20, else 0) and by the rank byte (14..23).
int CharAttrWeaponGradeBonus(int grade);
int CharAttrRankWeaponBonus(int rank);
// The date stamp (seconds since 1970) as local time, year, month, day,
// hour, minute, second each followed by its text (417..422), without the
// century; text 751 for 0.
void FormatCharAttrDate(uint32_t stamp, char* out, size_t size);

class BCButton;
class BCEquipment;
class BCImage;

// The buttons of the window's last row: OK, Cancel and the cross, and the
// plus and minus of the two settings (left click 1, right click 10).
int32_t OnCharAttrConfirmButton(intptr_t, intptr_t, BCButton*);
int32_t OnCharAttrCancelButton(intptr_t, intptr_t, BCButton*);
int32_t OnCharAttrExtra1PlusButton(intptr_t count, intptr_t, BCButton*);
int32_t OnCharAttrExtra1MinusButton(intptr_t count, intptr_t, BCButton*);
int32_t OnCharAttrExtra2PlusButton(intptr_t count, intptr_t, BCButton*);
int32_t OnCharAttrExtra2MinusButton(intptr_t count, intptr_t, BCButton*);
class BCVoUnit;

// The unit the sheet shows: the player, or, for kind 14000 while the
// option to show oneself is off and the player is not among the controlled
// units, the first controlled creature, whose values then come through its
// item (creatureItem); null item otherwise.
BCVoUnit* CharAttrShownUnit(BCVoUnit* player, BCEquipment** creatureItem);
// Weapon rating A: the shown creature's for (the player, its level), else
// the player's for (none, 1).
int CharAttrWeaponRating(BCVoUnit* player, BCVoUnit* shown, BCEquipment* creatureItem);
// Power P with its full-set bonus.
int64_t CharAttrPower(BCVoUnit* player, BCVoUnit* shown, BCEquipment* creatureItem);
// Weapon q: the selected ammunition; for a meca driver in its carrier the
// carrier's, else the carrier's slot 11.
BCEquipment* CharAttrWeapon(BCVoUnit* player);
// Weapon value W: q's option value 10 and grade bonus, plus the rank's bonus.
int CharAttrWeaponValue(BCEquipment* weapon, int rank);

class BCCharAttrPanel : public BCPanel {
 public:
  BCCharAttrPanel() : BCPanel(CHAR_ATTR_PANEL_INDEX) {}
  ~BCCharAttrPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // Open when closed (0 without the player's unit), close when open.
  int Toggle() override;
  void Draw() override;
  // The title strip a press drags the window by, edges included.
  int IsInDragBar(int x, int y) const;

  void AddStatPoint1(int count) override { AddPoints(0, count); }
  void AddStatPoint2(int count) override { AddPoints(1, count); }
  void AddStatPoint3(int count) override { AddPoints(2, count); }
  void AddStatPoint4(int count) override { AddPoints(3, count); }
  void AddStatPoint5(int count) override { AddPoints(4, count); }
  void RemoveStatPoint1(int count) override { RemovePoints(0, count); }
  void RemoveStatPoint2(int count) override { RemovePoints(1, count); }
  void RemoveStatPoint3(int count) override { RemovePoints(2, count); }
  void RemoveStatPoint4(int count) override { RemovePoints(3, count); }
  void RemoveStatPoint5(int count) override { RemovePoints(4, count); }
  void AddStatExtra1(int count) override { ChangeSetting(&m_byExtra1, count); }
  void SubStatExtra1(int count) override { ChangeSetting(&m_byExtra1, -count); }
  void AddStatExtra2(int count) override { ChangeSetting(&m_byExtra2, count); }
  void SubStatExtra2(int count) override { ChangeSetting(&m_byExtra2, -count); }
  void ConfirmStats() override;
  void CancelStats() override;
  void Close() override { CancelStats(); }

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iStatPointsAtOpen = 0;
  int32_t m_iStatPointsLeft = 0;
  int32_t m_iStatAdd[5] = {};
  uint8_t m_byExtra1 = 0, m_byExtra2 = 0;
  int32_t m_bDragging = 0;
  int32_t m_iLastMouseX = 0, m_iLastMouseY = 0;
  // Relative to the window's origin: left, top, right, bottom.
  int32_t m_aiDragStrip[4] = {0, 0, 233, 24};
  BCImage* m_apBarImages[3] = {};
  // The stat buttons, kept apart from the window's own controls.
  BCButton* m_apPointButtons[CHAR_ATTR_POINT_BUTTONS] = {};

 private:
  void AddPoints(int stat, int count);
  void RemovePoints(int stat, int count);
  void ChangeSetting(uint8_t* setting, int by);
  void ClearEdits();
  int Route(int (BCButton::*handler)(int, int), int x, int y);
  void DrawCentred(int font, int dx, int width, int dy, const char* text, int dxFont);
};
