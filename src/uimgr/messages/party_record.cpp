/*
 * Keeps the player's party record and sends the requests that go with it. Server bytes pass
 * through MakePartyInfo, which bounds the count and ends the names, before StorePartyInfo puts
 * them into the shared record and raises the changed flag. The queries work on a copy, so a write
 * in the middle of a query can't change what it sees. The requests place names at fixed offsets of
 * a body, and the party requests raise g_partyWait once their message is handed over.
 */
#include "uimgr/messages/party_record.h"

#include <strings.h>

#include <cstring>
#include <mutex>

#include "Share/party_member_status.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/fixed_packets.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/tables/p2p_trade_offer.h"
#include "ui/panel.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/ui.h"

BCWorkerRecord<BSPartyState> g_partyInfo;
std::atomic<int> g_bPartyChanged{0};
std::atomic<int> g_bPartyRequestPending{0};
std::atomic<int> g_partyWait{0};
// The party window starts open: it shows nothing until there is a party,
// and the first zone load opens it with the others it keeps.
int g_bReopenPartyPanel = 1;

namespace {
constexpr int kTextInParty = 10;
constexpr int kTextInviteLocked = 1037;
constexpr int kNationInviteLock = 3;
constexpr uint16_t kMsgPartyInvite = 24;
constexpr uint16_t kMsgPartyMember = 29;
constexpr uint16_t kMsgParty119 = 119;
constexpr uint16_t kMsgPlayerName = 347;
constexpr uint16_t kMsgPlayerNameNation3 = 167;
constexpr uint16_t kMsgNameNotice72 = 72;
constexpr uint16_t kMsgNameNotice73 = 73;
constexpr int kNameRequestSize = 42;
constexpr int kNameNoticeNameAt = 38;

// The time the last party invitation went out.
uint32_t g_dwPartyInviteSentAt = 0;
// Per-login flags and the current game's record, cleared at start-up.
int32_t g_bPartyLoginFlag = 0;
uint8_t g_abyCurrentGame[64] = {};
int32_t g_bPartyFlagA = 0;
int32_t g_bPartyFlagB = 0;

// A 17-byte field of the server's bytes made a stored name.
void StoreName(char* field, const char* bytes) {
  // One byte longer than the field, so 17 bytes that came without a zero still end inside the
  // buffer.
  char raw[PARTY_NAME_SIZE + 1] = {};
  std::memcpy(raw, bytes, PARTY_NAME_SIZE);
  char cut[PARTY_NAME_SIZE] = {};
  SafeCopyDbcs(cut, raw, PARTY_NAME_SIZE - 1);
  // All 17 bytes are written, so nothing of the field's former content stays behind a shorter
  // name.
  std::memcpy(field, cut, PARTY_NAME_SIZE);
}

// A name into a body field of 17 bytes (the rest zero).
void PutName(uint8_t* at, const char* name) {
  char cut[PARTY_NAME_SIZE] = {};
  SafeCopyDbcs(cut, name ? name : "", PARTY_NAME_SIZE - 1);
  std::memcpy(at, cut, PARTY_NAME_SIZE);
}

// Answers 0 and sends nothing when the header can't be set. A null body is fine with size 0, since
// the bytes are then not touched.
int SendBody(uint16_t id, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  if (size > 0) out.PutBytes(body, size);
  if (!out.SetHeader(id)) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

const char* OwnUnitName() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me ? me->GetNickName() : nullptr;
}

// The own name is only a condition here: while none is published nothing is sent, and the body
// does not carry it. The body is the value at 0 and the name at 38, ending at 38 + 17 = 55.
int SendNameNotice(uint16_t id, const char* name, int value) {
  char own[PUBLISHED_NAME_SIZE];
  GetPublishedUnitName(own);
  if (own[0] == 0) return 0;
  uint8_t body[NAME_NOTICE_BODY_SIZE] = {};
  StoreU32(body, uint32_t(value));
  PutName(body + kNameNoticeNameAt, name);
  return SendBody(id, body, NAME_NOTICE_BODY_SIZE);
}
}  // namespace

// Reads 163 bytes, so the caller must have that many. The names are stored again from the raw
// bytes because the plain copy may hold fields without a zero. A count of 200 becomes 8, which
// keeps loops over the members inside the array. Member i starts at 1 + 17 * (i + 1): the first at
// 18, the last at 137, ending just before the classes at 154.
BSPartyInfo MakePartyInfo(const uint8_t* bytes) {
  BSPartyInfo info;
  std::memcpy(&info, bytes, sizeof info);
  if (info.byCount > PARTY_MEMBER_MAX) info.byCount = PARTY_MEMBER_MAX;
  StoreName(info.szLeader, reinterpret_cast<const char*>(bytes) + 1);
  for (int i = 0; i < PARTY_MEMBER_MAX; ++i)
    StoreName(info.aszMembers[i], reinterpret_cast<const char*>(bytes) + 1 + PARTY_NAME_SIZE * (i + 1));
  return info;
}

void StorePartyInfo(const BSPartyInfo& info) {
  // Held over both the read and the write, so another writer can't slip in between and have its
  // change overwritten. The mutex is recursive, so the record's own calls may take it again on
  // this thread.
  std::lock_guard<std::recursive_mutex> lock(g_partyInfo.GetLock());
  BSPartyState state;
  g_partyInfo.Read(&state);
  state.info = info;
  g_partyInfo.Write(state);
  g_bPartyChanged = 1;
}

void ClearPartyInfo() {
  std::lock_guard<std::recursive_mutex> lock(g_partyInfo.GetLock());
  g_partyInfo.Write(BSPartyState{});
  ClearPartyMemberLevels();
  // Raised after the write, so a window that sees the flag finds the emptied record.
  g_bPartyChanged = 1;
}

