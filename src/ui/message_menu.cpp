/*
 * Builds several kinds of message box from the same parts: lines in m_aszLines, a placed picture
 * and a few buttons. PlaceBox must run before AddButtons, because button rows are written relative
 * to the box and gain its screen position there. Draw measures the stored lines again on each
 * call, and the count-down types rewrap theirs first. Callbacks can replace the box while its
 * button or time-out is still running, so those paths hold a RoutingScope, and Tick compares
 * control generations before closing.
 */
#include "ui/message_menu.h"

#include <cstdio>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "ui/closing_countdown.h"

MessageMenuHooks g_messageMenuHooks = {MeasureMenuTextWithFonts, nullptr};

namespace {
constexpr int kKelEdition = 3;
constexpr int kGlobalEdition = 4;
constexpr int kMessageFont = 3;     // D3D font of the lines
constexpr int kKelMeasureFont = 6;  // texture font of the Kel edition
constexpr int kGwFont = 5;
constexpr int kCampaignWidth = 230;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* const kYes = ".\\img\\inter\\common\\yes";
const char* const kNo = ".\\img\\inter\\common\\no";
const char* const kJump = ".\\img\\inter\\common\\jump";
const char* const kCut = ".\\img\\inter\\common\\cut";
const char* const kCancel = ".\\img\\inter\\common\\cancel";
const char* const kOk = ".\\img\\inter\\common\\ok";
const char* const kCashOkImx = ".\\img\\inter\\common\\cash_ok.IMX";
const char* const kYesImx = ".\\img\\inter\\common\\yes.IMX";
const char* const kNoImx = ".\\img\\inter\\common\\no.IMX";
const char* const kCutImx = ".\\img\\inter\\common\\cut.IMX";
const char* const kBlockImx = ".\\img\\inter\\common\\block.imx";
const char* const kEntryImx = ".\\img\\inter\\campaign\\entry.IMX";
const char* const kBoxPicture = ".\\img\\inter\\msg_menu\\msg_menu.tga";
const char* const kGradePicture = ".\\img\\inter\\msg_menu\\msg_menu_grade.tga";
const char* const kHealthPicture = ".\\img\\inter\\msg_menu\\msg_notice_health.tga";
const char* const kCampaignPicture = ".\\img\\inter\\campaign\\msg_menu_fc2.tga";
const char* const kGwPicture = ".\\img\\inter\\msg_menu\\msg_menu_gw.tga";

int MessageWidthLimit() {
  if (g_iNationCode == kGlobalEdition) return 400;
  if (g_iNationCode == kKelEdition) return 230;
  return 262;
}

void Measure(int textureFont, int font, const char* text, int* width, int* height) {
  *width = *height = 0;
  if (g_messageMenuHooks.pfnMeasureText) g_messageMenuHooks.pfnMeasureText(textureFont, font, text, width, height);
}

// A button row of a layout, relative to the box.
ButtonDef Row(int x, int y, const char* picture, UIButtonCallback callback, intptr_t arg1, intptr_t arg2) {
  ButtonDef row;
  row.iId = 0;
  row.x = x;
  row.y = y;
  row.pszName = picture;
  // The .IMX names are frame-set files, the others three numbered frames.
  const size_t length = std::strlen(picture);
  const bool imx = length > 4 && strcasecmp(picture + length - 4, ".imx") == 0;
  row.byKind = imx ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
  row.iLArg1 = arg1;
  row.iLArg2 = arg2;
  row.pfnLCallback = callback;
  return row;
}

// The rows of a campaign-sized box by its type: the one-button types stand
// at the same place in every such box; the yes/no pair is the box's own.
void CampaignBoxRows(ButtonDef* rows, int type, const ButtonDef& yes, const ButtonDef& no, UIButtonCallback ok,
                     intptr_t okArg1, intptr_t okArg2) {
  // The callers fill rows with end markers first, so a type without a case gives a box with no
  // buttons. The one-button types all take ok, even the one with the "no" picture.
  switch (type) {
    case MESSAGE_TYPE_OK: rows[0] = Row(179, 99, kYesImx, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_YES_NO:
      rows[0] = yes;
      rows[1] = no;
      break;
    case MESSAGE_TYPE_NO: rows[0] = Row(179, 99, kNoImx, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_CASH_OK: rows[0] = Row(179, 99, kCashOkImx, ok, okArg1, okArg2); break;
    default: break;
  }
}
}  // namespace

void MeasureMenuTextWithFonts(int textureFont, int font, const char* text, int* width, int* height) {
  *width = *height = 0;
  if (font < 0 || font >= UI_FONT_TABLE_SIZE || text == nullptr) return;
  PlatTextSize size{};
  int ok = 0;
  if (textureFont) {
    if (g_pTextureFonts[font]) ok = g_pTextureFonts[font]->GetTextExtent(text, &size);
  } else if (g_pDxFonts[font]) {
    ok = g_pDxFonts[font]->GetTextExtent(text, &size);
  }
  if (!ok) return;
  *width = int(size.cx);
  *height = int(size.cy);
}

BCMessageMenu::BCMessageMenu() {
  m_timeoutCaller.m_pOwner = this;
  m_timeoutCaller.m_bShown = 0;
}

BCMessageMenu::~BCMessageMenu() = default;

// Fills lines greedily, one character at a time, and can break between any two characters, not
// just at spaces. Each character is tried at the end of the line and measured with it; if the line
// gets too wide or too long, it is stored and the character opens the next one. With a wide limit,
// 100 single-byte characters become lines of 80 and 20.
void BCMessageMenu::WrapText(const char* text, int widthLimit, int textureFont, int font, int brBreaks) {
  std::memset(m_aszLines, 0, sizeof(m_aszLines));
  if (text == nullptr) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  char line[MESSAGE_MENU_LINE_MAX + 1] = {};
  int length = 0, stored = 0;
  // An empty line is stored too and uses one of the three places, so two break marks in a row
  // between a and b fill all three. Draw skips empty lines, so a and b still appear directly below
  // each other.
  auto store = [&]() {
    std::memcpy(m_aszLines[stored], line, size_t(length));
    m_aszLines[stored][length] = 0;
    ++stored;
    length = 0;
    line[0] = 0;
  };
  while (*p && stored < MESSAGE_MENU_LINES) {
    // The test stops at the first mismatch, so a text ending in '<' is not read past its end byte.
    // The | 0x20 folds upper case to lower.
    if (brBreaks && p[0] == '<' && (p[1] | 0x20) == 'b' && (p[2] | 0x20) == 'r' && p[3] == '>') {
      store();
      p += 4;
      continue;
    }
    if (*p < 32 || *p == 127) {
      ++p;
      continue;
    }
    int size = 1;
    // A two-byte character is measured and copied whole, so it is never split over two lines: with
    // 79 bytes on the line it moves to the next, since 79 + 2 is over 80.
    if (PlatIsLeadByte(*p)) {
      if (p[1] == 0) break;  // half a character at the end is dropped
      size = 2;
    }
    bool fits = length + size <= MESSAGE_MENU_LINE_MAX;
    if (fits) {
      std::memcpy(line + length, p, size_t(size));
      line[length + size] = 0;
      int width = 0, height = 0;
      Measure(textureFont, font, line, &width, &height);
      fits = width <= widthLimit;
      line[length] = 0;
    }
    if (!fits) {
      // After the store the character goes onto the new line without being measured again, so each
      // pass consumes input and a character wider than the limit cannot hold up the loop.
      store();
      if (stored >= MESSAGE_MENU_LINES) break;
    }
    std::memcpy(line + length, p, size_t(size));
    length += size;
    line[length] = 0;
    p += size;
  }
  if (stored < MESSAGE_MENU_LINES) store();
}

void BCMessageMenu::WrapMessage(const char* text) { WrapText(text, MessageWidthLimit(), 0, kMessageFont, 1); }

void BCMessageMenu::PlaceBox(const char* path, int dx, int dy, int topAt30) {
  auto* picture = new BCImage;
  if (!picture->Load(path, GFX_POOL_MANAGED)) {
    picture->Release();
    delete picture;
    picture = nullptr;
  }
  // The size has to be known before the centring below. On a 1024-wide screen a 280-wide picture
  // gives x = (1024 - 280) / 2 = 372; without a picture x is 512, the screen centre, and buttons
  // and text are placed from there.
  m_iBoxWidth = picture ? picture->m_iWidth : 0;
  m_iBoxHeight = picture ? picture->m_iHeight : 0;
  m_iBoxX = (g_iScreenWidth - m_iBoxWidth) / 2 + dx;
  m_iBoxY = topAt30 ? 30 : (g_iScreenHeight - m_iBoxHeight) / 2 + dy;
  SetPicture(0, picture, m_iBoxX, m_iBoxY);
}

void BCMessageMenu::AddButtons(const ButtonDef* rows) {
  ButtonDef placed[4];
  int n = 0;
  // Takes at most three rows, which leaves the fourth entry for the end marker. A row at 106, 123
  // in a box at 372, 300 lands at 478, 423.
  for (; rows[n].iId != BUTTON_DEF_END && n < 3; ++n) {
    placed[n] = rows[n];
    placed[n].x += m_iBoxX;
    placed[n].y += m_iBoxY;
  }
  placed[n] = ButtonDef{};
  CreateButtons(placed);
  for (BCButton* button : m_apButtons)
    if (button) button->m_pOwner = this;
}

// The callbacks change roles with the type. ok sits on the first button where there is one, except
// for the count-down types, where it becomes the time-out callback; the 5-second type puts cancel
// on its single button, and the 30-second type has no button.
int BCMessageMenu::ShowMessage(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel,
                               intptr_t okArg1, intptr_t okArg2, UIButtonCallback third, int, int enterBlocked, int dx,
                               int dy, int escapeCloses) {
  m_bEscapeCloses = escapeCloses;
  m_bGuildWarTerms = m_bShortText = 0;
  m_pszSuffix = nullptr;
  m_iTag = MESSAGE_TAG_MESSAGE;
  m_pfnTimeout = nullptr;
  m_iState = MENU_STATE_OPEN;
  ++m_uShowCount;
  m_bEnterBlocked = enterBlocked;
  WrapMessage(text);
  PlaceBox(kBoxPicture, dx, dy, type == MESSAGE_TYPE_COUNTDOWN_30);

  const int s = g_iNationCode == kGlobalEdition ? 39 : 0;
  const ButtonDef end{};
  ButtonDef rows[4] = {end, end, end, end};
  switch (type) {
    case MESSAGE_TYPE_OK: rows[0] = Row(106, 123, kYes, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_YES_NO:
      rows[0] = Row(47, 122, kYes, ok, okArg1, okArg2);
      rows[1] = Row(162, 122, kNo, cancel, 0, 0);
      break;
    case MESSAGE_TYPE_NO: rows[0] = Row(106, 123, kNo, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_CASH_OK: rows[0] = Row(179 + s, 99, kCashOkImx, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_JUMP: rows[0] = Row(106, 123, kJump, ok, okArg1, okArg2); break;
    case MESSAGE_TYPE_YES_NO_CUT:
      rows[0] = Row(109, 123, kYes, ok, okArg1, okArg2);
      rows[1] = Row(200, 123, kNo, cancel, 0, 0);
      rows[2] = Row(17, 123, kCut, third, 0, 0);
      break;
    case MESSAGE_TYPE_COUNTDOWN_5: rows[0] = Row(106, 123, kCancel, cancel, okArg1, okArg2); break;
    case MESSAGE_TYPE_YES_CUT_BLOCK:
      rows[0] = Row(103 + s, 99, kYesImx, ok, okArg1, okArg2);
      rows[1] = Row(179 + s, 99, kCutImx, cancel, 0, 0);
      rows[2] = Row(29 + s, 99, kBlockImx, third, 0, 0);
      break;
    default: break;
  }
  AddButtons(rows);

  const uint32_t now = timeGetTime();
  // Just the pointer to the text is kept, and RewrapCountdown reads it on each draw, so the
  // caller's string must stay valid while a count-down box is up.
  if (type == MESSAGE_TYPE_COUNTDOWN_5 || type == MESSAGE_TYPE_COUNTDOWN_30) {
    m_dwStart = now;
    m_pszSuffix = text;
    m_pfnTimeout = ok;
  }
  m_iType = type;
  m_dwLastTick = now;
  return 1;
}

// A null text is stored as an empty one, which makes the next release clear the box without
// showing another.
int BCMessageMenu::SetPendingMessage(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel) {
  m_bPending = 1;
  SafeCopyDbcs(m_szPending, text ? text : "", MESSAGE_MENU_PENDING_MAX);
  m_iType = type;
  m_pfnPendingOk = ok;
  m_pfnPendingCancel = cancel;
  return 1;
}

int BCMessageMenu::ClearControls() {
  m_bGuildWarTerms = 0;
  // The flag alone is dropped. The pending text, type and callbacks survive, which lets
  // OnLButtonUp clear the old box first and then build the new one from them.
  m_bPending = 0;
  return BCMenu::ClearControls();
}

int BCMessageMenu::OnLButtonUp(int x, int y) {
  // One scope over both steps: the old box's buttons stay alive until the
  // pending message has replaced them.
  RoutingScope scope(this);
  const int count = BCMenu::OnLButtonUp(x, y);
  // The flag is read after the base class has handled the release, so a message made pending
  // during that call is shown at once. It comes up centred, with zero callback arguments, Enter
  // allowed and Escape ignored.
  if (m_bPending) {
    ClearControls();
    if (m_szPending[0])
      ShowMessage(m_szPending, m_iType, m_pfnPendingOk, m_pfnPendingCancel, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  return count;
}

int BCMessageMenu::OnKey(uint16_t virtualKey) {
  if (m_iState != MENU_STATE_OPEN) return 0;
  if (virtualKey == 13 || virtualKey == 32) return OnEnterKey();
  if (virtualKey == 27 && m_bEscapeCloses) {
    Close();
    return 1;
  }
  return 0;
}

int BCMessageMenu::OnEnterKey() {
  if (m_iState != MENU_STATE_OPEN || m_bEnterBlocked) return 0;
  // Enter does not press the cancel button of the 5-second count-down, whose type lies above this
  // range.
  if (m_iType < MESSAGE_TYPE_OK || m_iType > MESSAGE_TYPE_CASH_OK || m_apButtons[0] == nullptr) return 0;
  RoutingScope scope(this);
  return m_apButtons[0]->Click();
}

void BCMessageMenu::Tick() {
  if (m_iState != MENU_STATE_OPEN) return;
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x20 is
  // 0x30, or 48 ms.
  if (now - m_dwLastTick < MESSAGE_MENU_TICK_MS) return;
  m_dwLastTick = now;
  bool timedOut = false;
  if (m_iType == MESSAGE_TYPE_COUNTDOWN_5) timedOut = now - m_dwStart >= MESSAGE_MENU_TIMEOUT_7_MS;
  // The 30-second type counts from the shared closing start, not from when the box was shown: a
  // box opened 10 seconds into it times out after 20.
  if (m_iType == MESSAGE_TYPE_COUNTDOWN_30) timedOut = now - g_dwClosingCountdownStart >= MESSAGE_MENU_TIMEOUT_9_MS;
  if (!timedOut || m_pfnTimeout == nullptr) return;
  RoutingScope scope(this);
  const uint32_t generation = ControlsGeneration();
  m_pfnTimeout(0, 0, &m_timeoutCaller);
  // A time-out that put a new message on the box leaves that one open.
  if (generation == ControlsGeneration()) Close();
}

void BCMessageMenu::RewrapCountdown(uint32_t now) {
  char text[512];
  const char* suffix = m_pszSuffix ? m_pszSuffix : "";
  if (m_iType == MESSAGE_TYPE_COUNTDOWN_5) {
    // Whole elapsed seconds are subtracted: 1800 ms after the start the text opens with 5 - 1 = 4.
    // snprintf cuts a long suffix to fit the buffer.
    std::snprintf(text, sizeof(text), "%d%s", 5 - int((now - m_dwStart) / 1000), suffix);
  } else {
    std::snprintf(text, sizeof(text), "%s<BR>%d%s", TextOf(MESSAGE_MENU_TEXT_COUNTDOWN),
                  30 - int((now - g_dwClosingCountdownStart) / 1000), suffix);
  }
  WrapMessage(text);
}

void BCMessageMenu::Draw() {
  if (m_iState == MENU_STATE_CLOSING) return;
  // The blend flag is set just for the base class's drawing; the reset to 0 afterwards also drops
  // any other draw flag the pictures had.
  for (BCImage* picture : m_apImages)
    if (picture) picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  BCMenu::Draw();
  for (BCImage* picture : m_apImages)
    if (picture) picture->m_dwDrawFlags = 0;

  if (m_iType == MESSAGE_TYPE_COUNTDOWN_5 || m_iType == MESSAGE_TYPE_COUNTDOWN_30) RewrapCountdown(timeGetTime());

  const int kel = g_iNationCode == kKelEdition;
  int textX = 0x7FFFFFFF, total = 0;
  int heights[MESSAGE_MENU_LINES] = {};
  for (int i = 0; i < MESSAGE_MENU_LINES; ++i) {
    if (m_aszLines[i][0] == 0) continue;
    int width = 0, height = 0;
    Measure(kel, kel ? kKelMeasureFont : kMessageFont, m_aszLines[i], &width, &height);
    const int x = (m_iBoxWidth - width) / 2 + m_iBoxX;
    if (x < textX) textX = x;
    // Heights come from the font that draws the lines, even in the edition whose widths are
    // measured with the texture font.
    int w3 = 0;
    Measure(0, kMessageFont, m_aszLines[i], &w3, &heights[i]);
    total += heights[i] + 5;
  }
  int h = ((m_apButtons[0] ? 86 : 119) - total) / 2 + 33;
  if (m_bGuildWarTerms) h += 19;
  BCDxFont* font = g_pDxFonts[kMessageFont];
  int y = m_iBoxY + h;
  for (int i = 0; i < MESSAGE_MENU_LINES; ++i) {
    if (m_aszLines[i][0] == 0) continue;
    if (font) font->DrawText(textX, y, kWhite, m_aszLines[i], DX_FONT_STYLE_PLAIN);
    y += heights[i] + 5;
  }

  int kind = 0, minutes = 0;
  if (m_bGuildWarTerms && g_messageMenuHooks.pfnGetPendingGuildWar &&
      g_messageMenuHooks.pfnGetPendingGuildWar(&kind, &minutes)) {
    if (BCDxFont* gwFont = g_pDxFonts[kGwFont]) {
      gwFont->DrawText(m_iBoxX + 79, m_iBoxY + 133, kWhite,
                       TextOf(kind == 1 ? MESSAGE_MENU_TEXT_GW_KIND1 : MESSAGE_MENU_TEXT_GW_KIND0),
                       DX_FONT_STYLE_PLAIN);
      char terms[128];
      // Splits the duration into hours and minutes: 90 gives 1 and 30.
      std::snprintf(terms, sizeof(terms), "%d%s %d%s", minutes / 60, TextOf(MESSAGE_MENU_TEXT_HOURS), minutes % 60,
                    TextOf(MESSAGE_MENU_TEXT_MINUTES));
      gwFont->DrawText(m_iBoxX + 79, m_iBoxY + 157, kWhite, terms, DX_FONT_STYLE_PLAIN);
    }
  }
  if (m_bShortText) {
    if (kel) {
      if (BCTextureFont* shortFont = g_pTextureFonts[kKelMeasureFont])
        shortFont->DrawText(float(m_iBoxX + 92), float(m_iBoxY + 97), kWhite, m_szShort);
    } else if (font) {
      font->DrawText(m_iBoxX + 92, m_iBoxY + 97, kWhite, m_szShort, DX_FONT_STYLE_PLAIN);
    }
  }
}

// Texts can lie back to back in one buffer: the answer of one call is the text for the next. A
// text over 255 bytes is not cut but left out, and the unchanged pointer tells the caller so.
const char* BCMessageMenu::SetExtraText(int index, const char* text) {
  if (text == nullptr || index < 0 || index >= MESSAGE_MENU_EXTRA_COUNT) return text;
  const size_t length = std::strlen(text);
  if (length > size_t(MESSAGE_MENU_EXTRA_MAX)) return text;
  std::memcpy(m_aszExtra[index], text, length + 1);
  return text + length + 1;
}

const char* BCMessageMenu::GetExtraText(int index) {
  if (index < 0 || index >= MESSAGE_MENU_EXTRA_COUNT) return nullptr;
  return m_aszExtra[index];
}

int BCMessageMenu::ShowGradeNotice(UIButtonCallback ok) {
  m_bGuildWarTerms = m_bShortText = m_bEnterBlocked = m_bEscapeCloses = 0;
  m_pszSuffix = nullptr;
  m_pfnTimeout = nullptr;
  m_iTag = MESSAGE_TAG_GRADE_NOTICE;
  m_iState = MENU_STATE_OPEN;
  ++m_uShowCount;
  PlaceBox(kGradePicture, 0, 0, 0);
  const ButtonDef rows[2] = {Row(106, 123, kYes, ok, 0, 0), ButtonDef{}};
  AddButtons(rows);
  std::memset(m_aszLines, 0, sizeof(m_aszLines));
  m_dwLastTick = timeGetTime();
  // With this type OnEnterKey answers 0, so Enter and Space do not press the button and it has to
  // be clicked.
  m_iType = MESSAGE_TYPE_NOTICE;
  return 1;
}

int BCMessageMenu::ShowHealthNotice(UIButtonCallback ok) {
  // Draw shows whatever lines are stored, so the previous message's words have to be cleared from
  // a box that wraps no text of its own.
  std::memset(m_aszLines, 0, sizeof(m_aszLines));
  m_bShortText = 0;
  m_iTag = MESSAGE_TAG_MESSAGE;
  m_iState = MENU_STATE_OPEN;
  ++m_uShowCount;
  PlaceBox(kHealthPicture, 0, 0, 0);
  const ButtonDef rows[2] = {Row(81, 213, kOk, ok, 0, 0), ButtonDef{}};
  AddButtons(rows);
  return 1;
}

int BCMessageMenu::ShowCampaignEntry(const char* text, const char* shortText, int type, UIButtonCallback ok,
                                     UIButtonCallback cancel, intptr_t okArg1, intptr_t okArg2) {
  m_bGuildWarTerms = 0;
  m_bShortText = 1;
  SafeCopyDbcs(m_szShort, shortText, MESSAGE_MENU_SHORT_MAX);
  m_iTag = MESSAGE_TAG_MESSAGE;
  m_bEnterBlocked = m_bEscapeCloses = 0;
  m_iState = MENU_STATE_OPEN;
  ++m_uShowCount;
  // The last 0 turns break marks off, so one in this text is wrapped as ordinary characters.
  WrapText(text, kCampaignWidth, 1, kKelMeasureFont, 0);
  PlaceBox(kCampaignPicture, 0, 0, 0);
  const ButtonDef end{};
  ButtonDef rows[3] = {end, end, end};
  CampaignBoxRows(rows, type, Row(143, 122, kEntryImx, ok, okArg1, okArg2), Row(219, 122, kNoImx, cancel, 0, 0), ok,
                  okArg1, okArg2);
  AddButtons(rows);
  m_iType = type;
  return 1;
}

int BCMessageMenu::ShowGwBox(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel, intptr_t okArg1,
                             intptr_t okArg2) {
  // This flag makes Draw move the text 19 lower and print the pending guild war's kind and
  // duration at fixed places in the box.
  m_bGuildWarTerms = 1;
  m_bShortText = 0;
  m_iTag = MESSAGE_TAG_MESSAGE;
  m_iState = MENU_STATE_OPEN;
  ++m_uShowCount;
  WrapText(text, kCampaignWidth, 1, kKelMeasureFont, 0);
  PlaceBox(kGwPicture, 0, 0, 0);
  const ButtonDef end{};
  ButtonDef rows[3] = {end, end, end};
  CampaignBoxRows(rows, type, Row(51, 186, kYes, ok, okArg1, okArg2), Row(194, 186, kNo, cancel, 0, 0), ok, okArg1,
                  okArg2);
  AddButtons(rows);
  m_iType = type;
  return 1;
}
