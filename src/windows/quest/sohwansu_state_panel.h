// The summoned-creature strip (panel 14): twelve small boxes at the bottom
// of the screen, one per small equipment slot of a creature master. A box
// shows the creature carried by the item worn in its slot: its icon, an HP
// and an MP bar, and a frame while the creature is summoned; pointing at a
// box shows the item's description with the creature's figures. F1 to F12
// send the select action for the creature of boxes 1 to 12; the server
// summons or commands it, the client only refuses a few cases.
//
// Contracts:
// - The window is shown only by the UI manager at zone entry (race index 2)
//   and keeps no creature state: every frame it reads the player's worn
//   items again, and a summoned creature is looked up by its server id.
// - A box whose slot holds no item, an item without a creature or a
//   creature whose unit definition is not loaded is empty: nothing drawn,
//   no tooltip, its key does nothing.
// - A bar is the left part of its picture, cut (not squeezed) to
//   current / maximum and clamped to the picture; a maximum of 0 or less
//   draws no bar and a current value of 0 or less an empty one.
// - Main thread only.
#pragma once

#include <cstdint>

#include "engine/image/image.h"
#include "ui/panel.h"

class BCEquipment;
class BCVoUnit;
class BCVoUnitDef;

inline constexpr int SOHWANSU_STATE_PANEL_ID = 14;
inline constexpr int SOHWANSU_STATE_BOX_COUNT = 12;
// The equipment slot each box shows, box 1 first: the small slots of the
// creature master's equipment page in the order of its rows.
inline constexpr int SOHWANSU_STATE_EQUIP_SLOTS[SOHWANSU_STATE_BOX_COUNT] = {5, 6, 8, 2, 3, 4, 14, 15, 16, 9, 11, 12};
inline constexpr uint32_t UNIT_ACTION_SOHWANSU_SELECT = 7064;
// The race index whose characters see the strip.
inline constexpr int SOHWANSU_STATE_RACE_INDEX = 2;

// The texts of the key's refusals.
enum SohwansuStateRefusal {
  SOHWANSU_REFUSE_TWO_SUMMONED = 61,
  SOHWANSU_REFUSE_DEAD = 141,
  SOHWANSU_REFUSE_STAGE = 1812,
  SOHWANSU_REFUSE_ABOVE_PLAYER = 909,
  SOHWANSU_REFUSE_ZONE_30 = 1054,
  SOHWANSU_REFUSE_ZONE_26 = 1300,
};

// The modifier the select action carries.
enum SohwansuSelectModifier {
  SOHWANSU_SELECT_PLAIN = 0,
  SOHWANSU_SELECT_CTRL = 1,
  SOHWANSU_SELECT_SHIFT = 2,
};

struct SohwansuStatePoint {
  int32_t x = 0, y = 0;
};

// The width of a bar picture of that width for current / maximum: -1 (no
// bar) for a maximum of 0 or less, else 0 .. pictureWidth.
int SohwansuStateBarWidth(int pictureWidth, int64_t current, int64_t maximum);
// The HP bar at hpAt, then the MP bar at mpAt (either picture may be null).
void DrawSohwansuStateBars(BCImage* hpBar, BCImage* mpBar, SohwansuStatePoint hpAt, SohwansuStatePoint mpAt, int64_t hp,
                           int64_t maxHp, int64_t mp, int64_t maxMp);
// Ctrl wins over Shift; Shift counts only where the creature panel zone rule
// allows it.
int SohwansuSelectModifierFor(int ctrlDown, int shiftDown, int zone);
// The power the tooltip shows for a creature of that definition and level
// carried by the player.
int64_t ComputeSohwansuPower(BCVoUnit* player, const BCVoUnitDef* creature, int level);

class BCSohwansuStatePanel : public BCPanel {
 public:
  BCSohwansuStatePanel() : BCPanel(SOHWANSU_STATE_PANEL_ID) {}
  ~BCSohwansuStatePanel() override;

  // The base's Init, Layout, then the three pictures; 1 in every case (a
  // picture that fails stays empty, with one error-log line).
  int Init(const PanelDef* def, int ignored) override;
  void Release() override;
  void Draw() override;
  void DrawTooltip() override;
  // key 1 .. 12 (F1 .. F12).
  void UseCreatureAction(int key) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // The 48 points of the twelve boxes from the screen height and the
  // nation code.
  void Layout(int moveOnly) override;

  // A click on the strip is taken and does nothing.
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The item of box index 0 .. 11 of the player when it carries a creature
  // whose unit definition is loaded (def receives it), else null. makeDef:
  // the definition may be made now (the key), else only found (the draws).
  static BCEquipment* BoxCreature(BCVoUnit* player, int box, BCVoUnitDef** def, int makeDef);

  BCImage m_hpBar;
  BCImage m_mpBar;
  BCImage m_selectFrame;
  SohwansuStatePoint m_aTopLeft[SOHWANSU_STATE_BOX_COUNT];
  SohwansuStatePoint m_aBottomRight[SOHWANSU_STATE_BOX_COUNT];
  SohwansuStatePoint m_aHpBar[SOHWANSU_STATE_BOX_COUNT];
  SohwansuStatePoint m_aMpBar[SOHWANSU_STATE_BOX_COUNT];

 private:
  void DrawBox(BCVoUnit* player, int box);
};
