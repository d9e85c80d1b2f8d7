/*
 * Sets up and clears the globals that the item rules read, on top of the connection and player
 * unit of ItemUseTest. SetUp gives the unit its bags and opens the zone, the chat queues, message
 * box 0 and number box 23; TearDown undoes the global part, so that the next test in the process
 * starts clean. The helpers then fill bags, press OK and read back what was shown.
 */
#include "support/item_use_fixture.h"

#include "rules/player_unit_action.h"

int ItemUseTest::SendMarker() { return SendPlayerUnitAction(kMarkerCode, 0xABCD); }

#include <string>

#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "rules/tables/unit_pd.h"
#include "support/numbered_texts.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"

namespace {
const int kTextIds[] = {12, 371, 704, 705, 730, 816, 1707, 1738, 1739, 1751, 1753, 1797, 1807, 1808};
}  // namespace

void ItemUseWorldTest::SetUp() {
  ItemUseTest::SetUp();
  m_me.m_unitPD = new BSUnitPD;
  m_me.m_unitPD->m_mainBag.Init(8, 18);
  m_me.m_unitPD->m_bag2.Init(8, 3);
  InsertNumberedTexts(kTextIds);
  g_bZoneActive = 1;
  InitChatQueues();
  g_iCurrentZone = 1;
  g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
  BCMoneyInputBox& box = g_bcUI.m_inputBox[23];
  // The fixture's own field, not one an earlier test's UI set-up left with
  // another length or mode.
  delete box.m_pInput1;
  box.m_pInput1 = new TextInputMgr(16, 0, 0, nullptr, nullptr, nullptr);
}

void ItemUseWorldTest::TearDown() {
  // The pointer is cleared after the delete because OpenBoxText tests it for null.
  delete g_bcUI.m_pMsgMenu[0];
  g_bcUI.m_pMsgMenu[0] = nullptr;
  // A number box a test left open would hold the mouse and the keys of the
  // next test in this process.
  for (BCMoneyInputBox& box : g_bcUI.m_inputBox) {
    box.Close();
    box.m_pfnOnOk = nullptr;
    box.m_iOkArg1 = box.m_iOkArg2 = box.m_iOkArg3 = 0;
  }
  delete g_bcUI.m_inputBox[23].m_pInput1;
  g_bcUI.m_inputBox[23].m_pInput1 = nullptr;
  ReleaseChatQueues();
  g_bZoneActive = 0;
  g_iCurrentZone = 0;
  // The base goes last, mirroring SetUp, so the connection and the player's unit outlast the
  // clean-up above.
  ItemUseTest::TearDown();
}

void ItemUseWorldTest::PutItems(BCInvBag& bag, int itemId, int n, int firstCell, int timeValue) {
  // Each cell is its own anchor with a count of 1. With n 3, firstCell 5 and timeValue 60, cells
  // 5, 6 and 7 are filled and only cell 5 gets the 60. The caller keeps the cells inside the bag.
  for (int i = 0; i < n; ++i) {
    const int cell = firstCell + i;
    bag.m_pItemCells[cell].defId = uint16_t(itemId);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = 1;
    bag.m_piTimeValue[cell] = i == 0 ? timeValue : 0;
  }
}

BCInvBag& ItemUseWorldTest::MainBag() { return m_me.m_unitPD->m_mainBag; }
BCInvBag& ItemUseWorldTest::SecondBag() { return m_me.m_unitPD->m_bag2; }

int32_t ItemUseWorldTest::TypeCountAndOk(const char* count) {
  BCMoneyInputBox& box = g_bcUI.m_inputBox[23];
  box.m_pInput1->SetText(count);
  // With no OK action recorded the answer is -1, and the text stays typed in the field.
  if (box.m_pfnOnOk == nullptr) return -1;
  return box.m_pfnOnOk(box.m_iOkArg1, box.m_iOkArg2, nullptr);
}

std::vector<std::string> ItemUseWorldTest::TakeChatLines() { return TakeSystemChatLines(); }

std::string ItemUseWorldTest::OpenBoxText() {
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  if (box == nullptr || box->m_iState != MENU_STATE_OPEN) return "";
  return box->m_aszLines[0];
}
