/*
 * Checks every input box set-up against a table of expected geometry, controls and callbacks, then
 * probes the cases that the table cannot express. Each row names a set-up function and the nation
 * code it runs under; the fixture swaps the global font tables for distinct addresses, writes
 * small pictures to disk and loads the shared ones into their global slots. A test then runs the
 * set-up, and one checker recomputes the centred rectangle from the current screen size and
 * compares offsets, pointers and flags. Nation code, screen size and pictures are global state, so
 * they must be in place before a set-up runs.
 */
#include "ui/input_box_setups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "support/image_file_writer.h"
#include "ui/button.h"
#include "ui/input_box_actions.h"
#include "ui/input_box_pictures.h"
#include "ui/list_input_box.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_device_test.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/requests/pending_trade.h"
#include "windows/box_actions/window_box_actions.h"
#include "windows/trade/p2p_trade_requests.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {

// Picture sizes: the shared pictures have odd differences to 1024 x 768.
constexpr int kMoneyW = 185, kMoneyH = 75;  // left 419 (419.5 truncated), top 346 (346.5)
// At 1024 x 768 this gives left 391 (391.5 truncated) and top 323 (323.5 truncated).
constexpr int kChangeW = 241, kChangeH = 121;
// Here only the height leaves a half pixel: left is exactly 397, top is 325 (325.5 truncated).
constexpr int kListW = 230, kListH = 117;
// One size serves all the pictures a box loads for itself, apart from the campaign one, so OWN
// needs a single entry in Size(). Both differences are odd: left 361, top 318.
constexpr int kOwnW = 301, kOwnH = 131;

// An offset from the box's top left corner, not a screen position; Check() adds the centred corner
// to it.
struct Point {
  int x, y;
};
// The position is relative to the box corner. textureFont and dxFont are indices into
// g_pTextureFonts and g_pDxFonts, so a row states which table slot a set-up must take its font
// from, and useDx which of the two the input draws with.
struct Input {
  int length, x, y, textureFont, dxFont, useDx;
};

// Selects the size that centring is computed from. CAMPAIGN stands apart because its box size is
// fixed and differs from its picture file.
enum Picture { MONEY, CHANGE, LIST, OWN, CAMPAIGN };

// One expected box. The lists for buttons and inputs are exact: a slot past their end must be null
// in the box. The actions list may be shorter than the buttons, and callbacks past its end are not
// compared, while a nullptr entry demands a null callback. The ok and kind values are compared for
// every row, so a nullptr ok means that the box must have no OK action.
struct Row {
  const char* name;
  int nation;
  std::function<int(BCListInputBox*, int relayout)> setup;
  Picture picture;
  std::vector<Point> buttons;
  std::vector<Input> inputs;
  std::vector<UIButtonCallback> actions;  // per button
  UIButtonCallback ok;
  int kind;
};

const std::vector<Point> kMoney = {{131, 49}, {157, 49}};
// The Max button takes slot 0 and pushes OK and Close to slots 1 and 2, which keep the same
// offsets as in kMoney.
const std::vector<Point> kMoneyMax = {{105, 49}, {131, 49}, {157, 49}};
// Used by most rows of nation 3 on the money picture, but also by some of nation 0, such as
// MaterialExchange and CashCount.
const std::vector<Point> kKelMoney = {{75, 37}, {98, 37}};
const std::vector<Point> kChange = {{34, 87}, {141, 87}};
const std::vector<Point> kChangeFrames = {{47, 82}, {123, 82}};
const std::vector<Point> kMove = {{22, 79}, {118, 79}};
// Only the length and the Dx flag vary between the boxes with this layout: Money(4) gives {4, 20,
// 23, 8, 6, 1}, and Money(4, 0) turns the Dx font off.
Input Money(int n, int d = 1) { return {n, 20, 23, 8, 6, d}; }
// Differs from Money() in position, in the Dx font slot (8 instead of 6) and in having the Dx font
// off.
Input KelMoney(int n) { return {n, 18, 17, 8, 8, 0}; }
const std::vector<Input> kMoveInputs = {{3, 45, 52, 6, 6, 1}, {3, 146, 52, 6, 6, 1}};

// Adapts a set-up that takes no relayout flag to the signature of Row::setup and drops the flag. A
// row built with it would therefore run a full set-up again if asked for a relayout.
template <int (*F)(BCMoneyInputBox*)>
int Plain(BCListInputBox* b, int) {
  return F(b);
}
// The same adapter for set-ups that take the relayout flag, which is handed on unchanged.
template <int (*F)(BCMoneyInputBox*, int)>
int Relayout(BCListInputBox* b, int r) {
  return F(b, r);
}

