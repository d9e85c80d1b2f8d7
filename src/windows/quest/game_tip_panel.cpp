#include "windows/quest/game_tip_panel.h"

#include <cstring>

#include "Share/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "ui/button.h"
#include "uimgr/window_callbacks.h"

namespace {
constexpr int kRowBytes = GAME_TIP_ROW_SIZE - 1;
constexpr int kCloseX = 487, kCloseY = 6;
constexpr int kTextX = 37, kTextY = 14, kTextStep = 14;
constexpr int kLowY = 187, kHighY = 203;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t OnGameTipClose(intptr_t, intptr_t, BCButton*) { return RestartGameTipPanel(); }

bool IsTag(const unsigned char* p, char a, char b) {
  return p[0] == '<' && (p[1] | 0x20) == a && p[2] != 0 && (p[2] | 0x20) == b && p[3] == '>';
}

int FontWidth(const char* text, void* context) {
  auto* font = static_cast<BCDxFont*>(context);
  PlatTextSize size;
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}
}  // namespace

int WrapGameTipText(const char* text, GameTipMeasureFn measure, void* context,
                    char (&rows)[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE]) {
  std::memset(rows, 0, sizeof rows);
  if (text == nullptr) return 0;
  int stored = 0;
  char line[GAME_TIP_ROW_SIZE] = {};
  int length = 0;
  auto store = [&] {
    if (length == 0) line[length++] = ' ';
    std::memcpy(rows[stored], line, size_t(length));
    rows[stored][length] = 0;
    ++stored;
    length = 0;
    std::memset(line, 0, sizeof line);
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && stored < GAME_TIP_ROWS) {
    if (IsTag(p, 'b', 'r')) {
      store();
      p += 4;
      continue;
    }
    char piece[2];
    int pieceLength = 1, advance = 1;
    if (IsTag(p, 'q', 'o')) {
      piece[0] = '"';
      advance = 4;
    } else if (PlatIsLeadByte(p[0]) && p[1] != 0) {
      piece[0] = char(p[0]);
      piece[1] = char(p[1]);
      pieceLength = advance = 2;
    } else if (p[0] < 32 || p[0] == 127) {
      ++p;
      continue;
    } else {
      piece[0] = char(p[0]);
    }
    const bool roomy = length + pieceLength <= kRowBytes;
    if (roomy) {
      std::memcpy(line + length, piece, size_t(pieceLength));
      line[length + pieceLength] = 0;
    }
    if (!roomy || (measure && measure(line, context) > GAME_TIP_LINE_WIDTH)) {
      line[length] = 0;
      store();  // the piece is read again on the next line
      continue;
    }
    length += pieceLength;
    p += advance;
  }
  if (stored < GAME_TIP_ROWS) store();
  return stored;
}

BCGameTipPanel::BCGameTipPanel() : BCPanel(GAME_TIP_PANEL_ID) {}

int BCGameTipPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  m_bVisible = 0;
  return 1;
}

void BCGameTipPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

void BCGameTipPanel::Layout(int moveOnly) {
  if (moveOnly) {
    if (m_apButtons[0]) m_apButtons[0]->MoveTo(m_iLeft + kCloseX, m_iTop + kCloseY);
    return;
  }
  delete m_apButtons[0];
  ButtonDef def;
  def.iId = 0;
  def.x = m_iLeft + kCloseX;
  def.y = m_iTop + kCloseY;
  def.pszName = ".\\img\\inter\\common\\menu_x";
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.pfnLCallback = OnGameTipClose;
  m_apButtons[0] = new BCButton;
  m_apButtons[0]->Init(&def, this, nullptr);
}

void BCGameTipPanel::OpenWith(int tipId) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || m_bVisible) return;
  m_bVisible = 1;
  m_iTipId = tipId;
  const int width = m_iRight - m_iLeft, height = m_iBottom - m_iTop;
  m_iLeft = GAME_TIP_REST_X;
  m_iTop = g_iScreenHeight - (me->m_iDefId == GAME_TIP_HIGH_KIND ? kHighY : kLowY);
  m_iRight = m_iLeft + width;
  m_iBottom = m_iTop + height;
  if (m_apButtons[0]) m_apButtons[0]->MoveTo(m_iLeft + kCloseX, m_iTop + kCloseY);
  m_dwOpenTime = m_dwStepTime = timeGetTime();
  WrapGameTipText(g_bcGameTipList.GetText(tipId), FontWidth, g_pDxFonts[GAME_TIP_FONT], m_aszRows);
  m_iOffset = GAME_TIP_START_OFFSET;
  SetDepth(9999);
}

void BCGameTipPanel::Close() { m_bVisible = 0; }

void BCGameTipPanel::RestartTimer() {
  m_dwStepTime = timeGetTime();
  m_iOffset = -1;
}

void BCGameTipPanel::Poll() {
  if (!m_bVisible) return;
  const uint32_t now = timeGetTime();
  if (m_iOffset == 0) {
    if (now - m_dwOpenTime >= GAME_TIP_SHOW_MS) RestartTimer();
    return;
  }
  if (now - m_dwStepTime < GAME_TIP_STEP_MS) return;
  m_iOffset -= GAME_TIP_STEP;
  if (m_iOffset + GAME_TIP_STEP > 0) {
    if (m_iOffset < 0) m_iOffset = 0;
  } else if (m_iOffset < GAME_TIP_SINK_END) {
    Close();
  }
  m_dwStepTime = now;
}

void BCGameTipPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  const int d = m_iOffset < 0 ? -m_iOffset : m_iOffset;
  if (BCImage* back = m_apImages[0]) {
    const uint32_t flags = back->m_dwDrawFlags;
    back->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    back->Draw(float(m_iLeft + m_imageOffset[0].x), float(m_iTop + m_imageOffset[0].y + d), 0, 1.0f, 1.0f);
    back->m_dwDrawFlags = flags;
  }
  if (m_iOffset == 0)
    for (BCButton* button : m_apButtons)
      if (button) button->Draw();
  BCDxFont* font = g_pDxFonts[GAME_TIP_FONT];
  for (int i = 0; font && i < GAME_TIP_ROWS && m_aszRows[i][0]; ++i)
    font->DrawText(m_iLeft + kTextX, m_iTop + d + kTextY + kTextStep * i, kWhite, m_aszRows[i], DX_FONT_STYLE_PLAIN);
}

template <class F>
int BCGameTipPanel::PassToButtons(F f) {
  if (!AtRest()) return 0;
  for (BCButton* button : m_apButtons)
    if (button) f(button);
  return 1;
}

int BCGameTipPanel::OnLButtonUp(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnLButtonUp(x, y); });
}
int BCGameTipPanel::OnLButtonDown(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnLButtonDown(x, y); });
}
int BCGameTipPanel::OnRButtonUp(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnRButtonUp(x, y); });
}
int BCGameTipPanel::OnRButtonDown(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnRButtonDown(x, y); });
}
int BCGameTipPanel::OnMouseMove(int, int) { return AtRest() ? 1 : 0; }
