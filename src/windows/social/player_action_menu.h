// The menu of actions on another player (window 10): a balloon of eight
// choices (party, trade, duel, name request, talk, copy name, whisper,
// guild). It opens on a player unit in the world, where the choices know
// both units, or on a bare name, where they know only the name. The duel
// request and the duel-leave question live here too. Main thread only.
#pragma once

#include <cstdint>

#include "ui/balloon_menu_panel.h"
#include "ui/button_def.h"

inline constexpr int USER_P2P_MENU_PANEL_ID = 10;
inline constexpr int USER_P2P_MENU_NAME_SIZE = 24;
// A player's name has at most this many bytes; a longer target is refused.
inline constexpr int USER_P2P_MENU_NAME_MAX = 16;
inline constexpr uint16_t MSG_DUEL_REQUEST = 78;
inline constexpr int DUEL_REQUEST_BODY_SIZE = 42;
inline constexpr uint32_t DUEL_REQUEST_INTERVAL_MS = 10000;

// When the last duel request left (timeGetTime); 0 at process start.
extern uint32_t g_dwLastDuelRequestTime;

// Message 78 {u32 0; own name[17]; u32 0; target name[17]}, at most once
// per 10 s (else system line text 1840). 1 when sent.
int SendDuelRequest(const char* name);

// The duel choice: nothing in zone 35, else the duel request.
int32_t OnMenuDuel(intptr_t own, intptr_t target, BCButton* button);
int32_t OnMenuDuelByName(intptr_t, intptr_t, BCButton* button);
// The match-leave choice: a yes/no box with text 1490 whose yes sends
// message 82 with the player's name.
int32_t OnMenuDuelLeave(intptr_t, intptr_t, BCButton* button);
// The whisper choice: the chat input takes the focus with "\"name " on the
// whisper tab.
int32_t OnMenuWhisper(intptr_t own, intptr_t target, BCButton* button);
int32_t OnMenuWhisperByName(intptr_t, intptr_t, BCButton* button);

class BCUserP2PMenuPanel : public BCBalloonMenuPanel {
 public:
  BCUserP2PMenuPanel() : BCBalloonMenuPanel(USER_P2P_MENU_PANEL_ID) {}

  // The UI manager's entry: with a unit's server id the unit form (the
  // player's and that unit's registry indexes), else the name form.
  void OpenPlayerMenu(int x, int y, int unitId, const char* name) override;
  void OpenPlayerMenuByName(int x, int y, const char* name) override;
  // The unit form by registry indexes.
  void OpenPlayerMenuOnUnits(int x, int y, int ownIndex, int targetIndex);
  const char* GetTargetName() override { return m_szTargetName; }

  int m_iOwnIndex = 0;
  int m_iTargetIndex = 0;
  char m_szTargetName[USER_P2P_MENU_NAME_SIZE] = {};

 private:
  // The three refusals shared by both forms.
  static bool Refused();
  void OpenChoices(int x, int y, bool leaveMatch, bool byName);
};
