/*
 * Turns incoming party, duel, guild, friend and gift messages into chat notices, UI events, queued
 * requests and shared state. RegisterSocialPartyMsgHandlers enters each handler under its message
 * id. A handler reads its fields in wire order, since every read moves the one cursor in ctx.m_in,
 * and acts only after MsgIsShort has found the body long enough; a short message is dropped
 * without effect. Notices and requests are also held back outside a zone, while changes to the
 * party state are made there too.
 */
#include "windows/social/party_msg_handlers.h"

#include <strings.h>

#include <cstring>
#include <mutex>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/util/safe_copy_dbcs.h"
#include "frontend/login_requests.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/net_ui_event_list.h"
#include "platform/system/little_endian.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/social/friend_record.h"

namespace {
constexpr int kNationGlobal = 4;
// Offsets into the gift record. Kinds 22 and 23 use the byte at 22, and kind 20 uses the 32-bit
// value that starts at 23.
constexpr int kGiftKindAt = 21;
constexpr int kGiftByteAt = 22;
constexpr int kGiftValueAt = 23;

// Stricter than InZone: one particular zone counts as a place where these requests are not taken.
int RequestZone() { return InZone() && g_iCurrentZone.load() != PARTY_NO_REQUEST_ZONE; }

// A name notice, queued only in a zone.
void NameLine(const char* name, int textId) {
  // The zone test sits here so that handlers can change state first and report afterwards without
  // asking again.
  if (InZone()) AddSystemChatMsg(QuotedNameLine(name, textId).c_str());
}
void TextLine(int textId) {
  if (InZone()) AddSystemChatMsg(NoticeText(textId));
}

int IsPlayer(const char* name) { return IsPublishedUnitName(name); }

// Ignores letter case and looks at no more than the name's own bytes, so the field's last byte
// does not count.
int NamesEqual(const char* a, const char* b) { return strncasecmp(a, b, PARTY_NAME_SIZE - 1) == 0; }

int BodyLeft(const CCoder& in) {
  // A reader with no end set, or one already at or past its end, has 0 bytes left, so the result
  // is never negative.
  if (in.m_pReadEnd == nullptr || in.m_pCursor >= in.m_pReadEnd) return 0;
  return int(in.m_pReadEnd - in.m_pCursor);
}

// The 163-byte party record of the body; 0 when the body is short.
int ReadPartyInfo(CCoder& in, BSPartyInfo* out) {
  uint8_t raw[PARTY_INFO_SIZE] = {};
  in.GetBytes(raw, PARTY_INFO_SIZE);
  // *out is written only for a whole record, so after a 0 the caller must not read it.
  if (MsgIsShort(in)) return 0;
  *out = MakePartyInfo(raw);
  return 1;
}

// ---- requests of other players ----

void OnPartyInvite(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const uint32_t a = f.U32();
  char name[MSG_NAME_SIZE];
  f.Name(name);
  const uint16_t c = f.U16();
  const uint32_t b = f.U32();
  // A 17-byte field that is not used, passed over so that d is read from its right place.
  f.Skip(17);
  const uint16_t d = f.U16();
  if (MsgIsShort(ctx.m_in) || !RequestZone()) return;
  // b stands after the name and c on the wire but is handed over second, next to a.
  g_bcNetUIEventList.AddType0(a, b, name, c, d);
}

void OnUIRequest1(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  // The two initialisers run from left to right, so a is the first value on the wire.
  const uint32_t a = f.U32(), b = f.U32();
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcNetUIEventList.AddType1(a, b, name);
}

// 167 and 189: a, b and two names.
struct PeerRequest {
  uint32_t a, b;
  char szName1[MSG_NAME_SIZE], szName2[MSG_NAME_SIZE];
};
int ReadPeerRequest(CCoder& in, PeerRequest* r) {
  MsgFields f{in};
  r->a = f.U32();
  r->b = f.U32();
  f.Name(r->szName1);
  f.Name(r->szName2);
  return !MsgIsShort(in);
}

void OnUIRequest10(MsgContext& ctx) {
  PeerRequest r;
  if (!ReadPeerRequest(ctx.m_in, &r) || !RequestZone()) return;
  g_bcNetUIEventList.AddType10(r.a, r.b, r.szName1, r.szName2);
}

void OnUIRequest11(MsgContext& ctx) {
  PeerRequest r;
  if (!ReadPeerRequest(ctx.m_in, &r) || !RequestZone()) return;
  // A refused requester gets the line of text 565 instead (the list's own
  // test).
  g_bcNetUIEventList.AddType11(r.a, r.b, r.szName1, r.szName2);
}

// 195 and 282: a, b, 3 bytes, name1, name3, name2, then 195's tail.
struct GuildRequest {
  uint32_t a, b;
  char szName1[MSG_NAME_SIZE], szName2[MSG_NAME_SIZE], szName3[MSG_NAME_SIZE];
  // Only message 195 carries these four; for 282 they stay unset and OnUIRequest13 does not pass
  // them on.
  uint8_t d;
  uint32_t e, f, g;
};
void ReadGuildRequest(MsgFields& f, GuildRequest* r) {
  r->a = f.U32();
  r->b = f.U32();
  f.Skip(3);
  f.Name(r->szName1);
  // The third name comes before the second on the wire. The short test is left to the callers,
  // because one of them has more fields to read.
  f.Name(r->szName3);
  f.Name(r->szName2);
}

void OnUIRequest12(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  GuildRequest r;
  ReadGuildRequest(f, &r);
  r.d = f.U8();
  r.e = f.U32();
  r.f = f.U32();
  r.g = f.U32();
  // Asks only for a zone, so this request is queued even in the zone where type 13 is refused.
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcNetUIEventList.AddType12(r.a, r.b, r.szName1, r.szName2, r.szName3, r.d, r.e, r.f, r.g);
}

void OnUIRequest13(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  GuildRequest r;
  ReadGuildRequest(f, &r);
  if (MsgIsShort(ctx.m_in) || !RequestZone()) return;
  g_bcNetUIEventList.AddType13(r.a, r.b, r.szName1, r.szName2, r.szName3);
}

// ---- the party ----

void OnPartyNotice(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int sub = f.U8();
  f.Skip(4);
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in)) return;
  // Tells whether the notice is about this player. Only sub-types 3 and 4 make a difference of it.
  const int own = IsPublishedCharacterName(name);
  switch (sub) {
    case 0:
      NameLine(name, 119);
      // The sub-types that settle an open party request drop this flag; 3, 4, 7, 8, 9 and 10 leave
      // it as it is.
      g_bPartyRequestPending = 0;
      break;
    case 6:
      if (g_iNationCode == kNationGlobal) {
        // This edition builds the line around the name in another way and so goes past NameLine,
        // which is why the zone is tested here.
        if (InZone()) AddSystemChatMsg(SplitAroundLine(120, name).c_str());
      } else {
        NameLine(name, 120);
      }
      g_bPartyRequestPending = 0;
      break;
    case 2:
      // The party is forgotten whoever is named, unlike 3 and 4, which clear it only for the
      // player's own name.
      ClearPartyInfo();
      NameLine(name, 121);
      g_bPartyRequestPending = 0;
      PostServerNoticeEvent();
      break;
    case 3:
      // Another member's leaving only refreshes the window.
      if (own)
        ClearPartyInfo();
      else
        g_bPartyChanged = 1;
      NameLine(name, 122);
      PostServerNoticeEvent();
      break;
    case 4:
      if (own) ClearPartyInfo();
      NameLine(name, 123);
      break;
    case 5:
      NameLine(name, 124);
      g_bPartyRequestPending = 0;
      break;
    case 7:
      // The party quest's line needs the quest table, which is not loaded
      // yet: only the notice and the event.
      NameLine(name, 355);
      PostServerNoticeEvent();
      break;
    // The same text as sub-type 5, but a pending request stays pending.
    case 8: NameLine(name, 124); break;
    case 9: NameLine(name, 963); break;
    case 10: NameLine(name, 966); break;
    case 11: g_bPartyRequestPending = 0; break;
    default: break;
  }
}

