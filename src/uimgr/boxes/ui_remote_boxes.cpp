// The warehouse opened from the inventory or its key, the zone-31 cell-move
// box and the second friend-campaign confirmation.
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/ui.h"

// Name and value of the invitation last shown. They outlive ShowCampaignInvite2, and a later
// invitation overwrites them.
char g_szCampaignName[CAMPAIGN_NAME_SIZE] = {};
int g_iCampaignValue = 0;

namespace {
constexpr int kTradeWindow = 11;
constexpr int kWarehouse = 15;
constexpr int kMyConsignment = 78;
constexpr int kTradeConsignment = 79;
constexpr int kCashMoveBox = 20;
constexpr int kFreeWarehouseItem = 49492;
constexpr int kWarehousePassItem = 47706;
constexpr int kCashMoveItem = 49417;
constexpr int kCashMoveZone = 31;
constexpr int kTextNoWarehousePass = 424;
constexpr int kTextNotInThisZone = 730;
constexpr int kTextCashMoveRefused = 1088;
constexpr int kTextCampaignInvite = 612;
constexpr uint32_t kUseFromMainBag = 8005;
constexpr uint32_t kUseFromSecondBag = 8016;
constexpr uint32_t kNoTarget = 0xFFFFFFFFu;
constexpr int kKelEdition = 3;
constexpr int64_t kPaidWarehouseFee = 20000;
constexpr int kTextNoMoney = 12;
constexpr uint32_t kPaidWarehouseAction = 1021;

// A text id without a text prints nothing.
void SystemLine(int textId) {
  if (const char* text = g_bcTextList.GetText(textId)) AddSystemChatMsg(text);
}

// A missing bag counts as one that does not hold the item.
bool Holds(BCInvBag* bag, int itemId) { return bag && bag->HasItem(itemId); }

bool IsRemoteRefusedZone(int zone) { return zone == 37 || zone == 38; }
}  // namespace

// A window that is already open is closed first, so OpenWith starts from a closed one. Visibility
// is read again afterwards, so the window is raised only if it really came up.
void BCUI::OpenChangoPanel(int a) {
  BCPanel* warehouse = GetPanel(kWarehouse);
  if (!warehouse) return;
  if (warehouse->m_bVisible) warehouse->Close();
  warehouse->OpenWith(a);
  if (warehouse->m_bVisible) BringPanelToFront(kWarehouse);
}

// Only the Kel edition charges: 19999 is refused with a line, 20000 is enough. The money is only
// compared here, not reduced; the action sent after opening reports the paid use. Other editions
// open the window without a fee or a request.
void BCUI::OpenChangoPanelPaid(int a) {
  BCPanel* warehouse = GetPanel(kWarehouse);
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  if (!warehouse || !me) return;
  const bool paid = g_iNationCode == kKelEdition;
  if (paid && me->GetMoney() < kPaidWarehouseFee) {
    SystemLine(kTextNoMoney);
    return;
  }
  OpenChangoPanel(a);
  if (paid) SendPlayerUnitAction(kPaidWarehouseAction);
}

// The blocking windows are tested before anything else, so while one of them shows, the toggle
// neither opens nor closes the warehouse. Closing needs no item and no zone check; those apply to
// opening alone.
void BCUI::ToggleChangoPanel(int) {
  for (int blocking : {kTradeWindow, kMyConsignment, kTradeConsignment})
    if (IsPanelVisible(blocking)) return;
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  BCPanel* warehouse = GetPanel(kWarehouse);
  if (!me || !warehouse) return;
  if (warehouse->m_bVisible) {
    warehouse->Close();
    return;
  }
  BCInvBag* mainBag = me->GetInvBag();
  BCInvBag* secondBag = me->GetInvBag3();
  // The free item counts in either bag and makes the pass unnecessary.
  const bool free = Holds(mainBag, kFreeWarehouseItem) || Holds(secondBag, kFreeWarehouseItem);
  const bool passInMain = Holds(mainBag, kWarehousePassItem);
  if (!free && !passInMain && !Holds(secondBag, kWarehousePassItem)) {
    SystemLine(kTextNoWarehousePass);
    return;
  }
  if (IsRemoteRefusedZone(g_iCurrentZone)) {
    SystemLine(kTextNotInThisZone);
    return;
  }
  OpenChangoPanel(100);
  // The request for the pass goes out only after the window has come up, so a failed opening uses
  // no pass.
  if (!warehouse->m_bVisible) return;
  warehouse->SetDirty();
  BringPanelToFront(kWarehouse);
  // The action names the bag that holds the pass, with the main bag preferred: a pass in both
  // sends 8005, a pass only in the second sends 8016. Past the check above, not free and not in
  // the main bag means it is in the second.
  if (!free) SendPlayerUnitAction(passInMain ? kUseFromMainBag : kUseFromSecondBag, kWarehousePassItem, kNoTarget);
}

// Without the item in the main bag nothing happens and no line is printed; the second bag is not
// searched. A wrong zone or a set flag does print its line.
void BCUI::OpenCashMoveBox() {
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  if (!me || !Holds(me->GetInvBag(), kCashMoveItem)) return;
  if (g_iCurrentZone != kCashMoveZone) {
    SystemLine(kTextNotInThisZone);
    return;
  }
  if (me->m_iZone31MoveFlag != 0) {
    SystemLine(kTextCashMoveRefused);
    return;
  }
  m_inputBox[kCashMoveBox].OpenDigitPair();
}

void BCUI::ShowCampaignInvite2(const char* name, int value) {
  // Stored before the box is looked up, so name and value change even when there is no box to show
  // them. The box is then given this stored name, not the caller's pointer.
  SafeCopyDbcs(g_szCampaignName, name, CAMPAIGN_NAME_SIZE - 1);
  g_iCampaignValue = value;
  BCMessageMenu* box = m_pMsgMenu[0];
  if (!box) return;
  box->ClearControls();
  // The text lookup can come back null, and the box then gets an empty string.
  const char* text = g_bcTextList.GetText(kTextCampaignInvite);
  box->ShowCampaignEntry(text ? text : "", g_szCampaignName, MESSAGE_TYPE_YES_NO, OnCampaignInvite2Yes, OnMsgBoxClose,
                         0, 0);
}
