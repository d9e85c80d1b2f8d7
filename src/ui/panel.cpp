#include "ui/panel.h"

void BCPanel::Relayout(int, const PanelDef* table) {
  if (!table || m_iPanelId < 0 || m_iPanelId >= PANEL_TABLE_SIZE) return;
  const PanelDef& row = table[m_iPanelId];
  m_iLeft = row.x;
  m_iTop = row.y;
  m_iRight = row.x + row.iWidth;
  m_iBottom = row.y + row.iHeight;
  for (int i = 0; i < 3; ++i) m_imageOffset[i] = row.imageOffset[i];
}

void BCPanel::Layout(int) {}
