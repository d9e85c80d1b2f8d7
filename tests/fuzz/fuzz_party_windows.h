// Shared by the fuzz targets that fill the party record, the members'
// status or the event application slots: the party window and the event
// application window, made once, opened on what the input left and drawn
// on the null device, for the leader's, a member's and no player's view.
#pragma once

#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "fuzz/fuzz_null_device.h"
#include "objects/my_unit_holder.h"
#include "uimgr/messages/party_record.h"
#include "windows/social/black_hole_apply_panel.h"
#include "windows/social/party_panel.h"

namespace fuzz {

// Opens and draws both windows; `view` picks the player's name (the
// record's leader, its last member or none) and the event form.
inline void DrawPartyWindows(uint8_t view) {
  static BCPartyPanel* s_party = nullptr;
  static BCMagicBlackHoleApplyInfoPanel* s_blackHole = nullptr;
  static BCVoUnit* s_me = nullptr;
  if (!s_party) {
    s_party = new BCPartyPanel;
    s_party->Init(nullptr, 0);  // no pictures here: the reads still run
    s_blackHole = new BCMagicBlackHoleApplyInfoPanel;
    s_blackHole->Init(nullptr, 0);
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
  }
  BCVoUnit* const saved = g_bcMyUnit.GetUnit();
  const BSPartyState party = CopyPartyState();
  const int last = party.info.byCount > 0 && party.info.byCount <= PARTY_MEMBER_MAX ? party.info.byCount - 1 : 0;
  const char* name = (view & 3) == 0 ? party.info.szLeader : party.info.aszMembers[last];
  std::memset(s_me->m_szNickName, 0, sizeof s_me->m_szNickName);
  std::memcpy(s_me->m_szNickName, name, strnlen(name, sizeof s_me->m_szNickName - 1));
  if ((view & 3) == 2)
    g_bcMyUnit.ClearUnit();
  else
    g_bcMyUnit.Set(s_me);
  s_party->Open();
  s_party->Draw();
  s_party->HitTest(s_party->m_aiRowX[0] + 5, s_party->m_aiRowY[0] + 5);
  s_party->Poll();
  s_blackHole->Close();
  s_blackHole->OpenWith((view >> 2) & 1);
  s_blackHole->Draw();
  s_party->Close();
  if (saved)
    g_bcMyUnit.Set(saved);
  else
    g_bcMyUnit.ClearUnit();
}

}  // namespace fuzz
