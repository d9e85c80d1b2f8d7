// Shared by the fuzz targets that fill the guild records (75, 176, 180,
// 182, 188): the guild information window with its board writer and
// reader, made once and kept open, takes what the input left, scrolls,
// moves the writer's caret and draws it all on the null device. The guild
// result mailbox, the expel answer and the alliance record (64, 66, 70, 77,
// 264, 379, 381) go to the creation, pending and alliance windows.
#pragma once

#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "fuzz/fuzz_null_device.h"
#include "objects/my_unit_holder.h"
#include "platform/window/virtual_keys.h"
#include "windows/social/alliance_panels.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_life_panels.h"

namespace fuzz {

// `view` picks the player's guild job and which pop-up is open next.
inline void DrawGuildWindows(uint8_t view) {
  static BCShowGuildInfoPanel* s_info = nullptr;
  static BCVoUnit* s_me = nullptr;
  if (!s_info) {
    s_info = new BCShowGuildInfoPanel;
    s_info->Init(nullptr, 0);  // no pictures here: the reads still run
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
  }
  BCVoUnit* const saved = g_bcMyUnit.GetUnit();
  s_me->m_byGuildRank = uint8_t(view % 7);
  s_me->m_byGuildGrade = 5;
  g_bcMyUnit.Set(s_me);
  // Opened once: an opening clears the record the next input fills.
  if (!s_info->m_bVisible) s_info->Open();
  s_info->Poll();
  s_info->UpdateButtons();
  for (int i = 0; i < (view >> 4); ++i) {
    s_info->ScrollDown();
    s_info->ScrollDown2();
  }
  s_info->ScrollUp();
  s_info->MemberRowAt(s_info->m_iLeft + 320, s_info->m_iTop + 210);
  s_info->BoardRowAt(s_info->m_iLeft + 234, s_info->m_iTop + 454);
  s_info->Draw();
  if (s_info->m_writer.m_bVisible) {
    s_info->m_writer.OnKeyDown(VK_UP);
    s_info->m_writer.OnKeyDown(VK_DOWN);
    s_info->m_writer.OnChar('x');
  }
  s_info->m_writer.Close();
  s_info->m_reader.Close();
  // The reader stays open for the next input's 180 to land in it.
  if (view & 8) s_info->m_reader.Open();
  if ((view & 8) == 0 && s_info->GetGuildMsgBody() == nullptr && (view & 4))
    s_info->EditGuildMsgWith(s_info->m_reader.m_message.szTitle, s_info->m_reader.m_message.szText);
  if (saved)
    g_bcMyUnit.Set(saved);
  else
    g_bcMyUnit.ClearUnit();
}

// The windows that read the guild result mailbox, the expel answer and the
// alliance record take what the input left and draw it; a window an answer
// closed opens again, which empties its mailbox for the next input. `view`
// picks the player's guild job, the pending window's mode and the row whose
// expel is asked.
inline void DrawGuildLifeWindows(uint8_t view) {
  static BCMakeGuildPanel* s_make = nullptr;
  static BCBreakGuildPanel* s_wait = nullptr;
  static BCMakeGuildYonhabPanel* s_union = nullptr;
  static BCShowGuildInfoYonhabPanel* s_alliance = nullptr;
  static BCVoUnit* s_me = nullptr;
  if (!s_make) {
    s_make = new BCMakeGuildPanel;
    s_wait = new BCBreakGuildPanel;
    s_union = new BCMakeGuildYonhabPanel;
    s_alliance = new BCShowGuildInfoYonhabPanel;
    s_make->Init(nullptr, 0);
    s_wait->Init(nullptr, 0);
    s_union->Init(nullptr, 0);
    s_alliance->Init(nullptr, 0);
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
    std::strcpy(s_me->m_szNickName, "Fuzz");
  }
  BCVoUnit* const saved = g_bcMyUnit.GetUnit();
  s_me->m_byGuildRank = uint8_t(view % 7);
  g_bcMyUnit.Set(s_me);
  s_make->Poll();
  s_wait->Poll();
  s_union->Poll();
  s_alliance->Poll();
  s_make->Draw();
  s_wait->Draw();
  s_union->Draw();
  s_alliance->Draw();
  s_alliance->ConfirmUnionMemberRow(view % 4);
  s_alliance->ScrollDown();
  s_alliance->ScrollUp();
  if (!s_make->m_bVisible) s_make->OpenWith(0);
  if (!s_wait->m_bVisible) {
    s_wait->OpenWith(0);
    s_wait->SetBreakResult((view >> 3) % 4);  // the mark wait keeps its own time
  }
  if (!s_union->m_bVisible) s_union->OpenWith(0);
  if (!s_alliance->m_bVisible) s_alliance->Open();
  if (saved)
    g_bcMyUnit.Set(saved);
  else
    g_bcMyUnit.ClearUnit();
}

}  // namespace fuzz
