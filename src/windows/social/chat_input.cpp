/*
 * Runs the chat line from key press to packet. The installed handlers offer input to the UI first
 * and then to g_pChatInput; Enter opens the line or submits it to OnChatEnter, the callback given
 * to the constructor. A slash goes to RunChatCommand, a prefix character picks the chat type, and
 * other text goes by the current channel through ChannelLine. Both ways filter the text, build a
 * packet and send it, except that some game master lines skip the filter. Whispers feed the
 * partner name and the history that the recalls put back into the input.
 */
#include "windows/social/chat_input.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include <strings.h>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "net/chat_packets.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/ui_text_draw.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "uimgr/ui_rules.h"
#include "windows/social/chat_commands.h"
#include "windows/social/word_filters.h"

TextInputMgr* g_pChatInput = nullptr;
char g_szLastWhisperName[WHISPER_NAME_BYTES] = {};
uint32_t g_dwLastChatSendTime = 0;
// Maps a filtered text to the time it was last accepted. The all and stand channels share it, so a
// text sent on one is a repeat on the other.
std::map<std::string, uint32_t> g_recentChatLines;
// Entries have the form quote, name, blank and are ordered oldest first.
char g_whisperHistory[WHISPER_HISTORY_SIZE][WHISPER_HISTORY_ENTRY_BYTES] = {};
int g_iWhisperHistoryCount = 0;
// The entry the next recall shows, in either direction.
int g_iWhisperHistoryIndex = 0;

namespace {

constexpr int kVkEnter = 13;
constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;
constexpr int kVkDelete = 46;
constexpr int kNationKorean = 0;
constexpr int kNationQuarv = 1;
constexpr int kNationCinderVale = 2;
constexpr int kNationKel = 3;
constexpr int kZoneArena = 28;
// Work buffers: a chat line is at most the expanded input (400 bytes).
constexpr int kLineBytes = 1024;

// Chat types of the request.
enum ChatType {
  TYPE_ALL = 0,
  TYPE_WHISPER = 1,
  TYPE_PARTY = 2,
  TYPE_STAND = 3,
  TYPE_GUILD = 4,
  TYPE_ALLIANCE = 5,
  TYPE_GM_ALL = 7,
  TYPE_GM_WHISPER = 8,
  TYPE_GM_STAND = 10,
  TYPE_GM_STAR = 11,
  TYPE_ARENA_WHISPER = 13,
  TYPE_ARENA_ALL = 14,
  TYPE_BROADCAST = 15,
};

void SystemLine(int id) { AddSystemChatMsg(TextOf(id)); }

bool InArena() { return g_iCurrentZone == kZoneArena; }

// Zones where only a game master may chat.
bool IsGatedZone(bool withArena) {
  const int zone = g_iCurrentZone;
  return zone == 26 || zone == 30 || zone == 37 || zone == 38 || (withArena && zone == kZoneArena);
}

// Filters the text into out (kLineBytes) and cuts it to 255 bytes.
void FilterLine(const char* text, char* out) {
  char lower[kLineBytes];
  char raw[kLineBytes];
  SafeCopyDbcs(raw, text, kLineBytes - 1);
  ToLowerDbcs(raw, lower);
  // The filter only replaces characters, so its result is no longer than
  // the text.
  char filtered[kLineBytes] = {};
  FilterChatText(filtered, raw, lower);
  SafeCopyDbcs(out, filtered, CHAT_FILTERED_MAX);
}

int Send(uint8_t* packet) { return SendGameMsg(packet, 0); }

void SendLine(const char* text, int type, const char* target, int shift) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  // The shift is minus the number of input bytes ahead of the text: 0 for a channel line, -1 after
  // a prefix character. A packet that could not be built is dropped silently.
  if (MakeChatPacket(text, type, target, packet, shift)) Send(packet);
}

void SendAllianceLine(const char* text, BCVoUnit* me, int shift) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  if (MakeChatPacketEx(text, TYPE_ALLIANCE, me->GetGuildYonhabName(), me->GetNickName(), packet, shift)) Send(packet);
}

// Takes the pacing time; false when the last paced line is too recent.
bool TakePacing() {
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the clock wraps: 5 - 4294967291 is 10. A refused
  // attempt leaves the stamp alone, so trying again does not lengthen the wait.
  if (now - g_dwLastChatSendTime < CHAT_PACING_MS) return false;
  g_dwLastChatSendTime = now;
  return true;
}

