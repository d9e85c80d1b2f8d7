// BCOptionPanel: the in-game window where the player edits the client
// preferences. Three pages (display, sound, game); every preference is a row
// of small boxes, one per value, with a check mark on the current one. The
// window edits g_editedOptions only: OK applies it (ApplyOptions), Cancel
// and closing drop the edit, and the next Open starts from the live record.
//
// Main thread only. Window 19 of the UI manager's table.
#pragma once

#include <cstdint>

#include "core/state/client_options.h"
#include "platform/gfx/gfx_device.h"
#include "ui/panel.h"

inline constexpr int OPTION_PAGE_DISPLAY = 0;
inline constexpr int OPTION_PAGE_SOUND = 1;
inline constexpr int OPTION_PAGE_GAME = 2;
inline constexpr int OPTION_PAGE_COUNT = 3;
inline constexpr int OPTION_MAX_BOXES = 7;
inline constexpr int OPTION_MAX_MODES = 100;

// One preference: the field it edits and its boxes in value order (the
// first box is value 0), corners relative to the window.
struct OptionBoxRow {
  int page;
  int32_t ClientOptions::*field;
  int size;  // 17 or 15 pixels
  int count;
  int16_t box[OPTION_MAX_BOXES][2];
};
extern const OptionBoxRow g_optionBoxRows[];
extern const int g_iOptionBoxRowCount;

class BCOptionPanel : public BCPanel {
 public:
  BCOptionPanel() : BCPanel(19) {}
  ~BCOptionPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  int Toggle() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void SetOptionTab(int page) override;
  void ChangeResolution(int step) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The box of the page's row under the window point, or 0.
  const OptionBoxRow* RowAt(int x, int y, int* value) const;

  int32_t m_iPage = OPTION_PAGE_DISPLAY;
  BCImage* m_pCheckImage = nullptr;  // owned
  int32_t m_bDragging = 0;
  int32_t m_iDragX = 0, m_iDragY = 0;
  int32_t m_rcTitle[4] = {206, 3, 335, 35};
  int32_t m_iModeCount = 0;
  GfxDisplayMode m_modes[OPTION_MAX_MODES];
  int32_t m_iSelectedMode = 0;

 private:
  void ShowArrows(int shown);
};

// The window's entry points, for its own controls and for the in-game
// menu. Each answers 0 when the UI manager has no option window, else 1.
int OpenOptionPanel();
int CloseOptionPanel();
int OptionPanelSetTab(int page);
int OptionPanelStepResolution(int step);
