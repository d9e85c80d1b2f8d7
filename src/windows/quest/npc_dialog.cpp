/*
 * Routes an NPC dialog's input and draws its layers, and owns its pictures and frame buttons. An
 * open coordinate box takes keys and mouse alone; otherwise the mouse goes to the thumb and the
 * rows, while keys are declined. m_bDragging links the handlers: a press on the thumb sets it,
 * moves scroll by it and a release clears it.
 */
#include "windows/quest/npc_dialog.h"

#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "ui/button.h"

BCNpcDialog::~BCNpcDialog() {
  // Cleared first, because ReleaseControls puts off freeing the rows while a mouse pass is marked
  // as running.
  m_bBusy = 0;
  ReleaseControls();
  for (BCImage*& image : m_apImages) {
    delete image;
    image = nullptr;
  }
  for (BCButton** button :
       {&m_pCloseButton, &m_pScrollUpButton, &m_pScrollDownButton, &m_pBackButton, &m_pSpareButton}) {
    delete *button;
    *button = nullptr;
  }
  delete m_pThumbImage;
  m_pThumbImage = nullptr;
}

int BCNpcDialog::LoadImage(int slot, const char* path) {
  if (slot < 0 || slot >= NPC_DIALOG_IMAGE_COUNT) return 0;
  delete m_apImages[slot];
  m_apImages[slot] = nullptr;
  auto* image = new BCImage;
  if (!image->LoadFile(path, 0, 0)) {
    delete image;
    return 0;
  }
  m_apImages[slot] = image;
  // Only the first picture loaded sets the size the dialog is centred by; later ones leave it
  // alone.
  if (!m_iBackWidth) SetBackgroundSize(image->m_iWidth, image->m_iHeight);
  return 1;
}

// The keys go to the coordinate box while it is open.
int BCNpcDialog::OnChar(int ch) {
  if (!InputBoxOpen()) return 0;
  // The box's own answer is dropped: an open box uses up the key either way, whereas the mouse
  // handlers return what the box says.
  m_inputBox.OnChar(ch);
  return 1;
}
int BCNpcDialog::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!InputBoxOpen()) return 0;
  m_inputBox.OnImeComposition(window, wParam, lParam);
  return 1;
}
int BCNpcDialog::OnKeyDown(int virtualKey) {
  if (!InputBoxOpen()) return 0;
  m_inputBox.OnKeyDown(virtualKey);
  return 1;
}

// The mouse goes to the coordinate box while it is open, else to the rows.
int BCNpcDialog::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // Cleared before the box is asked, so a release ends the drag even with the box open.
  m_bDragging = 0;
  if (InputBoxOpen()) return m_inputBox.OnLButtonUp(x, y);
  return RowsLButtonUp(x, y);
}
int BCNpcDialog::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (InputBoxOpen()) return m_inputBox.OnLButtonDown(x, y);
  if (IsOnThumb(x, y)) {
    m_bDragging = 1;
    return 1;
  }
  return RowsLButtonDown(x, y);
}
int BCNpcDialog::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (InputBoxOpen()) return m_inputBox.OnRButtonUp(x, y);
  return RowsRButtonUp(x, y);
}
int BCNpcDialog::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (InputBoxOpen()) return m_inputBox.OnRButtonDown(x, y);
  return RowsRButtonDown(x, y);
}
int BCNpcDialog::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (InputBoxOpen()) return m_inputBox.OnMouseMove(x, y);
  // Scrolls before the rows see the move, so they are tested at their new places.
  if (m_bDragging) DragThumbTo(y);
  return RowsMouseMove(x, y);
}
void BCNpcDialog::Draw() {
  if (!m_bVisible) return;
  // The mask keeps the index within the four slots, so 5 reads slot 1. An empty slot skips only
  // the background.
  if (BCImage* back = m_apImages[m_iImageIndex & 3]) {
    // Blended for this draw only.
    const uint32_t flags = back->m_dwDrawFlags;
    back->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    back->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
    back->m_dwDrawFlags = flags;
  }
  DrawPage();
  DrawFrame();
}