// Builds the table anew on each call. A set-up whose layout depends on the nation code has a row
// per code: SetupCampaignNameBox puts its input at x 92 for code 0 and at x 152 for code 2.
// CountBox and ListChange use lambdas because their set-ups take extra arguments. The names are
// more than labels: the relayout test picks its rows by name prefix, so a new or renamed row can
// enter or leave that test.
std::vector<Row> Rows() {
  std::vector<Row> rows = {
      {"Amount",
       0,
       Plain<SetupAmountBox>,
       MONEY,
       kMoney,
       {Money(4)},
       {ConfirmAmount, CloseAmountBox},
       ConfirmAmount,
       0},
      {"ChangeAmount",
       0,
       Plain<SetupChangeAmountBox>,
       CHANGE,
       kChange,
       {{4, 65, 58, 8, 6, 1}},
       {ConfirmChangeAmount, CloseChangeAmountBox},
       ConfirmChangeAmount,
       0},
      {"RainbowDal", 0, Plain<SetupRainbowDalCountBox>, MONEY, kMoney, {Money(4)}, {}, ConfirmRainbowDalCount, 0},
      {"SplitDal", 0, Plain<SetupSplitDalCountBox>, MONEY, kMoney, {Money(4)}, {}, ConfirmSplitDalCount, 0},
      {"SplitStone",
       0,
       Plain<SetupSplitMagicStoneCountBox>,
       MONEY,
       kMoney,
       {Money(4)},
       {},
       ConfirmSplitMagicStoneCount,
       0},
      {"MaterialExchange",
       0,
       Plain<SetupMaterialExchangeCountBox>,
       MONEY,
       kKelMoney,
       {KelMoney(4)},
       {},
       ConfirmMaterialExchange,
       0},
      {"PasswordPair",
       0,
       Plain<SetupWarehousePasswordPairBox>,
       OWN,
       {{64, 87}, {171, 87}},
       {{8, 42, 59, 6, 6, 1}, {8, 201, 59, 6, 6, 1}},
       {},
       ConfirmWarehousePasswordChange,
       20},
      {"PasswordPairKel",
       3,
       Plain<SetupWarehousePasswordPairBox>,
       OWN,
       {{148, 97}, {223, 97}},
       {{8, 40, 67, 6, 6, 0}, {8, 191, 67, 6, 6, 0}},
       {},
       ConfirmWarehousePasswordChange,
       20},
      {"Jup",
       0,
       Plain<SetupJupCountBox>,
       MONEY,
       kMoney,
       {Money(4, 0)},
       {ConfirmJupCount, CloseJupCountBox},
       ConfirmJupCount,
       0},
      {"PartExchange", 0, Plain<SetupPartExchangeCountBox>, MONEY, kMoney, {Money(4, 0)}, {}, ConfirmPartExchange, 0},
      {"Stone30",
       0,
       Plain<SetupStoneExchangeCountBox>,
       CHANGE,
       kChange,
       {{4, 68, 60, 8, 8, 0}},
       {},
       ConfirmStoneExchange30,
       0},
      {"Stone60",
       0,
       Plain<SetupStoneExchange60CountBox>,
       CHANGE,
       kChange,
       {{4, 68, 60, 8, 8, 0}},
       {},
       ConfirmStoneExchange60,
       0},
      {"Triple", 0, Plain<SetupTripleExchangeCountBox>, MONEY, kMoney, {Money(4, 0)}, {}, ConfirmTripleExchange, 0},
      {"TenMaterial",
       0,
       Plain<SetupTenMaterialCountBox>,
       CHANGE,
       kChangeFrames,
       {{4, 58, 51, 8, 8, 0}},
       {},
       ConfirmTenMaterialCount,
       0},
      {"FourMaterial",
       0,
       Plain<SetupFourMaterialCountBox>,
       CHANGE,
       kChangeFrames,
       {{4, 58, 51, 8, 8, 0}},
       {},
       ConfirmFourMaterialCount,
       0},
      {"CardId",
       0,
       Plain<SetupCardIdBox>,
       OWN,
       {{48, 82}, {123, 82}},
       {{16, 70, 36, 6, 6, 0}, {16, 70, 60, 6, 6, 0}},
       {ConfirmCardId, CloseCardIdBox},
       ConfirmCardId,
       22},
      {"BuyCount",
       0,
       Plain<SetupBuyCountBox>,
       OWN,
       {{34, 87}, {141, 87}},
       {{3, 67, 60, 8, 8, 0}},
       {},
       ConfirmBuyCount,
       0},
      {"ZoneMove",
       0,
       Plain<SetupZoneMoveBox>,
       OWN,
       kMove,
       kMoveInputs,
       {ConfirmZoneMove, CloseZoneMoveBox},
       ConfirmZoneMove,
       0},
      {"MarketRegister",
       0,
       Plain<SetupMarketRegisterBox>,
       OWN,
       {{361, 100}, {462, 100}},
       {{14, 376, 76, 6, 6, 1}, {4, 225, 106, 6, 6, 1}},
       {AskMarketRegister, CloseMarketRegisterBox},
       ConfirmMarketRegister,
       0},
      {"Serial", 0, Plain<SetupSerialBox>, OWN, {{66, 70}, {169, 70}}, {{20, 29, 43, 6, 6, 0}}, {}, ConfirmSerial, 24},
      {"Number", 0, Plain<SetupNumberBox>, MONEY, kMoney, {Money(4)}, {nullptr, nullptr}, nullptr, 0},
      {"SmallCount", 0, Plain<SetupSmallCountBox>, MONEY, kMoney, {Money(3)}, {}, ConfirmSmallCount, 0},
      {"WarehouseMoney", 0, Relayout<SetupWarehouseMoneyBox>, MONEY, kMoney, {Money(14)}, {}, ConfirmWarehouseMoney, 0},
      {"WarehouseMoneyKel",
       3,
       Relayout<SetupWarehouseMoneyBox>,
       MONEY,
       kKelMoney,
       {KelMoney(14)},
       {},
       ConfirmWarehouseMoney,
       0},
      {"WarehouseCount",
       0,
       Relayout<SetupWarehouseCountBox>,
       MONEY,
       kMoneyMax,
       {Money(5)},
       {FillWarehouseCountMax, ConfirmWarehouseCount, CloseWarehouseCountBox},
       ConfirmWarehouseCount,
       0},
      {"WarehouseCountKel",
       3,
       Relayout<SetupWarehouseCountBox>,
       MONEY,
       kKelMoney,
       {KelMoney(4)},
       {ConfirmWarehouseCount, CloseWarehouseCountBox},
       ConfirmWarehouseCount,
       0},
      {"WarehousePassword",
       0,
       Relayout<SetupWarehousePasswordBox>,
       OWN,
       {{34, 87}, {142, 87}},
       {{8, 86, 58, 6, 6, 1}},
       {},
       ConfirmWarehousePassword,
       0},
      {"WarehousePasswordKel",
       3,
       Relayout<SetupWarehousePasswordBox>,
       OWN,
       {{48, 82}, {123, 82}},
       {{8, 101, 52, 6, 6, 0}},
       {},
       ConfirmWarehousePassword,
       0},
      {"ShopCount",
       0,
       Relayout<SetupShopCountBox>,
       MONEY,
       kMoneyMax,
       {Money(5)},
       {FillShopCountMax, ConfirmShopCount, CloseShopCountBox},
       ConfirmShopCount,
       0},
      {"ShopCountKel", 3, Relayout<SetupShopCountBox>, MONEY, kMoneyMax, {Money(5)}, {}, ConfirmShopCount, 0},
      {"ShopConfirm", 0, Relayout<SetupShopConfirmBox>, MONEY, kMoney, {Money(5)}, {}, ConfirmShopSellCount, 0},
      {"CashCount", 0, Plain<SetupCashCountBox>, MONEY, kKelMoney, {KelMoney(4)}, {}, ConfirmCashCount, 0},
      {"TradeCount", 0, Plain<SetupTradeCountBox>, MONEY, kMoneyMax, {Money(5)}, {}, ConfirmTradeCount, 0},
      {"TradeCountKel", 3, Plain<SetupTradeCountBox>, MONEY, kKelMoney, {KelMoney(4)}, {}, ConfirmTradeCount, 0},
      {"TradeMoney", 0, Plain<SetupTradeMoneyBox>, MONEY, kMoney, {Money(13)}, {}, ConfirmTradeMoney, 0},
      {"TradeMoneyKel", 3, Plain<SetupTradeMoneyBox>, MONEY, kKelMoney, {KelMoney(13)}, {}, ConfirmTradeMoney, 0},
      {"TaxWithdraw",
       0,
       Plain<SetupTaxWithdrawBox>,
       MONEY,
       kMoney,
       {Money(12)},
       {ConfirmTaxWithdraw, CloseTaxWithdrawBox},
       ConfirmTaxWithdraw,
       0},
      {"AmmoCount", 0, Plain<SetupAmmoCountBox>, MONEY, kMoney, {Money(4, 0)}, {}, ConfirmAmmoCount, 0},
      {"CountBox",
       0,
       [](BCListInputBox* b, int) { return SetupCountBox(b, 9, ConfirmAmount, 41, CloseAmountBox, 42); },
       MONEY,
       kMoney,
       {Money(4)},
       {ConfirmAmount, CloseAmountBox},
       ConfirmAmount,
       9},
      {"ListChange",
       0,
       [](BCListInputBox* b, int) { return SetupListChangeBox(b, 5, ConfirmAmount, 1, CloseAmountBox, 2); },
       LIST,
       {{34, 86}, {141, 86}},
       {},
       {ConfirmAmount, CloseAmountBox},
       ConfirmAmount,
       5},
      {"CashMove",
       0,
       Relayout<SetupCashMoveBox>,
       OWN,
       kMove,
       kMoveInputs,
       {ConfirmCashMove, CloseCashMoveBox},
       ConfirmCashMove,
       0},
      {"GuildName",
       0,
       Plain<SetupGuildNameBox>,
       OWN,
       {{40, 112}, {131, 112}},
       {{16, 77, 44, 6, 5, 1}},
       {SendGuildCreation, CloseGuildNameBox},
       nullptr,
       0},
      {"AllianceName",
       0,
       Plain<SetupAllianceNameBox>,
       OWN,
       {{21, 78}, {116, 78}},
       {{16, 53, 52, 6, 5, 1}},
       {ConfirmAllianceName, CloseAllianceNameBox},
       nullptr,
       0},
      {"CampaignName",
       0,
       Plain<SetupCampaignNameBox>,
       CAMPAIGN,
       {{143, 122}, {219, 122}},
       {{16, 92, 92, 6, 6, 0}},
       {CheckCampaignName, CampaignBack},
       nullptr,
       0},
      {"CampaignNameCinderVale",
       2,
       Plain<SetupCampaignNameBox>,
       CAMPAIGN,
       {{143, 122}, {219, 122}},
       {{16, 152, 92, 6, 6, 0}},
       {},
       nullptr,
       0},
      {"CampaignLevel",
       0,
       Plain<SetupCampaignLevelBox>,
       CAMPAIGN,
       {{143, 122}, {219, 122}},
       {{16, 92, 96, 6, 6, 0}},
       {},
       nullptr,
       0},
      {"ShopRegister",
       0,
       Plain<SetupShopRegisterBox>,
       OWN,
       {{361, 100}, {462, 100}},
       {{14, 376, 76, 6, 6, 1}, {4, 225, 106, 6, 6, 1}},
       {},
       ConfirmShopRegister,
       0},
      {"ShopBuy",
       0,
       Plain<SetupShopBuyBox>,
       OWN,
       {{408, 100}, {509, 100}},
       {{4, 502, 77, 6, 6, 1}},
       {},
       ConfirmShopBuy,
       0},
      {"ShopName",
       0,
       Plain<SetupShopNameBox>,
       OWN,
       {{439, 74}, {463, 74}},
       {{40, 93, 46, 6, 6, 1}},
       {},
       ConfirmShopTitle,
       0},
      {"ShopNameKel",
       3,
       Plain<SetupShopNameBox>,
       OWN,
       {{270, 65}, {300, 65}},
       {{40, 85, 39, 6, 6, 0}},
       {},
       ConfirmShopTitle,
       0},
      {"MarketBuy",
       0,
       Plain<SetupMarketBuyBox>,
       OWN,
       {{361, 100}, {462, 100}},
       {{4, 225, 106, 6, 6, 1}},
       {},
       ConfirmMarketBuy,
       0},
  };
  return rows;
}

