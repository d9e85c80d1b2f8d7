// The game-tip banner (window 71): one tip of up to four lines near the
// bottom of the screen. It rises 80 pixels into place, rests until ten
// seconds after it opened and sinks out; its close button (taken only at
// rest) starts the sinking at once. A tip opened while one is shown is
// dropped. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/quest/tagged_text_wrap.h"

class BCDxFont;

inline constexpr int GAME_TIP_PANEL_ID = 71;
inline constexpr int GAME_TIP_ROWS = 4;
inline constexpr int GAME_TIP_ROW_SIZE = 121;
inline constexpr int GAME_TIP_LINE_WIDTH = 438;
inline constexpr int GAME_TIP_FONT = 5;
inline constexpr int GAME_TIP_REST_X = 350;
inline constexpr int GAME_TIP_START_OFFSET = 80;
inline constexpr uint32_t GAME_TIP_SHOW_MS = 10000;
inline constexpr uint32_t GAME_TIP_STEP_MS = 33;
inline constexpr int GAME_TIP_STEP = 8;
inline constexpr int GAME_TIP_SINK_END = -180;
inline constexpr int GAME_TIP_HIGH_KIND = 14000;

using GameTipMeasureFn = TextMeasureFn;

// Lays a tip out into four rows: <br> ends a line, <qo> becomes a double
// quote, control bytes are dropped, a double-byte character stays whole and
// a character that would make the line wider than the limit begins the
// next. A line never grows past its row's 120 bytes, whatever the measure
// says. Rows after the last stored one are empty. The number of rows.
int WrapGameTipText(const char* text, GameTipMeasureFn measure, void* context,
                    char (&rows)[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE]);

class BCGameTipPanel : public BCPanel {
 public:
  BCGameTipPanel();

  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // Opens on the tip: nothing without a player unit or while shown.
  void OpenWith(int tipId) override;
  void Close() override;
  // Starts the sinking.
  void RestartTimer() override;
  // The rise, the rest and the sink on the clock.
  void Poll() override;
  void Draw() override;
  int HitTest(int x, int y) override { return BCPanel::HitTest(x, y); }
  void DrawTooltip() override {}
  // Mouse input is taken only while shown at rest.
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iTipId = 0;
  uint32_t m_dwOpenTime = 0, m_dwStepTime = 0;
  // Pixels below the resting place: positive rising, 0 at rest, negative
  // sinking (drawn by its size).
  int32_t m_iOffset = 0;
  char m_aszRows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE] = {};

 private:
  bool AtRest() const { return m_bVisible && m_iOffset == 0; }
  template <class F>
  int PassToButtons(F f);
};