// A name that can be a whisper partner: 1 to 16 bytes.
bool IsPartnerName(const char* name) {
  const size_t n = std::strlen(name);
  return n > 0 && n <= size_t(WHISPER_NAME_MAX);
}

// The whisper of `line` (without its prefix); prefixBytes is what the
// input holds before the partner.
void SendWhisper(const char* line, int prefixBytes, bool gm) {
  char partner[kLineBytes];
  char message[kLineBytes];
  SplitWhisperLine(line, partner, kLineBytes, message, kLineBytes);
  char filtered[kLineBytes];
  FilterLine(message, filtered);
  // The split buffers are far longer than a name, so an overlong partner is still too long here
  // and is refused instead of being cut to another player's name.
  if (!IsPartnerName(partner) || !filtered[0]) return;
  const int type = gm ? TYPE_GM_WHISPER : (InArena() ? TYPE_ARENA_WHISPER : TYPE_WHISPER);
  uint8_t packet[PACKET_BUFFER_SIZE];
  // For "bob hi" typed after a quote, prefixBytes 2 counts the quote and the blank, and the shift
  // is -5; on the whisper channel there is no quote, so 1 gives -4. Only a whisper whose packet
  // was built enters the history.
  if (MakeChatPacket(filtered, type, partner, packet, -prefixBytes - int(std::strlen(partner)))) {
    AddWhisperHistory(partner);
    Send(packet);
  }
  // The partner is kept even if no packet was built, so the next opened whisper line still offers
  // the name.
  SetWhisperPartner(partner);
}

void RefuseRepeat(const char* filtered) {
  char line[kLineBytes + 64];
  std::snprintf(line, sizeof line, "%s - '%s'", TextOf(CHAT_TEXT_REPEATED), filtered);
  AddSystemChatMsg(line);
}

// A line without a prefix: by the current channel.
int ChannelLine(const char* text, BCVoUnit* me, bool gm) {
  // Taken before any other test, so spam, gated and repeated lines use up the pacing time too. The
  // function's result is 0 only for a refused repeat.
  if (!TakePacing()) return 1;
  char lower[kLineBytes];
  char raw[kLineBytes];
  SafeCopyDbcs(raw, text, kLineBytes - 1);
  ToLowerDbcs(raw, lower);
  if (HasSpamWord(raw) || HasSpamWord(lower)) {
    // Only the sender sees it.
    char echo[kLineBytes + WHISPER_NAME_BYTES + 4];
    std::snprintf(echo, sizeof echo, "%s: %s", me->GetNickName(), raw);
    g_bcChatQueue.AddLine(echo, me->GetNickName(), CHAT_SPAM_ECHO_COLOUR, CHAT_KIND_ALL, 0);
    return 1;
  }
  char filtered[kLineBytes];
  FilterLine(raw, filtered);
  if (!gm && IsGatedZone(false)) return 1;
  switch (g_iChatChannel) {
    case CHAT_CH_ALL:
      if (gm) {
        SendLine(filtered, TYPE_GM_ALL, nullptr, 0);
        return 1;
      }
      if (IsRepeatedChatLine(filtered, 1)) {
        RefuseRepeat(filtered);
        return 0;
      }
      SendLine(filtered, InArena() ? TYPE_ARENA_ALL : TYPE_ALL, nullptr, 0);
      return 1;
    case CHAT_CH_STAND:
      // Game masters are held to the repeat check here, unlike on the all channel.
      if (IsRepeatedChatLine(filtered, 1)) {
        RefuseRepeat(filtered);
        return 0;
      }
      if (gm)
        SendLine(filtered, TYPE_GM_STAND, nullptr, 0);
      else if (!InArena())
        SendLine(filtered, TYPE_STAND, nullptr, 0);
      return 1;
    case CHAT_CH_PARTY:
      if (GetPartyMemberCount() == 0)
        SystemLine(CHAT_TEXT_NO_PARTY);
      else if (!InArena())
        SendLine(filtered, TYPE_PARTY, nullptr, 0);
      return 1;
    case CHAT_CH_GUILD:
      if (me->m_byGuildRank == 0)
        SystemLine(CHAT_TEXT_NO_GUILD);
      else
        SendLine(filtered, TYPE_GUILD, nullptr, 0);
      return 1;
    case CHAT_CH_ALLIANCE:
      if (!IsPlayerInAlliance())
        SystemLine(CHAT_TEXT_NO_ALLIANCE);
      else
        SendAllianceLine(filtered, me, 0);
      return 1;
    case CHAT_CH_WHISPER: {
      g_dwLastChatSendTime = timeGetTime();
      // Passes the unfiltered text, because SendWhisper filters the message part alone and the
      // partner's name must stay as typed.
      SendWhisper(raw, 1, gm);
      return 1;
    }
    case CHAT_CH_BROADCAST:
      // Only the presence of the item is tested; nothing here uses it up.
      if (!me->HasItemInBags(CHAT_BROADCAST_ITEM))
        SystemLine(CHAT_TEXT_NO_BROADCAST_ITEM);
      else
        SendLine(filtered, TYPE_BROADCAST, nullptr, 0);
      return 1;
    default: return 1;
  }
}

}  // namespace

