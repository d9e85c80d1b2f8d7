/*
 * Runs the two castle tax windows: one edits a local copy of three rates and sends them packed
 * into one number, the other asks for the collected total and hosts a money box. The button
 * callbacks are free functions, so they find their window by panel id or go through g_bcUI. The
 * rates are copied from g_aiCastleTaxRate when the window opens and stay local until OK sends
 * them. The total is read from g_iCastleTaxTotal at each draw, so a value stored there later shows
 * without reopening.
 */
#include "windows/social/castle_tax_panels.h"

#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"

namespace {
constexpr int kTaxFont = 6;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kTextNotCastleMaster = 1135;
constexpr int kTextNotGuildMaster = 1185;
constexpr uint8_t kGuildMaster = 1;

const char* const kOk = ".\\img\\inter\\common\\ok";
const char* const kCancel = ".\\img\\inter\\common\\cancel";
const char* const kPlus = ".\\img\\inter\\common\\plus_";
const char* const kMinus = ".\\img\\inter\\common\\minus_";
const char* const kTax = ".\\img\\inter\\common\\tax";

BCPanel* Panel(int id) { return g_bcUI.GetPanel(id); }

// SendRates belongs to the derived class, hence the cast; a missing panel, or one of another type,
// gives null and the result 0.
int32_t TaxInfoOk(intptr_t, intptr_t, BCButton*) {
  auto* panel = dynamic_cast<BCCastleTaxInfoPanel*>(Panel(CASTLE_TAX_INFO_PANEL_ID));
  return panel ? panel->SendRates() : 0;
}
int32_t TaxInfoCancel(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = Panel(CASTLE_TAX_INFO_PANEL_ID)) panel->Close();
  return 1;
}
// arg1: the rate (0 to 2), arg2: +1 or -1.
int32_t TaxInfoStep(intptr_t rate, intptr_t by, BCButton*) {
  BCPanel* panel = Panel(CASTLE_TAX_INFO_PANEL_ID);
  if (!panel) return 0;
  // The row is the rate and the column the direction, 0 for down and 1 for up. The arguments (1,
  // -1) pick steps[1][0], DecTaxRate2, which the settings window turns into Step(1, -1).
  void (BCPanel::*const steps[3][2])() = {{&BCPanel::DecTaxRate1, &BCPanel::IncTaxRate1},
                                          {&BCPanel::DecTaxRate2, &BCPanel::IncTaxRate2},
                                          {&BCPanel::DecTaxRate3, &BCPanel::IncTaxRate3}};
  // Must come before the table is indexed, which has just three rows.
  if (rate < 0 || rate > 2) return 0;
  (panel->*steps[rate][by > 0 ? 1 : 0])();
  return 1;
}
int32_t TaxWithdrawOpenBox(intptr_t, intptr_t, BCButton*) { return g_bcUI.CastleTaxWithdrawOpenTaxBox(); }
int32_t TaxWithdrawCancel(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseCastleTaxWithdrawPanel(); }

void DrawButtons(BCPanel* panel) {
  for (BCButton* button : panel->m_apButtons)
    if (button) button->Draw();
}

void DrawText6(int x, int y, const char* text) {
  if (BCDxFont* font = g_pDxFonts[kTaxFont]) font->DrawText(x, y, kWhite, text, 0);
}

// A missing font or a failed measurement gives 0, so centred text then starts at the middle of its
// column.
int TextWidth6(const char* text) {
  BCDxFont* font = g_pDxFonts[kTaxFont];
  PlatTextSize size;
  if (!font || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

struct RateButton {
  int dx, dy;
  const char* picture;
  int rate, by;
};
// Entry i becomes button 2 + i, after OK and Cancel. Layout uses the table both to build and to
// move the buttons, so a changed offset takes effect in both.
const RateButton kRateButtons[6] = {{224, 54, kPlus, 0, 1},   {205, 54, kMinus, 0, -1}, {224, 76, kPlus, 1, 1},
                                    {205, 76, kMinus, 1, -1}, {224, 99, kPlus, 2, 1},   {205, 99, kMinus, 2, -1}};
}  // namespace

// Cutting each rate to 8 bits before the shift keeps it out of its neighbour's byte. Rates 3, 5
// and 10 give 0x0A0503.
uint32_t PackCastleTaxRates(int rate1, int rate2, int rate3) {
  return uint32_t(uint8_t(rate1)) | uint32_t(uint8_t(rate2)) << 8 | uint32_t(uint8_t(rate3)) << 16;
}

// ---- The settings window

int BCCastleTaxInfoPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  m_aiRates[0] = m_aiRates[1] = m_aiRates[2] = 0;
  return 1;
}

void BCCastleTaxInfoPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCCastleTaxInfoPanel::Layout(int moveOnly) {
  const int x = m_iLeft, y = m_iTop;
  struct Place {
    int dx, dy;
  };
  // The first two places are OK and Cancel and must match the offsets used when those buttons are
  // built below; the remaining six are filled from kRateButtons.
  Place places[8] = {{48, 130}, {155, 130}};
  for (int i = 0; i < 6; ++i) places[2 + i] = {kRateButtons[i].dx, kRateButtons[i].dy};
  if (moveOnly) {
    for (int i = 0; i < 8; ++i)
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(x + places[i].dx, y + places[i].dy);
    return;
  }
  // A full layout frees the old buttons before refilling their slots, so repeating it leaks
  // nothing; deleting a null slot has no effect.
  for (int i = 0; i < 8; ++i) {
    delete m_apButtons[i];
    m_apButtons[i] = nullptr;
  }
  m_apButtons[0] = MakePictureButton(this, 0, x + 48, y + 130, kOk, TaxInfoOk);
  m_apButtons[1] = MakePictureButton(this, 1, x + 155, y + 130, kCancel, TaxInfoCancel);
  for (int i = 0; i < 6; ++i) {
    const RateButton& b = kRateButtons[i];
    m_apButtons[2 + i] = MakePictureButton(this, 2 + i, x + b.dx, y + b.dy, b.picture, TaxInfoStep, b.rate, b.by);
  }
}

// Holds the rate within 0 to CASTLE_TAX_RATE_MAX: at 10 a step up gives 11 and is set back to 10,
// at 0 a step down gives -1 and is set back to 0. The index is not checked here; the callers pass
// 0 to 2.
void BCCastleTaxInfoPanel::Step(int rate, int by) {
  int value = m_aiRates[rate] + by;
  if (value > CASTLE_TAX_RATE_MAX) value = CASTLE_TAX_RATE_MAX;
  if (value < 0) value = 0;
  m_aiRates[rate] = value;
}

void BCCastleTaxInfoPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  StoreVisible(1);
  // Reloading at each opening drops edits left from an earlier opening that was cancelled.
  for (int i = 0; i < CASTLE_TAX_RATES; ++i) m_aiRates[i] = g_aiCastleTaxRate[i].load();
}

void BCCastleTaxInfoPanel::Close() { StoreVisible(0); }

void BCCastleTaxInfoPanel::CloseTopmost() {
  if (m_bVisible) Close();
}

int BCCastleTaxInfoPanel::SendRates() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return 0;
  // Both conditions are needed: the master of another guild is turned away too. The guild names
  // are compared without regard to letter case.
  if (unit->m_byGuildRank == kGuildMaster && strcasecmp(unit->GetGuildName(), g_szCastleGuild) == 0) {
    SendPlayerUnitAction(CASTLE_TAX_SET_ACTION, PackCastleTaxRates(m_aiRates[0], m_aiRates[1], m_aiRates[2]));
    Close();
    return 1;
  }
  AddSystemChatMsg(TextOf(kTextNotCastleMaster));
  return 0;
}

void BCCastleTaxInfoPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  for (int i = 0; i < 3; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(m_aiRates[i]));
    // Centres the number in a 50-pixel column that starts 136 pixels from the left edge: a text 14
    // pixels wide starts at 136 + 18 = 154. The rows are 23 pixels apart.
    DrawText6(m_iLeft + 136 + (50 - TextWidth6(text)) / 2, m_iTop + 56 + 23 * i, text);
  }
  DrawButtons(this);
}

// Answers 1 for any mouse event while the window is visible, whether or not a button was under the
// pointer, and 0 when hidden.
int BCCastleTaxInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  ToEveryButton(handler, x, y);
  return 1;
}

int BCCastleTaxInfoPanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCCastleTaxInfoPanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCCastleTaxInfoPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }
int BCCastleTaxInfoPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCCastleTaxInfoPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }

// ---- The withdrawal window

int BCCastleTaxWithdrawPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  delete m_apButtons[0];
  delete m_apButtons[1];
  m_apButtons[0] = MakePictureButton(this, 0, m_iLeft + 32, m_iTop + 79, kTax, TaxWithdrawOpenBox);
  m_apButtons[1] = MakePictureButton(this, 1, m_iLeft + 167, m_iTop + 79, kCancel, TaxWithdrawCancel);
  SetupTaxWithdrawBox(&m_taxBox);
  return 1;
}

void BCCastleTaxWithdrawPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // The offsets repeat those in Init; change them together, or the buttons jump when the window is
  // laid out again.
  if (m_apButtons[0]) m_apButtons[0]->MoveTo(m_iLeft + 32, m_iTop + 79);
  if (m_apButtons[1]) m_apButtons[1]->MoveTo(m_iLeft + 167, m_iTop + 79);
}

