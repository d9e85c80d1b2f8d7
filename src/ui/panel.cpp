/*
 * Implements the behaviour windows share: taking a rectangle and pictures from a layout row,
 * drawing, hit testing, moving and releasing. Init stores the row, applies its layout and loads
 * its pictures; Relayout later applies only the layout from another table. The picture source has
 * to be set before Init, because loading happens inside it. Drawing and hit testing both depend on
 * the visible flag, which the base changes only through StoreVisible. The long tail of one-line
 * operations gives neutral answers, so a call through a base pointer works for a window that does
 * not override them.
 */
#include "ui/panel.h"

#include <atomic>
#include <cstring>

#include "core/files/error_log.h"
#include "engine/image/image.h"
#include "ui/button.h"
#include "ui/picture_draw.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

namespace {
// The first i in 0..count-1 with origin + edges[i] <= v < origin + edges[i+1],
// else -1.
int FindGridIndex(const int32_t* edges, int count, int origin, int v) {
  // The edges array must hold count + 1 entries, because edges[i + 1] is read for the last cell.
  // Cells are half open, so a shared boundary belongs to the later cell: with origin 100 and edges
  // 0, 30, 60, v = 129 gives 0, v = 130 gives 1 and v = 160 gives -1.
  for (int i = 0; i < count; ++i)
    if (origin + edges[i] <= v && v < origin + edges[i + 1]) return i;
  return -1;
}
}  // namespace

// The derived part is already destroyed here, so an override of Release cannot run; a window must
// free its own extras in its own destructor. The qualified name makes that plain.
BCPanel::~BCPanel() { BCPanel::Release(); }

int BCPanel::OnLButtonUp(int, int) { return 0; }
int BCPanel::OnLButtonDown(int, int) { return 0; }
int BCPanel::OnRButtonUp(int, int) { return 0; }
int BCPanel::OnRButtonDown(int, int) { return 0; }
int BCPanel::OnMouseMove(int, int) { return 0; }

// Copies only the rectangle and the picture offsets, leaving pictures, buttons and m_pDef alone,
// so it can run again without reloading anything. A null row keeps the present layout.
void BCPanel::ApplyLayout(const PanelDef* def) {
  if (def == nullptr) return;
  m_iLeft = def->x;
  m_iTop = def->y;
  m_iRight = def->x + def->iWidth;
  m_iBottom = def->y + def->iHeight;
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) m_imageOffset[i] = def->imageOffset[i];
}

// Picks one source for all names: the path prefix if set, else the loader, else the bare name. It
// stops at the first failure and answers 0; pictures loaded before that stay in their slots until
// the next release.
int BCPanel::LoadImages() {
  // Lets LoadImages be called again on its own without leaking the pictures the panel owns.
  ReleaseImages();
  if (m_pDef == nullptr) return 1;
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    const char* name = m_pDef->pszImage[i];
    if (name == nullptr) continue;
    BCImage* picture = new BCImage;
    // Stored before loading, so that when a load fails the picture already belongs to the panel
    // and ReleaseImages frees it.
    m_apImages[i] = picture;
    if (m_pszImagePathPrefix != nullptr) {
      // A cut path would name some other file: refuse it instead.
      char path[PANEL_MAX_IMAGE_PATH + 1];
      const size_t prefixLength = std::strlen(m_pszImagePathPrefix), nameLength = std::strlen(name);
      // The limit leaves room for the terminator in the 256-byte buffer: a prefix of 200 with a
      // name of 55 fits, while a name of 56 is refused.
      if (prefixLength + nameLength > size_t(PANEL_MAX_IMAGE_PATH)) {
        WriteErrorLog("BCPanel::LoadImages Too Long Path[%s%s]", m_pszImagePathPrefix, name);
        return 0;
      }
      std::memcpy(path, m_pszImagePathPrefix, prefixLength);
      // The extra byte copies the name's terminator, which ends the joined path.
      std::memcpy(path + prefixLength, name, nameLength + 1);
      if (!picture->Load(path, GFX_POOL_MANAGED)) return 0;
    } else if (m_pfnImageLoader != nullptr) {
      // No data for the name is no failure: the slot keeps an empty picture.
      if (LoadImageThroughLoader(m_pfnImageLoader, name, picture) == 0) return 0;
    } else if (!picture->Load(name, GFX_POOL_MANAGED)) {
      return 0;
    }
  }
  return 1;
}

