/*
 * Runs a ten-box gamble game as a small state machine: picking, then either failed or bonus
 * offered, then bonus result. Clicks reach the panel through free callbacks that look the window
 * up; Pick and Finish only send an action, and the boxes, prizes and state change when OnResult
 * receives the answer. Draw does more than paint: it advances the box animations, the roulette and
 * the fade, and closes the window when a failed game has faded out. The game pictures live from
 * OpenWith to Close, while the buttons are built in Layout and stay.
 */
#include "windows/quest/gamble_panel.h"

#include <cstdio>

#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/ui_text_draw.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_event_results.h"

namespace {
constexpr int kPrizeFont = 11;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kLuckColour = 0xFFFFC82Fu;
constexpr uint32_t kExperienceColour = 0xFF6FBCFFu;
constexpr uint32_t kBonusTextColour = 0xFFFFA946u;
constexpr int kTextLuck = 307;
constexpr int kTextExperience = 34;
constexpr int kTextBonusFirst = 1310;  // 1310 to 1313 for bonus numbers 1 to 4
constexpr int kBonusNumbers = 4;
constexpr int kOpenAnimFrames = 16;
constexpr int kFadeStep = 10;
constexpr int32_t kSoundBomb = 92028;
constexpr int32_t kSoundOpen = 92029;
constexpr int32_t kSoundBonus = 92030;
constexpr int32_t kSoundPick = 92027;

// Offsets from the panel's top left corner, clockwise from the box right of the top. Buttons,
// prize icons and opening animations all use this table, so they stay aligned.
constexpr int kBoxPlaces[GAMBLE_BOX_COUNT][2] = {{198, 27},  {268, 78}, {295, 160}, {268, 240}, {198, 292},
                                                 {119, 292}, {50, 241}, {23, 160},  {50, 78},   {118, 27}};
// Indexed by box kind: kind 5 is worth 120, kinds 0 and 1 nothing. Draw skips a box whose prize is
// 0.
constexpr int kPrizes[GAMBLE_BOX_LAST_PRIZE + 1] = {0, 0, 10, 20, 50, 120, 10, 20, 30, 40};

const char* const kBoxButton = ".\\img\\inter\\pshop\\gamble_box_but";
const char* const kBonusButton = ".\\img\\inter\\pshop\\gamble_box_bonus1_b";
const char* const kOkButton = ".\\img\\inter\\common\\new_ok";
const char* const kOpenAnim = ".\\img\\inter\\pshop\\gamble_bomb";
const char* const kExpIcon = ".\\img\\inter\\pshop\\gamble_box_but0_exp.tga";
const char* const kLuckIcon = ".\\img\\inter\\pshop\\gamble_box_but0_luck.tga";
const char* const kFailPicture = ".\\img\\inter\\pshop\\gamble_box_fail.tga";
const char* const kNumberPicture = ".\\img\\inter\\pshop\\gamble_box_number";
const char* const kBonusPicture = ".\\img\\inter\\pshop\\gamble_box_bonus1.tga";
const char* const kBigSuccess = ".\\img\\inter\\pshop\\gamble_box_bigsuccess.tga";

BCGameGamblePanel* Window() { return dynamic_cast<BCGameGamblePanel*>(g_bcUI.GetPanel(GAMBLE_PANEL_ID)); }

void PlaySound(int32_t soundId) { PlayUISound(FindSoundIndex(soundId)); }

// A picture from a file, or null: a picture that failed is not drawn.
BCImage* LoadOne(const char* path) {
  auto* image = new BCImage;
  if (!image->LoadFile(path, 0, 0)) {
    delete image;
    return nullptr;
  }
  return image;
}
// A strip without frames is refused as well, since Draw takes a remainder by the frame count and
// would otherwise divide by zero.
BCImage* LoadFrames(const char* prefix, int count) {
  auto* image = new BCImage;
  if (!image->LoadNumberedFrames(prefix, count, 0) || image->m_iFrameCount <= 0) {
    delete image;
    return nullptr;
  }
  return image;
}
// Takes the pointer by reference so the owner's member itself becomes null and a second release
// does nothing.
void Free(BCImage*& image) {
  delete image;
  image = nullptr;
}

// A text 20 wide in a width of 34 starts 7 to the right of left; a wider text starts left of it.
void DrawCentred(BCDxFont* font, int left, int width, int top, uint32_t colour, const char* text) {
  if (!font) return;
  const int textWidth = UiTextWidth(font, nullptr, text);
  font->DrawText(left + (width - textWidth) / 2, top, colour, text, DX_FONT_STYLE_OUTLINE);
}
}  // namespace

