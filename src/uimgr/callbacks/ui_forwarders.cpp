// The window-table forwarders declared in ui_forwarders.inc.
#include "uimgr/ui.h"

namespace {
// Runs the operation on the window when there is one: 1, else 0.
template <typename R, typename... P, typename... A>
int Act(BCPanel* panel, R (BCPanel::*op)(P...), A... args) {
  // The operation's own result is dropped: 1 says that it was called, not that it changed
  // anything. Parameters and arguments are separate packs, so an argument may convert to the type
  // the operation takes. The pointer type matches non-const members of BCPanel; a const one would
  // not compile here.
  if (!panel) return 0;
  (panel->*op)(args...);
  return 1;
}
// The operation's answer, or a zero answer without a window.
template <typename R, typename... P, typename... A>
R Answer(BCPanel* panel, R (BCPanel::*op)(P...), A... args) {
  // R{} is 0 for the integer answers and a null pointer for the two text ones, so the answer alone
  // does not tell a missing window from a real zero.
  if (!panel) return R{};
  // A call through a member pointer still picks the derived window's override when the operation
  // is virtual, so naming the BCPanel member is enough.
  return (panel->*op)(args...);
}
}  // namespace

// The pattern of the whole table: look up the window by its slot number, then run one BCPanel
// operation on it. Without window 1 this is 0 and nothing happens; with it, AddStatPoint1(value)
// runs and the answer is 1. The value is not checked on the way.
int BCUI::CharAttrAddStatPoint1(int value) { return Act(Existing(1), &BCPanel::AddStatPoint1, value); }
int BCUI::CharAttrAddStatPoint2(int value) { return Act(Existing(1), &BCPanel::AddStatPoint2, value); }
int BCUI::CharAttrAddStatPoint3(int value) { return Act(Existing(1), &BCPanel::AddStatPoint3, value); }
int BCUI::CharAttrAddStatPoint4(int value) { return Act(Existing(1), &BCPanel::AddStatPoint4, value); }
int BCUI::CharAttrAddStatPoint5(int value) { return Act(Existing(1), &BCPanel::AddStatPoint5, value); }
int BCUI::CharAttrRemoveStatPoint1(int value) { return Act(Existing(1), &BCPanel::RemoveStatPoint1, value); }
int BCUI::CharAttrRemoveStatPoint2(int value) { return Act(Existing(1), &BCPanel::RemoveStatPoint2, value); }
int BCUI::CharAttrRemoveStatPoint3(int value) { return Act(Existing(1), &BCPanel::RemoveStatPoint3, value); }
int BCUI::CharAttrRemoveStatPoint4(int value) { return Act(Existing(1), &BCPanel::RemoveStatPoint4, value); }
int BCUI::CharAttrRemoveStatPoint5(int value) { return Act(Existing(1), &BCPanel::RemoveStatPoint5, value); }
// The extras have an add and a subtract operation for each of two values; value is handed on as
// given, so the sign is not changed here for the subtraction.
int BCUI::CharAttrAddStatExtra1(int value) { return Act(Existing(1), &BCPanel::AddStatExtra1, value); }
int BCUI::CharAttrSubStatExtra1(int value) { return Act(Existing(1), &BCPanel::SubStatExtra1, value); }
int BCUI::CharAttrAddStatExtra2(int value) { return Act(Existing(1), &BCPanel::AddStatExtra2, value); }
int BCUI::CharAttrSubStatExtra2(int value) { return Act(Existing(1), &BCPanel::SubStatExtra2, value); }
// Confirm and cancel take no values: whatever the add and remove calls built up has to be held by
// the window itself.
int BCUI::CharAttrConfirmStats() { return Act(Existing(1), &BCPanel::ConfirmStats); }
int BCUI::CharAttrCancelStats() { return Act(Existing(1), &BCPanel::CancelStats); }
// Looked up through Shown where most closers use Existing, so the answer is 0 whenever Shown
// yields no window 2. Window 35, the cash trade, has the same four forwarders with the same
// lookups.
int BCUI::CloseTradePanel() { return Act(Shown(2), &BCPanel::Close); }
// Uses Existing, unlike its neighbours for the input box, so the tab can be selected without the
// lookup through Shown.
int BCUI::TradeSelectTab(int tab) { return Act(Existing(2), &BCPanel::SelectTab, tab); }
int BCUI::TradeOpenInputBox1() { return Act(Shown(2), &BCPanel::OpenInputBox1); }
int BCUI::TradeCloseInputBox1() { return Act(Shown(2), &BCPanel::CloseInputBox1); }
int BCUI::CloseSkillTradePanel() { return Act(Existing(3), &BCPanel::Close); }
// Reopen on window 3 goes through Existing; QuestReopen runs the same operation on window 27 but
// through Shown.
int BCUI::SkillTradeReopen() { return Act(Existing(3), &BCPanel::Reopen); }
int BCUI::SkillTradeTradeListUp() { return Act(Existing(3), &BCPanel::TradeListUp); }
int BCUI::SkillTradeTradeListDown() { return Act(Existing(3), &BCPanel::TradeListDown); }
// Passes the window's own answer back, so a 0 can come from Deactivate itself as well as from a
// missing window 4.
int BCUI::SkillDeactivate() { return Answer(Existing(4), &BCPanel::Deactivate); }
int BCUI::CloseSkillPanel() { return Act(Existing(4), &BCPanel::Close); }
int BCUI::SkillSetSelectedId(int id) { return Act(Existing(4), &BCPanel::SetSelectedId, id); }
// The list steps answer with the operation's result. The animal trade forwarders run the same
// ListDown and ListUp through Act, where 1 just says that the window was there.
int BCUI::SkillListDown() { return Answer(Existing(4), &BCPanel::ListDown); }
int BCUI::SkillListUp() { return Answer(Existing(4), &BCPanel::ListUp); }
int BCUI::SkillAddSkillPoint(int skill) { return Act(Existing(4), &BCPanel::AddSkillPoint, skill); }
int BCUI::SkillRemoveSkillPoint(int skill) { return Act(Existing(4), &BCPanel::RemoveSkillPoint, skill); }
// The tenfold step is an operation of its own; the argument is still the skill, not a number of
// points.
int BCUI::SkillAddSkillPoints10(int skill) { return Act(Existing(4), &BCPanel::AddSkillPoints10, skill); }
int BCUI::SkillRemoveSkillPoints10(int skill) { return Act(Existing(4), &BCPanel::RemoveSkillPoints10, skill); }
// Confirming needs the window from Shown, while adding and removing points above make do with
// Existing.
int BCUI::SkillConfirmSkillPoints() { return Act(Shown(4), &BCPanel::ConfirmSkillPoints); }
int BCUI::CloseHotSlotPanel() { return Act(Existing(5), &BCPanel::Close); }
// kind and index stay in this order down to SetDragSource; both are plain ints, so swapping them
// would compile unnoticed.
int BCUI::HotSlotSetDragSource(int kind, int index) { return Act(Existing(5), &BCPanel::SetDragSource, kind, index); }
int BCUI::HotSlotUseHotSlotAt(int x, int y) { return Act(Existing(5), &BCPanel::UseHotSlotAt, x, y); }
// OnButtonLButtonUp and its Down partner take a third argument, which is fixed at 0 here because
// the callers supply just the position.
int BCUI::ButListOnButtonLButtonUp(int x, int y) { return Act(Shown(6), &BCPanel::OnButtonLButtonUp, x, y, 0); }
int BCUI::ButListOnButtonLButtonDown(int x, int y) { return Act(Shown(6), &BCPanel::OnButtonLButtonDown, x, y, 0); }
int BCUI::ButListSetButtonEnabled(int enabled) { return Act(Existing(6), &BCPanel::SetButtonEnabled, enabled); }
int BCUI::CloseAnimalTradePanel() { return Act(Existing(7), &BCPanel::Close); }
// Through Act, so the result of ListDown is lost; compare SkillListDown, which returns it.
int BCUI::AnimalTradeListDown() { return Act(Existing(7), &BCPanel::ListDown); }
int BCUI::AnimalTradeListUp() { return Act(Existing(7), &BCPanel::ListUp); }
// Answers with what Toggle returns, so the caller can learn the outcome; a 0 may also mean that
// window 8 is missing.
int BCUI::ChatToggle() { return Answer(Existing(8), &BCPanel::Toggle); }
int BCUI::CloseChatPanel() { return Act(Existing(8), &BCPanel::Close); }
// The pointers are handed on as they are, with no copy and no null check here. Without window 8
// the line is dropped and the answer is 0; nothing is kept for later.
int BCUI::ChatAddChatLine(int kind, const char* name, const char* text, uint32_t color) {
  return Act(Existing(8), &BCPanel::AddChatLine, kind, name, text, color);
}
// The same hand-over without a kind and a name; a missing chat window drops this line as well.
int BCUI::ChatAddSystemLine(const char* text, uint32_t color) {
  return Act(Existing(8), &BCPanel::AddSystemLine, text, color);
}
int BCUI::ChatScrollDown() { return Act(Existing(8), &BCPanel::ScrollDown); }
int BCUI::ChatScrollUp() { return Act(Existing(8), &BCPanel::ScrollUp); }
// A second pair of scroll operations beside ScrollDown and ScrollUp; both pairs act on window 8,
// so the operation's name alone decides what moves.
int BCUI::ChatScrollChatDown() { return Act(Existing(8), &BCPanel::ScrollChatDown); }
int BCUI::ChatScrollChatUp() { return Act(Existing(8), &BCPanel::ScrollChatUp); }
int BCUI::ChatSelectChatTab(int tab) { return Act(Existing(8), &BCPanel::SelectChatTab, tab); }
// From here on come mostly plain closers that differ in the slot number alone. The numbers have to
// agree with the slots used elsewhere, as 53 does with kGuildWar in the button callbacks. Since
// Close belongs to BCPanel, a wrong number compiles and closes a different window.
int BCUI::ClosePartyPanel() { return Act(Existing(9), &BCPanel::Close); }
int BCUI::CloseUserP2PMenuPanel() { return Act(Existing(10), &BCPanel::Close); }
int BCUI::CloseAlggagiPanel() { return Act(Existing(13), &BCPanel::Close); }
int BCUI::CloseJewel2ItemPanel() { return Act(Existing(16), &BCPanel::Close); }
int BCUI::CloseMergeItemPanel() { return Act(Existing(17), &BCPanel::Close); }
int BCUI::CloseSohwansuBuhwalPanel() { return Act(Existing(18), &BCPanel::Close); }
int BCUI::CloseCardTradePanel() { return Act(Existing(20), &BCPanel::Close); }
int BCUI::CloseMergeCardPanel() { return Act(Existing(21), &BCPanel::Close); }
int BCUI::CloseExchangeCardPanel() { return Act(Existing(22), &BCPanel::Close); }
int BCUI::CloseBreakGuildPanel() { return Act(Existing(24), &BCPanel::Close); }
int BCUI::CloseCopyJewelPanel() { return Act(Existing(31), &BCPanel::Close); }
int BCUI::CloseRepairItemPanel() { return Act(Existing(32), &BCPanel::Close); }
int BCUI::CloseSohwansuTransferPanel() { return Act(Existing(33), &BCPanel::Close); }
int BCUI::CloseChangeGuildJobMenuPanel() { return Act(Existing(34), &BCPanel::Close); }
int BCUI::CloseCopyRarePanel() { return Act(Existing(36), &BCPanel::Close); }
int BCUI::CloseMerge2JewelPanel() { return Act(Existing(37), &BCPanel::Close); }
int BCUI::CloseMake400ItemPanel() { return Act(Existing(38), &BCPanel::Close); }
int BCUI::CloseMakeRainbowItemPanel() { return Act(Existing(39), &BCPanel::Close); }
int BCUI::CloseExchangeGradeItemPanel() { return Act(Existing(40), &BCPanel::Close); }
int BCUI::CloseExchangeRareOptionPanel() { return Act(Existing(41), &BCPanel::Close); }
int BCUI::CloseCopyItemGradePanel() { return Act(Existing(42), &BCPanel::Close); }
int BCUI::CloseExchangeRainbowDalPanel() { return Act(Existing(43), &BCPanel::Close); }
int BCUI::CloseMergeRainbowPanel() { return Act(Existing(44), &BCPanel::Close); }
int BCUI::CloseSohwansuJinhwaPanel() { return Act(Existing(45), &BCPanel::Close); }
int BCUI::CloseMake500ItemPanel() { return Act(Existing(46), &BCPanel::Close); }
int BCUI::CloseMake500To400ItemPanel() { return Act(Existing(47), &BCPanel::Close); }
int BCUI::CloseSplitDalPanel() { return Act(Existing(49), &BCPanel::Close); }
int BCUI::CloseChinguOptionMenuPanel() { return Act(Existing(50), &BCPanel::Close); }
int BCUI::CloseSplitCardPanel() { return Act(Existing(51), &BCPanel::Close); }
int BCUI::CloseCopySohwansuLevelPanel() { return Act(Existing(52), &BCPanel::Close); }
int BCUI::CloseRequestGuildWarPanel() { return Act(Existing(53), &BCPanel::Close); }
int BCUI::CloseJokerLuckyMarbleItemPanel() { return Act(Existing(56), &BCPanel::Close); }
int BCUI::CloseMake500ToHeroTearsPanel() { return Act(Existing(57), &BCPanel::Close); }
int BCUI::CloseExchangeSanta2XMasMarblePanel() { return Act(Existing(58), &BCPanel::Close); }
int BCUI::CloseExchangeSwim2BigWaterMelonPanel() { return Act(Existing(63), &BCPanel::Close); }
int BCUI::CloseRareJewel2ItemPanel() { return Act(Existing(65), &BCPanel::Close); }
int BCUI::CloseMakeRareJewel2ItemPanel() { return Act(Existing(66), &BCPanel::Close); }
int BCUI::CloseExchangePumpkinMask2ScrollPanel() { return Act(Existing(67), &BCPanel::Close); }
int BCUI::CloseMyConsignmentPanel() { return Act(Existing(78), &BCPanel::Close); }
int BCUI::CloseTradeConsignmentPanel() { return Act(Existing(79), &BCPanel::Close); }
int BCUI::CloseMergeMagicStonePanel() { return Act(Existing(88), &BCPanel::Close); }
int BCUI::CloseMergeJupPanel() { return Act(Existing(90), &BCPanel::Close); }
int BCUI::CloseExchangeWorldCupFlagPanel() { return Act(Existing(91), &BCPanel::Close); }
int BCUI::CloseSplitMagicStonePanel() { return Act(Existing(92), &BCPanel::Close); }
int BCUI::CloseSohwansuRJinhwaPanel() { return Act(Existing(97), &BCPanel::Close); }
// Opening, closing and reading the money box share the lookup through Shown, so the three agree on
// whether window 11 is available.
int BCUI::P2PTradeOpenMoneyBox() { return Act(Shown(11), &BCPanel::OpenMoneyBox); }
int BCUI::P2PTradeCloseMoneyBox() { return Act(Shown(11), &BCPanel::CloseMoneyBox); }
// 0 stands both for no window and for an amount of 0; a caller that must tell them apart has to
// check the window itself, as OnPlayerTradeMoneyOk does with m_bVisible.
int64_t BCUI::P2PTradeGetMoneyAmount() { return Answer(Shown(11), &BCPanel::GetMoneyAmount); }
int BCUI::BulletCountOpenCountBox(int value) { return Act(Shown(12), &BCPanel::OpenCountBox, value); }
int BCUI::CloseBulletCountBox() { return Act(Shown(12), &BCPanel::CloseCountBox); }
// The 64-bit answer is returned whole; storing it in an int could cut a large count.
int64_t BCUI::BulletCountGetCount() { return Answer(Shown(12), &BCPanel::GetCount); }
int BCUI::CloseChangoPanel() { return Act(Existing(15), &BCPanel::Close); }
// The notice goes through Existing, whereas the storage, deposit and withdraw boxes below need the
// window from Shown.
int BCUI::ChangoShowStorageNotice(int value) { return Act(Existing(15), &BCPanel::ShowStorageNotice, value); }
int BCUI::ChangoOpenStorageBox() { return Act(Shown(15), &BCPanel::OpenStorageBox); }
int BCUI::ChangoCloseStorageBox() { return Act(Shown(15), &BCPanel::CloseStorageBox); }
int BCUI::ChangoOpenDepositBox() { return Act(Shown(15), &BCPanel::OpenDepositBox); }
int BCUI::ChangoOpenWithdrawBox() { return Act(Shown(15), &BCPanel::OpenWithdrawBox); }
int BCUI::ChangoCloseDepositBox() { return Act(Shown(15), &BCPanel::CloseDepositBox); }
// Reads 0 when Shown yields no window 15, the same as for an amount of 0.
int64_t BCUI::ChangoGetStorageAmount() { return Answer(Shown(15), &BCPanel::GetStorageAmount); }
int BCUI::CloseMakeGuildPanel() { return Act(Existing(23), &BCPanel::Close); }
// Null when Shown yields no window 23, so test the pointer before reading the name. The text is
// not copied here: how long it stays valid is up to the window.
const char* BCUI::MakeGuildGetGuildNameInput() { return Answer(Shown(23), &BCPanel::GetGuildNameInput); }
int BCUI::MakeGuildGetResultCode() { return Answer(Shown(23), &BCPanel::GetResultCode); }
int BCUI::CloseShowGuildInfoPanel() { return Act(Existing(25), &BCPanel::Close); }
int BCUI::ShowGuildInfoScrollDown() { return Act(Existing(25), &BCPanel::ScrollDown); }
int BCUI::ShowGuildInfoScrollUp() { return Act(Existing(25), &BCPanel::ScrollUp); }
int BCUI::ShowGuildInfoScrollDown2() { return Act(Existing(25), &BCPanel::ScrollDown2); }
int BCUI::ShowGuildInfoScrollUp2() { return Act(Existing(25), &BCPanel::ScrollUp2); }
// The row is passed on unchecked, so any range test has to happen in ConfirmGuildMemberRow.
int BCUI::ShowGuildInfoConfirmGuildMemberRow(int row) {
  return Act(Existing(25), &BCPanel::ConfirmGuildMemberRow, row);
}
int BCUI::ShowGuildInfoGuildMsgWriterScrollUp() { return Act(Existing(25), &BCPanel::GuildMsgWriterScrollUp); }
int BCUI::ShowGuildInfoGuildMsgWriterScrollDown() { return Act(Existing(25), &BCPanel::GuildMsgWriterScrollDown); }
int BCUI::ShowGuildInfoGuildMsgReaderScrollUp() { return Act(Existing(25), &BCPanel::GuildMsgReaderScrollUp); }
int BCUI::ShowGuildInfoGuildMsgReaderScrollDown() { return Act(Existing(25), &BCPanel::GuildMsgReaderScrollDown); }
int BCUI::ShowGuildInfoOpenGuildMsgReader() { return Act(Existing(25), &BCPanel::OpenGuildMsgReader); }
// Counterpart of ShowGuildInfoOpenGuildMsgReader despite its different name: it closes the message
// reader within window 25, not the window.
int BCUI::CloseGuildBoard() { return Act(Existing(25), &BCPanel::CloseGuildMsgReader); }
// Closing the writer goes through Shown, closing the reader through Existing.
int BCUI::ShowGuildInfoCloseGuildMsgWriter() { return Act(Shown(25), &BCPanel::CloseGuildMsgWriter); }
// Existing fits an opening call, which has to reach a window that is not visible yet.
int BCUI::RegisterGuildMarkOpenWith(int id) { return Act(Existing(26), &BCPanel::OpenWith, id); }
int BCUI::CloseRegisterGuildMarkPanel() { return Act(Existing(26), &BCPanel::Close); }
int BCUI::CloseQuestPanel() { return Act(Existing(27), &BCPanel::Close); }
int BCUI::QuestReopen() { return Act(Shown(27), &BCPanel::Reopen); }
// These three use Answer because their result is the point of the call: 0 means not open, not
// shown, or no window 30 at all. Through Act they would answer 1 whenever the window exists.
int BCUI::IsShopSetupOpen() { return Answer(Existing(30), &BCPanel::IsShopSetupOpen); }
int BCUI::ToggleShopDetail() { return Answer(Existing(30), &BCPanel::ToggleShopDetail); }
int BCUI::IsShopDetailShown() { return Answer(Existing(30), &BCPanel::IsShopDetailShown); }
int BCUI::FocusShopInput(int input) { return Act(Existing(30), &BCPanel::FocusInput, input); }
// Like CloseTradePanel, answers 0 without calling Close when Shown yields no window.
int BCUI::CloseCashTradePanel() { return Act(Shown(35), &BCPanel::Close); }
int BCUI::CashTradeSelectTab(int tab) { return Act(Existing(35), &BCPanel::SelectTab, tab); }
int BCUI::CashTradeOpenInputBox1() { return Act(Shown(35), &BCPanel::OpenInputBox1); }
int BCUI::CashTradeCloseInputBox1() { return Act(Shown(35), &BCPanel::CloseInputBox1); }
int BCUI::CloseShowChinguInfoPanel() { return Act(Existing(48), &BCPanel::Close); }
// The same ScrollDown that the chat and the guild windows use; the slot number picks whose list
// moves.
int BCUI::ShowChinguInfoScrollDown() { return Act(Existing(48), &BCPanel::ScrollDown); }
int BCUI::ShowChinguInfoScrollUp() { return Act(Existing(48), &BCPanel::ScrollUp); }
int BCUI::CloseMakeGuildYonhabPanel() { return Act(Existing(59), &BCPanel::Close); }
// Null without the window, as with MakeGuildGetGuildNameInput, so check it before use.
const char* BCUI::MakeGuildYonhabGetUnionNameInput() { return Answer(Shown(59), &BCPanel::GetUnionNameInput); }
// Each of the three potion rows has its own operations, told apart by the digit in the name and
// not by an argument. value is the step; limits on the resulting percentage are not applied here.
int BCUI::AutoPotionDrinkAddPotionPercent1(int value) { return Act(Existing(64), &BCPanel::AddPotionPercent1, value); }
int BCUI::AutoPotionDrinkAddPotionPercent2(int value) { return Act(Existing(64), &BCPanel::AddPotionPercent2, value); }
int BCUI::AutoPotionDrinkAddPotionPercent3(int value) { return Act(Existing(64), &BCPanel::AddPotionPercent3, value); }
int BCUI::AutoPotionDrinkSubPotionPercent1(int value) { return Act(Existing(64), &BCPanel::SubPotionPercent1, value); }
int BCUI::AutoPotionDrinkSubPotionPercent2(int value) { return Act(Existing(64), &BCPanel::SubPotionPercent2, value); }
int BCUI::AutoPotionDrinkSubPotionPercent3(int value) { return Act(Existing(64), &BCPanel::SubPotionPercent3, value); }
// The kind steps carry no argument: the window has to know the current kind of the row and move on
// from it.
int BCUI::AutoPotionDrinkPrevPotionKind1() { return Act(Existing(64), &BCPanel::PrevPotionKind1); }
int BCUI::AutoPotionDrinkPrevPotionKind2() { return Act(Existing(64), &BCPanel::PrevPotionKind2); }
int BCUI::AutoPotionDrinkPrevPotionKind3() { return Act(Existing(64), &BCPanel::PrevPotionKind3); }
int BCUI::AutoPotionDrinkNextPotionKind1() { return Act(Existing(64), &BCPanel::NextPotionKind1); }
int BCUI::AutoPotionDrinkNextPotionKind2() { return Act(Existing(64), &BCPanel::NextPotionKind2); }
int BCUI::AutoPotionDrinkNextPotionKind3() { return Act(Existing(64), &BCPanel::NextPotionKind3); }
// One of the few closers that go through Shown, so it answers 0 without calling Close when that
// lookup yields nothing.
int BCUI::CloseCrystal2ItemPanel() { return Act(Shown(68), &BCPanel::Close); }
int BCUI::CloseCastleTaxInfoPanel() { return Act(Existing(69), &BCPanel::Close); }
// The rates change by a step that the window decides, as no amount is passed. The answer 1 does
// not tell whether a rate really moved, for instance at a limit.
int BCUI::CastleTaxInfoIncTaxRate1() { return Act(Existing(69), &BCPanel::IncTaxRate1); }
int BCUI::CastleTaxInfoIncTaxRate2() { return Act(Existing(69), &BCPanel::IncTaxRate2); }
int BCUI::CastleTaxInfoIncTaxRate3() { return Act(Existing(69), &BCPanel::IncTaxRate3); }
int BCUI::CastleTaxInfoDecTaxRate1() { return Act(Existing(69), &BCPanel::DecTaxRate1); }
int BCUI::CastleTaxInfoDecTaxRate2() { return Act(Existing(69), &BCPanel::DecTaxRate2); }
int BCUI::CastleTaxInfoDecTaxRate3() { return Act(Existing(69), &BCPanel::DecTaxRate3); }
int BCUI::CloseCastleTaxWithdrawPanel() { return Act(Existing(75), &BCPanel::Close); }
int BCUI::CastleTaxWithdrawOpenTaxBox() { return Act(Shown(75), &BCPanel::OpenTaxBox); }
int BCUI::CastleTaxWithdrawCloseTaxBox() { return Act(Shown(75), &BCPanel::CloseTaxBox); }
// Same rule as the other amounts: 0 may mean that Shown yielded no window 75.
int64_t BCUI::CastleTaxWithdrawGetTaxAmount() { return Answer(Shown(75), &BCPanel::GetTaxAmount); }
int BCUI::CloseShowGuildInfoYonhabPanel() { return Act(Existing(76), &BCPanel::Close); }
// Window 76 reuses the four scroll operations of window 25; its member row has an operation of its
// own, ConfirmUnionMemberRow.
int BCUI::ShowGuildInfoYonhabScrollDown() { return Act(Existing(76), &BCPanel::ScrollDown); }
int BCUI::ShowGuildInfoYonhabScrollUp() { return Act(Existing(76), &BCPanel::ScrollUp); }
int BCUI::ShowGuildInfoYonhabScrollDown2() { return Act(Existing(76), &BCPanel::ScrollDown2); }
int BCUI::ShowGuildInfoYonhabScrollUp2() { return Act(Existing(76), &BCPanel::ScrollUp2); }
int BCUI::ShowGuildInfoYonhabConfirmUnionMemberRow(int row) {
  return Act(Existing(76), &BCPanel::ConfirmUnionMemberRow, row);
}
// The same operation and the same lookup through Shown as for window 25, so both writers close
// under the same condition.
int BCUI::ShowGuildInfoYonhabCloseGuildMsgWriter() { return Act(Shown(76), &BCPanel::CloseGuildMsgWriter); }
