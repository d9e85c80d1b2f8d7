#include "objects/vo_item.h"

#include <cstring>

namespace {

void CopyLabel(char* label, const char* text) {
  std::strncpy(label, text ? text : "", ITEM_LABEL_SIZE - 1);
  label[ITEM_LABEL_SIZE - 1] = 0;
}

}  // namespace

void BCVoItem::SetLabelA(const char* text) { CopyLabel(m_szLabelA, text); }
void BCVoItem::SetLabelB(const char* text) { CopyLabel(m_szLabelB, text); }

void BCVoItem::ResetItemValues() {
  m_iValueG = m_iValueI = m_iValueH = m_iValueJ = m_iValueK = 0;
  m_iValueL = -1;
  m_iValueLSet = 0;
  m_szLabelA[0] = m_szLabelB[0] = 0;
  m_uItemFlags = 0;
}