void OnPartyInfo(MsgContext& ctx) {
  BSPartyInfo info;
  if (!ReadPartyInfo(ctx.m_in, &info)) return;
  char joined[PARTY_MEMBER_MAX][PARTY_NAME_SIZE] = {};
  int count = 0;
  {
    // Held from the copy of the old state until the new one is stored, so no other thread's update
    // can slip in between and falsify the comparison. The mutex is recursive, so the calls inside
    // may lock it again.
    std::lock_guard<std::recursive_mutex> lock(g_partyInfo.GetLock());
    const BSPartyState old = CopyPartyState();
    for (int i = 0; i < info.byCount; ++i) {
      bool known = false;
      for (int j = 0; j < old.info.byCount && !known; ++j)
        known = NamesEqual(old.info.aszMembers[j], info.aszMembers[i]);
      // Collects members that the old list lacks. From A, B to A, B, C only C is collected; from
      // an empty list everyone is, the player included.
      if (!known) std::memcpy(joined[count++], info.aszMembers[i], PARTY_NAME_SIZE);
    }
    StorePartyInfo(info);
    g_bPartyRequestPending = 0;
  }
  // The lines are queued after the lock is released, from copies of the names, so the party state
  // is not blocked meanwhile.
  for (int i = 0; i < count; ++i) NameLine(joined[i], 125);
}

