#include "ui/place_panel_button.h"

#include "ui/button.h"
#include "ui/panel.h"

void PlacePanelButton(BCPanel* owner, int slot, int x, int y, const char* picture, UIButtonCallback callback,
                      intptr_t arg1, int moveOnly) {
  if (moveOnly) {
    if (owner->m_apButtons[slot]) owner->m_apButtons[slot]->MoveTo(x, y);
    return;
  }
  delete owner->m_apButtons[slot];
  ButtonDef def;
  def.iId = slot;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.pfnLCallback = callback;
  def.iLArg1 = arg1;
  auto* button = new BCButton;
  button->Init(&def, owner, nullptr);
  owner->m_apButtons[slot] = button;
}