int GambleBoxPrize(int kind) { return kind >= 0 && kind <= GAMBLE_BOX_LAST_PRIZE ? kPrizes[kind] : 0; }
bool IsGambleLuckKind(int kind) { return kind >= GAMBLE_BOX_FIRST_LUCK && kind <= GAMBLE_BOX_LAST_PRIZE; }

void GambleBoxPlace(int box, int* dx, int* dy) {
  *dx = box >= 0 && box < GAMBLE_BOX_COUNT ? kBoxPlaces[box][0] : 0;
  *dy = box >= 0 && box < GAMBLE_BOX_COUNT ? kBoxPlaces[box][1] : 0;
}

// The box number is the iLArg1 that Layout stored in the button, 0 to 9.
int32_t OnGambleBoxPick(intptr_t box, intptr_t, BCButton*) {
  BCGameGamblePanel* window = Window();
  return window ? window->Pick(int(box)) : 0;
}
int32_t OnGambleFinish(intptr_t, intptr_t, BCButton*) {
  BCGameGamblePanel* window = Window();
  return window ? window->Finish() : 0;
}
int32_t OnGambleEnd(intptr_t, intptr_t, BCButton*) {
  BCGameGamblePanel* window = Window();
  return window ? window->End() : 0;
}

// The UI event of message 414 hands its values here: the box index, the
// bomb flag, the ten box kinds and the result type.
void ShowGambleResult(BCPanel* panel, int a, int c, const uint8_t* record, int e) {
  if (auto* window = dynamic_cast<BCGameGamblePanel*>(panel)) window->OnResult(a, c, record, e);
}

BCGameGamblePanel::~BCGameGamblePanel() { ReleaseGamePictures(); }

// The buttons are built once here, while the panel stays hidden and gives its images back;
// OpenWith loads them again for each game.
int BCGameGamblePanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  StoreVisible(0);
  ReleaseImages();
  return 1;
}

void BCGameGamblePanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// With moveOnly the existing buttons are just moved, so their shown state survives; otherwise each
// one is deleted and built anew. The bonus and OK buttons share the place 140, 209, which works
// because the game's states show at most one of the two.
void BCGameGamblePanel::Layout(int moveOnly) {
  for (int id = 0; id < GAMBLE_BUTTON_COUNT; ++id) {
    int dx = 140, dy = 209;
    if (id < GAMBLE_BOX_COUNT) GambleBoxPlace(id, &dx, &dy);
    const int x = m_iLeft + dx, y = m_iTop + dy;
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(x, y);
      continue;
    }
    delete m_apButtons[id];
    ButtonDef row;
    row.iId = id + 1;
    row.x = x;
    row.y = y;
    row.byKind = BUTTON_PICTURE_TGA_3;
    if (id < GAMBLE_BOX_COUNT) {
      row.pszName = kBoxButton;
      row.iLArg1 = id;
      row.pfnLCallback = OnGambleBoxPick;
    } else if (id == GAMBLE_BONUS_BUTTON) {
      row.pszName = kBonusButton;
      row.pfnLCallback = OnGambleFinish;
    } else {
      row.pszName = kOkButton;
      row.pfnLCallback = OnGambleEnd;
    }
    auto* button = new BCButton;
    button->Init(&row, this, nullptr);
    m_apButtons[id] = button;
  }
}

// The index must lie within the button array; a caller with an outside value checks it first, as
// OnResult does.
void BCGameGamblePanel::Enable(int button, int enabled) {
  if (m_apButtons[button]) m_apButtons[button]->m_bShown = enabled ? 1 : 0;
}
void BCGameGamblePanel::EnableAll(int enabled) {
  for (int id = 0; id < GAMBLE_BUTTON_COUNT; ++id) Enable(id, enabled);
}
int BCGameGamblePanel::IsButtonEnabled(int button) const {
  return button >= 0 && button < GAMBLE_BUTTON_COUNT && m_apButtons[button] && m_apButtons[button]->m_bShown;
}