void BCCastleTaxWithdrawPanel::Release() {
  m_taxBox.Close();
  BCPanel::Release();
}

void BCCastleTaxWithdrawPanel::Open() {
  if (m_bVisible) return;
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return;
  if (unit->m_byGuildRank != kGuildMaster) {
    g_bcUI.ShowMsgBox(TextOf(kTextNotGuildMaster), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return;
  }
  StoreVisible(1);
  // Cleared before the request goes out, so the window does not show the total of an earlier
  // opening while it waits, and the reset cannot wipe out the new answer.
  g_iCastleTaxTotal = 0;
  uint8_t body[CASTLE_TAX_REQUEST_SIZE];
  // The nickname field comes first and the guild name field directly after it.
  PutNameField(body, unit->GetNickName());
  PutNameField(body + REQUEST_NAME_FIELD_SIZE, unit->GetGuildName());
  SendRequestBody(CASTLE_TAX_TOTAL_REQUEST, body, CASTLE_TAX_REQUEST_SIZE);
}

void BCCastleTaxWithdrawPanel::Close() {
  if (!m_bVisible) return;
  StoreVisible(0);
  // The character, IME and key handlers test only whether the box is open, not whether the window
  // is visible, so a box left open would go on taking input behind a hidden window.
  if (m_taxBox.m_bOpen) m_taxBox.Close();
}

void BCCastleTaxWithdrawPanel::CloseTopmost() {
  if (!m_bVisible) return;
  if (m_taxBox.m_bOpen)
    m_taxBox.Close();
  else
    Close();
}

// Refuses while the window is hidden, since an open box would take keyboard input without being
// drawn.
void BCCastleTaxWithdrawPanel::OpenTaxBox() {
  if (m_bVisible) m_taxBox.Open();
}

void BCCastleTaxWithdrawPanel::CloseTaxBox() {
  if (m_bVisible) m_taxBox.Close();
}

int64_t BCCastleTaxWithdrawPanel::GetTaxAmount() { return m_taxBox.GetNumber(); }

void BCCastleTaxWithdrawPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  DrawButtons(this);
  // Large enough for any 64-bit value: the longest has 20 characters with its sign, plus the
  // terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, int64_t(g_iCastleTaxTotal.load()));
  DrawText6(m_iLeft + 95, m_iTop + 53, text);
  // Drawn last so that the box lies over the window's own buttons and text.
  m_taxBox.Draw();
}

// Returns 1 for any character while the box is open, whatever the box made of it, and 0 otherwise.
// The IME and key handlers below follow the same rule.
int BCCastleTaxWithdrawPanel::OnChar(int ch) {
  if (!m_taxBox.m_bOpen) return 0;
  m_taxBox.OnChar(ch);
  return 1;
}

int BCCastleTaxWithdrawPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_taxBox.m_bOpen) return 0;
  m_taxBox.OnImeComposition(window, wParam, lParam);
  return 1;
}

int BCCastleTaxWithdrawPanel::OnKeyDown(int key) {
  if (!m_taxBox.m_bOpen) return 0;
  m_taxBox.OnKeyDown(key);
  return 1;
}

// While the box is open it gets the mouse events alone and its own result is returned, so the
// window's buttons cannot be pressed behind it. Otherwise the event goes to the buttons and the
// result is 1.
int BCCastleTaxWithdrawPanel::ToControls(int (BCButton::*handler)(int, int),
                                         int (BCMoneyInputBox::*boxHandler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  if (m_taxBox.m_bOpen) return (m_taxBox.*boxHandler)(x, y);
  ToEveryButton(handler, x, y);
  return 1;
}

int BCCastleTaxWithdrawPanel::OnLButtonDown(int x, int y) {
  return ToControls(&BCButton::OnLButtonDown, &BCMoneyInputBox::OnLButtonDown, x, y);
}
int BCCastleTaxWithdrawPanel::OnLButtonUp(int x, int y) {
  return ToControls(&BCButton::OnLButtonUp, &BCMoneyInputBox::OnLButtonUp, x, y);
}
int BCCastleTaxWithdrawPanel::OnMouseMove(int x, int y) {
  return ToControls(&BCButton::OnMouseMove, &BCMoneyInputBox::OnMouseMove, x, y);
}
int BCCastleTaxWithdrawPanel::OnRButtonDown(int x, int y) {
  return ToControls(&BCButton::OnRButtonDown, &BCMoneyInputBox::OnRButtonDown, x, y);
}
int BCCastleTaxWithdrawPanel::OnRButtonUp(int x, int y) {
  return ToControls(&BCButton::OnRButtonUp, &BCMoneyInputBox::OnRButtonUp, x, y);
}