void BCPanel::ReleaseImages() {
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    // A flagged slot keeps its pointer as well as its picture, so the panel goes on drawing the
    // shared one after a release. Init is what empties such slots.
    if (m_abImageNotOwned[i] || m_apImages[i] == nullptr) continue;
    m_apImages[i]->Release();
    delete m_apImages[i];
    m_apImages[i] = nullptr;
  }
}

int BCPanel::Init(const PanelDef* def, int) {
  // Pictures of an earlier Init are given back first; shared skin pictures
  // (flag set) are only let go of.
  ReleaseImages();
  // Has to follow ReleaseImages: clearing the flags earlier would make shared pictures look owned
  // and get them deleted.
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    m_abImageNotOwned[i] = 0;
    m_apImages[i] = nullptr;
  }
  // Only the pointer is kept, so the row must outlive every later LoadImages call. With a null row
  // the id and rectangle stay as they were, no picture is loaded and Init answers 1.
  m_pDef = def;
  if (def != nullptr) m_iPanelId = def->iPanelId;
  ApplyLayout(def);
  return LoadImages();
}

// Can be called repeatedly, since freed slots are nulled, and the destructor calls it once more.
// m_pDef, the rectangle and the visible flag survive it.
void BCPanel::Release() {
  ReleaseImages();
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
}

// Flips the flag alone and calls neither Open nor Close; a window with work to do at those moments
// uses OpenOrClose instead.
int BCPanel::Toggle() {
  StoreVisible(m_bVisible ? 0 : 1);
  return m_bVisible;
}

void BCPanel::StoreVisible(int visible) {
  // Any non-zero value is stored as 1. Relaxed order makes the flag itself whole but orders no
  // other data, so a thread that sees 1 may not conclude that the window's other fields are up to
  // date.
  std::atomic_ref<uint8_t>(m_bVisible).store(visible ? 1 : 0, std::memory_order_relaxed);
}

int BCPanel::LoadVisible() const {
  // The cast is there because atomic_ref is made over a non-const byte; the flag is only read.
  return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(m_bVisible)).load(std::memory_order_relaxed);
}

void BCPanel::Draw() {
  if (!m_bVisible) return;
  // Slot 0 goes first so that the other pictures lie on top of it.
  if (m_apImages[0]) m_apImages[0]->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
  for (int i = 1; i < PANEL_IMAGE_COUNT; ++i)
    if (m_apImages[i]) m_apImages[i]->Draw(float(m_imageOffset[i].x), float(m_imageOffset[i].y), 0, 1.0f, 1.0f);
}

// Calls the virtual Draw, so a window that overrides only Draw shows its own drawing in this pass
// too.
void BCPanel::DrawHudLayer() { Draw(); }

int BCPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    const BCImage* picture = m_apImages[i];
    if (picture == nullptr) continue;
    const int left = m_iLeft + m_imageOffset[i].x, top = m_iTop + m_imageOffset[i].y;
    // The last pixel is left + width - 1: a picture at 100 that is 50 wide covers 100 to 149.
    // Whole picture rectangles are tested, with no regard to transparent pixels, and a panel
    // without pictures is never hit.
    if (left <= x && x <= left + picture->m_iWidth - 1 && top <= y && y <= top + picture->m_iHeight - 1) return 1;
  }
  return 0;
}

// Answers -1 and not 0, so that having no slot cannot be taken for index 0.
int BCPanel::GetHotSlotAt(int, int) { return -1; }
int BCPanel::ListDown() { return 1; }
int BCPanel::ListUp() { return 1; }

// Column and row are searched separately, so a point beside the rows can still write a real
// column, for example column 3 with row -1, and answer 0. Either output pointer may be null. The
// layout tables must hold 9 column and 4 row boundaries.
int BCPanel::GetBagCellAt(int x, int y, int* column, int* row) {
  const int c = FindGridIndex(g_uiLayout.grid14.aiColumns, BAG_GRID_COLUMNS, g_rcBagGrid.left, x);
  const int r = FindGridIndex(g_uiLayout.grid14.aiRows, BAG_GRID_ROWS, g_rcBagGrid.top, y);
  if (column) *column = c;
  if (row) *row = r;
  return c != -1 && r != -1 ? 1 : 0;
}

