#include "windows/quest/npc_dialog.h"

#include "core/util/placeholder_hooks.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"

BCNpcDialog::~BCNpcDialog() {
  m_bBusy = 0;
  ReleaseControls();
  for (BCImage*& image : m_apImages) {
    delete image;
    image = nullptr;
  }
}

void BCNpcDialog::Layout(int) {
  m_iLeft = (g_iScreenWidth - m_iBackWidth) / 2;
  m_iTop = (g_iScreenHeight - m_iBackHeight) / 2;
  m_iRight = m_iLeft + m_iBackWidth - 1;
  m_iBottom = m_iTop + m_iBackHeight - 1;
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
  if (!m_iBackWidth) SetBackgroundSize(image->m_iWidth, image->m_iHeight);
  return 1;
}

int BCNpcDialog::OnChar(int ch) {
  NotePlaceholderCall("BCNpcDialog::OnChar", ch);
  return 0;
}
int BCNpcDialog::OnImeComposition(HWND, WPARAM, LPARAM) {
  NotePlaceholderCall("BCNpcDialog::OnImeComposition");
  return 0;
}
int BCNpcDialog::OnKeyDown(int virtualKey) {
  NotePlaceholderCall("BCNpcDialog::OnKeyDown", virtualKey);
  return 0;
}
int BCNpcDialog::OnLButtonUp(int x, int y) {
  NotePlaceholderCall("BCNpcDialog::OnLButtonUp");
  m_bDragging = 0;
  return RowsLButtonUp(x, y);
}
int BCNpcDialog::OnLButtonDown(int x, int y) {
  NotePlaceholderCall("BCNpcDialog::OnLButtonDown");
  if (m_bVisible && IsOnThumb(x, y)) {
    m_bDragging = 1;
    return 1;
  }
  return RowsLButtonDown(x, y);
}
int BCNpcDialog::OnRButtonUp(int x, int y) {
  NotePlaceholderCall("BCNpcDialog::OnRButtonUp");
  return RowsRButtonUp(x, y);
}
int BCNpcDialog::OnRButtonDown(int x, int y) {
  NotePlaceholderCall("BCNpcDialog::OnRButtonDown");
  return RowsRButtonDown(x, y);
}
int BCNpcDialog::OnMouseMove(int x, int y) {
  NotePlaceholderCall("BCNpcDialog::OnMouseMove");
  if (m_bVisible && m_bDragging) DragThumbTo(y);
  return RowsMouseMove(x, y);
}
void BCNpcDialog::Draw() {
  if (!m_bVisible) return;
  if (BCImage* back = m_apImages[m_iImageIndex & 3]) back->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
  DrawPage();
}