// Font and screen height are read once, here; CreateChatInput and PlaceChatInput move the line
// afterwards.
GameChatMgr::GameChatMgr()
    : TextInputMgr(CHAT_INPUT_MAX_LENGTH, 31, g_iScreenHeight - 27, nullptr, g_pDxFonts[CHAT_INPUT_FONT], OnChatEnter) {
  m_bUseDxFont = 1;
  m_iWidth = CHAT_INPUT_WIDTH;
  m_bScroll = 1;
}

void GameChatMgr::Draw(int showComposition) {
  if (!m_bActive) return;
  UpdateVisibleRange();
  // Both ends are clamped into the text and last is never below first, so the length below cannot
  // go negative: with 10 bytes held, a range of -1 to 15 draws 0 to 10.
  const int first = m_iFirstVisible < 0 ? 0 : (m_iFirstVisible > m_iLength ? m_iLength : m_iFirstVisible);
  int last = m_iLastVisible < first ? first : (m_iLastVisible > m_iLength ? m_iLength : m_iLastVisible);
  if (m_pDxFont && last > first) {
    std::string shown(m_pszText + first, size_t(last - first));
    m_pDxFont->DrawText(m_iX, m_iY, m_dwColor, shown.c_str(), 0);
  }
  DrawSelection();
  if (m_bCaretBlink) DrawCaret();
  if (!showComposition && !m_bComposing) return;
  int height = 0;
  // An empty line has no height to measure, so "A" is measured instead; only the nation 2 branch
  // uses the result.
  UiTextWidth(m_pDxFont, nullptr, m_pszText[0] ? m_pszText : "A", &height);
  const int x = m_iX + GetCaretOffsetX();
  int dy1 = 0;
  int dy2 = 0;
  // dy1 moves the composition and dy2 the candidate list relative to the line; negative values lie
  // above it.
  switch (g_iNationCode) {
    case kNationKorean: dy2 = -15; break;
    case kNationQuarv:
    case kNationKel:
      dy1 = -17;
      dy2 = -32;
      break;
    case kNationCinderVale: dy2 = height; break;
    default: break;
  }
  int offset = 0;
  g_bcImeMgr.DrawComposition(nullptr, x, m_iY + dy1, nullptr, &offset, m_pDxFont);
  g_bcImeMgr.DrawCandidates(nullptr, x, m_iY + dy2, nullptr, 0, 0, m_pDxFont);
}

void OnChatInputKeyDown(WPARAM virtualKey) {
  // A key the UI takes never reaches the chat line, Enter included.
  if (g_bcUI.OnKeyDown(int(virtualKey))) return;
  if (!g_pChatInput) return;
  const int vk = int(virtualKey);
  if (vk == kVkEnter) {
    if (g_pChatInput->m_bActive) {
      g_bcImeMgr.Disable();
      g_pChatInput->Submit();
    } else {
      g_bcImeMgr.Enable();
      g_pChatInput->m_bActive = 1;
      InsertWhisperTarget();
    }
    return;
  }
  if (!g_pChatInput->m_bActive) return;
  if (vk == kVkLeft)
    g_pChatInput->MoveCaretLeft();
  else if (vk == kVkRight)
    g_pChatInput->MoveCaretRight();
  else if (vk == kVkDelete)
    g_pChatInput->DeleteAtCaret();
}

void OnChatInputChar(WPARAM character) {
  if (g_bcUI.OnChar(int(character))) return;
  if (g_pChatInput && g_pChatInput->m_bActive) g_pChatInput->OnChar(int(character));
}

void OnChatInputImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (g_bcUI.OnImeComposition(window, wParam, lParam)) return;
  if (g_pChatInput && g_pChatInput->m_bActive) g_pChatInput->OnImeComposition(window, wParam, lParam);
}