// Distinct stand-in font objects: the set-ups only pass them on.
alignas(8) char g_fontTokens[2][UI_FONT_TABLE_SIZE];

// Prepares the globals that the set-ups read and puts the font tables and nation code back
// afterwards. The expectations live in static helpers, so Check() depends only on its arguments
// and the globals.
class InputBoxSetupTest : public UiDeviceTest {
 protected:
  // The order matters: picture files are written before the shared slots load them. If a load
  // fails, the ASSERT ends SetUp, the test body is skipped and TearDown still runs, where slots
  // not yet filled are just deleted as null.
  void SetUp() override {
    UiDeviceTest::SetUp();
    m_savedNation = g_iNationCode;
    // Each slot gets an address of its own, so comparing pointers shows which index a set-up used.
    // With one common dummy, taking font 6 instead of 8 would go unnoticed. Nothing may call
    // through these pointers, since there is no font object behind them.
    for (int i = 0; i < UI_FONT_TABLE_SIZE; ++i) {
      m_savedTexture[i] = g_pTextureFonts[i];
      m_savedDx[i] = g_pDxFonts[i];
      g_pTextureFonts[i] = reinterpret_cast<BCTextureFont*>(&g_fontTokens[0][i]);
      g_pDxFonts[i] = reinterpret_cast<BCDxFont*>(&g_fontTokens[1][i]);
    }
    // Rows with texture font 6 therefore expect a null texture font, while Dx slot 6 keeps its
    // distinct address.
    g_pTextureFonts[6] = nullptr;  // the prompt wrapper measures with it
    const char* own[] = {"npc_dialog/chango_fpwd.tga",  "npc_dialog/cardid.tga", "npc_dialog/buy_item.tga",
                         "npc_dialog/cash_move_xy.tga", "pshop/pshop_reg.tga",   "msg_menu/msg_serial.tga",
                         "npc_dialog/chango_pwd.tga",   "guild/guild_make2.tga", "pshop/pshop_buy.tga",
                         "pshop/pshop_name.tga"};
    for (const char* p : own) WriteSolidTga(std::string("img/inter/") + p, kOwnW, kOwnH, 0xFF204060u);
    // The pixel data must fill the whole picture at four bytes a pixel: 301 * 131 * 4 = 157724
    // bytes.
    WriteFile("img/inter/guild/guild_make.dds",
              WriteDds(kOwnW, kOwnH, DdsPixelFormat{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                       {std::string(size_t(kOwnW) * kOwnH * 4, '\x40')}));
    // Deliberately not 225 x 167, so a campaign box that took its size from the picture would
    // fail.
    WriteSolidTga("img/inter/campaign/msg_menu_fc2.tga", 300, 200, 0xFF102030u);
    WriteFile("img/inter/common/money_input.dds",
              WriteDds(kMoneyW, kMoneyH, DdsPixelFormat{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                       {std::string(size_t(kMoneyW) * kMoneyH * 4, '\x20')}));
    WriteSolidTga("img/inter/npc_dialog/change_item.tga", kChangeW, kChangeH, 0xFF112233u);
    WriteSolidTga("img/inter/npc_dialog/select_list_panel.tga", kListW, kListH, 0xFF445566u);
    for (auto [slot, path] : SharedSlots()) {
      *slot = new BCImage;
      ASSERT_EQ((*slot)->Load(path, GFX_POOL_MANAGED), 1) << path;
    }
  }
  // Holds the addresses of the global pointers rather than their values, so that SetUp can fill
  // the globals and FreeInputBoxPictures can clear them from the same list.
  static std::vector<std::pair<BCImage**, const char*>> SharedSlots() {
    return {{&g_pMoneyInputImage, ".\\img\\inter\\common\\money_input.dds"},
            {&g_pChangeItemImage, ".\\img\\inter\\npc_dialog\\change_item.tga"},
            {&g_pSelectListPanelImage, ".\\img\\inter\\npc_dialog\\select_list_panel.tga"}};
  }
  // Nulls each slot after deleting it, so a second call does nothing. This is needed because one
  // test calls it in its body and TearDown calls it again.
  static void FreeInputBoxPictures() {
    for (auto [slot, path] : SharedSlots()) {
      delete *slot;
      *slot = nullptr;
    }
  }
  // Undoes SetUp in reverse, with the base class last. Boxes are locals of the test bodies, so
  // they are already destroyed when the shared pictures they point to are deleted here.
  void TearDown() override {
    FreeInputBoxPictures();
    for (int i = 0; i < UI_FONT_TABLE_SIZE; ++i) {
      g_pTextureFonts[i] = m_savedTexture[i];
      g_pDxFonts[i] = m_savedDx[i];
    }
    g_iNationCode = m_savedNation;
    UiDeviceTest::TearDown();
  }

  int m_savedNation = 0;
  BCTextureFont* m_savedTexture[UI_FONT_TABLE_SIZE] = {};
  BCDxFont* m_savedDx[UI_FONT_TABLE_SIZE] = {};

  // Gives the size a box must have, which is the picture's own size except for CAMPAIGN.
  static void Size(Picture p, int* w, int* h) {
    switch (p) {
      case MONEY: *w = kMoneyW, *h = kMoneyH; break;
      case CHANGE: *w = kChangeW, *h = kChangeH; break;
      case LIST: *w = kListW, *h = kListH; break;
      case OWN: *w = kOwnW, *h = kOwnH; break;
      case CAMPAIGN: *w = 225, *h = 167; break;
    }
  }

  // The box's rectangle, buttons and inputs against the row on the current
  // screen.
  static void Check(const Row& row, BCListInputBox& box) {
    // A failed ASSERT in this function returns from Check() only; the calling loop carries on with
    // its next row.
    int w = 0, h = 0;
    Size(row.picture, &w, &h);
    // Integer division drops the half pixel, as the set-ups must. For OWN at 1024 x 768: (1024 -
    // 301) / 2 = 361 and (768 - 131) / 2 = 318.
    const int left = (g_iScreenWidth - w) / 2, top = (g_iScreenHeight - h) / 2;
    EXPECT_EQ(box.m_aiBoxRect[0], left);
    EXPECT_EQ(box.m_aiBoxRect[1], top);
    // The right and bottom edges are inclusive, hence the - 1: a box 301 wide at left 361 ends at
    // 661.
    EXPECT_EQ(box.m_aiBoxRect[2], left + w - 1);
    EXPECT_EQ(box.m_aiBoxRect[3], top + h - 1);
    EXPECT_FALSE(box.m_bOpen);
    // Runs over all the slots and not just the row's buttons, so a set-up that creates one button
    // too many fails as well.
    for (int i = 0; i < INPUT_BOX_BUTTON_COUNT; ++i) {
      if (i >= int(row.buttons.size())) {
        EXPECT_EQ(box.m_apButtons[i], nullptr) << i;
        continue;
      }
      ASSERT_NE(box.m_apButtons[i], nullptr) << i;
      EXPECT_EQ(box.m_apButtons[i]->m_iLeft, left + row.buttons[i].x) << i;
      EXPECT_EQ(box.m_apButtons[i]->m_iTop, top + row.buttons[i].y) << i;
      // Rows that leave the actions empty check only where the buttons are.
      if (i < int(row.actions.size())) {
        EXPECT_EQ(box.m_apButtons[i]->m_pfnLCallback, row.actions[i]) << i;
      }
    }
    // The row's inputs are in this order, so a box with one input must use m_pInput1 and leave
    // m_pInput2 null.
    TextInputMgr* inputs[2] = {box.m_pInput1, box.m_pInput2};
    for (int i = 0; i < 2; ++i) {
      if (i >= int(row.inputs.size())) {
        EXPECT_EQ(inputs[i], nullptr) << i;
        continue;
      }
      ASSERT_NE(inputs[i], nullptr) << i;
      const Input& in = row.inputs[i];
      EXPECT_EQ(inputs[i]->m_iMaxLength, in.length) << i;
      EXPECT_EQ(inputs[i]->m_iX, left + in.x) << i;
      EXPECT_EQ(inputs[i]->m_iY, top + in.y) << i;
      EXPECT_EQ(inputs[i]->m_pTextureFont, g_pTextureFonts[in.textureFont]) << i;
      EXPECT_EQ(inputs[i]->m_pDxFont, g_pDxFonts[in.dxFont]) << i;
      EXPECT_EQ(inputs[i]->m_bUseDxFont, in.useDx) << i;
    }
    EXPECT_EQ(box.m_pfnOnOk, row.ok);
    EXPECT_EQ(box.m_iOkArg1, 0);
    EXPECT_EQ(box.m_iKind, row.kind);
  }
};

TEST_F(InputBoxSetupTest, EveryBoxIsCentredWithItsButtonsAndInputsAtTheTablesOffsets) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Has to precede the set-up, because the same function lays out differently by nation code:
    // SetupWarehouseMoneyBox has its first button at x 131 for code 0 and at x 75 for code 3.
    g_iNationCode = row.nation;
    BCListInputBox box;
    ASSERT_EQ(row.setup(&box, 0), 1);
    Check(row, box);
  }
}

