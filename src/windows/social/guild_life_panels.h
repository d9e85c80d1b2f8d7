// The guild's life cycle in three small windows:
// - the creation window (panel 23): a name box and two choices; the make
//   button sends 63 and Poll turns the guild result into its message;
// - the pending guild operation window (panel 24): no picture of its own,
//   it shows a waiting notice for a disband, leave, guild information,
//   expel or mark upload and turns the answer (or the upload's time-out)
//   into a message;
// - the guild mark window (panel 26): previews ".\MARK.BMP" and uploads it.
// The creation and pending windows read the guild result mailbox under
// g_csPanelResult and take an answer only while they are visible.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/social/guild_name_box_panel.h"

class BCImage;

inline constexpr int MAKE_GUILD_PANEL_ID = 23;
inline constexpr int BREAK_GUILD_PANEL_ID = 24;
inline constexpr int REGISTER_GUILD_MARK_PANEL_ID = 26;
inline constexpr int MAKE_GUILD_CHOICES = 2;

enum GuildOperationMode : int32_t {
  GUILD_OPERATION_DISBAND = 0,
  GUILD_OPERATION_LEAVE = 1,
  GUILD_OPERATION_INFO = 2,
  GUILD_OPERATION_EXPEL = 3,
  GUILD_OPERATION_MARK_UPLOAD = 4,
};

// The creation window's message for a guild result code (nothing for -1):
// the name, or for code 4 the number, comes from the answer's first field.
void FormatMakeGuildResult(int code, const char* name, int32_t value, char* out, int size);

class BCMakeGuildPanel : public GuildNameBoxPanel {
 public:
  BCMakeGuildPanel() : GuildNameBoxPanel(MAKE_GUILD_PANEL_ID) {}
  ~BCMakeGuildPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Draw() override;
  void Poll() override;
  const char* GetGuildNameInput() override;
  int GetResultCode() override { return m_iChoice; }

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;

  // The choice area (0 or 1) that holds the point, -1; the first wins.
  int ChoiceAt(int x, int y) const;

  int32_t m_iChoice = 0;  // kept over openings
  BCImage* m_pMarker = nullptr;
};

class BCBreakGuildPanel : public BCPanel {
 public:
  BCBreakGuildPanel() : BCPanel(BREAK_GUILD_PANEL_ID) {}

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  int HitTest(int, int) override { return 0; }
  void DrawTooltip() override {}
  void OpenWith(int a) override;
  void Close() override;
  void Poll() override;
  void SetBreakResult(int mode) override { m_iMode = mode; }

  int OnLButtonUp(int, int) override { return m_bVisible; }
  int OnLButtonDown(int, int) override { return m_bVisible; }
  int OnRButtonUp(int, int) override { return m_bVisible; }
  int OnRButtonDown(int, int) override { return m_bVisible; }
  int OnMouseMove(int, int) override { return m_bVisible; }

  int32_t m_iMode = GUILD_OPERATION_DISBAND;
  int32_t m_bShowNotice = 0;

 private:
  void Finish(const char* text, int toChat);
  void PollResult();
  void PollInfo();
  void PollExpel();
  void PollMarkUpload();
};

class BCRegisterGuildMarkPanel : public BCPanel {
 public:
  BCRegisterGuildMarkPanel() : BCPanel(REGISTER_GUILD_MARK_PANEL_ID) {}
  ~BCRegisterGuildMarkPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Draw() override;
  void OpenWith(int a) override;
  void Close() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  BCImage* m_pPreview = nullptr;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};
