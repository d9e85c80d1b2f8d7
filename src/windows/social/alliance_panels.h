// The guild alliance's two windows:
// - the creation window (panel 59): a name box whose make button sends 263;
//   Poll turns the guild result of 264 into its message and closes;
// - the information window (panel 76): the alliance's name, its leader and
//   up to three member guilds with their masters, as the answer to 378
//   leaves them in g_allianceInfo; the leader may expel another guild (380).
// It embeds the guild board's writer and reader, which none of its controls
// opens.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/social/guild_board_panels.h"
#include "windows/social/guild_name_box_panel.h"
#include "windows/social/guild_records.h"

class BCImage;

inline constexpr int MAKE_ALLIANCE_PANEL_ID = 59;
inline constexpr int ALLIANCE_INFO_PANEL_ID = 76;
inline constexpr int ALLIANCE_ROWS = 3;
inline constexpr int ALLIANCE_EXPEL_BUTTON0 = 1;  // buttons 1 to 3
inline constexpr uint16_t MSG_REQ_EXPEL_ALLIANCE_GUILD = 380;
inline constexpr int ALLIANCE_EXPEL_BODY_SIZE = 55;

// The guild chosen for expelling (shown by the confirmation, sent by yes).
extern char g_szAllianceExpelGuild[GUILD_NAME_SIZE];

// The creation window's message for a guild result code (nothing for -1);
// code 6 shows the answer's number negated.
void FormatMakeAllianceResult(int code, const char* name, int32_t value, char* out, int size);
// Yes of the expel question: message box 0 and the window close, then 380
// with the player's name and the stored guild's.
int32_t OnExpelAllianceGuildConfirmed(intptr_t, intptr_t, BCButton*);

class BCMakeGuildYonhabPanel : public GuildNameBoxPanel {
 public:
  BCMakeGuildYonhabPanel() : GuildNameBoxPanel(MAKE_ALLIANCE_PANEL_ID) {}

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  void Poll() override;
  const char* GetUnionNameInput() override;
};

class BCShowGuildInfoYonhabPanel : public BCPanel {
 public:
  BCShowGuildInfoYonhabPanel() : BCPanel(ALLIANCE_INFO_PANEL_ID) {}
  ~BCShowGuildInfoYonhabPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void Poll() override;
  void ScrollDown() override;
  void ScrollUp() override;
  void ConfirmUnionMemberRow(int row) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;
  void OpenGuildMsgWriter() override {}
  void CloseGuildMsgWriter() override { m_writer.Close(); }
  void CloseGuildMsgReader() override { m_reader.Close(); }
  int GetGuildMsgEditFlag() override { return m_writer.m_bEditFlag; }

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The expel buttons as Draw leaves them: shown for the leader on the
  // visible rows whose master is not the player.
  void UpdateButtons();
  int IsLeader() const;

  BSAllianceInfo m_info{};
  int32_t m_iFirst = 1, m_iLast = 0, m_iCount = 0;
  BCImage* m_pThumb = nullptr;
  BCInputGuildMsg m_writer;
  BCShowGuildMsgContents m_reader;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  // A mouse event while shown: to the open message pop-up, else to the
  // buttons.
  int RouteMouse(int (BCUIObject::*popup)(int, int), int (BCButton::*button)(int, int), int x, int y);
};
