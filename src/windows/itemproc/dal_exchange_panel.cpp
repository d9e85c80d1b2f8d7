/*
 * Runs the life of a one-item exchange window: opening resets everything and loads a picture,
 * closing releases it, and polling shows an answer and empties the slots.
 */
#include "windows/itemproc/dal_exchange_panel.h"

#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/panel_results.h"
#include "windows/itemproc/dal_exchange_answer.h"

DalExchangePanel::~DalExchangePanel() { ReleasePicture(); }

void DalExchangePanel::OpenWith(int) {
  m_heldSlot = {};
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
  DropDalExchangeAnswer();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // A failed load returns with the window hidden, but the slots and any pending answer are already
  // cleared.
  if (!LoadPictureAndFrame(m_pszPicture, player)) return;
  StoreVisible(1);
}

int DalExchangePanel::Deactivate() {
  if (m_bVisible) {
    ReleasePicture();
    ItemProcPanel::Deactivate();
  }
  return 1;
}

int DalExchangePanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    OpenWith(0);
  // Reports the state reached, not the one asked for: 0 also when opening failed.
  return m_bVisible;
}

// The right button takes nothing.
int DalExchangePanel::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

void DalExchangePanel::Poll() {
  if (!m_bVisible) return;
  PanelResult answer;
  int32_t count = 0;
  if (!TakeDalExchangeAnswer(&answer, &count)) return;
  // Shown after the lock is left: a message box never waits on the network
  // thread.
  m_iLastShownCode = answer.byCode;
  ShowDalExchangeAnswer(answer.byCode, answer.iValue, count);
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
}