// Tests the outer rectangle only; a caller that needs a cell index has to ask GetBagCellAt and
// check its result.
int BCPanel::IsInBagGrid(int x, int y) {
  return IsPointInRect(g_rcBagGrid.left, g_rcBagGrid.top, g_rcBagGrid.right, g_rcBagGrid.bottom, x, y);
}

// Takes effect at the next LoadImages and is passed over while a path prefix is set.
void BCPanel::SetImageLoader(UIImageLoaderFn loader) { m_pfnImageLoader = loader; }
// The string is not copied, so it must stay valid for as long as pictures may be loaded. A null
// prefix turns the joining off.
void BCPanel::SetImagePathPrefix(const char* prefix) { m_pszImagePathPrefix = prefix; }

void BCPanel::Relayout(int, const PanelDef* table) {
  // The id check guards the index below, so the table passed in must have PANEL_TABLE_SIZE rows.
  // m_pDef is not replaced: a later LoadImages still takes its names from the row given to Init.
  if (table == nullptr || m_iPanelId < 0 || m_iPanelId >= PANEL_TABLE_SIZE) return;
  ApplyLayout(&table[m_iPanelId]);
}

// Relies on the window's overrides to change the visible flag; the base versions of both do
// nothing, so with them this call has no effect.
void BCPanel::OpenOrClose() {
  if (m_bVisible)
    Close();
  else
    Open();
}

void BCPanel::RelayoutWithButtons(int moveOnly, const PanelDef* table) {
  // The rectangle must be updated before Layout places buttons against it. The qualified call
  // matters too: an override of Relayout that uses this helper would otherwise call itself without
  // end.
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

void BCPanel::DrawBaseBlended() {
  BCImage* first = m_apImages[0];
  // Adds the blend bit to whatever flags are set for this draw. The reset below writes 0, so flags
  // set earlier on this picture do not outlast the call.
  if (first) first->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  // Qualified so that a window may call this helper from its own Draw without recursing.
  BCPanel::Draw();
  if (first) first->m_dwDrawFlags = 0;
}

// Does not look at the visible flag, so the caller decides whether to draw. Unlike in Draw,
// offsets here count from the window's corner, so the pictures follow a dragged window.
void BCPanel::DrawPicturesBlended() {
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i)
    DrawBlended(m_apImages[i], m_iLeft + m_imageOffset[i].x, m_iTop + m_imageOffset[i].y);
}

// Opposite edges shift by the same amount, which keeps the size: 100 to 300 moved by -20 becomes
// 80 to 280. The layout row is untouched, so a later Relayout puts the window back at its row's
// place.
void BCPanel::MoveWithButtons(int dx, int dy) {
  m_iLeft += dx;
  m_iRight += dx;
  m_iTop += dy;
  m_iBottom += dy;
  for (BCButton* button : m_apButtons)
    if (button) button->MoveBy(dx, dy);
}

// The handlers' results are dropped, so one button taking the click does not stop the others from
// seeing it. The panel itself must survive each callback, because the loop goes on reading its
// slots.
void BCPanel::ToEveryButton(int (BCButton::*handler)(int, int), int x, int y) {
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
}

int BCPanel::OnClientEvent(int) { return 1; }
// By default a click anywhere may bring the window forward; a window refuses by overriding this.
uint8_t BCPanel::AcceptsFocusClick(int, int) { return 1; }

