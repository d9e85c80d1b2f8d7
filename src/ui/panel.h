// BCPanel: the base of every game window. It holds the window's rectangle,
// up to three background pictures, up to 103 buttons, and the wide set of
// virtual operations through which the UI manager, the head-up display and
// the other windows drive any window without knowing its class. Nearly every
// operation does nothing here (or answers 0); a window overrides the few
// that concern it, and the windows that override one fix what it means.
//
// Contracts:
// - The UI-object part (depth and the five mouse operations) is a virtual
//   base, so a window that combines classes has exactly one; the panel's own
//   mouse operations answer 0.
// - Rectangles: right = x + width, bottom = y + height, tested inclusively,
//   so a window counts one pixel more than its size.
// - The panel owns its own background pictures (unless a slot's not-owned
//   flag is set) and every button it puts into m_apButtons.
// - Main thread only.
#pragma once

#include <cstdint>

#include "core/util/craft_slots_record.h"
#include "platform/window/window_messages.h"
#include "ui/panel_def.h"
#include "ui/ui_image_loader.h"
#include "ui/ui_object.h"

class BCButton;
class BCImage;

inline constexpr int PANEL_IMAGE_COUNT = 3;
inline constexpr int PANEL_BUTTON_COUNT = 103;
// Longest joined prefix and picture name of a window's picture path.
inline constexpr int PANEL_MAX_IMAGE_PATH = 255;

// The companion's bag grid (8 columns by 3 rows): cell boundaries in pixels
// from the left and top of g_rcBagGrid, the layout block's grid14.
inline constexpr int BAG_GRID_COLUMNS = 8;
inline constexpr int BAG_GRID_ROWS = 3;

class BCPanel : public virtual BCUIObject {
 public:
  BCPanel() = default;
  // The id is also taken from the row at Init; windows that are not in the
  // panel table give theirs here.
  explicit BCPanel(int panelId) : m_iPanelId(panelId) {}
  // Runs the base's own Release.
  ~BCPanel() override;
  BCPanel(const BCPanel&) = delete;
  BCPanel& operator=(const BCPanel&) = delete;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Not virtual: the layout step every Init and Relayout share.
  void ApplyLayout(const PanelDef* def);
  int LoadImages();
  void ReleaseImages();

  // -- Life cycle and drawing
  // Clears the background slots and their flags, keeps the row (not owned),
  // takes the id, lays out and loads the pictures: 1 when they loaded.
  virtual int Init(const PanelDef* def, int ignored);
  // Releases the pictures and destroys every button.
  virtual void Release();
  // Flips the visible flag; answers the new value.
  virtual int Toggle();
  // The visible flag stored and loaded whole: the network worker asks
  // whether the chat window is hidden while the main thread shows it.
  void StoreVisible(int visible);
  int LoadVisible() const;
  virtual int Deactivate();
  // Draws the three pictures (frame 0, natural size) while visible: the
  // first at (left, top), the others at their offsets as screen positions.
  virtual void Draw();
  virtual void DrawHudLayer();
  virtual void DrawAtlasLayer();
  virtual void DrawIconLayer();
  virtual void DrawSlotCounts();
  virtual void DrawPageNumber();
  // 1 when visible and the point lies on a background picture placed at
  // (left, top) plus its offset.
  virtual int HitTest(int x, int y);
  virtual int OnButtonLButtonUp(int x, int y, int button);
  virtual int OnButtonLButtonDown(int x, int y, int button);

