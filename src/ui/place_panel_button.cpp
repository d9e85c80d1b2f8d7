/*
 * Fills a ButtonDef on the stack, initialises a new button from it and returns the pointer or
 * stores it in the owner's slot array. The slot number doubles as the button's id.
 */
#include "ui/place_panel_button.h"

#include "ui/button.h"
#include "ui/panel.h"

BCButton* MakePictureButton(void* owner, int id, int x, int y, const char* picture, UIButtonCallback callback,
                            intptr_t arg1, intptr_t arg2) {
  ButtonDef def;
  def.iId = id;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.iLArg1 = arg1;
  def.iLArg2 = arg2;
  def.pfnLCallback = callback;
  auto* button = new BCButton;
  button->Init(&def, owner, nullptr);
  return button;
}

void PlacePanelButton(BCPanel* owner, int slot, int x, int y, const char* picture, UIButtonCallback callback,
                      intptr_t arg1, int moveOnly) {
  if (moveOnly) {
    if (owner->m_apButtons[slot]) owner->m_apButtons[slot]->MoveTo(x, y);
    return;
  }
  // Deleting null does nothing, so an empty slot needs no test.
  delete owner->m_apButtons[slot];
  owner->m_apButtons[slot] = MakePictureButton(owner, slot, x, y, picture, callback, arg1);
}
