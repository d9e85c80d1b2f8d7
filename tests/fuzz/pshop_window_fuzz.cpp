// Runs the private shop window's Poll and Draw over whatever the input puts
// in the shop's mailbox: the three result bytes, the open and enter answers'
// rows and title, the visitor count and ids and the ten row counts, in every
// window state, then a row click and a purchase, under ASan and UBSan. The
// window must never read past a row, a title or the visitor ids.
// An input is a run of 1 + 3 + 1 + 41 + 870 + 870 + 1 + 96 + 20 + 5 bytes:
// the state, the results, a row choice, the title, the open rows, the enter
// rows, the visitor count, 24 ids, ten counts and a purchase count text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "windows/trade/private_shop_panel.h"

namespace {

constexpr int kFuzzItem = 40100;
BCMakePrivateShopPanel* g_pWindow = nullptr;
BCVoUnit* g_pMe = nullptr;

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  void Get(void* out, size_t n) {
    std::memset(out, 0, n);
    const size_t take = at < size ? std::min(n, size - at) : 0;
    if (take) std::memcpy(out, data + at, take);
    at += n;
  }
  uint8_t Byte() {
    uint8_t b;
    Get(&b, 1);
    return b;
  }
};

std::vector<std::string> Seeds() {
  std::string s(1 + 3 + 1 + 41 + 870 + 870 + 1 + 96 + 20 + 5, '\0');
  s[0] = 7;
  s[1] = 0;
  s[2] = char(0xFF);
  s[3] = 0;
  std::memset(&s[5], 'T', 41);
  int32_t id = kFuzzItem;
  std::memcpy(&s[46], &id, 4);
  std::memcpy(&s[46 + 870], &id, 4);
  s[46 + 870 + 30] = 3;
  s[46 + 1740] = 30;
  std::memcpy(&s[s.size() - 5], "2\0\0\0\0", 5);
  return {s};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  fuzz::QuietErrorLog();
  fuzz::StartNullDevice(1024, 768);
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kFuzzItem);
  def->m_iDefId = kFuzzItem;
  def->m_pszName = "Sword";
  def->m_byCellWidth = 1;
  def->m_byCellHeight = 1;
  g_bcVoDefMgr.AddDef(def, kFuzzItem);
  g_pMe = new BCVoUnit;
  g_pMe->InitFromDef(nullptr);
  g_pMe->m_iDefId = 12000;
  g_pMe->m_unitPD = new BSUnitPD;
  g_pMe->m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  g_pMe->m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
  g_bcMyUnit.Set(g_pMe);
  g_pWindow = new BCMakePrivateShopPanel;
  g_pWindow->Init(nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  static const int kStates[] = {PSHOP_STATE_TITLE,   PSHOP_STATE_SETUP,   PSHOP_STATE_OPENING,
                                PSHOP_STATE_SELLING, PSHOP_STATE_WAITING, PSHOP_STATE_VISITING};
  BCMakePrivateShopPanel& w = *g_pWindow;
  w.OpenWith(0);
  w.m_iState = kStates[in.Byte() % 6];
  uint8_t results[3];
  in.Get(results, 3);
  const uint8_t rowChoice = in.Byte();
  PShopMailbox& box = g_pshopMailbox;
  in.Get(box.enterReply.szTitle, PSHOP_TITLE_SIZE);
  in.Get(box.abyOpenItems, PSHOP_ITEMS_SIZE);
  in.Get(box.enterReply.abyItems, PSHOP_ITEMS_SIZE);
  box.iVisitorCount = int8_t(in.Byte());
  in.Get(box.adwVisitorIds, sizeof box.adwVisitorIds);
  box.bVisitorsDirty = 1;
  uint16_t counts[SHOP_PRICE_COUNT];
  in.Get(counts, sizeof counts);
  char buy[6] = {};
  in.Get(buy, 5);
  // The worker's title is ended by its handler; the window must not rely on
  // more than the 41 bytes either way.
  if (results[2] & 1) box.enterReply.szTitle[PSHOP_TITLE_SIZE - 1] = '\0';
  StorePShopResult(box.byOpenResult, results[0]);
  StorePShopResult(box.byCloseResult, results[1]);
  StorePShopResult(box.enterReply.result, results[2]);
  SetShopPrices(counts);
  w.Poll();
  w.Draw();
  w.DrawTooltip();
  w.ClickRow(rowChoice % PSHOP_VISIBLE_ROWS);
  w.m_iSelectedRow = rowChoice % PSHOP_ROWS;
  w.BuyWith(buy);
  w.OnShopMessage(box.enterReply.szTitle[PSHOP_TITLE_SIZE - 1] ? "x" : box.enterReply.szTitle);
  w.Draw();
  w.Close();
  ResetPShopMailbox();
  return 0;
}