void CreateChatInput() {
  if (!g_pChatInput) {
    g_pChatInput = new (std::nothrow) GameChatMgr();
    if (!g_pChatInput) {
      WriteErrorCode(CHAT_INPUT_ERROR_CODE);
      return;
    }
  }
  // An object from an earlier call is reused; its place, the handlers and the recent lines are set
  // afresh.
  g_pChatInput->SetPosition(31, g_iScreenHeight - 27);
  SetCharInputHandler(OnChatInputChar);
  SetKeyDownInputHandler(OnChatInputKeyDown);
  SetImeCompositionInputHandler(OnChatInputImeComposition);
  g_recentChatLines.clear();
}

void DeleteChatInput() {
  delete g_pChatInput;
  // The input handlers stay installed and test this pointer, so it must be null once the object is
  // gone.
  g_pChatInput = nullptr;
}

void PlaceChatInput() {
  if (!g_pChatInput) return;
  if (g_iNationCode == kNationKel)
    g_pChatInput->SetPosition(27, g_iScreenHeight - 17);
  else
    g_pChatInput->SetPosition(31, g_iScreenHeight - 24);
}

void InsertWhisperTarget() {
  if (!g_pChatInput || g_iChatChannel != CHAT_CHANNEL_WHISPER || !g_szLastWhisperName[0]) return;
  char prefix[WHISPER_NAME_BYTES + 4];
  // Writes quote, name and blank, so that text typed after it is the message; OnChatEnter then
  // takes the quote path.
  std::snprintf(prefix, sizeof prefix, "\"%.*s ", WHISPER_NAME_MAX, g_szLastWhisperName);
  g_pChatInput->InsertText(prefix);
}

void SetWhisperPartner(const char* name) {
  if (!name || !IsPartnerName(name)) return;
  SafeCopyDbcs(g_szLastWhisperName, name, WHISPER_NAME_MAX);
}

void SplitWhisperLine(const char* line, char* target, int targetSize, char* message, int messageSize) {
  target[0] = '\0';
  message[0] = '\0';
  if (!line) return;
  const char* p = line;
  while (*p == ' ') ++p;
  int n = 0;
  while (*p && *p != ' ') {
    // Bytes that do not fit are skipped, not left for the message. "bob  hi there" gives "bob" and
    // "hi there".
    if (n < targetSize - 1) target[n++] = *p;
    ++p;
  }
  target[n] = '\0';
  while (*p == ' ') ++p;
  SafeCopyDbcs(message, p, messageSize - 1);
}

int IsRepeatedChatLine(const char* text, int record) {
  if (!text || !text[0]) return 0;
  const uint32_t now = timeGetTime();
  // Trimming waits for this size and removes expired stamps only, so the map can stay larger while
  // many lines are recent.
  if (g_recentChatLines.size() > CHAT_RECENT_LINES_TRIM) {
    // A stamp this old answers as an absent line, so dropping it changes
    // no answer.
    for (auto it = g_recentChatLines.begin(); it != g_recentChatLines.end();)
      it = now - it->second > CHAT_REPEAT_MS ? g_recentChatLines.erase(it) : std::next(it);
  }
  auto it = g_recentChatLines.find(text);
  if (it != g_recentChatLines.end()) {
    // A repeat leaves the stamp alone, so the text is allowed again once more than CHAT_REPEAT_MS
    // has passed since it was accepted, however often it was retried.
    if (now - it->second <= CHAT_REPEAT_MS) return 1;
    it->second = now;
    return 0;
  }
  if (record) g_recentChatLines[text] = now;
  return 0;
}

