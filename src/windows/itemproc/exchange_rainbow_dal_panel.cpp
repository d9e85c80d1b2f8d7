#include "windows/itemproc/exchange_rainbow_dal_panel.h"

#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/forwarding_callbacks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui_locks.h"
#include "windows/itemproc/dal_exchange_answer.h"

namespace {
const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnExchangeRainbowDalPanelClose},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnOpenInputBox3},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnExchangeRainbowDalPanelClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnExchangeRainbowDalPanelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 91, ".\\img\\inter\\common\\change.IMX", OnOpenInputBox3, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 13, 114, ".\\img\\inter\\common\\cancel.IMX", OnExchangeRainbowDalPanelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

bool AcceptRainbow(int id) { return IsRainbowItemId(id); }

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = EXCHANGE_RAINBOW_DAL_PANEL_ID;
  spec.pszName = "BCExchangeRainbowDalPanel";
  spec.iInputCount = 1;
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.pfnAcceptGridItem = AcceptRainbow;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kButtons;
  spec.iButtonCount = int32_t(sizeof kButtons / sizeof kButtons[0]);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = int32_t(sizeof kKelButtons / sizeof kKelButtons[0]);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_DRAW_HELD_UNDER_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_dalExchangeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.uResendGuardMs = 1000;
  return spec;
}
}  // namespace

const ItemProcSpec g_exchangeRainbowDalSpec = MakeSpec();

BCExchangeRainbowDalPanel::~BCExchangeRainbowDalPanel() { ReleasePicture(); }

void BCExchangeRainbowDalPanel::ReleasePicture() {
  if (m_abImageNotOwned[2] || m_apImages[2] == nullptr) return;
  m_apImages[2]->Release();
  delete m_apImages[2];
  m_apImages[2] = nullptr;
}

void BCExchangeRainbowDalPanel::OpenWith(int) {
  m_heldSlot = {};
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
  DropDalExchangeAnswer();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  ReleasePicture();
  m_abImageNotOwned[2] = 0;
  auto* picture = new BCImage;
  m_apImages[2] = picture;
  if (!picture->Load(EXCHANGE_RAINBOW_DAL_PICTURE, GFX_POOL_MANAGED)) {
    ReleasePicture();
    return;
  }
  if (!m_companionFrame.OpenFor(this, player)) {
    ReleasePicture();
    return;
  }
  StoreVisible(1);
}

int BCExchangeRainbowDalPanel::Deactivate() {
  if (m_bVisible) {
    ReleasePicture();
    ItemProcPanel::Deactivate();
  }
  return 1;
}

int BCExchangeRainbowDalPanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    OpenWith(0);
  return m_bVisible;
}

int BCExchangeRainbowDalPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

void BCExchangeRainbowDalPanel::FillBatchRequest(ItemBatchRequest* request) {
  if (request == nullptr) return;
  request->iHead = 0;
  const ItemSlotRecord& slot = m_inputSlots[0];
  request->aiValues[0] = slot.iItemId;
  request->aiValues[ITEM_PROC_MAX_INPUTS] = slot.iCell;
  request->aiValues[2 * ITEM_PROC_MAX_INPUTS] = slot.bySource;
  request->aiValues[3 * ITEM_PROC_MAX_INPUTS] = 0;
}

void BCExchangeRainbowDalPanel::Poll() {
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