BSPartyState CopyPartyState() {
  BSPartyState state;
  g_partyInfo.Read(&state);
  return state;
}

int GetPartyMemberCount() { return CopyPartyState().info.byCount; }

const char* GetPartyLeaderName() {
  // The copied state ends with this call, so the name needs storage that outlives it; one buffer
  // per thread keeps two threads from overwriting each other's answer.
  thread_local char leader[PARTY_NAME_SIZE];
  const BSPartyState state = CopyPartyState();
  std::memcpy(leader, state.info.szLeader, PARTY_NAME_SIZE);
  leader[PARTY_NAME_SIZE - 1] = 0;
  return leader;
}

int IsFirstPartyMemberName(const char* name) {
  const BSPartyState state = CopyPartyState();
  // The count is tested as well as the name, so an empty name does not match the empty leader
  // field of a cleared record.
  if (name == nullptr || state.info.byCount == 0) return 0;
  return strncasecmp(state.info.szLeader, name, PARTY_NAME_SIZE) == 0 ? 1 : 0;
}

int IsPartyMember(const BCVoUnit* unit) {
  if (unit == nullptr) return 0;
  const BSPartyState state = CopyPartyState();
  // Only names below the count are compared, because the fields after it may still hold whatever
  // the server sent.
  for (int i = 0; i < state.info.byCount && i < PARTY_MEMBER_MAX; ++i)
    if (strncasecmp(state.info.aszMembers[i], unit->GetNickName(), PARTY_NAME_SIZE) == 0) return 1;
  return 0;
}

// The members' levels are those of their status rows, which the player's
// updates write and the party record's clearing zeroes.
int IsAnyPartyLevelBelow(int level) {
  const BSPartyState state = CopyPartyState();
  const PartyMemberStatusTable status = CopyPartyMemberStatus();
  for (int i = 0; i < state.info.byCount && i < PARTY_MEMBER_MAX && i < PARTY_STATUS_ENTRIES; ++i) {
    const int member = status.aEntries[i].wLevel;
    // Row i belongs to member i. A level of 0 is passed over: with levels 0, 50 and 30 and a limit
    // of 40, the 30 gives 1, while 0 and 50 alone give 0.
    if (member != 0 && member < level) return 1;
  }
  return 0;
}

void OpenPartyPanel() {
  BCPanel* panel = g_bcUI.GetPanel(PARTY_PANEL);
  if (panel == nullptr) return;
  panel->Open();
  g_bcUI.BringPanelToFront(PARTY_PANEL);
}

void ResetPartyAndBagGlobals() {
  g_bPartyLoginFlag = 0;
  g_partyInfo.Clear();
  g_partyMemberStatus.Clear();
  std::memset(g_abyCurrentGame, 0, sizeof g_abyCurrentGame);
  g_bPartyFlagA = g_bPartyFlagB = 0;
  // Both trade records get their bags: the dispatcher decodes bags into
  // either.
  std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
  g_p2pMyOffer.InitBags();
  g_p2pPartnerOffer.InitBags();
}

int SendPartyInvite(const char* name) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || name == nullptr) return 0;
  const BSPartyState state = CopyPartyState();
  // With a count of 0 the leader is not looked at, so a player without a party may invite.
  if (state.info.byCount != 0 && strncasecmp(state.info.szLeader, me->GetNickName(), PARTY_NAME_SIZE) != 0) {
    AddSystemChatMsg(TextOf(kTextInParty));
    return 0;
  }
  if (g_iNationCode == kNationInviteLock && g_bPartyInviteOpen) {
    AddSystemChatMsg(TextOf(kTextInviteLocked));
    return 0;
  }
  // u32 0, own name, u16 level, u32 0, the name, u16 0.
  uint8_t record[PARTY_INVITE_BODY_SIZE] = {};
  // Offsets: the own name fills 4 to 20, the level 21 and 22, four zero bytes follow, and the
  // invited name fills 27 to 43. The last two zero bytes make 46.
  PutName(record + 4, me->GetNickName());
  StoreU16(record + 21, uint16_t(me->GetLevel()));
  PutName(record + 27, name);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, kMsgPartyInvite);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  g_dwPartyInviteSentAt = timeGetTime();
  g_partyWait = 1;
  return 1;
}

int SendPartyMemberMessage29(int index) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  const BSPartyState state = CopyPartyState();
  // Tested against this copy, and the name is taken from the same copy, so the index can't go
  // stale between the two.
  if (index < 0 || index >= state.info.byCount || index >= PARTY_MEMBER_MAX) return 0;
  uint8_t record[PARTY_NAME_SIZE];
  PutName(record, state.info.aszMembers[index]);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, kMsgPartyMember);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  g_partyWait = 1;
  return 1;
}

int SendPartyMessage119() {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  if (!SendBody(kMsgParty119, nullptr, 0)) return 0;
  g_partyWait = 1;
  return 1;
}

int SendPlayerNameRequest(const char* name) {
  const char* own = OwnUnitName();
  if (own == nullptr) return 0;
  uint8_t body[kNameRequestSize] = {};
  PutName(body + 8, own);
  PutName(body + 8 + PARTY_NAME_SIZE, name);
  // Both nations' messages share one layout, 8 + 17 + 17 = 42 bytes; only the id differs.
  return SendBody(g_iNationCode == kNationInviteLock ? kMsgPlayerNameNation3 : kMsgPlayerName, body, kNameRequestSize);
}

int SendNameNotice72(const char* name, int value) { return SendNameNotice(kMsgNameNotice72, name, value); }
int SendNameNotice73(const char* name) { return SendNameNotice(kMsgNameNotice73, name, 0); }
