#include "windows/itemproc/kel_button_rows.h"

#include "ui/button.h"
#include "ui/panel.h"
#include "windows/itemproc/item_proc_panel.h"

void LayoutKelButtons(ItemProcPanel* window, const KelButtonRow* rows, int count, int moveOnly) {
  if (window == nullptr || rows == nullptr) return;
  for (int i = 0; i < count && i < PANEL_BUTTON_COUNT; ++i) {
    const KelButtonRow& row = rows[i];
    const int image = row.iImage >= 0 && row.iImage < PANEL_IMAGE_COUNT ? row.iImage : 2;
    const int x = window->OriginX(image) + row.dx, y = window->OriginY(image) + row.dy;
    if (moveOnly) {
      if (window->m_apButtons[i]) window->m_apButtons[i]->MoveTo(x, y);
      continue;
    }
    delete window->m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = x;
    def.y = y;
    def.pszName = row.pszPicture;
    def.byKind = BUTTON_PICTURE_SPRITE_FILE;
    def.iLArg1 = row.iLeftArg;
    def.pfnLCallback = row.pfnLeft;
    auto* button = new BCButton;
    button->Init(&def, nullptr, nullptr);
    window->m_apButtons[i] = button;
  }
}
