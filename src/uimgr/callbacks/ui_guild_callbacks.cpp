// The guild founding OK, the disbanding and leaving confirmations, the job
// popup's choice and the friend campaign's OK.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "core/util/name_check.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "platform/text/code_page.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"
#include "windows/social/word_filters.h"

namespace {
constexpr int kMakeGuild = 23, kGuildJobPopup = 34;
constexpr int kTextNameEmpty = 170, kTextMakeGuildWait = 171, kTextNotMaster = 180, kTextBadCharacter = 480;
constexpr int kTextForbiddenWord = 1647, kTextInAlliance = 1190, kTextCastleGuild = 1197;
constexpr int kTextJobRefused = 646, kTextQuotePrefix = 1494, kTextQuoteSuffix = 1495;
constexpr int kTextCampaignLevel = 602, kTextCampaignNoName = 101, kTextCampaignOwnName = 604;
constexpr int kCinderValeEdition = 2, kGlobalEdition = 4;
constexpr int kCampaignLevel = 50, kCampaignLevelCinderVale = 30;
constexpr int kNameBytes = REQUEST_NAME_FIELD_SIZE - 1;
constexpr int kTextSize = 2 * SPLIT_BR_LINE_SIZE + 64;

int32_t Refuse(const char* text) {
  g_bcUI.ShowNoticeBox(text);
  return 0;
}
int32_t RefuseId(int id) { return Refuse(TextOf(id)); }

// The job popup's texts by the chosen job (index 1 to 6; 0 shows nothing):
// the member already holds it, and the question.
constexpr int kJobHeldText[7] = {0, 0, 645, 380, 643, 644, 379};
constexpr int kJobAskText[7] = {0, 623, 629, 382, 625, 627, 381};
// How many members may hold jobs 3, 4 and 5 before the choice is refused.
struct JobLimit {
  int job, limit, textId;
};
constexpr JobLimit kJobLimits[] = {{3, 2, 397}, {4, 6, 650}, {5, 10, 651}};

// "<1494><name><1495><text>".
void QuoteMember(char (&out)[kTextSize], const char* text) {
  std::snprintf(out, sizeof out, "%s%s%s%s", TextOf(kTextQuotePrefix), g_szGuildJobTargetName, TextOf(kTextQuoteSuffix),
                text);
}

// The first character that makes the name unfit: a refused character, or
// the one that no longer fits in 16 bytes. Empty when the name fits.
void OffendingCharacter(const char* name, char (&out)[3]) {
  out[0] = out[1] = out[2] = 0;
  int at = -1, kind = 0;
  const int length = int(std::strlen(name));
  if (CheckNameCharacters(name, &at, &kind, REQUEST_NAME_FIELD_SIZE)) {
    if (length <= kNameBytes) return;
    char cut[REQUEST_NAME_FIELD_SIZE];
    at = SafeCopyDbcs(cut, name, kNameBytes);
  }
  if (at < 0 || at >= length) return;
  const int width = PlatIsLeadByte(uint8_t(name[at])) && at + 1 < length ? 2 : 1;
  GetCharAt(out, name, at, width);
}
}  // namespace