void OnPartyState(MsgContext& ctx) {
  BSPartyInfo info;
  if (!ReadPartyInfo(ctx.m_in, &info)) return;
  {
    std::lock_guard<std::recursive_mutex> lock(g_partyInfo.GetLock());
    // Only the mode is taken from the message. Reading, changing and storing happen under one
    // lock, so a member list stored by another thread is not overwritten with an older one.
    BSPartyInfo current = CopyPartyState().info;
    current.byMode = info.byMode;
    StorePartyInfo(current);
  }
  TextLine(info.byMode != 0 ? 392 : 391);
}

void OnPartyInfoNamed(MsgContext& ctx) {
  BSPartyInfo info;
  if (!ReadPartyInfo(ctx.m_in, &info)) return;
  MsgFields f{ctx.m_in};
  char name[MSG_NAME_SIZE];
  f.Name(name);
  // The record is complete by now, but without its name the message is dropped whole and nothing
  // is stored.
  if (MsgIsShort(ctx.m_in)) return;
  StorePartyInfo(info);
  g_bPartyRequestPending = 0;
  NameLine(name, 355);
}

// ---- notices ----

void OnNotice34(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int sub = f.U8();
  f.Skip(4);
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  switch (sub) {
    case 0: NameLine(name, 126); break;
    case 3:
    case 5: NameLine(name, 1181); break;
    case 4: NameLine(name, 965); break;
    default: break;
  }
}

void OnDuelNotice(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int sub = f.U8();
  f.Skip(4);
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in)) return;
  // Indexed by the sub-type, and not in rising order: 2 gives 212 and 3 gives 211.
  static const int kTexts[] = {208, 209, 212, 211, 214};
  // sub comes from an unsigned byte, so only the upper end needs a test; 5 and above are ignored.
  if (sub >= int(sizeof kTexts / sizeof kTexts[0])) return;
  NameLine(name, kTexts[sub]);
  // The names are cleared outside a zone too, where NameLine has shown nothing.
  if (sub == 4) ClearDuelNames();
}

void OnDuelStart(MsgContext& ctx) {
  uint8_t names[sizeof(BSDuelNames)] = {};
  ctx.m_in.GetBytes(names, int(sizeof names));
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  TextLine(215);
  SetDuelNames(names);
}

// 168, 190 and 348: sub-type, 8 bytes, two names.
struct NamedNotice {
  int sub;
  char szName1[MSG_NAME_SIZE], szName2[MSG_NAME_SIZE];
};
int ReadNamedNotice(CCoder& in, NamedNotice* n) {
  MsgFields f{in};
  n->sub = f.U8();
  f.Skip(8);
  f.Name(n->szName1);
  f.Name(n->szName2);
  // Includes the zone test, so the three handlers that use it need none of their own.
  return !MsgIsShort(in) && InZone();
}

void OnNotice168(MsgContext& ctx) {
  NamedNotice n;
  if (!ReadNamedNotice(ctx.m_in, &n)) return;
  switch (n.sub) {
    // Both sides can get this notice, so the name shown is the one that is not the player's.
    case 0: NameLine(IsPlayer(n.szName1) ? n.szName2 : n.szName1, 533); break;
    case 1: NameLine(n.szName2, 124); break;
    case 4: NameLine(n.szName2, 531); break;
    case 5: NameLine(n.szName2, 534); break;
    case 7:
    case 8: TextLine(532); break;
    case 9: NameLine(n.szName2, 964); break;
    default: break;
  }
}

