// BCMoneyInputBox: the small modal box in the middle of the screen that asks
// for one or two typed values (an amount, a count, a name, a password, a pair
// of cells) or only for an OK. One class serves every purpose; a set-up
// (ui/input_box_setups.h) gives an instance its picture, buttons, inputs and
// OK action. The owner forwards the mouse, the keyboard routers forward
// characters and keys, and the owner draws it and flips its caret every
// 500 ms while it is open.
//
// Contracts:
// - Focus is the input's show-composition flag: only a focused input takes
//   characters, switches on Tab and shows the caret.
// - The box checks no value; the OK action does.
// - Every operation skips a missing button, input or picture (a set-up whose
//   picture failed leaves the box without them).
// - Main thread only.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"
#include "ui/button_def.h"
#include "ui/ui_object.h"

class BCButton;
class BCImage;
class TextInputMgr;

inline constexpr int INPUT_BOX_BUTTON_COUNT = 13;
inline constexpr int INPUT_BOX_EXTRA_IMAGE_COUNT = 9;
inline constexpr int INPUT_BOX_LINE_COUNT = 3;
inline constexpr int INPUT_BOX_LINE_SIZE = 80;  // 79 bytes and the zero
inline constexpr int INPUT_BOX_MARKET_RECORD_SIZE = 106;
inline constexpr int INPUT_BOX_MARKET_NAME_SIZE = 18;  // 17 bytes and the zero
// The caret flips this often while a box is open.
inline constexpr uint32_t INPUT_BOX_CARET_PERIOD_MS = 500;

// Keys the box reacts to.
inline constexpr int INPUT_BOX_KEY_TAB = 9;
inline constexpr int INPUT_BOX_KEY_ENTER = 13;
inline constexpr int INPUT_BOX_KEY_SPACE = 32;

// The OK action shares the button callback type; Enter calls it with the two
// OK arguments and no button.
using InputBoxAction = UIButtonCallback;

class BCMoneyInputBox : public BCUIObject {
 public:
  BCMoneyInputBox();
  ~BCMoneyInputBox() override;
  BCMoneyInputBox(const BCMoneyInputBox&) = delete;
  BCMoneyInputBox& operator=(const BCMoneyInputBox&) = delete;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  // 1 inside boxRect, every edge included.
  virtual int HitTest(int x, int y);
  virtual void Close();
  // Loads a lazy background; input1 active, cleared, a number field.
  virtual void Open();
  virtual void Draw();
  // The market register box: the box, then a short description of the item
  // at (value1, value2) of the bag value3 selects (money_input_box_item_info.cpp).
  void DrawItemInfo();

  // The other opens (each sets isOpen and clears spaceConfirms).
  void OpenWithInput();
  void OpenFocused();
  void OpenSingle();
  void OpenPassword();
  void OpenPasswordPair();
  void OpenTextPair();
  void OpenDigitPair();
  void OpenDigitPair2() { OpenDigitPair(); }
  void OpenDigitPairLazy();
  void OpenNumberPair(int a, int b, int c);
  // record holds INPUT_BOX_MARKET_RECORD_SIZE bytes (null: cleared); the
  // name is cut to 17 bytes on a character boundary.
  void OpenWithMarketItem(const void* record, const char* name);
  void OpenShopCount();
  void OpenWithItemId(int id);
  void OpenWithButtonArg(int a);
  void OpenWithButtonArgs(int index, intptr_t first, intptr_t second, int alsoOkArgs, int spaceConfirms);
  void SetActionsAndOpen(UIButtonCallback firstButtonAction, UIButtonCallback secondButtonAction,
                         InputBoxAction okAction);
  void OpenWithActions(UIButtonCallback firstAction, intptr_t firstArg1, intptr_t firstArg2,
                       UIButtonCallback secondAction, intptr_t secondArg1, intptr_t secondArg2, InputBoxAction okAction,
                       int32_t okArg1, int32_t okArg2, int32_t okArg3);
  // Opens like OpenFocused, gives the first button (level, 0) and wraps the
  // level's prompt into lines (levels 50, 100, 200, 300, 400).
  void OpenWithLevelPrompt(int level);

  int OnChar(int ch);
  int OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int key);

  int64_t GetNumber();
  int64_t GetNumberOf(int which);
  const char* GetText();
  int ToggleCaret();

  void SetBackgroundPath(const char* path) { m_pszBackgroundPath = path; }
  void SetSharedBackground(BCImage* image);
  TextInputMgr* GetInput() { return m_pInput1; }
  // 1 when the lazy background loaded; 0 logged "[%s] Load Error".
  int LoadBackground();
  void ReleaseBackground();
  // Copies one prompt line, cut to 79 bytes on a character boundary.
  void SetLine(int index, const char* text);
  void SetLine2(int index, const char* text);

  BCImage* m_pBackground = nullptr;
  BCImage* m_apExtraImages[INPUT_BOX_EXTRA_IMAGE_COUNT] = {};
  const char* m_pszBackgroundPath = nullptr;
  int32_t m_bSharedBackground = 0;
  uint8_t m_bOpen = 0;
  int32_t m_bCaretBlink = 0;
  BCButton* m_apButtons[INPUT_BOX_BUTTON_COUNT] = {};
  TextInputMgr* m_pInput1 = nullptr;
  TextInputMgr* m_pInput2 = nullptr;
  int32_t m_aiInput1Rect[4] = {};
  int32_t m_aiInput2Rect[4] = {};
  int32_t m_aiBoxRect[4] = {};
  int32_t m_bShowDestinationZone = 0;
  int32_t m_bShowTextLines = 0;
  int32_t m_bShowFixedZone = 0;
  int32_t m_iKind = 0;
  InputBoxAction m_pfnOnOk = nullptr;
  int32_t m_iOkArg1 = 0, m_iOkArg2 = 0, m_iOkArg3 = 0;
  char m_aszLines[INPUT_BOX_LINE_COUNT][INPUT_BOX_LINE_SIZE] = {};
  char m_aszLines2[INPUT_BOX_LINE_COUNT][INPUT_BOX_LINE_SIZE] = {};
  int32_t m_iResultType = 0;
  int32_t m_iItemId = 0;
  int32_t m_iItemCount = 0;
  int32_t m_iFrameCounter = 0;
  uint32_t m_dwOpenTime = 0;
  int32_t m_iSecondCounter = 0;
  uint32_t m_dwSecondTime = 0;
  int32_t m_iValue1 = 0, m_iValue2 = 0, m_iValue3 = 0;
  uint8_t m_abyMarketItem[INPUT_BOX_MARKET_RECORD_SIZE] = {};
  char m_szMarketName[INPUT_BOX_MARKET_NAME_SIZE] = {};
  int32_t m_bSpaceConfirms = 0;

 protected:
  // Sets isOpen, clears spaceConfirms.
  void MarkOpen();
  // Activates and clears the input, sets its focus and its mode flags.
  enum InputMode { MODE_KEEP, MODE_PLAIN, MODE_NUMBER, MODE_DIGITS, MODE_ID, MODE_PASSWORD };
  static void PrepareInput(TextInputMgr* input, int focus, InputMode mode);
  int SumButtons(int (BCButton::*op)(int, int), int x, int y);
};
