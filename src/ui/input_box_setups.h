// The set-ups that give an input box its purpose: the picture, the buttons
// and inputs at offsets from the box's corner (the box itself is centred on
// the screen), their lengths and fonts, and the OK action. The UI manager's
// embedded boxes are set up once in its Init, in kUIManagerBoxSetupOrder;
// every game window sets up its own box in its Init, and the set-ups taking
// a relayout flag are called again with it set after a screen-size change
// (they then move what exists and create nothing).
//
// Every set-up answers 1, or 0 (logged) when its picture failed to load; the
// box is then left closed without buttons and inputs.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/money_input_box.h"

class BCImage;
class BCListInputBox;

inline constexpr int UI_MANAGER_INPUT_BOX_COUNT = 25;
inline constexpr int UI_MANAGER_BOX_SETUP_COUNT = 23;
// The order in which the UI manager's Init sets up its boxes (2 and 6 are
// reserved entries).
extern const int kUIManagerBoxSetupOrder[UI_MANAGER_BOX_SETUP_COUNT];

// Where a set-up takes its picture from.
enum InputBoxPictureSource {
  INPUT_BOX_PICTURE_SHARED = 0,  // one of the shared input-box pictures
  INPUT_BOX_PICTURE_OWN = 1,     // loaded once, owned by the box
  INPUT_BOX_PICTURE_LAZY = 2,    // loaded on every open, released on close
};

struct InputBoxPicture {
  int iSource = INPUT_BOX_PICTURE_SHARED;
  BCImage* const* ppShared = nullptr;
  const char* pszPath = nullptr;
  const char* pszLoadError = nullptr;     // null: the path and " Load Error"
  int iFixedWidth = 0, iFixedHeight = 0;  // 0: the picture's size
};

struct InputBoxButtonRow {
  const char* pszName = nullptr;  // under ".\img\inter\common\" unless it holds a folder
  int x = 0, y = 0;
};

struct InputBoxInputRow {
  int iLength = 0;
  int x = 0, y = 0;
  int iTextureFont = 0, iDxFont = 0;
  int bUseDxFont = 0;
};

inline constexpr int INPUT_BOX_LAYOUT_BUTTONS = 4;

struct InputBoxLayout {
  InputBoxButtonRow buttons[INPUT_BOX_LAYOUT_BUTTONS];
  int iButtonCount = 0;
  InputBoxInputRow inputs[2];
  int iInputCount = 0;
  int32_t aiRect1[4] = {};  // focus rectangles, offsets from the corner
  int32_t aiRect2[4] = {};
};

// The common layouts (the Kel variants where the edition and the row ask).
InputBoxLayout MoneyLayout(int length, int useDxFont);
InputBoxLayout KelMoneyLayout(int length);
InputBoxLayout MoneyMaxLayout(int length, int useDxFont);
InputBoxLayout ChangeLayout(const InputBoxInputRow& input);
InputBoxLayout ChangeFrameSetLayout();
InputBoxLayout MoveLayout();

// The common steps: background, centred rectangle, the buttons with the
// per-button actions (missing entries get none), the inputs, the OK action
// with zero arguments. With relayout set it recomputes the rectangle and
// moves the existing buttons and inputs.
int SetupInputBox(BCMoneyInputBox* box, const InputBoxPicture& picture, const InputBoxLayout& layout,
                  const UIButtonCallback* buttonActions, InputBoxAction okAction, int relayout);

// Wraps text into the box's three prompt lines, no line as wide as
// maxWidth in texture font 6 nor longer than 79 bytes.
void WrapPromptLines(BCMoneyInputBox* box, const char* text, int maxWidth);

// The UI manager's boxes (index in its array of 25).
int SetupAmountBox(BCMoneyInputBox* box);                 // 0
int SetupChangeAmountBox(BCMoneyInputBox* box);           // 1
int SetupRainbowDalCountBox(BCMoneyInputBox* box);        // 3
int SetupSplitDalCountBox(BCMoneyInputBox* box);          // 4
int SetupSplitMagicStoneCountBox(BCMoneyInputBox* box);   // 5
int SetupMaterialExchangeCountBox(BCMoneyInputBox* box);  // 7
int SetupWarehousePasswordPairBox(BCMoneyInputBox* box);  // 8
int SetupJupCountBox(BCMoneyInputBox* box);               // 9
int SetupPartExchangeCountBox(BCMoneyInputBox* box);      // 10
int SetupStoneExchangeCountBox(BCMoneyInputBox* box);     // 11
int SetupStoneExchange60CountBox(BCMoneyInputBox* box);   // 12
int SetupTripleExchangeCountBox(BCMoneyInputBox* box);    // 13
int SetupTenMaterialCountBox(BCMoneyInputBox* box);       // 14
int SetupFourMaterialCountBox(BCMoneyInputBox* box);      // 15
int SetupCardIdBox(BCMoneyInputBox* box);                 // 16
int SetupBuyCountBox(BCMoneyInputBox* box);               // 18
int SetupZoneMoveBox(BCMoneyInputBox* box);               // 20
int SetupMarketRegisterBox(BCMoneyInputBox* box);         // 21 and the own-consignment window
int SetupSerialBox(BCMoneyInputBox* box);                 // 22
int SetupNumberBox(BCMoneyInputBox* box);                 // 23
int SetupSmallCountBox(BCMoneyInputBox* box);             // 24
// Runs the set-up of box index (0 for reserved entries and for the casino
// and lottery boxes 17 and 19, whose set-ups are the casino's).
int SetupUIManagerBox(int index, BCMoneyInputBox* box);
// Every set-up in kUIManagerBoxSetupOrder over an array of 25 boxes; the
// number that answered 1.
int SetupUIManagerBoxes(BCMoneyInputBox* boxes);

// The game windows' boxes.
int SetupWarehouseMoneyBox(BCMoneyInputBox* box, int relayout);
int SetupWarehouseCountBox(BCMoneyInputBox* box, int relayout);
int SetupWarehousePasswordBox(BCMoneyInputBox* box, int relayout);
int SetupShopCountBox(BCMoneyInputBox* box, int relayout);
int SetupShopConfirmBox(BCMoneyInputBox* box, int relayout);
int SetupCashCountBox(BCMoneyInputBox* box);
int SetupTradeCountBox(BCMoneyInputBox* box);
int SetupTradeMoneyBox(BCMoneyInputBox* box);
int SetupTaxWithdrawBox(BCMoneyInputBox* box);
int SetupAmmoCountBox(BCMoneyInputBox* box);
int SetupCountBox(BCMoneyInputBox* box, int kind, UIButtonCallback okAction, intptr_t okArg,
                  UIButtonCallback cancelAction, intptr_t cancelArg);
int SetupListChangeBox(BCListInputBox* box, int kind, UIButtonCallback okAction, intptr_t okArg,
                       UIButtonCallback cancelAction, intptr_t cancelArg);
int SetupCashMoveBox(BCMoneyInputBox* box, int relayout);
int SetupGuildNameBox(BCMoneyInputBox* box);
int SetupAllianceNameBox(BCMoneyInputBox* box);
int SetupCampaignNameBox(BCMoneyInputBox* box);
int SetupCampaignLevelBox(BCMoneyInputBox* box);
int SetupShopRegisterBox(BCMoneyInputBox* box);
int SetupShopBuyBox(BCMoneyInputBox* box);
int SetupShopNameBox(BCMoneyInputBox* box);
int SetupMarketBuyBox(BCMoneyInputBox* box);
