// BCBalloonMsgMenu: the framed popup that shows a few lines of text above a
// point with up to eight clickable text choices below them, or one centred
// message with one button. It shares the frame pieces and the box look of
// the tooltip box.
//
// Contracts:
// - While visible the balloon takes every mouse event, wherever it lies.
// - A choice's callback may close the balloon, open it again or have its
//   owner replace it: buttons replaced or closed during a mouse event, and
//   a balloon handed to DestroyBalloon during one, are freed only when the
//   event has reached every choice.
// - Lines are cut to 255 bytes on a character boundary.
// - Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/button_def.h"
#include "ui/txt_button.h"
#include "ui/ui_object.h"

class BCTxtButton;

inline constexpr int BALLOON_LINE_COUNT = 22;
inline constexpr int BALLOON_OPEN_LINES = 11;  // Open fills lines 0 to 10, OpenEx 11 to 21
inline constexpr int BALLOON_LINE_SIZE = 256;
inline constexpr int BALLOON_CHOICE_COUNT = 8;
inline constexpr int BALLOON_CHOICE_COUNT_EX = 6;
// The text table's text of OpenText's one button.
inline constexpr int BALLOON_OK_TEXT_ID = 254;
// The UI font of the texts and choices, and the choices' colours.
inline constexpr int BALLOON_FONT = 3;
inline constexpr uint32_t BALLOON_CHOICE_COLOR = 0xFFFFFF00u;
inline constexpr uint32_t BALLOON_CHOICE_HOVER_COLOR = 0xFFFF0000u;

// A choice's left action: a button callback and its two arguments.
struct BalloonAction {
  UIButtonCallback pfnCallback = nullptr;
  intptr_t iArg1 = 0;
  intptr_t iArg2 = 0;
};

class BCBalloonMsgMenu : public BCUIObject {
 public:
  BCBalloonMsgMenu();
  ~BCBalloonMsgMenu() override;
  BCBalloonMsgMenu(const BCBalloonMsgMenu&) = delete;
  BCBalloonMsgMenu& operator=(const BCBalloonMsgMenu&) = delete;

  // Hidden, empty, no choices (the references are dropped, not freed).
  void Reset();
  // Shows lines (null entries stay empty) and a choice per text given,
  // from the first on, above (x, y). Either array may be null.
  BCBalloonMsgMenu* Open(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
                         const char* const choices[BALLOON_CHOICE_COUNT],
                         const BalloonAction actions[BALLOON_CHOICE_COUNT]);
  // Lines 11 to 21 below the shown lines 0 to 10, with the choices given to
  // the buttons the balloon already holds (a choice without a button is
  // skipped), in a button area one line high.
  void OpenEx(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
              const char* const choices[BALLOON_CHOICE_COUNT_EX], const BalloonAction actions[BALLOON_CHOICE_COUNT_EX]);
  // One line centred on the screen with one button (text 254) that runs
  // the callback.
  void OpenText(const char* text, UIButtonCallback callback);
  // Hides the balloon and frees its choices, or only asks for that while a
  // mouse event is being passed to them.
  void Close();
  int HitTest(int x, int y) const;
  void Draw();

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // True while a mouse event is being passed to the choices.
  bool IsInClick() const { return m_iInClick > 0; }

  uint8_t m_bVisible = 0;
  char m_aszLines[BALLOON_LINE_COUNT][BALLOON_LINE_SIZE];
  int32_t m_aiLineX[BALLOON_LINE_COUNT] = {};
  int32_t m_aiLineY[BALLOON_LINE_COUNT] = {};
  BCTxtButton* m_apChoices[BALLOON_CHOICE_COUNT] = {};  // owned
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  int32_t m_iInClick = 0;  // depth of mouse events being passed on
  int32_t m_bCloseRequested = 0;

 private:
  friend void DestroyBalloon(BCBalloonMsgMenu* balloon);
  typedef int (BCButton::*ButtonMouseOp)(int, int);
  // Passes one mouse event to the choices that exist when it starts.
  int PassMouse(ButtonMouseOp op, int x, int y);
  // Frees the buttons now, or keeps them until the event ends.
  void DropChoices();
  // Measures the non-empty lines from `from` on: their relative tops, the
  // total height and the widest line.
  void MeasureLines(int from, int* width, int* height);
  int ChoiceHeight() const;
  void PlaceLines();
  void KeepOnScreen(int width, int height, int buttons);
  void InitChoice(BCTxtButton* button, int index, int x, int y, const char* text, const BalloonAction& action);

  std::vector<BCTxtButton*> m_retired;  // replaced during an event, freed after it
  int32_t m_bDestroyRequested = 0;
};

// Deletes the balloon at once, or, while it is passing a mouse event to its
// choices, hides it and deletes it when that event ends. Null is ignored.
void DestroyBalloon(BCBalloonMsgMenu* balloon);