// What every other operation does in the base: nothing, or no result.
int BCPanel::Deactivate() { return 0; }
void BCPanel::DrawAtlasLayer() {}
void BCPanel::DrawIconLayer() {}
void BCPanel::DrawSlotCounts() {}
void BCPanel::DrawPageNumber() {}
int BCPanel::OnButtonLButtonUp(int, int, int) { return 0; }
int BCPanel::OnButtonLButtonDown(int, int, int) { return 0; }
int BCPanel::OnCharPageInput1(int, int, void*, int) { return 0; }
int BCPanel::OnCharPageInput2(int, int, void*, int) { return 0; }
int BCPanel::OnCharPageInput3(int, int, void*, int) { return 0; }
int BCPanel::OnCharPageInput4(int, int, void*, int) { return 0; }
int BCPanel::OnCompanionPageInput1(int, int, int, void*, int) { return 0; }
int BCPanel::OnCompanionPageInput2(int, int, int, void*, int) { return 0; }
int BCPanel::CheckEquipSlots() { return 0; }
// Like the other text getters below, answers null and not an empty string, so callers that go
// through the base must test it before reading.
const char* BCPanel::GetTargetName() { return nullptr; }
void BCPanel::AddStatPoint1(int) {}
void BCPanel::RemoveStatPoint1(int) {}
void BCPanel::AddStatPoint2(int) {}
void BCPanel::RemoveStatPoint2(int) {}
void BCPanel::AddStatPoint3(int) {}
void BCPanel::RemoveStatPoint3(int) {}
void BCPanel::AddStatPoint4(int) {}
void BCPanel::RemoveStatPoint4(int) {}
void BCPanel::AddStatPoint5(int) {}
void BCPanel::RemoveStatPoint5(int) {}
void BCPanel::AddStatExtra1(int) {}
void BCPanel::SubStatExtra1(int) {}
void BCPanel::AddStatExtra2(int) {}
void BCPanel::SubStatExtra2(int) {}
void BCPanel::AddPotionPercent1(int) {}
void BCPanel::SubPotionPercent1(int) {}
void BCPanel::AddPotionPercent2(int) {}
void BCPanel::SubPotionPercent2(int) {}
void BCPanel::AddPotionPercent3(int) {}
void BCPanel::SubPotionPercent3(int) {}
void BCPanel::IncTaxRate1() {}
void BCPanel::DecTaxRate1() {}
void BCPanel::IncTaxRate2() {}
void BCPanel::DecTaxRate2() {}
void BCPanel::IncTaxRate3() {}
void BCPanel::DecTaxRate3() {}
void BCPanel::ConfirmStats() {}
void BCPanel::CancelStats() {}
void BCPanel::DrawTooltip() {}
void BCPanel::AddWarHours(int) {}
void BCPanel::SubWarHours(int) {}
void BCPanel::AddWarStake(int) {}
void BCPanel::SubWarStake(int) {}
int BCPanel::GetPotionKind1() { return 0; }
int BCPanel::GetPotionKind2() { return 0; }
int BCPanel::GetPotionKind3() { return 0; }
int BCPanel::GetPotionPercent1() { return 0; }
int BCPanel::GetPotionPercent2() { return 0; }
int BCPanel::GetPotionPercent3() { return 0; }
// Leaves m_bVisible alone; an override has to call StoreVisible itself for the window to be drawn
// and hit.
void BCPanel::Open() {}
void BCPanel::OpenWithName(const char*) {}
void BCPanel::OpenPopupAt(int, int) {}
void BCPanel::OpenPlayerMenu(int, int, int, const char*) {}
void BCPanel::OpenAt(int, int) {}
void BCPanel::OpenWith(int) {}
void BCPanel::OpenPlayerMenuByName(int, int, const char*) {}
void BCPanel::OpenPage(int) {}
// The counterpart of Open, and just as passive: a visible window stays visible unless its override
// clears the flag.
void BCPanel::Close() {}
void BCPanel::ApplyChatOptions() {}
void BCPanel::CloseTopmost() {}
void BCPanel::ClosePopup() {}
void BCPanel::Reopen() {}
void BCPanel::RestartTimer() {}
void BCPanel::ShowStorageNotice(int) {}
void BCPanel::SelectTab(int) {}
void BCPanel::SetSelectedId(int) {}
void BCPanel::SetDragSource(int, int) {}
void BCPanel::UseHotSlotAt(int, int) {}
int BCPanel::GetSelectedId() { return 0; }
void BCPanel::SetHotSlot(int, int) {}
void BCPanel::UseHotSlot(int) {}
void BCPanel::UseCreatureAction(int) {}
void BCPanel::SelectChatTab(int) {}
void BCPanel::AddChatLine(int, const char*, const char*, uint32_t) {}
void BCPanel::AddSystemLine(const char*, uint32_t) {}
void BCPanel::ScrollDown() {}
void BCPanel::ScrollUp() {}
void BCPanel::ScrollDown2() {}
void BCPanel::ScrollUp2() {}
void BCPanel::ScrollChatDown() {}
void BCPanel::ScrollChatUp() {}
void BCPanel::OpenMoneyBox() {}
void BCPanel::CloseMoneyBox() {}
void BCPanel::OpenInputBox1() {}
void BCPanel::CloseInputBox1() {}
void BCPanel::OpenInputBox2() {}
void BCPanel::CloseInputBox2() {}
void BCPanel::OpenStorageBox() {}
void BCPanel::CloseStorageBox() {}
void BCPanel::OpenDepositBox() {}
void BCPanel::OpenWithdrawBox() {}
void BCPanel::CloseDepositBox() {}
void BCPanel::CloseTaxBox() {}
void BCPanel::OpenTaxBox() {}
void BCPanel::OpenMoneyBox2() {}
void BCPanel::CloseMoneyBox2() {}
void BCPanel::OpenCountBox(int) {}
void BCPanel::CloseCountBox() {}
// This and the other amount getters answer 0 for lack of an input box, which a caller cannot tell
// from an entered zero.
int64_t BCPanel::GetInputAmount2() { return 0; }
int BCPanel::IsWaitingResult() { return 0; }
// The zero from the three keyboard operations means not consumed, so the key remains free for
// other use.
int BCPanel::OnChar(int) { return 0; }
int BCPanel::OnImeComposition(HWND, WPARAM, LPARAM) { return 0; }
int BCPanel::OnKeyDown(int) { return 0; }
int64_t BCPanel::GetMoneyAmount() { return 0; }
int64_t BCPanel::GetMoneyAmount2() { return 0; }
int64_t BCPanel::GetInputAmount() { return 0; }
int64_t BCPanel::GetStorageAmount() { return 0; }
int64_t BCPanel::GetTaxAmount() { return 0; }
int64_t BCPanel::GetCount() { return 0; }
int BCPanel::CanTrade() { return 0; }
int BCPanel::IsSameMaterial() { return 0; }
int BCPanel::HasAnyInput() { return 0; }
void BCPanel::SetButtonEnabled(int) {}
void BCPanel::Poll() {}
// Leaves column and row unwritten, whereas GetBagCellAt writes -1 on a miss; callers must check
// the result before using them.
int BCPanel::GetInvCellAt(int, int, int*, int*) { return 0; }
int BCPanel::IsInInvGrid(int, int) { return 0; }
// These slot getters return untyped pointers, so the caller has to know which window it is asking
// before casting, and must expect null here.
void* BCPanel::GetCreatureSlotA() { return nullptr; }
void* BCPanel::GetCreatureSlotB() { return nullptr; }
void* BCPanel::GetGameState() { return nullptr; }
void* BCPanel::GetMainSlot() { return nullptr; }
void* BCPanel::GetInputSlot(int) { return nullptr; }
void* BCPanel::GetExtraSlot() { return nullptr; }
// Leaves the record exactly as passed in, so a caller must not count on it having been cleared.
void BCPanel::FillRequest(CraftSlotsRecord*) {}
const char* BCPanel::GetGuildNameInput() { return nullptr; }
const char* BCPanel::GetUnionNameInput() { return nullptr; }
const char* BCPanel::GetCampaignNameInput() { return nullptr; }
int BCPanel::GetResultCode() { return 0; }
const char* BCPanel::GetPasswordInput() { return nullptr; }
void BCPanel::ResetStorage() {}
void BCPanel::SetBreakResult(int) {}
void BCPanel::ConfirmGuildMemberRow(int) {}
void BCPanel::ConfirmUnionMemberRow(int) {}
void BCPanel::ConfirmFriendRow(int) {}
void BCPanel::QuestListUp() {}
void BCPanel::QuestListDown() {}
void BCPanel::WarListUp() {}
void BCPanel::WarListDown() {}
void BCPanel::QuestTextUp() {}
void BCPanel::QuestTextDown() {}
void BCPanel::PageListUp() {}
void BCPanel::PageListDown() {}
void BCPanel::PageTextUp() {}
void BCPanel::PageTextDown() {}
void BCPanel::SelectQuestRow(int) {}
void BCPanel::SelectWarRow(int) {}
int BCPanel::GetSelectedQuest() { return 0; }
void BCPanel::HideChatTabs() {}
void BCPanel::ShowChatTabs() {}
void BCPanel::ChatSizeChanged() {}
void BCPanel::UpdateChatModeButtons() {}
void BCPanel::OpenShopSetup() {}
void BCPanel::CloseShopSetup() {}
void BCPanel::OpenRegisterBox() {}
void BCPanel::CloseRegisterBox() {}
void BCPanel::OpenBuyBox() {}
void BCPanel::CloseBuyBox() {}
void BCPanel::StartShop() {}
void BCPanel::CloseShopPanel() {}
int BCPanel::IsShopOpen() { return 0; }
const char* BCPanel::GetShopNameInput() { return nullptr; }
void BCPanel::SetShopTitle(const char*) {}
const char* BCPanel::GetShopTitle() { return nullptr; }
const char* BCPanel::GetShopText2() { return nullptr; }
void* BCPanel::GetItemList() { return nullptr; }
void* BCPanel::GetSelectedFlags() { return nullptr; }
const char* BCPanel::GetRegisterInput() { return nullptr; }
const char* BCPanel::GetBuyInput() { return nullptr; }
int BCPanel::FindShopItem(int, int, int) { return 0; }
int BCPanel::GetListCount() { return 0; }
void BCPanel::ShopListUp() {}
void BCPanel::ShopListDown() {}
void BCPanel::ShopLogUp() {}
void BCPanel::ShopLogDown() {}
void BCPanel::ShopLog2Up() {}
void BCPanel::ShopLog2Down() {}
void BCPanel::SetSelectedRow(int) {}
int BCPanel::GetSelectedRow() { return 0; }
void BCPanel::SetShopPrices(const void*) {}
void BCPanel::OnShopMessage(const void*) {}
void BCPanel::ResetSlots() {}
void BCPanel::AddSkillPoint(int) {}
void BCPanel::RemoveSkillPoint(int) {}
void BCPanel::AddSkillPoints10(int) {}
void BCPanel::RemoveSkillPoints10(int) {}
void BCPanel::ConfirmSkillPoints() {}
int BCPanel::IsCountBoxOpen() { return 0; }
void BCPanel::UpdateBalloonButtons() {}
int BCPanel::IsShopSetupOpen() { return 0; }
int BCPanel::ToggleShopDetail() { return 0; }
int BCPanel::IsShopDetailShown() { return 0; }
void BCPanel::FocusInput(int) {}
void BCPanel::SetDirty() {}
void BCPanel::ClearDragSource() {}
void BCPanel::TradeListUp() {}
void BCPanel::TradeListDown() {}
void BCPanel::ToggleInvPage() {}
void BCPanel::ToggleFashionView() {}
void BCPanel::OpenGuildMsgWriter() {}
void BCPanel::CloseGuildMsgWriter() {}
void BCPanel::EditGuildMsg(int, const char*) {}
void BCPanel::CloseGuildMsgWriter2() {}
void BCPanel::GuildMsgWriterScrollUp() {}
void BCPanel::GuildMsgWriterScrollDown() {}
void BCPanel::GuildMsgReaderScrollUp() {}
void BCPanel::GuildMsgReaderScrollDown() {}
void BCPanel::OpenGuildMsgReader() {}
void BCPanel::CloseGuildMsgReader() {}
int BCPanel::GetGuildMsgInputState1() { return 0; }
int BCPanel::GetGuildMsgInputState2() { return 0; }
int BCPanel::GetGuildMsgEditFlag() { return 0; }
const char* BCPanel::GetWarTargetName() { return nullptr; }
int BCPanel::GetWarHours() { return 0; }
int64_t BCPanel::GetWarStake() { return 0; }
int BCPanel::GetWarTarget() { return 0; }
void BCPanel::SetPage(int) {}
int BCPanel::IsInResultSlot(int, int) { return 0; }
int BCPanel::GetBattleFieldChoice() { return 0; }
void BCPanel::PrevPotionKind1() {}
void BCPanel::NextPotionKind1() {}
void BCPanel::PrevPotionKind2() {}
void BCPanel::NextPotionKind2() {}
void BCPanel::PrevPotionKind3() {}
void BCPanel::NextPotionKind3() {}
int BCPanel::PickJewelFromCell(int) { return 0; }
int BCPanel::GetTaxRate1() { return 0; }
int BCPanel::GetTaxRate2() { return 0; }
int BCPanel::GetTaxRate3() { return 0; }
void BCPanel::SetOptionTab(int) {}
void BCPanel::SetQuestFilter(int) {}
void BCPanel::ChangeResolution(int) {}
// A window with buttons supplies this; without an override, RelayoutWithButtons changes only the
// rectangle and offsets, and buttons stay where they were.
void BCPanel::Layout(int) {}
int BCPanel::OpenJupBox() { return 0; }
int BCPanel::CloseJupBox() { return 0; }
int BCPanel::IsInInputSlot(int, int, int) { return 0; }
int BCPanel::FindMessage(int) { return 0; }