// Each count box's Max button writes its window's limit (the pending
// trade's buy limit; the warehouse's moved stack; the player trade's counted
// move), at most 99999, into that
// box's own input; a button of no box writes nothing.
TEST_F(InputBoxSetupTest, MaxButtonsFillTheirOwnCountBoxWithTheirLimit) {
  // Besides its own limit, each setLimit puts 7 into limits of other windows. A Max action that
  // read one of those would write "7" and fail the text comparison.
  struct Box {
    const char* name;
    int (*setup)(BCMoneyInputBox*);
    UIButtonCallback max;
    void (*setLimit)(int32_t);
  } boxes[] = {
      {"shop", [](BCMoneyInputBox* b) { return SetupShopCountBox(b, 0); }, FillShopCountMax,
       [](int32_t n) { g_pendingTrade.iBuyLimit = n, g_changoStackMove.iCount = 7; }},
      {"warehouse", [](BCMoneyInputBox* b) { return SetupWarehouseCountBox(b, 0); }, FillWarehouseCountMax,
       [](int32_t n) { g_changoStackMove.iCount = n, g_pendingTrade.iBuyLimit = 7; }},
      {"trade", SetupTradeCountBox, FillTradeCountMax,
       [](int32_t n) { g_p2pCountMove.iMaxCount = n, g_pendingTrade.iBuyLimit = 7, g_changoStackMove.iCount = 7; }},
  };
  // Covers zero, which must appear as "0" and not as empty text, the exact cap, and a value above
  // it that is cut to 99999. Going from 250 to 0 on the same input also shows that the text is
  // replaced and not appended to.
  const std::pair<int32_t, const char*> limits[] = {{250, "250"}, {0, "0"}, {99999, "99999"}, {150000, "99999"}};
  // The warehouse and trade count boxes have a Max button only in the layout for code 0; for code
  // 3 slot 0 belongs to another button.
  g_iNationCode = 0;
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    // Two boxes from the same set-up: the action has only the button to tell them apart, so the
    // second input must stay empty.
    BCMoneyInputBox box, other;
    ASSERT_EQ(b.setup(&box), 1);
    ASSERT_EQ(b.setup(&other), 1);
    ASSERT_NE(box.m_apButtons[0], nullptr);
    ASSERT_NE(box.m_pInput1, nullptr);
    for (auto [limit, text] : limits) {
      b.setLimit(limit);
      EXPECT_EQ(b.max(0, 0, box.m_apButtons[0]), 1);
      EXPECT_STREQ(box.m_pInput1->GetText(), text) << limit;
      EXPECT_STREQ(other.m_pInput1->GetText(), "");
    }
    // A null button, like one that belongs to no box, must be answered with 0.
    EXPECT_EQ(b.max(0, 0, nullptr), 0);
    BCButton loose;
    EXPECT_EQ(b.max(0, 0, &loose), 0);
  }
  // The fixture does not save these three globals, so the test resets them for the tests that
  // follow.
  g_pendingTrade = BSPendingTrade{};
  g_changoStackMove = ChangoStackMove{};
  g_p2pCountMove = P2PCountMove{};
}