void OnNotice190(MsgContext& ctx) {
  NamedNotice n;
  if (!ReadNamedNotice(ctx.m_in, &n)) return;
  switch (n.sub) {
    case 1: NameLine(n.szName2, 124); break;
    case 4: NameLine(n.szName2, 558); break;
    case 3: {
      const char* partner = IsPlayer(n.szName1) ? n.szName2 : n.szName1;
      NameLine(partner, 559);
      // Posted as an event instead of opening the window here, since the talk windows belong to
      // the main thread.
      g_bcUI.PostUIEventNames(UIE_TALK_WINDOW_OPEN, partner, "", 0, 0);
      break;
    }
    default: break;
  }
}

void OnPlayerNameRequest(MsgContext& ctx) {
  NamedNotice n;
  if (!ReadNamedNotice(ctx.m_in, &n)) return;
  // A reply goes out only when the first name is this player's, and it is addressed to the second.
  if (n.sub == 0 && IsPlayer(n.szName1)) g_bcUI.PostUIEventNames(UIE_NAME_REQUEST_REPLY, n.szName2, "", 0, 0);
  if (n.sub == 5) NameLine(n.szName2, 534);
}

void OnTalkWindowGone(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  f.Skip(8);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The name runs to its zero or the end of the body, at most 16 bytes.
  char raw[MSG_NAME_SIZE] = {};
  // A shorter name field is accepted here: with 5 bytes left 5 are read and the zeroed buffer ends
  // the name, while with 34 left only 16 are read. Asking for no more than is left keeps the read
  // within the body.
  const int n = BodyLeft(ctx.m_in) < MSG_NAME_SIZE - 1 ? BodyLeft(ctx.m_in) : MSG_NAME_SIZE - 1;
  ctx.m_in.GetBytes(raw, n);
  char name[MSG_NAME_SIZE];
  SafeCopyDbcs(name, raw, MSG_NAME_SIZE - 1);
  g_bcUI.PostUIEventNames(UIE_TALK_WINDOW_GONE, name, "", 0, 0);
}

// ---- gifts, friends, campaigns ----

void OnPlayerRequest(MsgContext& ctx) {
  uint8_t record[GIFT_RECORD_BYTES] = {};
  ctx.m_in.GetBytes(record, GIFT_RECORD_BYTES);
  MsgFields f{ctx.m_in};
  const int n = f.U16();
  if (MsgIsShort(ctx.m_in)) return;
  // The text keeps the popup's field, cut on a character boundary.
  // One byte past the field, so a character it would split is seen whole.
  char raw[GIFT_TEXT_MAX + 2] = {};
  const int keep = n < GIFT_TEXT_MAX + 1 ? n : GIFT_TEXT_MAX + 1;
  ctx.m_in.GetBytes(raw, keep);
  // The unused rest is stepped over so that the short test below covers all n bytes the message
  // announced.
  if (n > keep) f.Skip(n - keep);
  if (MsgIsShort(ctx.m_in)) return;
  char text[GIFT_TEXT_MAX + 1];
  SafeCopyDbcs(text, raw, GIFT_TEXT_MAX);
  const char* shown = ChooseGiftText(record, text);
  // A null text means that the record's value is out of range for its kind, and the gift is then
  // not handed on.
  if (shown) HandOffGift(record, shown);
}

void OnChinguList(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  // A signed count: 0 or less is an empty list, and nothing follows it.
  const int n = int8_t(f.U8());
  BSChinguList list{};
  const int kept = n <= 0 ? 0 : n < CHINGU_MAX ? n : CHINGU_MAX;
  // Runs over all n names, including those past the table's end, because the values are found only
  // after the last name.
  for (int i = 0; i < n; ++i) {
    char name[MSG_NAME_SIZE];
    f.Name(name);
    if (i < kept) std::memcpy(list.aszNames[i], name, MSG_NAME_SIZE);
  }
  // Each friend's four values follow all n names.
  for (int i = 0; i < n; ++i) {
    const uint8_t v1 = f.U8();
    const uint16_t v2 = f.U16();
    const uint8_t v3 = f.U8();
    const uint16_t v4 = f.U16();
    // Comes after the four reads, so a friend who is not kept still moves the cursor on.
    if (i >= kept) continue;
    list.abyValue1[i] = v1;
    list.awValue2[i] = v2;
    list.abyValue3[i] = v3;
    list.awValue4[i] = v4;
  }
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  list.byCount = uint8_t(kept);
  // The list is built aside and written in one piece, so a short message leaves the old one
  // standing and an empty one replaces it.
  g_chinguList.Write(list);
}

