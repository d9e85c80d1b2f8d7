// The character models of the character-select screen as buttons: a point
// is on the button when the pick ray through the cursor meets the pick box
// around the model's position (the box chosen by the character's class).
#pragma once

#include "ui/button.h"

class CBTF;

class BCSelCharButton : public BCButton {
 public:
  ~BCSelCharButton() override;
  // Init without owner or size picture, the position from the row's x, y
  // and z, and the model loaded from the row's name (absent without one).
  int InitModel(const ButtonDef* def);
  // Draws nothing: the screen draws the models.
  void Draw() override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // 1 when the cursor's pick ray meets the pick box of the character at the
  // slot index (0 for an empty table entry or a slot outside the table).
  int PickHit() const;

  CBTF* m_pModel = nullptr;  // owned
  int32_t m_iPosX = 0, m_iPosY = 0, m_iPosZ = 0;
  int32_t m_iSlotIndex = 0;
};
