// The beginner help window (window 70): one help topic as a tall picture
// the player scrolls through, 457 rows at a time. A topic's picture is a
// column of strips of 457 rows each; a strip is loaded the first time it
// is shown and kept until the program ends. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/quest/help_pages.h"

class BCButton;
class BCImage;

inline constexpr int BEGINNER_GUILD_PANEL_ID = 70;
inline constexpr int HELP_STRIP_ROWS = HELP_SLICE_ROWS;
inline constexpr int HELP_SCROLL_STEP = 14;
inline constexpr const char* HELP_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";

class BCBeginnerGuildPanel : public BCPanel {
 public:
  BCBeginnerGuildPanel();
  ~BCBeginnerGuildPanel() override;

  // Fails without the thumb picture; the background is loaded on opening.
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // Opens on the topic at its top; nothing while open or for a topic the
  // edition's table does not hold.
  void OpenWith(int topic) override;
  // Shows the topic in the open window, or opens on it.
  void OpenPage(int topic) override;
  // Takes the topic; another topic than the one shown starts at its top.
  void SetPage(int topic) override;
  void Close() override;
  void PageTextUp() override;
  void PageTextDown() override;
  void Draw() override;
  void DrawTooltip() override {}
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int, int) override { return m_bVisible ? 1 : 0; }
  int OnRButtonUp(int, int) override { return m_bVisible ? 1 : 0; }

  // The edition's topic table (editions 0 to 3 share one) and its size.
  static HelpTopic* Topics(int* count);
  // The current topic's row, or null for an index outside the table.
  const HelpTopic* CurrentTopic() const;

  int32_t m_iTopic = 0;
  int32_t m_iViewTop = 0, m_iViewBottom = HELP_STRIP_ROWS - 1;
  int32_t m_bDragging = 0;
  BCImage* m_pThumb = nullptr;

 private:
  void ResetView();
  void ToEnd(int height);
};

// Open the window on topic 0 or 1 and bring it to the front (the three
// values are not read). 1.
int OpenBeginnerGuildPanelMode0(int a, int b, int c);
int OpenBeginnerGuildPanelMode1(int a, int b, int c);
