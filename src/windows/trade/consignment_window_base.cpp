#include "windows/trade/consignment_window_base.h"

#include "Share/vo_unit.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "windows/trade/consignment_window_parts.h"

ConsignmentWindowBase::ConsignmentWindowBase(int panelId, int nation1Exempt)
    : BCPanel(panelId), m_pageInput(this, &m_pickedItem, nation1Exempt) {}

ConsignmentWindowBase::~ConsignmentWindowBase() {
  delete m_pThumbImage;
  m_pThumbImage = nullptr;
}

int ConsignmentWindowBase::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_companionFrame.HitTest(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

int ConsignmentWindowBase::OnChar(int character) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) OwnBox().OnChar(character);
  return 1;
}

int ConsignmentWindowBase::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) OwnBox().OnImeComposition(window, wParam, lParam);
  return 1;
}

int ConsignmentWindowBase::OnKeyDown(int virtualKey) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) OwnBox().OnKeyDown(virtualKey);
  return 1;
}

int ConsignmentWindowBase::GetBagCellAt(int x, int y, int* column, int* row) {
  return ConsignSecondBagCellAt(x, y, column, row);
}
int ConsignmentWindowBase::IsInInvGrid(int, int) { return 1; }
int ConsignmentWindowBase::IsInBagGrid(int x, int y) { return IsInConsignSecondBag(x, y); }

int ConsignmentWindowBase::OnCharPageInput1(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput1(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput2(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput2(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput3(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput3(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput4(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput4(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCompanionPageInput1(int x, int y, int, void* companion, int handItemId) {
  return m_pageInput.OnCompanionPageInput1(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}
int ConsignmentWindowBase::OnCompanionPageInput2(int x, int y, int, void* companion, int handItemId) {
  return m_pageInput.OnCompanionPageInput2(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}
