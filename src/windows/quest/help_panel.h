// The help book (window 28): a column of topic buttons, 20 rows at a time,
// beside the chosen topic's page, a tall picture of 457-row slices that
// scrolls 14 rows a step or by its thumb. The list scrolls too when the
// edition has more than 20 topics. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/quest/help_pages.h"

class BCImage;
class BCToggleButton;

inline constexpr int HELP_PANEL_ID = 28;
inline constexpr int HELP_LIST_ROWS = 20;
inline constexpr int HELP_MAX_TOPICS = HELP_TOPIC_COUNT_GLOBAL;
inline constexpr const char* HELP_BUTTON_PICTURE = ".\\img\\inter\\help\\help_botton.tga";
inline constexpr const char* HELP_SCROLL_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";

class BCHelpPanel : public BCPanel {
 public:
  BCHelpPanel();
  ~BCHelpPanel() override;

  // Fails (with its line) when the button or the thumb picture is missing.
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // Opens on topic 0; nothing while open.
  void Open() override;
  // Shows the topic in the open window, or opens on it.
  void OpenPage(int topic) override;
  // Takes the topic; another topic than the one shown starts at its top.
  // A topic outside the edition's table changes nothing.
  void SetPage(int topic) override;
  void Close() override;
  void PageListUp() override;
  void PageListDown() override;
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
  // Right clicks inside the open window stop there.
  int OnRButtonDown(int, int) override { return m_bVisible ? 1 : 0; }
  int OnRButtonUp(int, int) override { return m_bVisible ? 1 : 0; }

  // The edition's page table and its size (editions 0, 2 and 3 share one).
  static HelpTopic* Topics(int* count);
  // The list thumb's and the page thumb's offsets below their tops, or -1
  // when there is none.
  int ListThumbOffset() const;
  int PageThumbOffset() const;

  int32_t m_iTopic = 0;
  int32_t m_iTopicCount = HELP_TOPIC_COUNT;
  int32_t m_iFirstTopic = 0, m_iLastTopic = HELP_LIST_ROWS - 1;
  int32_t m_iPageTop = 0, m_iPageBottom = HELP_SLICE_ROWS - 1;
  int32_t m_bDraggingList = 0, m_bDraggingPage = 0;
  BCToggleButton* m_apTopicButtons[HELP_MAX_TOPICS] = {};
  BCImage* m_pButtonImage = nullptr;
  BCImage* m_pThumbImage = nullptr;

 private:
  void OpenOn(int topic);
  void PlaceList();
  int PageHeight() const;
  void PageToTop();
  void PageToEnd();
};