  // -- Character and companion pages (records are the window's own types)
  virtual int OnCharPageInput1(int x, int y, void* charRecord, int value);
  virtual int OnCharPageInput2(int x, int y, void* charRecord, int value);
  virtual int OnCharPageInput3(int x, int y, void* charRecord, int value);
  virtual int OnCharPageInput4(int x, int y, void* charRecord, int value);
  virtual int OnCompanionPageInput1(int x, int y, int kind, void* companionRecord, int value);
  virtual int OnCompanionPageInput2(int x, int y, int kind, void* companionRecord, int value);
  virtual int CheckEquipSlots();
  virtual const char* GetTargetName();
  virtual int GetHotSlotAt(int x, int y);
  virtual void AddStatPoint1(int value);
  virtual void RemoveStatPoint1(int value);
  virtual void AddStatPoint2(int value);
  virtual void RemoveStatPoint2(int value);
  virtual void AddStatPoint3(int value);
  virtual void RemoveStatPoint3(int value);
  virtual void AddStatPoint4(int value);
  virtual void RemoveStatPoint4(int value);
  virtual void AddStatPoint5(int value);
  virtual void RemoveStatPoint5(int value);
  virtual void AddStatExtra1(int value);
  virtual void SubStatExtra1(int value);
  virtual void AddStatExtra2(int value);
  virtual void SubStatExtra2(int value);
  virtual void AddPotionPercent1(int value);
  virtual void SubPotionPercent1(int value);
  virtual void AddPotionPercent2(int value);
  virtual void SubPotionPercent2(int value);
  virtual void AddPotionPercent3(int value);
  virtual void SubPotionPercent3(int value);
  virtual void IncTaxRate1();
  virtual void DecTaxRate1();
  virtual void IncTaxRate2();
  virtual void DecTaxRate2();
  virtual void IncTaxRate3();
  virtual void DecTaxRate3();
  virtual void ConfirmStats();
  virtual void CancelStats();
  // The top-layer pass that adds what lies under the cursor to the tooltip box.
  virtual void DrawTooltip();
  virtual void AddWarHours(int value);
  virtual void SubWarHours(int value);
  virtual void AddWarStake(int value);
  virtual void SubWarStake(int value);
  virtual int GetPotionKind1();
  virtual int GetPotionKind2();
  virtual int GetPotionKind3();
  virtual int GetPotionPercent1();
  virtual int GetPotionPercent2();
  virtual int GetPotionPercent3();

  // -- Opening and closing
  virtual void Open();
  virtual void OpenWithName(const char* name);
  virtual void OpenPopupAt(int x, int y);
  virtual void OpenPlayerMenu(int x, int y, int unitId, const char* name);
  virtual void OpenAt(int x, int y);
  // The usual entry of the UI manager: a page, NPC or item id.
  virtual void OpenWith(int id);
  virtual void OpenPlayerMenuByName(int x, int y, const char* name);
  virtual void OpenPage(int page);
  virtual void Close();
  virtual void ApplyChatOptions();
  // Escape: the innermost open input box of the window, else the window.
  virtual void CloseTopmost();
  virtual void ClosePopup();
  virtual void Reopen();
  virtual void RestartTimer();
  virtual void ShowStorageNotice(int value);
  virtual void SelectTab(int tab);
  virtual void SetSelectedId(int id);
  virtual void SetDragSource(int kind, int index);
  virtual void UseHotSlotAt(int x, int y);
  virtual int GetSelectedId();
  virtual void SetHotSlot(int slot, int value);
  virtual void UseHotSlot(int slot);
  virtual void UseCreatureAction(int action);
  virtual void SelectChatTab(int tab);

  // -- Chat and lists
  virtual void AddChatLine(int kind, const char* name, const char* text, uint32_t color);
  virtual void AddSystemLine(const char* text, uint32_t color);
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual void ScrollDown2();
  virtual void ScrollUp2();
  virtual void ScrollChatDown();
  virtual void ScrollChatUp();

  // -- Input boxes of the window
  virtual void OpenMoneyBox();
  virtual void CloseMoneyBox();
  virtual void OpenInputBox1();
  virtual void CloseInputBox1();
  virtual void OpenInputBox2();
  virtual void CloseInputBox2();
  virtual void OpenStorageBox();
  virtual void CloseStorageBox();
  virtual void OpenDepositBox();
  virtual void OpenWithdrawBox();
  virtual void CloseDepositBox();
  virtual void CloseTaxBox();
  virtual void OpenTaxBox();
  virtual void OpenMoneyBox2();
  virtual void CloseMoneyBox2();
  virtual void OpenCountBox(int value);
  virtual void CloseCountBox();
  virtual int64_t GetInputAmount2();
  virtual int IsWaitingResult();
  // Keyboard for the window's focused input box: 1 when consumed.
  virtual int OnChar(int character);
  virtual int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  virtual int OnKeyDown(int virtualKey);
  virtual int64_t GetMoneyAmount();
  virtual int64_t GetMoneyAmount2();
  virtual int64_t GetInputAmount();
  virtual int64_t GetStorageAmount();
  virtual int64_t GetTaxAmount();
  virtual int64_t GetCount();
  virtual int CanTrade();
  virtual int IsSameMaterial();
  virtual int HasAnyInput();
  virtual void SetButtonEnabled(int enabled);
  // Every frame: takes the answer the network side left for the window.
  virtual void Poll();
  virtual int ListDown();
  virtual int ListUp();

