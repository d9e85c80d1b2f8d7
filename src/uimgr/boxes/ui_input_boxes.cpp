// The input boxes' generic members and their special openings.
#include "objects/my_unit_holder.h"
#include "ui/input_box_actions.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"

namespace {
// Both a missing input and a null text become an empty string, so the getters below never return
// null and callers can compare or measure the result directly.
const char* TextOf(const TextInputMgr* input) {
  const char* text = input ? input->GetText() : nullptr;
  return text ? text : "";
}
}  // namespace

// The one accessor here that takes its index from the caller, hence the range test: -1 and
// UI_INPUT_BOX_COUNT both give null. The other members use constant indexes, so the array must
// hold at least 25 boxes.
BCMoneyInputBox* BCUI::GetInputBox(int index) {
  return index >= 0 && index < UI_INPUT_BOX_COUNT ? &m_inputBox[index] : nullptr;
}

void BCUI::OpenInputBox0() { m_inputBox[0].Open(); }

void BCUI::CloseInputBox0() { m_inputBox[0].Close(); }

// Returned at full width and without a range check; a caller such as ConfirmAmount tests the
// limits before it narrows the number.
int64_t BCUI::GetInputBoxNumber0() { return m_inputBox[0].GetNumber(); }

// Turns the flag into exactly 1 or 0, as the other open tests here do.
int BCUI::IsInputBox0Open() const { return m_inputBox[0].m_bOpen ? 1 : 0; }

void BCUI::OpenInputBox1() { m_inputBox[1].Open(); }

void BCUI::CloseInputBox1() { m_inputBox[1].Close(); }

int64_t BCUI::GetInputBoxNumber1() { return m_inputBox[1].GetNumber(); }

void BCUI::OpenInputBox3() { m_inputBox[3].Open(); }

void BCUI::CloseInputBox3() { m_inputBox[3].Close(); }

int64_t BCUI::GetInputBoxNumber3() { return m_inputBox[3].GetNumber(); }

void BCUI::OpenInputBox4() { m_inputBox[4].Open(); }

void BCUI::CloseInputBox4() { m_inputBox[4].Close(); }

int64_t BCUI::GetInputBoxNumber4() { return m_inputBox[4].GetNumber(); }

void BCUI::OpenInputBox5() { m_inputBox[5].Open(); }

void BCUI::CloseInputBox5() { m_inputBox[5].Close(); }

int64_t BCUI::GetInputBoxNumber5() { return m_inputBox[5].GetNumber(); }

void BCUI::OpenInputBox7() { m_inputBox[7].Open(); }

void BCUI::CloseInputBox7() { m_inputBox[7].Close(); }

int64_t BCUI::GetInputBoxNumber7() { return m_inputBox[7].GetNumber(); }

void BCUI::OpenInputBox9() { m_inputBox[9].Open(); }

void BCUI::CloseInputBox9() { m_inputBox[9].Close(); }

int64_t BCUI::GetInputBoxNumber9() { return m_inputBox[9].GetNumber(); }

void BCUI::OpenInputBox11() { m_inputBox[11].Open(); }

void BCUI::CloseInputBox11() { m_inputBox[11].Close(); }

int64_t BCUI::GetInputBoxNumber11() { return m_inputBox[11].GetNumber(); }

void BCUI::OpenInputBox12() { m_inputBox[12].Open(); }

void BCUI::CloseInputBox12() { m_inputBox[12].Close(); }

int64_t BCUI::GetInputBoxNumber12() { return m_inputBox[12].GetNumber(); }

void BCUI::OpenInputBox13() { m_inputBox[13].Open(); }

void BCUI::CloseInputBox13() { m_inputBox[13].Close(); }

int64_t BCUI::GetInputBoxNumber13() { return m_inputBox[13].GetNumber(); }

void BCUI::OpenInputBox14() { m_inputBox[14].Open(); }

// ConfirmMaterialCount reaches this and the number getter through member pointers, as it does for
// box 15, so their signatures must stay the same for both boxes.
void BCUI::CloseInputBox14() { m_inputBox[14].Close(); }

int64_t BCUI::GetInputBoxNumber14() { return m_inputBox[14].GetNumber(); }

void BCUI::OpenInputBox15() { m_inputBox[15].Open(); }

void BCUI::CloseInputBox15() { m_inputBox[15].Close(); }

int64_t BCUI::GetInputBoxNumber15() { return m_inputBox[15].GetNumber(); }

// Opens the two password entries only while the player has a unit. ConfirmWarehousePasswordChange
// refuses without one too.
void BCUI::OpenInputBox8() {
  if (g_bcMyUnit.GetUnit()) m_inputBox[8].OpenPasswordPair();
}
// The same test guards the closing, so without a unit this call changes nothing.
void BCUI::CloseInputBox8() {
  if (g_bcMyUnit.GetUnit()) m_inputBox[8].Close();
}

