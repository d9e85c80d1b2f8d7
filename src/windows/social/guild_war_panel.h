// The guild war declaration window (panel 53): the target guild typed
// after the war command word, one of two war options and a duration in
// minutes (10 to 4,320). Its OK runs OnGuildWarOk, which sends 195; the
// server's answer does not come back here.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/social/guild_records.h"

class BCImage;
class BCSetButton;

inline constexpr int GUILD_WAR_PANEL_ID = 53;
inline constexpr int GUILD_WAR_MINUTES_MIN = 10;
inline constexpr int GUILD_WAR_MINUTES_MAX = 4320;
inline constexpr int GUILD_WAR_HOURS_MAX = 72;
inline constexpr int GUILD_WAR_OPTION_MAX = 5;
inline constexpr int GUILD_WAR_RADIO_ROWS = 3;
inline constexpr int GUILD_WAR_SHOWN_ROWS = 2;
inline constexpr int GUILD_WAR_LINE_BYTES = 40;
inline constexpr int GUILD_WAR_WRAP_WIDTH = 269;

// Wraps text into at most two lines of at most 40 bytes and `width` pixels
// (measured with the measure function; null measures nothing), double-byte
// characters kept whole and control bytes skipped. Answers the lines made.
int WrapGuildWarOption(const char* text, int width, int (*measure)(const char*),
                       char (&lines)[2][GUILD_WAR_LINE_BYTES + 1]);

class BCRequestGuildWarPanel : public BCPanel {
 public:
  BCRequestGuildWarPanel() : BCPanel(GUILD_WAR_PANEL_ID) {}
  ~BCRequestGuildWarPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Draw() override;
  void AddWarHours(int value) override;
  void SubWarHours(int value) override;
  // The plus and minus buttons reach the minutes through the stake slots.
  void AddWarStake(int value) override { AddWarMinutes(value); }
  void SubWarStake(int value) override { SubWarMinutes(value); }
  void OpenWithName(const char* name) override;
  void Close() override;
  void Poll() override {}
  void WarListUp() override;
  void WarListDown() override;
  void SelectWarRow(int row) override;
  const char* GetWarTargetName() override { return m_szTarget; }
  int GetWarHours() override { return m_iHours; }
  int64_t GetWarStake() override { return GetWarMinutes(); }
  int GetWarTarget() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  void AddWarMinutes(int n);
  void SubWarMinutes(int n);
  int GetWarMinutes() const { return m_iMinutes; }

  char m_szTarget[GUILD_NAME_SIZE] = {};
  int32_t m_iHours = 0, m_iMinutes = 0;
  int32_t m_iOptionCount = 0;
  const char* m_apszOptionText[GUILD_WAR_OPTION_MAX] = {};
  int32_t m_aiOptionValue[GUILD_WAR_OPTION_MAX] = {};
  int32_t m_iSelected = 0, m_iFirst = 0, m_iLast = 0;
  BCSetButton* m_apRadios[GUILD_WAR_OPTION_MAX] = {};
  BCImage* m_pThumb = nullptr;
  int32_t m_bDragging = 0;

 private:
  int TextX() const { return m_iLeft + m_imageOffset[0].x; }
  int TextY() const { return m_iTop + m_imageOffset[0].y; }
  void UpdateRadios();
  int ToControls(int (BCButton::*handler)(int, int), int x, int y);
};
