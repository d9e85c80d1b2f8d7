/*
 * Edits the chat options through a working copy. Open loads the copy from the client options, and
 * a click reaches OnLButtonUp, which feeds the two buttons first and then lets SetRow change the
 * copy. ChosenSpot reads it back so Draw can place the marks. The OK callback runs
 * ApplyChatOptions, which publishes and saves a differing copy; the Cancel callback only calls
 * Close, which zeroes it. Layout derives the buttons and the click spots from the frame origin, so
 * it has to run again whenever the window moves.
 */
#include "windows/social/chat_option_panel.h"

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/image/image.h"
#include "frontend/option_file.h"
#include "ui/button.h"
#include "uimgr/ui.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kRowY[CHAT_OPTION_ROWS] = {48, 67, 86, 105, 124, 144, 167, 186, 206};
constexpr int kButtonY = 229;
constexpr int kButtonX[2] = {18, 119};
const char* const kButtonPictures[2] = {".\\img\\inter\\common\\ok", ".\\img\\inter\\common\\cancel"};
const UIButtonCallback kButtonCallbacks[2] = {OnChatOptionsOk, OnChatOptionsCancel};

// Null when the panel is absent or has another type; the callbacks then do nothing and still
// return 1.
BCShowChatOptionPanel* Window() { return dynamic_cast<BCShowChatOptionPanel*>(g_bcUI.GetPanel(CHAT_OPTIONS_PANEL_ID)); }

// Both edges count as inside, so a spot at x 128 with size 15 takes 128 through 143, sixteen
// pixels.
int InSpot(const ChatOptionSpot& s, int x, int y) { return s.left <= x && x <= s.right && s.top <= y && y <= s.bottom; }
}  // namespace

int ChatOptionRowY(int row) { return row >= 0 && row < CHAT_OPTION_ROWS ? kRowY[row] : 0; }

int32_t OnChatOptionsOk(intptr_t, intptr_t, BCButton*) {
  if (BCShowChatOptionPanel* w = Window()) w->ApplyChatOptions();
  return 1;
}

int32_t OnChatOptionsCancel(intptr_t, intptr_t, BCButton*) {
  if (BCShowChatOptionPanel* w = Window()) w->Close();
  return 1;
}

BCShowChatOptionPanel::~BCShowChatOptionPanel() {
  delete m_pMark;
  m_pMark = nullptr;
}

int BCShowChatOptionPanel::Init(const PanelDef* def, int arg) {
  const int loaded = BCPanel::Init(def, arg);
  // Frees the mark of an earlier Init, so running Init again does not leak it.
  delete m_pMark;
  m_pMark = new BCImage;
  if (!m_pMark->Load(CHAT_OPTION_MARK_PICTURE, GFX_POOL_MANAGED)) {
    WriteErrorLog("Cannot Load '%s'", CHAT_OPTION_MARK_PICTURE);
    // A failed load leaves the pointer null and Draw leaves the marks out. The return value does
    // not show it, since that comes from the base Init alone.
    delete m_pMark;
    m_pMark = nullptr;
  }
  Layout(0);
  return loaded;
}

void BCShowChatOptionPanel::Release() {
  delete m_pMark;
  // Cleared because the destructor deletes the same pointer later.
  m_pMark = nullptr;
  BCPanel::Release();
}

int BCShowChatOptionPanel::Toggle() {
  OpenOrClose();
  return 1;
}

void BCShowChatOptionPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCShowChatOptionPanel::Layout(int moveOnly) {
  const int fx = FrameX(), fy = FrameY();
  for (int b = 0; b < 2; ++b) {
    const int x = fx + kButtonX[b], y = fy + kButtonY;
    // A move keeps the existing button objects; otherwise each one is deleted and built anew. The
    // spots below are recomputed in both cases.
    if (moveOnly) {
      if (m_apButtons[b]) m_apButtons[b]->MoveTo(x, y);
      continue;
    }
    delete m_apButtons[b];
    ButtonDef def;
    def.iId = b;
    def.x = x;
    def.y = y;
    def.pszName = kButtonPictures[b];
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = kButtonCallbacks[b];
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[b] = button;
  }
  for (int row = 0; row < CHAT_OPTION_ROWS; ++row) {
    const int top = fy + kRowY[row];
    for (int side = 0; side < 2; ++side) {
      const int left = fx + (side ? CHAT_OPTION_RIGHT_SPOT_X : CHAT_OPTION_LEFT_SPOT_X);
      // Row 0, right side: left is fx + 187 and top is fy + 48, so the spot ends at fx + 202, fy +
      // 63.
      m_aSpots[row][side] = {left, top, left + CHAT_OPTION_SPOT_SIZE, top + CHAT_OPTION_SPOT_SIZE};
    }
  }
}