// Shared by the three campaign answers, which differ only in the event that carries the result
// byte.
void PostResult(MsgContext& ctx, int kind) {
  MsgFields f{ctx.m_in};
  const int result = f.U8();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcUI.PostUIEventInt(kind, result);
}
void OnCampaign(MsgContext& ctx) { PostResult(ctx, UIE_CAMPAIGN_RESULT); }
void OnCampaign15(MsgContext& ctx) { PostResult(ctx, UIE_TEXT905_RESULT); }
void OnCampaign2(MsgContext& ctx) { PostResult(ctx, UIE_CAMPAIGN2_RESULT); }
}  // namespace

// Picks the text from the record's kind. Runs of kinds map onto runs of texts: kind 10 gives 978 +
// 10 - 9 = 979 and kind 29 gives 1472 + 29 - 27 = 1474. Kind 0 and those above 32 return the
// received pointer itself, so the caller's buffer must outlive the result.
const char* ChooseGiftText(const uint8_t* record, const char* received) {
  const int kind = record[kGiftKindAt];
  if (kind == 1 || kind == 2) return NoticeText(614);
  if (kind >= 3 && kind <= 5) return NoticeText(682 + kind - 3);
  if (kind == 6) return NoticeText(706);
  if (kind == 7) return NoticeText(724);
  if (kind == 8) return NoticeText(821);
  if (kind >= 9 && kind <= 11) return NoticeText(978 + kind - 9);
  if (kind >= 12 && kind <= 18) return NoticeText(981 + kind - 12);
  if (kind == 19) return NoticeText(988);
  if (kind == 20) {
    // Read as signed, so a value with its top bit set turns negative and fails the range test.
    const int32_t value = int32_t(LoadU32(record + kGiftValueAt));
    return value >= 0 && value <= 3 ? NoticeText(1049 + value) : nullptr;
  }
  if (kind == 21) return NoticeText(1179);
  if (kind == 22 || kind == 23) {
    const int value = record[kGiftByteAt];
    // The byte cannot be negative, so 0 to 4 pass, giving texts 1239 to 1243.
    return value <= 4 ? NoticeText(1239 + value) : nullptr;
  }
  // Not null, so OnPlayerRequest still hands the gift on.
  if (kind == 24) return "";
  if (kind == 25) return NoticeText(1287);
  if (kind == 26) return NoticeText(1288);
  if (kind >= 27 && kind <= 32) return NoticeText(1472 + kind - 27);
  return received;
}

// Must run before messages are dispatched through this table, because the handlers above are
// reached only through the entries made here.
void RegisterSocialPartyMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_PARTY_INVITE, OnPartyInvite);
  table.Set(MSG_PARTY_NOTICE, OnPartyNotice);
  table.Set(MSG_PARTY_INFO, OnPartyInfo);
  table.Set(MSG_UI_REQUEST_1, OnUIRequest1);
  table.Set(MSG_NOTICE_34, OnNotice34);
  table.Set(MSG_DUEL_NOTICE, OnDuelNotice);
  table.Set(MSG_DUEL_START, OnDuelStart);
  table.Set(MSG_PARTY_STATE, OnPartyState);
  table.Set(MSG_PLAYER_REQUEST, OnPlayerRequest);
  table.Set(MSG_UI_REQUEST_10, OnUIRequest10);
  table.Set(MSG_NOTICE_168, OnNotice168);
  table.Set(MSG_ANS_CHINGU_LIST, OnChinguList);
  table.Set(MSG_UI_REQUEST_11, OnUIRequest11);
  table.Set(MSG_NOTICE_190, OnNotice190);
  table.Set(MSG_TALK_WINDOW_GONE, OnTalkWindowGone);
  table.Set(MSG_UI_REQUEST_12, OnUIRequest12);
  table.Set(MSG_ANS_CAMPAIGN, OnCampaign);
  table.Set(MSG_ANS_CAMPAIGN_15, OnCampaign15);
  table.Set(MSG_ANS_CAMPAIGN2, OnCampaign2);
  table.Set(MSG_UI_REQUEST_13, OnUIRequest13);
  table.Set(MSG_PLAYER_NAME_REQUEST, OnPlayerNameRequest);
  table.Set(MSG_PARTY_INFO_NAMED, OnPartyInfoNamed);
}
