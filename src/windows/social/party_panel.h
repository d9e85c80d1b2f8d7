// The party window (panel 9): one row per member at the right edge of the
// screen with the class icon, the name, level and map cell, and HP and MP
// bars; the leave button on the own row, the leader's expel buttons on the
// others, the experience-sharing switch (the leader's only) and the
// leader's Alt + right click that hands the lead to another member.
//
// The window owns no party data. Open builds every control from a copy of
// the party record taken under its lock; Draw reads the members' status
// through a copy of its table; Poll rebuilds the window whenever the
// network side marks the party changed. Rows, names, classes and status
// entries past the eighth are never read, whatever the record's count says.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/menu_label.h"
#include "ui/panel.h"
#include "uimgr/messages/party_record.h"

class BCButton;
class BCImage;

inline constexpr int PARTY_ROW_RIGHT_INSET = 171;  // row x = screen width - 171
inline constexpr int PARTY_ROW_TOP = 169;
inline constexpr int PARTY_ROW_STEP = 58;
inline constexpr int PARTY_ROW_WIDTH = 181;  // hit rectangle: x .. x + 181, y .. y + 57
inline constexpr int PARTY_ROW_HEIGHT = 57;
inline constexpr int PARTY_LABEL_COUNT = 10;
inline constexpr int PARTY_EXTRA_CONTROLS = 2;
inline constexpr int PARTY_TEXT_FIELD = 168;  // the bar numbers are centred in it
inline constexpr int PARTY_CLASS_COUNT = 4;
// The zones that show no party window.
inline constexpr int PARTY_HIDDEN_ZONES[3] = {26, 28, 30};

enum PartyPanelPicture {
  PARTY_PICTURE_HP = 0,
  PARTY_PICTURE_HP_DOWN,
  PARTY_PICTURE_MP,
  PARTY_PICTURE_MP_DOWN,
  PARTY_PICTURE_BODY,
  PARTY_PICTURE_COUNT,
};

// The class icon's picture of a class byte; null outside 0..3.
const char* GetPartyClassIcon(int classByte);
// The drawn part of a bar: value / maximum kept within 0..1 (a maximum of 0
// or below gives 0).
float GetPartyBarFraction(int64_t value, int64_t maximum);

// Button callbacks of the window. Each also swallows the world click of the
// same press.
// Message 29 for member j when j is below the member count: 1; else 0.
int32_t SendPartyExpel(intptr_t member, intptr_t, BCButton*);
// Message 119 with an empty body: 1.
int32_t SendPartyShareToggle(intptr_t, intptr_t, BCButton*);
// Message 28 with the player's own name: 1.
int32_t OnPartyLeaveClicked(intptr_t, intptr_t, BCButton*);
// Yes of the lead hand-over box: message 360 with the chosen member's name
// (the name stored in g_szPartyExpelName), for the leader only.
int32_t OnPartyLeaderChangeYes(intptr_t, intptr_t, BCButton*);

class BCPartyPanel : public BCPanel {
 public:
  BCPartyPanel() : BCPanel(PARTY_PANEL) {}
  ~BCPartyPanel() override;

  // BCPanel::Init, the five pictures (the first that fails is logged and
  // answers 0 at once) and Layout(0).
  int Init(const PanelDef* def, int arg) override;
  // Deletes the controls, labels and the switch; the pictures stay.
  void Release() override;
  // Opens a closed window, closes an open one; 1.
  int Toggle() override;
  void Open() override;
  void Close() override;
  void Reopen() override;
  // Rebuilds an open window when the party changed.
  void Poll() override;
  void Draw() override;
  // 1 while open and the point lies on a member's row.
  int HitTest(int x, int y) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // The row origins at the current screen width; with 1 an open window is
  // rebuilt at its new place.
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  // The controls' release, then the leader's hand-over (Alt held, on another
  // member's row).
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The member rows shown (the copy's count, at most eight).
  int GetShownCount() const;
  int IsLeader() const { return m_bLeader; }

  int32_t m_aiRowX[PARTY_MEMBER_MAX] = {};
  int32_t m_aiRowY[PARTY_MEMBER_MAX] = {};
  BCMenuLabel* m_apLabels[PARTY_LABEL_COUNT] = {};
  // The experience-sharing switch (first slot); the second stays empty.
  BCButton* m_apExtra[PARTY_EXTRA_CONTROLS] = {};
  BCImage* m_apPictures[PARTY_PICTURE_COUNT] = {};
  // The record the controls were built from.
  BSPartyState m_party = {};
  int32_t m_bLeader = 0;

 private:
  void ReleasePictures();
  int RowAt(int x, int y) const;
  int ToControls(int (BCButton::*handler)(int, int), int x, int y);
  void LeaderAction(int x, int y);
  void DrawRowTexts(int row);
};