void BCShowChatOptionPanel::Open() {
  // Opening an already open window must not reload the copy, or the choices made so far would be
  // lost.
  if (m_bVisible) return;
  StoreVisible(1);
  const ClientOptions& o = g_clientOptions;
  m_byMask = uint8_t(o.m_iChatHideBits & CHAT_OPTION_MASK_BITS);
  m_iA = o.m_iChatOption2;
  m_iB = o.m_iChatOption3;
  m_iC = o.m_iChatOption4;
  m_iD = o.m_iChatOption5;
}

void BCShowChatOptionPanel::Close() {
  StoreVisible(0);
  m_byMask = 0;
  m_iA = m_iB = m_iC = m_iD = 0;
}

void BCShowChatOptionPanel::ApplyChatOptions() {
  const ClientOptions& o = g_clientOptions;
  // The switches were loaded unconverted, so a row nobody clicked compares equal whatever number
  // the option holds.
  const bool same = uint8_t(o.m_iChatHideBits & CHAT_OPTION_MASK_BITS) == m_byMask && o.m_iChatOption2 == m_iA &&
                    o.m_iChatOption3 == m_iB && o.m_iChatOption4 == m_iC && o.m_iChatOption5 == m_iD;
  if (!same) {
    ClientOptions changed = g_clientOptions;
    // Replaces only the low five bits. With 0x65 stored and a mask of 0x03 the result is 0x60 |
    // 0x03 = 0x63.
    changed.m_iChatHideBits = (changed.m_iChatHideBits & ~int32_t(CHAT_OPTION_MASK_BITS)) | m_byMask;
    changed.m_iChatOption2 = m_iA;
    changed.m_iChatOption3 = m_iB;
    changed.m_iChatOption4 = m_iC;
    changed.m_iChatOption5 = m_iD;
    PublishClientOptions(changed);
    SaveClientOptions();
  }
  // Must come last, because Close zeroes the copy that was just compared and stored.
  Close();
}

// Row 8 (the own-channel filter) is the one whose left spot means 1.
void BCShowChatOptionPanel::SetRow(int row, int right) {
  if (row < CHAT_OPTION_MASK_ROWS) {
    // Row 2 owns bit 0x04: with a mask of 0x05, its left spot gives 0x01 and its right spot gives
    // 0x05 again.
    const uint8_t bit = uint8_t(1u << row);
    m_byMask = right ? uint8_t(m_byMask | bit) : uint8_t(m_byMask & ~bit);
    return;
  }
  switch (row) {
    case 5: m_iA = right; break;
    case 6: m_iB = right; break;
    case 7: m_iC = right ? 0 : 1; break;
    default: m_iD = right; break;
  }
}

// The inverse of SetRow, including the flipped index 7; change both together or the mark appears
// on the side opposite to the click.
int BCShowChatOptionPanel::ChosenSpot(int row) const {
  if (row < CHAT_OPTION_MASK_ROWS) return (m_byMask >> row) & 1;
  switch (row) {
    case 5: return m_iA != 0;
    case 6: return m_iB != 0;
    case 7: return m_iC == 0;
    default: return m_iD != 0;
  }
}

// Returns 0 only while the window is hidden; otherwise 1, even if no button was under the point.
int BCShowChatOptionPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  for (int b = 0; b < 2; ++b)
    if (m_apButtons[b]) (m_apButtons[b]->*handler)(x, y);
  return 1;
}

int BCShowChatOptionPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnLButtonUp, x, y);
  // OK or Cancel may have closed the window (and dropped the copy).
  if (!m_bVisible) return 1;
  // The first spot containing the point wins, and a click outside the spots changes nothing.
  for (int row = 0; row < CHAT_OPTION_ROWS; ++row) {
    if (InSpot(m_aSpots[row][0], x, y)) {
      SetRow(row, 0);
      break;
    }
    if (InSpot(m_aSpots[row][1], x, y)) {
      SetRow(row, 1);
      break;
    }
  }
  return 1;
}

int BCShowChatOptionPanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCShowChatOptionPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCShowChatOptionPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCShowChatOptionPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }

void BCShowChatOptionPanel::Draw() {
  if (!m_bVisible) return;
  if (m_apImages[0]) m_apImages[0]->Draw(float(FrameX()), float(FrameY()), 0, 1.0f, 1.0f);
  // Edition 3 gets marks for the five mask rows only, not for the four switches.
  const int rows = g_iNationCode == kKelEdition ? CHAT_OPTION_MASK_ROWS : CHAT_OPTION_ROWS;
  if (m_pMark)
    for (int row = 0; row < rows; ++row) {
      const ChatOptionSpot& s = m_aSpots[row][ChosenSpot(row)];
      m_pMark->Draw(float(s.left), float(s.top), 0, 1.0f, 1.0f);
    }
  for (int b = 0; b < 2; ++b)
    if (m_apButtons[b]) m_apButtons[b]->Draw();
}