// Releases first, so loading twice does not leak. A picture that fails stays null, and Draw tests
// each one before using it.
void BCGameGamblePanel::LoadGamePictures() {
  ReleaseGamePictures();
  m_pOpenAnim = LoadFrames(kOpenAnim, kOpenAnimFrames);
  m_pExpIcon = LoadOne(kExpIcon);
  m_pLuckIcon = LoadOne(kLuckIcon);
  m_pFail = LoadOne(kFailPicture);
  m_pNumber = LoadFrames(kNumberPicture, kBonusNumbers);
  m_pBonus = LoadOne(kBonusPicture);
  m_pBigSuccess = LoadOne(kBigSuccess);
}

void BCGameGamblePanel::ReleaseGamePictures() {
  for (BCImage** image : {&m_pOpenAnim, &m_pExpIcon, &m_pLuckIcon, &m_pFail, &m_pNumber, &m_pBonus, &m_pBigSuccess})
    Free(*image);
}

// Shared by a game opened straight at the bonus and by a won one. Hiding OK leaves the bonus
// button alone at their common place.
void BCGameGamblePanel::EnterBonusOffered() {
  Enable(GAMBLE_BONUS_BUTTON, 1);
  Enable(GAMBLE_OK_BUTTON, 0);
  m_iRouletteFrame = 0;
  m_iState = GAMBLE_STATE_BONUS_OFFERED;
}

// Mode 0 starts the box game, any other mode goes straight to the bonus. On a window that is
// already open the new mode is stored but nothing is restarted, so the boxes and the state stay.
void BCGameGamblePanel::OpenWith(int mode) {
  if (!g_bcMyUnit.GetUnit()) return;
  m_iMode = mode;
  if (m_bVisible) return;
  StoreVisible(1);
  LoadImages();
  LoadGamePictures();
  for (int i = 0; i < GAMBLE_BOX_COUNT; ++i) {
    // The boxes are reset before the first draw, or the prizes of the previous game would show and
    // count. An animation value of -1 means that none is running.
    m_abyBoxKind[i] = GAMBLE_BOX_CLOSED;
    m_aiBoxAnim[i] = -1;
  }
  if (mode == 0) {
    EnableAll(1);
    Enable(GAMBLE_BONUS_BUTTON, 0);
    Enable(GAMBLE_OK_BUTTON, 0);
    m_iFade = -1;
    m_iState = GAMBLE_STATE_PICKING;
    PlaySound(kSoundOpen);
  } else {
    EnableAll(0);
    EnterBonusOffered();
    PlaySound(kSoundBonus);
  }
}

// In mode 0 the game is complete when nine of the ten boxes hold a prize, the tenth being the
// bomb. Other modes have no boxes to open and count as complete at once.
bool BCGameGamblePanel::IsComplete() const {
  if (m_iMode != 0) return true;
  int prizes = 0;
  for (uint8_t kind : m_abyBoxKind)
    if (kind != GAMBLE_BOX_CLOSED && kind != GAMBLE_BOX_BOMB) ++prizes;
  return prizes == GAMBLE_BOX_COUNT - 1;
}

// Adds up all boxes that are not of a luck kind. Closed and bomb boxes need no test of their own,
// because their prize is 0.
int BCGameGamblePanel::ExperienceSum() const {
  int sum = 0;
  for (uint8_t kind : m_abyBoxKind)
    if (!IsGambleLuckKind(kind)) sum += GambleBoxPrize(kind);
  return sum;
}

int BCGameGamblePanel::LuckSum() const {
  int sum = 0;
  for (uint8_t kind : m_abyBoxKind)
    if (IsGambleLuckKind(kind)) sum += GambleBoxPrize(kind);
  return sum;
}

// Sends the box number and starts its animation at once, but leaves its kind and button alone
// until the answer arrives in OnResult.
int BCGameGamblePanel::Pick(int box) {
  if (!g_bcMyUnit.GetUnit() || !m_bVisible || box < 0 || box >= GAMBLE_BOX_COUNT) return 0;
  if (IsComplete()) return 0;
  const uint32_t now = timeGetTime();
  // m_bPicked lets the very first pick through, when no earlier time exists to compare with. After
  // that a pick must come later than the guard time.
  if (m_bPicked && now - m_dwLastPickTime <= GAMBLE_PICK_GUARD_MS) return 0;
  SendPlayerUnitAction(GAMBLE_PICK_ACTION, uint32_t(box));
  m_aiBoxAnim[box] = 0;
  PlaySound(kSoundPick);
  m_dwLastPickTime = now;
  m_bPicked = 1;
  return 1;
}

