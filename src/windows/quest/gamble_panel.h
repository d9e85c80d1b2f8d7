// The gamble box (window 80): ten closed boxes in a ring that the player
// opens one at a time; each shows an experience or a luck prize, or the
// bomb, which ends the game. After nine prizes the player may take them
// and be offered the bonus roulette. The server decides everything: the
// window shows the box kinds it sends (messages 412, 534, 547 and 414 by
// way of UI events 30, 56, 71 and 49) and sends the picks as unit actions
// 5088 and 5096. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class BCButton;
class BCImage;

inline constexpr int GAMBLE_PANEL_ID = 80;
inline constexpr int GAMBLE_BOX_COUNT = 10;
inline constexpr int GAMBLE_BONUS_BUTTON = 10;
inline constexpr int GAMBLE_OK_BUTTON = 11;
inline constexpr int GAMBLE_BUTTON_COUNT = 12;
inline constexpr uint32_t GAMBLE_PICK_ACTION = 5088;
inline constexpr uint32_t GAMBLE_END_ACTION = 5096;
inline constexpr uint32_t GAMBLE_PICK_GUARD_MS = 200;
inline constexpr uint32_t GAMBLE_FADE_DELAY_MS = 500;
inline constexpr int GAMBLE_TEXT_BOMB = 1307;

enum GambleState {
  GAMBLE_STATE_PICKING = 0,
  GAMBLE_STATE_BONUS_OFFERED = 1,
  GAMBLE_STATE_BONUS_RESULT = 2,
  GAMBLE_STATE_FAILED = 3,
};

enum GambleBoxKind : uint8_t {
  GAMBLE_BOX_CLOSED = 0,
  GAMBLE_BOX_BOMB = 1,
  GAMBLE_BOX_FIRST_PRIZE = 2,
  GAMBLE_BOX_FIRST_LUCK = 6,
  GAMBLE_BOX_LAST_PRIZE = 9,
};

// The prize a box of this kind shows (experience for 2 to 5, luck for 6
// to 9), or 0 for a closed box, the bomb and unknown kinds.
int GambleBoxPrize(int kind);
// True for the luck kinds 6 to 9.
bool IsGambleLuckKind(int kind);
// The place of box i (0 to 9) from the window's corner.
void GambleBoxPlace(int box, int* dx, int* dy);

// The button callbacks.
int32_t OnGambleBoxPick(intptr_t box, intptr_t, BCButton*);
int32_t OnGambleFinish(intptr_t, intptr_t, BCButton*);
int32_t OnGambleEnd(intptr_t, intptr_t, BCButton*);

class BCGameGamblePanel : public BCPanel {
 public:
  BCGameGamblePanel() : BCPanel(GAMBLE_PANEL_ID) {}
  ~BCGameGamblePanel() override;

  // Makes the twelve buttons; the pictures are loaded only while open.
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // 0 creates the twelve buttons, 1 moves them.
  void Layout(int moveOnly) override;
  // Mode 0 starts a game of ten closed boxes; modes 1 and 2 open on the
  // bonus roulette. The mode is kept also when already open.
  void OpenWith(int mode) override;
  // The server's answer to a pick or a finish request; ignored while
  // closed. A box index outside 0 to 9 changes no button.
  void OnResult(int index, int bombFlag, const uint8_t* kinds, int resultType);
  void Close() override;
  // Escape and the Space action: the finished game's end or finish
  // request; an unfinished game stays open.
  void CloseTopmost() override { CloseGame(); }
  // 1 when it ran the end or the finish request.
  int CloseGame();
  void Poll() override {}
  void DrawTooltip() override {}
  void Draw() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // True in modes 1 and 2, or when exactly nine boxes are neither closed
  // nor the bomb.
  bool IsComplete() const;
  // The sums of the shown experience and luck prizes.
  int ExperienceSum() const;
  int LuckSum() const;
  void EnterBonusOffered();
  // The button's enabled flag (0 while absent).
  int IsButtonEnabled(int button) const;

  // Used by the pick callback: answers 1 when the pick left.
  int Pick(int box);
  int Finish();
  int End();

  uint8_t m_abyBoxKind[GAMBLE_BOX_COUNT] = {};
  int32_t m_aiBoxAnim[GAMBLE_BOX_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t m_iFade = -1;
  int32_t m_iState = GAMBLE_STATE_PICKING;
  int32_t m_iRouletteFrame = 0;
  int32_t m_iBonusNumber = 0;
  int32_t m_iMode = 0;
  uint32_t m_dwFailTime = 0;
  BCImage* m_pOpenAnim = nullptr;
  BCImage* m_pExpIcon = nullptr;
  BCImage* m_pLuckIcon = nullptr;
  BCImage* m_pFail = nullptr;
  BCImage* m_pNumber = nullptr;
  BCImage* m_pBonus = nullptr;
  BCImage* m_pBigSuccess = nullptr;
  // When the last pick left; no pick has left yet while m_bPicked is 0.
  uint32_t m_dwLastPickTime = 0;
  int32_t m_bPicked = 0;

 private:
  void Enable(int button, int enabled);
  void EnableAll(int enabled);
  void LoadGamePictures();
  void ReleaseGamePictures();
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};