int32_t OnMakeGuildOk(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !g_bcUI.IsPanelVisible(kMakeGuild)) return 0;
  const char* name = g_bcUI.MakeGuildGetGuildNameInput();
  if (!name || !name[0]) return RefuseId(kTextNameEmpty);
  char bad[3];
  OffendingCharacter(name, bad);
  const bool tooLong = int(std::strlen(name)) > kNameBytes;
  if (bad[0] || tooLong) {
    char line[kTextSize];
    std::snprintf(line, sizeof line, "[%s] --> %s", bad, TextOf(kTextBadCharacter));
    return Refuse(line);
  }
  char match[WORD_FILTER_MAX_WORD + 1];
  const int words = CheckNameWords(name, match, sizeof match);
  if (words == NAME_WORDS_CFILTER) return RefuseId(kTextBadCharacter);
  if (words == NAME_WORDS_FORBIDDEN) {
    char line[kTextSize];
    std::snprintf(line, sizeof line, "'%s' %s", match, TextOf(kTextForbiddenWord));
    return Refuse(line);
  }
  uint8_t body[UI_GUILD_BODY_SIZE] = {};
  StoreU32(body, uint32_t(g_bcUI.MakeGuildGetResultCode()));
  PutNameField(body + 4, me->GetNickName());
  PutNameField(body + 4 + 2 * REQUEST_NAME_FIELD_SIZE, name);
  // The mailbox is emptied before the send: a near server's answer may be
  // stored before the send returns.
  ResetGuildResult();
  SendRequestBody(UI_MSG_MAKE_GUILD, body, sizeof body);
  g_bcUI.ShowMsgBox(TextOf(kTextMakeGuildWait), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnBreakGuildConfirm(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  if (me->m_byGuildRank != 1) return RefuseId(kTextNotMaster);
  if (me->m_unitPD && me->m_unitPD->m_byAllianceFlag == 1) return RefuseId(kTextInAlliance);
  if (g_szCastleGuild[0] && strcasecmp(g_szCastleGuild, me->GetGuildName()) == 0) return RefuseId(kTextCastleGuild);
  uint8_t body[UI_GUILD_BODY_SIZE] = {};
  PutNameField(body + 4, me->GetNickName());
  // The question has been answered: the wait window takes its place. It
  // opens (and empties the mailbox) before the send, so that a near
  // server's answer is not thrown away by the opening.
  g_bcUI.CloseMsgBox();
  g_bcUI.HideNpcDialog();
  g_bcUI.OpenBreakGuildPanel(0);
  return SendRequestBody(UI_MSG_BREAK_GUILD, body, sizeof body);
}

int32_t OnLeaveGuildConfirm(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  uint8_t body[UI_GUILD_BODY_SIZE] = {};
  PutNameField(body + 21, me->GetNickName());
  // As for disbanding: the wait window opens before the send.
  g_bcUI.CloseMsgBox();
  g_bcUI.HideNpcDialog();
  g_bcUI.OpenBreakGuildPanel(1);
  return SendRequestBody(UI_MSG_LEAVE_GUILD, body, sizeof body);
}

int32_t OnGuildJobChoice(intptr_t job, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || (me->m_byGuildRank != 1 && me->m_byGuildRank != 3)) return 0;
  g_bcUI.ClosePanel(kGuildJobPopup);
  if (job < 1 || job > 6) return 0;
  const int held = g_iGuildJobTarget;
  if (me->m_byGuildRank == 3 && (held == 1 || held == 3)) return RefuseId(kTextJobRefused);
  char text[kTextSize];
  if (held == job) {
    if (kJobHeldText[job] == 0) return 0;
    QuoteMember(text, TextOf(kJobHeldText[job]));
    return Refuse(text);
  }
  for (const JobLimit& limit : kJobLimits) {
    if (limit.job != job) continue;
    // A fresh copy of the member list the guild information answer wrote.
    static BSGuildInfo info;
    g_guildInfo.Read(&info);
    const int members = info.iMemberCount < 0 ? 0 : std::min(info.iMemberCount, GUILD_MEMBER_MAX);
    int holders = 0;
    // A member's job is the record's fourth field (the first is the class).
    for (int i = 0; i < members; ++i)
      if (info.aMembers[i].iValue2 == job) ++holders;
    if (holders >= limit.limit) {
      QuoteMember(text, TextOf(limit.textId));
      return Refuse(text);
    }
  }
  if (g_iNationCode == kGlobalEdition) {
    char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(TextOf(kJobAskText[job]), lines);
    std::snprintf(text, sizeof text, "%s%s%s%s%s", lines[0], TextOf(kTextQuotePrefix), g_szGuildJobTargetName,
                  TextOf(kTextQuoteSuffix), lines[1]);
  } else {
    QuoteMember(text, TextOf(kJobAskText[job]));
  }
  g_iGuildJobTarget = int32_t(job);
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, OnGuildJobChangeYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnCampaignApplyOk(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  const int level = g_iNationCode == kCinderValeEdition ? kCampaignLevelCinderVale : kCampaignLevel;
  if (me->GetLevel() < level) return RefuseId(kTextCampaignLevel);
  BCPanel* window = g_bcUI.GetPanel(54);
  const char* name = window ? window->GetCampaignNameInput() : nullptr;
  if (!name || !name[0]) return RefuseId(kTextCampaignNoName);
  if (strcasecmp(name, me->GetNickName()) == 0) return RefuseId(kTextCampaignOwnName);
  g_bcUI.ShowCampaignInvite(name);
  return 1;
}

int32_t OnCampaignInvite2Yes(intptr_t, intptr_t, BCButton*) { return 0; }
