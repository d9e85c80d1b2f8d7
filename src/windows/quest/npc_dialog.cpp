#include "windows/quest/npc_dialog.h"

#include "engine/device/graphics_device.h"

void BCNpcDialog::Layout(int) {
  m_iLeft = (g_iScreenWidth - m_iBackWidth) / 2;
  m_iTop = (g_iScreenHeight - m_iBackHeight) / 2;
  m_iRight = m_iLeft + m_iBackWidth - 1;
  m_iBottom = m_iTop + m_iBackHeight - 1;
}
