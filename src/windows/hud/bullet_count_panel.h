// The ammunition counter (panel 12) of the meca drivers (kinds 10000 and
// 10010): up to two gun buttons with the shots left as digit pictures, the
// pack price as a tooltip, and buying with a click: one pack, with Shift as
// many shots as fill the gun, with Alt a typed count through the count box.
// For every other kind it draws nothing and takes no input.
//
// Gun A is the ammunition of the selected equipment slot (drawn) and of the
// attack's ammunition definition (bought); gun B the first ammunition among
// the worn slots. While riding both come from the carrier; otherwise only
// gun A is shown. Ammunition whose definition has no pack size cannot be
// priced and is not for sale.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "ui/panel.h"

class BCButton;
class BCEquipment;
class BCImage;
class BCVoUnit;

inline constexpr int BULLET_COUNT_PANEL_ID = 12;
inline constexpr int BULLET_DIGIT_COUNT = 10;
inline constexpr int BULLET_DIGIT_PLACES = 5;
inline constexpr int32_t BULLET_COUNT_UNLIMITED = 0x7FFFFFFF;
inline constexpr int32_t BULLET_COUNT_FULL = 32767;
// Unit actions that buy shots: the player's own gun A and B, the carrier's.
inline constexpr uint32_t BULLET_CMD_OWN_A = 7015;
inline constexpr uint32_t BULLET_CMD_OWN_B = 7016;
inline constexpr uint32_t BULLET_CMD_CARRIER_A = 7017;
inline constexpr uint32_t BULLET_CMD_CARRIER_B = 7018;

enum BulletGun { BULLET_GUN_A = 0, BULLET_GUN_B = 1 };

// Which gun the play control selected (0 while nothing sets it).
extern int g_iGunSelector;
// The gun the open count box buys for.
extern int g_iBulletCountBoxGun;

// The shared HUD picture at that index below 100, else null.
BCImage* GetSharedHudImage(int index);

// Whether the kind carries the counter (10000 and 10010).
int IsBulletCounterKind(int kind);
// The worn ammunition a gun buys into (null when there is none).
BCEquipment* GetBulletGunItem(int gun);
// Buys `amount` shots for the gun (-1: up to 32767); 1 when the action left.
// Nothing for a missing or unlimited item, a pack size of 0, an amount or
// cost of 0 or less; too little money gives system line 12.
int BuyBulletShots(int gun, int amount);
// A gun button's left click (arg1: the gun).
int32_t OnBulletGunClick(intptr_t gun, intptr_t, BCButton*);

class BCBulletCountPanel : public BCPanel {
 public:
  BCBulletCountPanel() : BCPanel(BULLET_COUNT_PANEL_ID) {}
  ~BCBulletCountPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  int HitTest(int x, int y) override;
  void Draw() override;
  void DrawTooltip() override;
  void OpenCountBox(int gun) override;
  void CloseCountBox() override;
  int64_t GetCount() override;
  int IsCountBoxOpen() override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The counter origin of a gun (screen pixels).
  static int OriginY(int gun);
  // Draws a count at the counter origin of a gun.
  void DrawCount(int gun, int32_t count);

  BCImage* m_apDigits[BULLET_DIGIT_COUNT] = {};
  BCMoneyInputBox m_countBox;
};