TEST_F(InputBoxSetupTest, TheMoneyBoxDropsTheHalfPixelOfAnOddDifference) {
  BCMoneyInputBox box;
  ASSERT_EQ(SetupAmountBox(&box), 1);
  EXPECT_EQ(box.m_aiBoxRect[0], 419);  // (1024 - 185) / 2 = 419.5
  EXPECT_EQ(box.m_aiBoxRect[1], 346);  // (768 - 75) / 2 = 346.5
  EXPECT_EQ(box.m_aiBoxRect[2], 603);
  EXPECT_EQ(box.m_aiBoxRect[3], 420);
  // The box points at the global picture itself and holds no copy. The flag marks it as shared,
  // and the fixture remains the one that deletes it.
  EXPECT_EQ(box.m_pBackground, g_pMoneyInputImage);
  EXPECT_EQ(box.m_bSharedBackground, 1);
}

// A second set-up with the relayout flag must move the existing controls. Creating new ones would
// lose the text already typed and the old objects.
TEST_F(InputBoxSetupTest, ARelayoutAtAnotherSizeMovesEverythingAndCreatesNoSecondSet) {
  for (const Row& row : Rows()) {
    // strncmp and strcmp return 0 on a match, so this skips a row when none of the three names
    // fits.
    if (std::strncmp(row.name, "Warehouse", 9) && std::strncmp(row.name, "Shop", 4) &&
        std::strcmp(row.name, "CashMove"))
      continue;
    // These rows share the Shop prefix but go through Plain, which drops the flag, so they cannot
    // be relaid out. What remains is ShopCount, ShopCountKel, ShopConfirm, the Warehouse rows and
    // CashMove.
    if (!std::strcmp(row.name, "ShopRegister") || !std::strncmp(row.name, "ShopBuy", 7) ||
        !std::strncmp(row.name, "ShopName", 8))
      continue;
    SCOPED_TRACE(row.name);
    g_iNationCode = row.nation;
    // Set again for each row, since the previous pass left the screen at 1280 x 1024.
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    BCListInputBox box;
    ASSERT_EQ(row.setup(&box, 0), 1);
    BCButton* first = box.m_apButtons[0];
    TextInputMgr* input = box.m_pInput1;
    // Both dimensions change, so both coordinates must move. A money box goes from 419, 346 to
    // 547, 474, and its button at offset 131 from x 550 to x 678.
    g_iScreenWidth = 1280;
    g_iScreenHeight = 1024;
    ASSERT_EQ(row.setup(&box, 1), 1);
    // The same addresses as before show that the controls were reused; Check() then confirms that
    // they sit at the new positions.
    EXPECT_EQ(box.m_apButtons[0], first);
    EXPECT_EQ(box.m_pInput1, input);
    Check(row, box);
  }
}