// Choice 0 confirms with ConfirmPartExchange and choice 1 with ConfirmPartExchangeKind1. Any other
// choice opens nothing and comes back unchanged, so 5 returns 5; a result of 1 means the box was
// opened.
int BCUI::OpenItemCountBox(int choice) {
  if (choice != 0 && choice != 1) return choice;
  UIButtonCallback confirm = choice == 0 ? ConfirmPartExchange : ConfirmPartExchangeKind1;
  // The chosen callback is passed twice, around the close action, so both of those actions do the
  // same thing.
  m_inputBox[10].SetActionsAndOpen(confirm, CloseItemCountBox, confirm);
  return 1;
}

void BCUI::CloseInputBox10() { m_inputBox[10].Close(); }

int64_t BCUI::GetInputBoxNumber10() { return m_inputBox[10].GetNumber(); }

void BCUI::OpenInputBox16() { m_inputBox[16].OpenTextPair(); }

void BCUI::CloseInputBox16() { m_inputBox[16].Close(); }

void BCUI::CloseCasinoBox() { m_inputBox[17].Close(); }

int BCUI::IsCasinoBoxOpen() const { return m_inputBox[17].m_bOpen ? 1 : 0; }

void BCUI::OpenBuyCountBox(int value) { m_inputBox[18].OpenWithItemId(value); }

// Gives the item id the box holds, not the count typed into it; the count comes from
// GetInputBoxNumber18.
int BCUI::GetBuyCountValue() const { return m_inputBox[18].m_iItemId; }

void BCUI::CloseBuyCountBox() { m_inputBox[18].Close(); }

int64_t BCUI::GetInputBoxNumber18() { return m_inputBox[18].GetNumber(); }

int BCUI::IsInputBox18Open() const { return m_inputBox[18].m_bOpen ? 1 : 0; }

void BCUI::CloseLottoBox() { m_inputBox[19].Close(); }

int BCUI::IsInputBox19Open() const { return m_inputBox[19].m_bOpen ? 1 : 0; }

void BCUI::CloseInputBox20() { m_inputBox[20].Close(); }

void BCUI::OpenInputBox21(int a, int b, int c) { m_inputBox[21].OpenNumberPair(a, b, c); }

// ConfirmMarketRegister calls this only after the request went out, so a refused registration
// keeps what was typed.
void BCUI::CloseInputBox21() { m_inputBox[21].Close(); }

int BCUI::IsInputBox21Open() const { return m_inputBox[21].m_bOpen ? 1 : 0; }

void BCUI::OpenSerialBox() { m_inputBox[22].OpenSingle(); }

void BCUI::CloseInputBox22() { m_inputBox[22].Close(); }

// Box 23 has no fixed purpose here: each caller brings its own actions and arguments. They are
// handed over before Open, so the box does not open with those of an earlier caller. The result is
// 1 in each case.
int BCUI::OpenNumberInputBox(UIButtonCallback okAction, intptr_t okArg1, intptr_t okArg2, UIButtonCallback cancelAction,
                             intptr_t cancelArg1, intptr_t cancelArg2, UIButtonCallback enterAction, int enterArg1,
                             int enterArg2, int enterArg3) {
  m_inputBox[23].OpenWithActions(okAction, okArg1, okArg2, cancelAction, cancelArg1, cancelArg2, enterAction, enterArg1,
                                 enterArg2, enterArg3);
  m_inputBox[23].Open();
  return 1;
}
// Has the form of a button callback, so it can be given as the cancel action of box 23; it works
// on the global g_bcUI and ignores its arguments.
int32_t BCUI::CloseNumberInputBoxCallback(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseNumberInputBox();
  return 1;
}

void BCUI::CloseNumberInputBox() { m_inputBox[23].Close(); }

int64_t BCUI::GetNumberInputValue() { return m_inputBox[23].GetNumber(); }

int BCUI::IsInputBox23Open() const { return m_inputBox[23].m_bOpen ? 1 : 0; }

void BCUI::OpenItemValueBox(int a, intptr_t item, int b, int c) {
  // The item and c travel as button arguments, while b is not among them and has to be stored
  // separately on the next line.
  m_inputBox[24].OpenWithButtonArgs(0, a, item, 1, c);
  // ConfirmSmallCount reads this value to pick its command: 0 sends 8005, any other value 8016. It
  // must be set on each opening, or the value of the previous one would decide.
  m_inputBox[24].m_iValue1 = b;
}

void BCUI::CloseInputBox24() { m_inputBox[24].Close(); }

int BCUI::IsInputBox24Open() const { return m_inputBox[24].m_bOpen ? 1 : 0; }

// This and the next three return the inputs' own text without copying it, so callers should finish
// with the pointer before the box is closed or edited. A missing second input reads as empty,
// which the password change then reports as a mismatch.
const char* BCUI::GetInputBox8Text() { return TextOf(m_inputBox[8].m_pInput1); }
const char* BCUI::GetInputBox8Text2() { return TextOf(m_inputBox[8].m_pInput2); }
const char* BCUI::GetInputBox20Text() { return TextOf(m_inputBox[20].m_pInput1); }
const char* BCUI::GetInputBox20Text2() { return TextOf(m_inputBox[20].m_pInput2); }