  // -- Item grids and slots
  virtual int GetInvCellAt(int x, int y, int* column, int* row);
  // The companion-bag cell under the point; 1 only when both are found
  // (a miss writes -1).
  virtual int GetBagCellAt(int x, int y, int* column, int* row);
  virtual int IsInInvGrid(int x, int y);
  virtual int IsInBagGrid(int x, int y);
  virtual void* GetCreatureSlotA();
  virtual void* GetCreatureSlotB();
  virtual void* GetGameState();
  virtual void* GetMainSlot();
  virtual void* GetInputSlot(int index);
  virtual void* GetExtraSlot();
  virtual void FillRequest(CraftSlotsRecord* request);
  virtual const char* GetGuildNameInput();
  virtual const char* GetUnionNameInput();
  virtual const char* GetCampaignNameInput();
  virtual int GetResultCode();
  virtual const char* GetPasswordInput();
  virtual void ResetStorage();
  virtual void SetBreakResult(int result);
  virtual void ConfirmGuildMemberRow(int row);
  virtual void ConfirmUnionMemberRow(int row);
  virtual void ConfirmFriendRow(int row);

  // -- Quests and wars
  virtual void QuestListUp();
  virtual void QuestListDown();
  virtual void WarListUp();
  virtual void WarListDown();
  virtual void QuestTextUp();
  virtual void QuestTextDown();
  virtual void PageListUp();
  virtual void PageListDown();
  virtual void PageTextUp();
  virtual void PageTextDown();
  virtual void SelectQuestRow(int row);
  virtual void SelectWarRow(int row);
  virtual int GetSelectedQuest();

  // -- Chat tabs and the private shop
  virtual void HideChatTabs();
  virtual void ShowChatTabs();
  virtual void ChatSizeChanged();
  virtual void UpdateChatModeButtons();
  virtual void OpenShopSetup();
  virtual void CloseShopSetup();
  virtual void OpenRegisterBox();
  virtual void CloseRegisterBox();
  virtual void OpenBuyBox();
  virtual void CloseBuyBox();
  virtual void StartShop();
  virtual void CloseShopPanel();
  virtual int IsShopOpen();
  virtual const char* GetShopNameInput();
  virtual void SetShopTitle(const char* title);
  virtual const char* GetShopTitle();
  virtual const char* GetShopText2();
  virtual void* GetItemList();
  virtual void* GetSelectedFlags();
  virtual const char* GetRegisterInput();
  virtual const char* GetBuyInput();
  virtual int FindShopItem(int itemId, int column, int row);
  virtual int GetListCount();
  virtual void ShopListUp();
  virtual void ShopListDown();
  virtual void ShopLogUp();
  virtual void ShopLogDown();
  virtual void ShopLog2Up();
  virtual void ShopLog2Down();
  virtual void SetSelectedRow(int row);
  virtual int GetSelectedRow();
  virtual void SetShopPrices(const void* prices);
  virtual void OnShopMessage(const void* message);
  // Clears the input slots or the selection after a request.
  virtual void ResetSlots();