TEST_F(InputBoxSetupTest, TheCampaignBoxesStay225By167) {
  for (auto setup : {SetupCampaignNameBox, SetupCampaignLevelBox}) {
    BCMoneyInputBox box;
    ASSERT_EQ(setup(&box), 1);
    EXPECT_EQ(box.m_aiBoxRect[2] - box.m_aiBoxRect[0] + 1, 225);
    EXPECT_EQ(box.m_aiBoxRect[3] - box.m_aiBoxRect[1] + 1, 167);
    // Confirms that the wider picture really was loaded, so the 225 above cannot have come from
    // the file.
    EXPECT_EQ(box.m_pBackground->m_iWidth, 300);
  }
}

TEST_F(InputBoxSetupTest, TheUIManagersBoxesAreSetUpInOrderAndTheReservedAndCasinoOnesStayEmpty) {
  std::vector<BCMoneyInputBox> boxes(UI_MANAGER_INPUT_BOX_COUNT);
  EXPECT_EQ(SetupUIManagerBoxes(boxes.data()), 21);
  // Boxes 17 and 19 are in the set-up order checked below and still get no controls, whereas 2 and
  // 6 are not in that order at all.
  for (int empty : {2, 6, 17, 19}) {
    EXPECT_EQ(boxes[size_t(empty)].m_apButtons[0], nullptr) << empty;
    EXPECT_EQ(boxes[size_t(empty)].m_pInput1, nullptr) << empty;
  }
  EXPECT_EQ(boxes[20].m_bShowFixedZone, 1);
  EXPECT_EQ(boxes[21].m_pBackground, nullptr);  // lazy: released until opened
  EXPECT_NE(boxes[21].m_pszBackgroundPath, nullptr);
  // Every set-up index appears once.
  std::vector<int> seen(UI_MANAGER_INPUT_BOX_COUNT, 0);
  for (int i : kUIManagerBoxSetupOrder) ++seen[size_t(i)];
  // Counting the entries catches both a box listed twice and one left out, for every index except
  // the two reserved ones, which must not occur.
  for (int i = 0; i < UI_MANAGER_INPUT_BOX_COUNT; ++i) EXPECT_EQ(seen[size_t(i)], (i == 2 || i == 6) ? 0 : 1) << i;
}

