// An NPC dialog window, centred on the screen by its background picture.
//
// PLACEHOLDER until the NPC dialogs land: the background's size is given to
// it instead of read from its pictures, and it has no buttons yet. It keeps
// the pictures the UI manager gives it and frees them.
#pragma once

#include "platform/window/window_messages.h"

class BCImage;

inline constexpr int NPC_DIALOG_IMAGE_COUNT = 4;

class BCNpcDialog {
 public:
  BCNpcDialog() = default;
  ~BCNpcDialog();
  BCNpcDialog(const BCNpcDialog&) = delete;
  BCNpcDialog& operator=(const BCNpcDialog&) = delete;

  // The size of the first present background picture.
  void SetBackgroundSize(int width, int height) {
    m_iBackWidth = width;
    m_iBackHeight = height;
  }
  // Centres the dialog: left = (W - width) / 2, top = (H - height) / 2,
  // right = left + width - 1, bottom = top + height - 1; then creates (0)
  // or moves (1) its buttons.
  void Layout(int moveOnly);
  // Loads picture slot 0 to 3 from the file, replacing what it held; a
  // picture that does not load leaves the slot empty. 1 when it loaded.
  int LoadImage(int slot, const char* path);
  // While shown: the background picture at the dialog's corner.
  void Draw();

  // The input handlers the UI manager's routers call. Stand-ins until the
  // dialog's pages land: each reports its call and takes nothing (0).
  int OnChar(int ch);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int virtualKey);
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);

  int m_iBackWidth = 0, m_iBackHeight = 0;
  int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  int m_bVisible = 0;
  // Set while the dialog's own text input takes the keyboard.
  int m_bTextInputState = 0;
  BCImage* m_apImages[NPC_DIALOG_IMAGE_COUNT] = {};
};
