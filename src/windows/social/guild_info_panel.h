// The guild information window (panel 25): the player's own guild as the
// server's answer to 74 gives it: a header of names and counters, nine
// member rows at a time (sorted: connected first, then by job, level,
// class and name) with an expel button each and a right-click job menu,
// the member count against the guild's limit with the upgrade button that
// buys a larger one, and five board rows at a time. It embeds the board's
// writer and reader and forwards their operations.
//
// The window owns no guild data: Poll takes a copy of the worker's record
// (g_guildInfo) whole under its lock once its ready flag is up, and keeps
// the first 150 members of it; every count and index from the server is
// bounded to the rows held before it is used.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/panel.h"
#include "windows/social/guild_board_panels.h"
#include "windows/social/guild_records.h"

class BCImage;

inline constexpr int GUILD_INFO_PANEL_ID = 25;
inline constexpr int GUILD_INFO_KEPT_MEMBERS = 150;
inline constexpr int GUILD_MEMBER_ROWS = 9;
inline constexpr int GUILD_BOARD_ROWS = 5;
inline constexpr int GUILD_MEMBER_OFFLINE = 0x7FFF;
inline constexpr uint16_t MSG_REQ_EXPEL_GUILD_MEMBER = 76;
inline constexpr int GUILD_EXPEL_BODY_SIZE = 55;
inline constexpr uint32_t UNIT_CMD_GUILD_MEMBER_UPGRADE = 7063;
inline constexpr uint32_t GUILD_UPGRADE_RESEND_MS = 2000;
inline constexpr int64_t GUILD_UPGRADE_PRICE = 100000000000LL;
inline constexpr int GUILD_EXPEL_BUTTON0 = 3;  // buttons 3 to 11

// The member an expel confirmation names (also shown by the wait window).
extern char g_szGuildExpelName[GUILD_NAME_SIZE];

// A job's sort key (1, 3, 4, 5, 6, 2, then 0); a job outside 0..6 sorts
// after all of them.
int GuildJobOrderKey(int job);
// Label texts; null (nothing drawn) outside their tables.
const char* GuildJobText(int job);
const char* GuildClassText(int charClass);
// A connected member's zone name: a negative zone shows zone 0; the
// offline mark and zones outside the zone table show nothing.
const char* GuildMemberZoneName(int zone);
// 1 when a comes before b.
bool CompareGuildMembers(const BSGuildMember& a, const BSGuildMember& b);
// The member limit for guild level and upgrades bought, and how many
// upgrades the level allows (0 to 9).
int GuildMemberLimit(int level, int upgrades);
int GuildUpgradesAllowed(int level);

// Yes of the expel box: 76 with the player's and the member's names; the
// window closes and the wait window opens in mode 3.
int32_t OnExpelMemberConfirmed(intptr_t, intptr_t, BCButton*);
// Button 15 and the yes of its box: 7063 at most once in 2000 ms.
int32_t OnMemberCountUpgradeButton(intptr_t, intptr_t, BCButton*);
int32_t OnMemberCountUpgradeConfirmed(intptr_t, intptr_t, BCButton*);
// UI event 55 (the answer 526) for the window in the panel slot.
void ShowGuildInfoResult(BCPanel* panel, int result, int value);
// Ctrl+V while the window shows its writer or reader: into the writer.
// 1 when the window took the key.
int PasteToGuildMsg();

class BCShowGuildInfoPanel : public BCPanel {
 public:
  BCShowGuildInfoPanel();
  ~BCShowGuildInfoPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void ScrollDown() override;
  void ScrollUp() override;
  void ScrollDown2() override;
  void ScrollUp2() override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;
  void Poll() override;
  void ConfirmGuildMemberRow(int row) override;
  void OpenGuildMsgWriter() override;
  void CloseGuildMsgWriter() override;
  void CloseGuildMsgWriter2() override;
  void GuildMsgWriterScrollUp() override;
  void GuildMsgWriterScrollDown() override;
  void GuildMsgReaderScrollUp() override;
  void GuildMsgReaderScrollDown() override;
  void OpenGuildMsgReader() override;
  void CloseGuildMsgReader() override;
  int GetGuildMsgEditFlag() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The writer opened filled to rewrite a message.
  void EditGuildMsgWith(const char* title, const char* body);
  // The writer's texts while it is open, else the reader's, else null.
  const char* GetGuildMsgTitle() const;
  const char* GetGuildMsgBody() const;
  // UI event 55.
  void OnMemberCountResult(int result, int count);

  // The sorted member at a list row, null outside the rows held.
  const BSGuildMember* MemberAt(int row) const;
  // The visible member row (0..8) whose job-menu area holds the point, -1.
  int MemberRowAt(int x, int y) const;
  // The visible board row whose title holds the point, -1.
  int BoardRowAt(int x, int y) const;
  int MemberThumbOffset() const;
  int BoardThumbOffset() const;
  // Enables the expel and upgrade buttons as Draw does.
  void UpdateButtons();
  static int EditionShift(int global);

  // The answer's copy (heap: it holds 500 members) and the board's copy.
  std::unique_ptr<BSGuildInfo> m_info;
  std::unique_ptr<BSGuildInfo> m_answer;  // an answer taken, before it is kept
  std::unique_ptr<BSGuildBoard> m_board;
  char m_szMaster[GUILD_NAME_SIZE] = {};
  int32_t m_iKept = 0;  // members held, at most 150
  const BSGuildMember* m_apSorted[GUILD_INFO_KEPT_MEMBERS] = {};
  int32_t m_iFirst = 1, m_iLast = 0, m_iCount = 0, m_bDragging = 0;
  int32_t m_iBoardFirst = 1, m_iBoardLast = 0, m_iBoardCount = 0, m_bBoardDragging = 0;
  uint32_t m_dwCaretTime = 0;
  BCImage* m_pThumb = nullptr;
  BCInputGuildMsg m_writer;
  BCShowGuildMsgContents m_reader;

 private:
  int TextX() const { return m_iLeft + m_imageOffset[0].x; }
  int TextY() const { return m_iTop + m_imageOffset[0].y; }
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  void ResetBoardList();
  void DrawHeader();
  void DrawMembers();
  void DrawBoard();
};
