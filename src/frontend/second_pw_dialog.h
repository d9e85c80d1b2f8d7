// SecondPwDialog: the shape the five second-password dialogs share. A
// background centred on the screen, one to three text boxes, up to three
// buttons, a blinking caret in the focused box. The front end creates a
// dialog when it shows it, draws it over the current screen and routes
// events to it before the screen's own controls; the derived classes give
// the layout and the OK action.
//
// Contracts:
// - Main thread only. Positions of the layout are relative to the dialog's
//   top-left corner, chosen at Create so that the background is centred.
// - A background that does not load is logged and the dialog is laid out as
//   a 460 by 200 picture (the largest dialog's extent), drawn without it.
// - Close only hides the dialog; the front end frees it.
#pragma once

#include <cstdint>

#include "engine/image/image.h"
#include "platform/window/window_messages.h"
#include "ui/button_def.h"
#include "ui/menu_label.h"

class BCButton;
class TextInputMgr;

// The five dialogs, in the order the front end routes events to them.
enum SecondPwDialogKind : int {
  SECOND_PW_DIALOG_REGISTER = 0,  // sends 467
  SECOND_PW_DIALOG_INPUT = 1,     // sends 469
  SECOND_PW_DIALOG_CHANGE = 2,    // sends 471
  SECOND_PW_DIALOG_RESET = 3,     // sends 514
  SECOND_PW_DIALOG_LOGIN = 4,     // the login with a second password (539)
  SECOND_PW_DIALOG_COUNT = 5,
};

// What a dialog's button does; the front end carries it out.
enum SecondPwButtonAction : int {
  SECOND_PW_ACTION_OK = 0,          // the dialog's request
  SECOND_PW_ACTION_TO_SERVERS = 1,  // back to server selection, and close
  SECOND_PW_ACTION_TO_INPUT = 2,    // close, open the input dialog
  SECOND_PW_ACTION_TO_CHANGE = 3,   // close, open the change dialog
  SECOND_PW_ACTION_TO_RESET = 4,    // close, open the reset dialog
  SECOND_PW_ACTION_CLOSE = 5,
};

inline constexpr int SECOND_PW_MAX_BOXES = 3;
inline constexpr int SECOND_PW_MAX_BUTTONS = 5;
inline constexpr int SECOND_PW_FALLBACK_WIDTH = 460;
inline constexpr int SECOND_PW_FALLBACK_HEIGHT = 200;
inline constexpr uint32_t SECOND_PW_CARET_PERIOD = 500;

enum SecondPwBoxKind : int {
  SECOND_PW_BOX_DIGITS = 0,  // '*' per character, digits only (a leading 0 too)
  SECOND_PW_BOX_TEXT = 1,    // any text, the input method's too
};

struct SecondPwBoxRow {
  int iMaxLength = 0;
  int iTextX = 0, iTextY = 0;
  int bHasRect = 0;
  int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;  // the click rectangle
  SecondPwBoxKind eKind = SECOND_PW_BOX_DIGITS;
};

struct SecondPwButtonRow {
  const char* pszPicture = nullptr;
  int x = 0, y = 0;
  SecondPwButtonAction eAction = SECOND_PW_ACTION_CLOSE;
};

struct SecondPwLayout {
  const char* pszBackground = nullptr;
  int iFont = 5;  // index of the texture and D3DX font tables
  int iBoxCount = 0;
  SecondPwBoxRow aBoxes[SECOND_PW_MAX_BOXES];
  int iButtonCount = 0;
  SecondPwButtonRow aButtons[SECOND_PW_MAX_BUTTONS];
  int bTabOrder = 0;     // Tab moves the focus through the boxes
  int bImeOnOpen = 0;    // the input method is switched on at Open
  int bImeFirstBox = 0;  // the input method follows the focus: on for box 0 only
};

// The button callback of every dialog button: arg1 the dialog kind, arg2
// the action.
int32_t SecondPwDialogButton(intptr_t kind, intptr_t action, BCButton* button);

class SecondPwDialog {
 public:
  SecondPwDialog(SecondPwDialogKind kind, const SecondPwLayout& layout);
  virtual ~SecondPwDialog();
  SecondPwDialog(const SecondPwDialog&) = delete;
  SecondPwDialog& operator=(const SecondPwDialog&) = delete;

  // Loads the background and lays the controls out from its size.
  int Create();
  void Open();
  void Close();
  void Draw();
  int OnLButtonDown(int x, int y);
  int OnLButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnMouseMove(int x, int y);
  void OnChar(int ch);
  void OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  void OnKeyDown(int key);
  // The OK action: validates the boxes and sends the request; 1 when sent.
  virtual int Submit() = 0;

  SecondPwDialogKind Kind() const { return m_eKind; }
  int IsShown() const { return m_bShown; }
  const char* BoxText(int box) const;
  // Replaces a box's text (tests and the front end).
  void SetBoxText(int box, const char* text);
  void FocusBox(int box);
  int Focus() const { return m_iFocus; }

  SecondPwDialogKind m_eKind;
  SecondPwLayout m_layout;
  BCImage m_background;
  int m_bBackgroundLoaded = 0;
  int m_bShown = 0;
  int m_bCaretOn = 0;
  uint32_t m_dwCaretTime = 0;
  int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  TextInputMgr* m_apBoxes[SECOND_PW_MAX_BOXES] = {};
  BCButton* m_apButtons[SECOND_PW_MAX_BUTTONS] = {};
  int m_iFocus = 0;
  // The login dialog's label (the login answer's text); unused elsewhere.
  BCMenuLabel m_label;
  int m_bHasLabel = 0;

 protected:
  // Tab and the mouse move the focus; the reset dialog's input method
  // follows it.
  void MoveFocus(int box);
  virtual void OnEnterKey() {}
};