TEST_F(InputBoxSetupTest, AMissingSharedPictureFailsTheSetUp) {
  // Leaves the shared slots null, which is what a set-up finds when the pictures were not loaded.
  FreeInputBoxPictures();
  BCMoneyInputBox box;
  EXPECT_EQ(SetupAmountBox(&box), 0);
  EXPECT_EQ(box.m_apButtons[0], nullptr);
  EXPECT_EQ(box.m_pInput1, nullptr);
  // Even a box whose set-up failed can be opened and sent a key. Enter must then answer 0, unlike
  // the 1 that a complete box gives.
  box.Open();
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_ENTER), 0);
}

TEST_F(InputBoxSetupTest, TheCountBoxesButtonsCarryTheirArgumentsAndTheListSitsUnderTheHeader) {
  BCMoneyInputBox count;
  ASSERT_EQ(SetupCountBox(&count, 3, ConfirmAmount, 41, CloseAmountBox, 42), 1);
  // The two numbers passed to SetupCountBox must reach the buttons in order, 41 on OK and 42 on
  // Close.
  EXPECT_EQ(count.m_apButtons[0]->m_iLArg1, 41);
  EXPECT_EQ(count.m_apButtons[1]->m_iLArg1, 42);
  BCListInputBox list;
  ASSERT_EQ(SetupListChangeBox(&list, 5, ConfirmAmount, 1, CloseAmountBox, 2), 1);
  const int left = list.m_aiBoxRect[0], top = list.m_aiBoxRect[1];
  // The hit area is tested in screen coordinates. It begins at offset 65, 56 and its last column
  // is 65 + 128, so x runs from 462 to 590 for a box at left 397, and 591 is already outside.
  EXPECT_TRUE(list.m_list.HitTest(left + 65, top + 56));
  EXPECT_TRUE(list.m_list.HitTest(left + 65 + 128, top + 56 + 17));
  EXPECT_FALSE(list.m_list.HitTest(left + 65 + 129, top + 56));
}

}  // namespace

namespace {

// The result of an action and the handling of the key are separate: Enter reports 1 because the
// box consumed it, although the action behind it answers 0. A 0 must neither close the box nor
// clear the typed text.
TEST_F(InputBoxSetupTest, AStandInActionAnswers0AndTheBoxStaysOpen) {
  BCMoneyInputBox box;
  ASSERT_EQ(SetupAmountBox(&box), 1);
  box.Open();
  box.m_pInput1->SetText("12");
  EXPECT_EQ(box.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_TRUE(box.m_bOpen);
  EXPECT_STREQ(box.GetText(), "12");
  // Clicking the button hands back the action's own 0, where the key press above returned 1.
  EXPECT_EQ(box.m_apButtons[0]->Click(), 0);
  EXPECT_TRUE(box.m_bOpen);
}

}  // namespace