int BCGameGamblePanel::Finish() {
  if (!g_bcMyUnit.GetUnit() || !m_bVisible || !IsComplete()) return 0;
  // The bonus request uses the same action as a pick, told apart by a negative code: -1 after a
  // won box game, -2 for mode 1, -3 for mode 2. Cast to unsigned, -1 travels as 0xFFFFFFFF.
  const int32_t code = m_iMode == 1 ? -2 : m_iMode == 2 ? -3 : -1;
  SendPlayerUnitAction(GAMBLE_PICK_ACTION, uint32_t(code));
  return 1;
}

// The end action is sent just when the bonus result has been shown; the window closes in either
// case.
int BCGameGamblePanel::End() {
  if (!g_bcMyUnit.GetUnit() || !m_bVisible) return 0;
  if (m_iState == GAMBLE_STATE_BONUS_RESULT) SendPlayerUnitAction(GAMBLE_END_ACTION, 0);
  Close();
  return 1;
}

// The meaning of index depends on the result type: for type 2 it is the bonus number, otherwise
// the opened box. That is why type 2 returns before the kinds and the box button are touched.
void BCGameGamblePanel::OnResult(int index, int bombFlag, const uint8_t* kinds, int resultType) {
  if (!m_bVisible) return;
  if (resultType == 2) {
    Enable(GAMBLE_BONUS_BUTTON, 0);
    Enable(GAMBLE_OK_BUTTON, 1);
    m_iBonusNumber = index;
    m_iState = GAMBLE_STATE_BONUS_RESULT;
    return;
  }
  if (kinds)
    for (int i = 0; i < GAMBLE_BOX_COUNT; ++i) m_abyBoxKind[i] = kinds[i];
  if (bombFlag == 1) {
    AddSystemChatMsg(TextOf(GAMBLE_TEXT_BOMB));
    m_iState = GAMBLE_STATE_FAILED;
    // The fade starts at full strength, and the time stored next holds it there until the delay
    // has passed.
    m_iFade = 255;
    m_dwFailTime = timeGetTime();
    PlaySound(kSoundBomb);
  } else if (index >= 0 && index < GAMBLE_BOX_COUNT) {
    // An opened box loses its button, so that place shows the prize icon and takes no second pick.
    Enable(index, 0);
  }
  if (resultType == 1) {
    // Comes after the kinds are copied, so IsComplete already counts the last box when the bonus
    // button is clicked.
    EnterBonusOffered();
    PlaySound(kSoundBonus);
  }
}

void BCGameGamblePanel::Close() {
  if (!m_bVisible) return;
  StoreVisible(0);
  ReleaseImages();
  ReleaseGamePictures();
}

// Closing is not a way out of a running game: with the result shown it ends the game, with the
// boxes complete it asks for the bonus, and otherwise it answers 0 and the window stays.
int BCGameGamblePanel::CloseGame() {
  if (!m_bVisible) return 0;
  if (m_iState == GAMBLE_STATE_BONUS_RESULT && IsButtonEnabled(GAMBLE_OK_BUTTON)) {
    End();
    return 1;
  }
  if (IsComplete()) return Finish();
  return 0;
}