  // -- Skills, balloons and the guild message board
  virtual void AddSkillPoint(int skill);
  virtual void RemoveSkillPoint(int skill);
  virtual void AddSkillPoints10(int skill);
  virtual void RemoveSkillPoints10(int skill);
  virtual void ConfirmSkillPoints();
  virtual int IsCountBoxOpen();
  virtual void UpdateBalloonButtons();
  virtual int IsShopSetupOpen();
  virtual int ToggleShopDetail();
  virtual int IsShopDetailShown();
  virtual void FocusInput(int input);
  virtual void SetDirty();
  virtual void ClearDragSource();
  virtual void TradeListUp();
  virtual void TradeListDown();
  virtual void ToggleInvPage();
  virtual void ToggleFashionView();
  virtual void OpenGuildMsgWriter();
  virtual void CloseGuildMsgWriter();
  virtual void EditGuildMsg(int index, const char* text);
  virtual void CloseGuildMsgWriter2();
  virtual void GuildMsgWriterScrollUp();
  virtual void GuildMsgWriterScrollDown();
  virtual void GuildMsgReaderScrollUp();
  virtual void GuildMsgReaderScrollDown();
  virtual void OpenGuildMsgReader();
  virtual void CloseGuildMsgReader();
  virtual int GetGuildMsgInputState1();
  virtual int GetGuildMsgInputState2();
  virtual int GetGuildMsgEditFlag();
  virtual const char* GetWarTargetName();
  virtual int GetWarHours();
  virtual int64_t GetWarStake();
  virtual int GetWarTarget();
  virtual void SetPage(int page);
  virtual int IsInResultSlot(int x, int y);
  virtual int GetBattleFieldChoice();

  // -- Potions, jewels and taxes
  virtual void PrevPotionKind1();
  virtual void NextPotionKind1();
  virtual void PrevPotionKind2();
  virtual void NextPotionKind2();
  virtual void PrevPotionKind3();
  virtual void NextPotionKind3();
  virtual int PickJewelFromCell(int cell);
  virtual int GetTaxRate1();
  virtual int GetTaxRate2();
  virtual int GetTaxRate3();

  // -- Picture source, options and layout
  virtual void SetImageLoader(UIImageLoaderFn loader);
  virtual void SetImagePathPrefix(const char* prefix);
  virtual void SetOptionTab(int tab);
  virtual void SetQuestFilter(int filter);
  virtual void ChangeResolution(int mode);
  // ApplyLayout with table[panel id]; the flag is not read. A null table or
  // an id outside it leaves the window where it is.
  virtual void Relayout(int moveOnly, const PanelDef* table);
  // Creates the window's buttons from its rows (0) or only moves them (1).
  virtual void Layout(int moveOnly);
  virtual int OpenJupBox();
  virtual int CloseJupBox();
  virtual int IsInInputSlot(int x, int y, int index);
  virtual int OnClientEvent(int event);
  virtual int FindMessage(int id);
  // Whether a click at the point may bring the window to the front.
  virtual uint8_t AcceptsFocusClick(int x, int y);

 protected:
  // The Toggle of a window with its own Open and Close: Close while
  // visible, else Open, so that either step's work runs.
  void OpenOrClose();
  // The Relayout of a window that places its own buttons: the base's
  // Relayout, then Layout(1) moves the buttons after the window.
  void RelayoutWithButtons(int moveOnly, const PanelDef* table);
  // BCPanel::Draw with the first picture alpha-blended for this draw; the
  // picture's draw flags are cleared after it.
  void DrawBaseBlended();
  // Every picture of the table blended at the window's corner plus its
  // offset (the trading windows' frame); a missing picture is skipped.
  void DrawPicturesBlended();
  // A drag step: the window's rectangle and every button of the table move
  // by (dx, dy).
  void MoveWithButtons(int dx, int dy);
  // Passes a mouse operation to every button of the table in slot order.
  // A callback may close the window or change the table: each slot is
  // read when its turn comes.
  void ToEveryButton(int (BCButton::*handler)(int, int), int x, int y);

 public:
  int32_t m_iPanelId = 0;
  BCImage* m_apImages[PANEL_IMAGE_COUNT] = {};
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  PanelImageOffset m_imageOffset[PANEL_IMAGE_COUNT];
  // Set by the UI manager's skin step for shared pictures it puts into a
  // slot: ReleaseImages leaves them alone.
  int32_t m_abImageNotOwned[PANEL_IMAGE_COUNT] = {};
  uint8_t m_bVisible = 0;
  BCButton* m_apButtons[PANEL_BUTTON_COUNT] = {};
  const PanelDef* m_pDef = nullptr;
  const char* m_pszImagePathPrefix = nullptr;
  UIImageLoaderFn m_pfnImageLoader = nullptr;
};
