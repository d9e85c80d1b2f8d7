// The battlefield side choice (window 62): a picture with two option
// places, a mark on the chosen one, a choice button and a cancel button.
// The NPC's action opens it; the choice button sends unit action 5073 with
// the side through the UI manager's battlefield callbacks. The choice is
// kept across closing and reopening. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class BCButton;
class BCImage;

inline constexpr int JOIN_BATTLEFIELD_PANEL_ID = 62;
inline constexpr int JOIN_BATTLEFIELD_OPTION_SPAN = 17;  // pixels, both ways
inline constexpr const char* JOIN_BATTLEFIELD_MARK = ".\\img\\inter\\common\\blue_mark.dds";

struct BattleFieldPoint {
  int32_t x = 0, y = 0;
};

class BCJoinBattleFieldPanel : public BCPanel {
 public:
  BCJoinBattleFieldPanel() : BCPanel(JOIN_BATTLEFIELD_PANEL_ID) {}
  ~BCJoinBattleFieldPanel() override;

  // Makes the two buttons and loads the mark (a missing mark is logged and
  // the window works without it).
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // 0 creates the two buttons, 1 moves them; both place the options for
  // the running nation code.
  void Layout(int moveOnly) override;
  // Neither touches the choice.
  void OpenWith(int) override;
  void Close() override;
  int GetBattleFieldChoice() override { return m_iChoice; }
  int GetChoice() const { return m_iChoice; }
  int HitTest(int x, int y) override;
  // 1 with the option (1 or 2) whose 17 by 17 place holds the point, else
  // 0 with option 0.
  int HitTestOption(int x, int y, int* option) const;
  void DrawTooltip() override {}
  void Draw() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iChoice = 1;
  BCImage* m_pMarkImage = nullptr;
  BattleFieldPoint m_aptOptionTopLeft[2];
  BattleFieldPoint m_aptOptionBottomRight[2];

 private:
  // The image origin: the window's corner plus background 1's offset.
  int OriginX() const;
  int OriginY() const;
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};