// Paints from back to front: body, buttons, prizes and sums, then the opening animations, and last
// the fail or success pictures. Because the animations and the fade advance here by one step per
// call, their speed follows the frame rate.
void BCGameGamblePanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  const int x = m_iLeft, y = m_iTop, oy = m_imageOffset[0].y;
  BCImage* body = m_apImages[0];
  BCDxFont* font = g_pDxFonts[kPrizeFont];
  char text[128];
  if (m_iState != GAMBLE_STATE_FAILED) {
    if (body) body->Draw(float(x), float(y + oy), 0, 1.0f, 1.0f);
    const bool bonus = m_iState == GAMBLE_STATE_BONUS_OFFERED || m_iState == GAMBLE_STATE_BONUS_RESULT;
    if (bonus && m_pBonus) m_pBonus->Draw(float(x + 111), float(y + 112), 0, 1.0f, 1.0f);
    // Stops before the OK button, which is drawn at the very end so that the success picture
    // cannot cover it.
    for (int id = 0; id < GAMBLE_OK_BUTTON; ++id)
      if (m_apButtons[id]) m_apButtons[id]->Draw();
    for (int i = 0; i < GAMBLE_BOX_COUNT; ++i) {
      const int prize = GambleBoxPrize(m_abyBoxKind[i]);
      if (prize == 0) continue;
      BCImage* icon = IsGambleLuckKind(m_abyBoxKind[i]) ? m_pLuckIcon : m_pExpIcon;
      if (icon) icon->Draw(float(x + kBoxPlaces[i][0]), float(y + kBoxPlaces[i][1]), 0, 1.0f, 1.0f);
      std::snprintf(text, sizeof text, "%d", prize);
      DrawCentred(font, x + kBoxPlaces[i][0] + 6, 34, y + kBoxPlaces[i][1] + 6, kWhite, text);
    }
    if (m_iState == GAMBLE_STATE_BONUS_OFFERED) {
      // The counter runs on and the remainder picks the frame, so with four frames a count of 6
      // shows frame 2.
      if (m_pNumber)
        m_pNumber->Draw(float(x + 152), float(y + 134), m_iRouletteFrame % m_pNumber->m_iFrameCount, 1.0f, 1.0f);
      ++m_iRouletteFrame;
    } else if (m_iState == GAMBLE_STATE_BONUS_RESULT) {
      // Bonus numbers count from 1 and frames from 0, so number 3 shows frame 2. A number outside
      // 1 to 4 draws nothing.
      if (m_pNumber && m_iBonusNumber >= 1 && m_iBonusNumber <= kBonusNumbers)
        m_pNumber->Draw(float(x + 152), float(y + 134), m_iBonusNumber - 1, 1.0f, 1.0f);
    } else if (font) {
      std::snprintf(text, sizeof text, "%s: +%d", TextOf(kTextLuck), LuckSum());
      font->DrawText(x + 118, y + 152, kLuckColour, text, DX_FONT_STYLE_OUTLINE);
      std::snprintf(text, sizeof text, "%s: +%d", TextOf(kTextExperience), ExperienceSum());
      font->DrawText(x + 118, y + 175, kExperienceColour, text, DX_FONT_STYLE_OUTLINE);
    }
  } else if (body) {
    body->Draw(float(x), float(y + oy), 0, float(m_iFade) / 255.0f, 1.0f);
  }
  // Runs in the failed state too, so the bomb's box finishes its animation over the fading body.
  for (int i = 0; i < GAMBLE_BOX_COUNT; ++i) {
    if (m_aiBoxAnim[i] == -1) continue;
    if (m_pOpenAnim)
      m_pOpenAnim->Draw(float(x + kBoxPlaces[i][0] - 40), float(y + kBoxPlaces[i][1] - 40), m_aiBoxAnim[i], 1.0f, 1.0f);
    // Without the picture the count still runs to 16, so the box returns to -1 all the same.
    const int frames = m_pOpenAnim ? m_pOpenAnim->m_iFrameCount : kOpenAnimFrames;
    if (++m_aiBoxAnim[i] >= frames) m_aiBoxAnim[i] = -1;
  }
  if (m_iState == GAMBLE_STATE_FAILED) {
    if (m_pFail) m_pFail->Draw(float(x - 17), float(y + oy - 11), 0, float(m_iFade) / 255.0f, 1.0f);
    if (timeGetTime() - m_dwFailTime >= GAMBLE_FADE_DELAY_MS) {
      // From 255 in steps of 10 the value is 5 after 25 draws and -5 after 26, which closes the
      // window.
      m_iFade -= kFadeStep;
      if (m_iFade <= 0) {
        Close();
        return;
      }
    }
    return;
  }
  if (m_iState == GAMBLE_STATE_BONUS_OFFERED || m_iState == GAMBLE_STATE_BONUS_RESULT) {
    if (m_pBigSuccess) m_pBigSuccess->Draw(float(x - 19), float(y + oy - 156), 0, 1.0f, 1.0f);
    // Bonus number 2 gives text 1310 + 2 - 1 = 1311.
    if (m_iState == GAMBLE_STATE_BONUS_RESULT && m_iBonusNumber >= 1 && m_iBonusNumber <= kBonusNumbers)
      DrawCentred(font, x - 19, 400, y - 63, kBonusTextColour, TextOf(kTextBonusFirst + m_iBonusNumber - 1));
  }
  if (m_iState == GAMBLE_STATE_BONUS_RESULT && m_apButtons[GAMBLE_OK_BUTTON]) m_apButtons[GAMBLE_OK_BUTTON]->Draw();
}

// All five mouse handlers come through here with the matching button method. A visible window
// answers 1 even when no button was hit, and a hidden one answers 0.
int BCGameGamblePanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  ToEveryButton(handler, x, y);
  return 1;
}

int BCGameGamblePanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCGameGamblePanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCGameGamblePanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCGameGamblePanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCGameGamblePanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }
