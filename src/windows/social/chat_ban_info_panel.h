// The chat-ban list window (panel 96): the player's chat-ban list in
// alphabetical order (letter case aside), nine names at a time, each with a
// button that asks the server to lift that ban. Alt+C toggles it.
//
// The window keeps its own copy of the list, taken at Open and again by the
// per-frame Poll whenever the list changed (an answer of the server or a
// merged server list), so a change shows within one frame. An unban button
// only sends the request; the list, and then the window, change when the
// answer comes. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/social/chat_lists.h"
#include "windows/social/thumb_drag_mouse.h"

class BCImage;

inline constexpr int CHAT_BAN_INFO_PANEL_ID = 96;
inline constexpr int CHAT_BAN_VISIBLE_ROWS = 9;
inline constexpr int CHAT_BAN_ROW_CONTROLS = 3;  // close, up, down come before the rows
inline constexpr int CHAT_BAN_THUMB_TRAVEL = 167;

class BCShowChatBanInfoPanel : public ThumbDragMouse<BCPanel> {
 public:
  BCShowChatBanInfoPanel() : ThumbDragMouse(CHAT_BAN_INFO_PANEL_ID) {}
  ~BCShowChatBanInfoPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  int Toggle() override;
  void Open() override;
  void Close() override;
  void ScrollDown() override;
  void ScrollUp() override;
  void Poll() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  // Copies the list again, sorts the copy and shows it from the top.
  void Refresh();
  // The list differs from the copy (count, or a name at the same index).
  int HasChanged() const;
  // The unban request for shown row k (0..8).
  void UnbanRow(int k);
  void SetFirstRow(int v);
  // The thumb's offset below its track top, -1 with nine names or fewer.
  int ThumbOffset() const;
  // The sorted name at position i, or null.
  const char* SortedName(int i) const;
  static int EditionShift();

  BCImage* m_pThumb = nullptr;
  int32_t m_iFirst = 0;
  int32_t m_iLast = 0;
  int32_t m_iCount = 0;
  char m_aszNames[NAME_LIST_MAX][NAME_LIST_NAME_SIZE] = {};
  const char* m_apSorted[NAME_LIST_MAX] = {};
  int32_t m_bThumbDrag = 0;

 private:
  int OriginX() const { return m_iLeft + m_imageOffset[0].x; }
  int OriginY() const { return m_iTop + m_imageOffset[0].y; }
  int MouseShown() const override { return m_bVisible; }
  int ThumbAt(int x, int y) const override;
  int32_t& ThumbDragFlag() override { return m_bThumbDrag; }
  void DragThumbTo(int y) override;
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y) override;
  // Row buttons of the shown rows only.
  void ShowRowButtons();
};