int OnChatEnter(const char* text, TextInputMgr*) {
  if (!text || !text[0]) return 1;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !me->m_unitPD) return 1;
  // Commands bypass the pacing, the filters and the zone tests below; the command rows apply their
  // own gates.
  if (text[0] == '/') {
    RunChatCommand(text + 1);
    return 1;
  }
  const bool gm = me->m_bGmRights != 0;
  const char* rest = text + 1;
  char filtered[kLineBytes];
  switch (text[0]) {
    case '!':
      if (!gm && IsGatedZone(false)) return 1;
      if (gm) {
        SendLine(rest, TYPE_GM_ALL, nullptr, -1);
      } else {
        FilterLine(rest, filtered);
        SendLine(filtered, InArena() ? TYPE_ARENA_ALL : TYPE_ALL, nullptr, -1);
      }
      return 1;
    case '*':
      // For other players the star is ordinary text and the whole line goes to the current
      // channel.
      if (!gm) break;
      SendLine(rest, TYPE_GM_STAR, nullptr, -1);
      return 1;
    case '#':
      if (!gm && IsGatedZone(true)) return 1;
      if (GetPartyMemberCount() == 0) {
        SystemLine(CHAT_TEXT_NO_PARTY);
        return 1;
      }
      FilterLine(rest, filtered);
      SendLine(filtered, TYPE_PARTY, nullptr, -1);
      return 1;
    case '@':
      if (!gm && IsGatedZone(false)) return 1;
      if (me->m_byGuildRank == 0) {
        SystemLine(CHAT_TEXT_NO_GUILD);
        return 1;
      }
      FilterLine(rest, filtered);
      SendLine(filtered, TYPE_GUILD, nullptr, -1);
      return 1;
    case '"': {
      if (!gm && IsGatedZone(false)) return 1;
      if (!TakePacing()) return 1;
      char partner[kLineBytes];
      char message[kLineBytes];
      SplitWhisperLine(rest, partner, kLineBytes, message, kLineBytes);
      FilterLine(message, filtered);
      // Repeats SendWhisper's tests so that the refusal line appears only for a whisper with a
      // usable partner and message.
      if (!IsPartnerName(partner) || !filtered[0]) return 1;
      if (g_clientOptions.m_iRefuseRequests) {
        SystemLine(CHAT_TEXT_REFUSING);
        return 1;
      }
      SendWhisper(rest, 2, gm);
      return 1;
    }
    case '%':
      if (!gm && IsGatedZone(false)) return 1;
      if (gm) {
        SendLine(rest, TYPE_GM_ALL, nullptr, -1);
        return 1;
      }
      FilterLine(rest, filtered);
      if (!IsPlayerInAlliance()) {
        SystemLine(CHAT_TEXT_NO_ALLIANCE);
        return 1;
      }
      SendAllianceLine(filtered, me, -1);
      return 1;
    default: break;
  }
  return ChannelLine(text, me, gm);
}

void AddWhisperHistory(const char* name) {
  if (!name || !IsPartnerName(name)) return;
  char entry[WHISPER_HISTORY_ENTRY_BYTES];
  // Character 34 is the quote, so a recalled entry submits as a whisper.
  std::snprintf(entry, sizeof entry, "%c%s ", 34, name);
  // A partner already held is not added again (and drops nothing).
  for (int i = 0; i < g_iWhisperHistoryCount; ++i)
    if (strcasecmp(g_whisperHistory[i], entry) == 0) return;
  if (g_iWhisperHistoryCount >= WHISPER_HISTORY_SIZE) {
    // Drops the oldest entry by moving the others one slot down, which frees the last slot.
    std::memmove(g_whisperHistory[0], g_whisperHistory[1], sizeof g_whisperHistory - sizeof g_whisperHistory[0]);
    g_iWhisperHistoryCount = WHISPER_HISTORY_SIZE - 1;
  }
  std::memcpy(g_whisperHistory[g_iWhisperHistoryCount], entry, sizeof entry);
  // Set before the count grows, so the index points at the new entry and the next recall in either
  // direction shows it first.
  g_iWhisperHistoryIndex = g_iWhisperHistoryCount;
  ++g_iWhisperHistoryCount;
}

namespace {
void RecallAt() {
  if (g_iWhisperHistoryIndex < 0 || g_iWhisperHistoryIndex >= g_iWhisperHistoryCount) g_iWhisperHistoryIndex = 0;
  if (g_pChatInput) g_pChatInput->SetText(g_whisperHistory[g_iWhisperHistoryIndex]);
}
}  // namespace

void RecallNextWhisperTarget() {
  if (g_iWhisperHistoryCount < 1) return;
  RecallAt();
  if (++g_iWhisperHistoryIndex >= g_iWhisperHistoryCount) g_iWhisperHistoryIndex = 0;
}

void RecallPrevWhisperTarget() {
  if (g_iWhisperHistoryCount < 1) return;
  RecallAt();
  // Shows first and steps afterwards: with three entries and index 2, repeated calls show 2, 1, 0
  // and 2 again.
  if (--g_iWhisperHistoryIndex < 0) g_iWhisperHistoryIndex = g_iWhisperHistoryCount - 1;
}

void ClearWhisperHistory() {
  // The last partner name is kept; only the recall history is emptied.
  std::memset(g_whisperHistory, 0, sizeof g_whisperHistory);
  g_iWhisperHistoryCount = 0;
  g_iWhisperHistoryIndex = 0;
}
