// The chat options window (panel 60): nine rows of two choice spots that
// choose which chat lines the client shows. The five show/hide choices are
// a 5-bit mask at option +44; four switches sit at +92, +96, +120 and +156.
// The window edits a working copy loaded at Open; OK stores it and saves the
// option file only when something changed, Cancel drops it. Main thread
// only.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class BCImage;

inline constexpr int CHAT_OPTIONS_PANEL_ID = 60;
inline constexpr int CHAT_OPTION_ROWS = 9;
inline constexpr int CHAT_OPTION_MASK_ROWS = 5;
inline constexpr int CHAT_OPTION_SPOT_SIZE = 15;
inline constexpr int CHAT_OPTION_LEFT_SPOT_X = 128;
inline constexpr int CHAT_OPTION_RIGHT_SPOT_X = 187;
inline constexpr uint8_t CHAT_OPTION_MASK_BITS = 0x1F;
inline constexpr const char* CHAT_OPTION_MARK_PICTURE = ".\\img\\inter\\common\\blue_mark.dds";

// The row tops from the window's frame origin.
int ChatOptionRowY(int row);

struct ChatOptionSpot {
  int32_t left, top, right, bottom;
};

class BCShowChatOptionPanel : public BCPanel {
 public:
  BCShowChatOptionPanel() : BCPanel(CHAT_OPTIONS_PANEL_ID) {}
  ~BCShowChatOptionPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  int Toggle() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void ApplyChatOptions() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The chosen spot of a row (0 left, 1 right) as drawn.
  int ChosenSpot(int row) const;
  int FrameX() const { return m_iLeft + m_imageOffset[0].x; }
  int FrameY() const { return m_iTop + m_imageOffset[0].y; }

  BCImage* m_pMark = nullptr;
  ChatOptionSpot m_aSpots[CHAT_OPTION_ROWS][2] = {};
  // The working copy.
  uint8_t m_byMask = 0;
  int32_t m_iA = 0, m_iB = 0, m_iC = 0, m_iD = 0;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  void SetRow(int row, int right);
};

int32_t OnChatOptionsOk(intptr_t, intptr_t, BCButton*);
int32_t OnChatOptionsCancel(intptr_t, intptr_t, BCButton*);
