/*
 * Turns server event messages into chat lines, UI events and shared state that the windows read.
 * OnEventMsg is registered for every id in kRows; it finds the row by id, drops the message if the
 * row needs an active zone and there is none, and calls the row's handler. A handler that reads
 * fields does so into locals, tests MsgIsShort after its last read and publishes only then, so a
 * cut-off message changes nothing outside. Where a table goes with an event, the table is written
 * first.
 */
#include "uimgr/messages/event_msg_handlers.h"

#include <cstring>
#include <iterator>
#include <mutex>

#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "frontend/login_requests.h"
#include "frontend/login_state.h"
#include "net/chat_msg_queue.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "platform/system/clock.h"
#include "rules/tables/warp_dest_table.h"
#include "uimgr/hud/unit_level_rank_list.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

// A 16-byte name field into a 17-byte name that ends at its 17th byte.
void Name16(MsgFields& r, char* out) {
  // The buffer is one byte longer than the field and starts zeroed, so a name that fills all 16
  // bytes still ends inside it when SafeCopyDbcs reads it.
  char raw[EVENT_NAME_SIZE] = {};
  r.in.GetBytes(raw, EVENT_NAME_SIZE - 1);
  SafeCopyDbcs(out, raw, EVENT_NAME_SIZE - 1);
}

void Post(UIEvent ev) { g_bcUI.PostUIEvent(&ev); }
void PostKindA(int kind, intptr_t a) {
  UIEvent ev = MakeUIEvent(kind);
  ev.a = a;
  Post(ev);
}

void Line(int text) { AddSystemChatMsg(NoticeText(text)); }
void LineAlt(int text) { AddSystemChatMsgAlt(NoticeText(text)); }

// 139: one line by the record's kind.
void OnGameInfo(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int32_t kind = r.I32();
  // The skips keep the reads aligned: 4 bytes of kind, 8 skipped, five values in 20 bytes, then 34
  // more, 66 bytes in total. All of it is read before the kind is examined.
  r.Skip(8);
  int32_t v[5];
  for (int32_t& value : v) value = r.I32();
  r.Skip(34);
  if (MsgIsShort(ctx.m_in)) return;
  switch (kind) {
    case 9: {
      // A zone outside the table shows its line with an empty name.
      const char* name = "";
      if (v[3] >= 0 && v[3] < WARP_DEST_COUNT && g_warpDestTable[v[3]].pszName) name = g_warpDestTable[v[3]].pszName;
      // The first two values are hundredths, so 150 is shown as 1.5. The zone index in v[3] is
      // used only through the checked name.
      AddSystemChatMsg(FormatNoticeLine("GAME INFO EXP[%.1f] DROP[%.1f] ETIME[%d] SRV[%s]", double(v[0]) / 100.0,
                                        double(v[1]) / 100.0, v[2], name)
                           .c_str());
      break;
    }
    case 43:
      AddSystemChatMsg(FormatNoticeLine("NEXT SIEGE START[%d.%d.%d %d:%d]", v[0], v[1], v[2], v[3], v[4]).c_str());
      break;
    case 42:
      AddSystemChatMsg(
          FormatNoticeLine("CHANGED NEXT SIEGE START[%d.%d.%d %d:%d]", v[0], v[1], v[2], v[3], v[4]).c_str());
      break;
    default: break;
  }
}

void OnEventScore(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  EventScoreBoard board{};
  board.iScoreA = r.I32();
  board.iScoreB = r.I32();
  board.iSeconds = r.I32();
  if (MsgIsShort(ctx.m_in)) return;
  g_eventScoreBoard.Write(board);
}

void OnEventResult215(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint32_t t = r.U32();
  if (MsgIsShort(ctx.m_in)) return;
  // Values 0 to 2 pick texts 594 to 596. A larger value prints no line, but the event below still
  // goes out with it.
  if (t <= 2) Line(594 + int(t));
  // Going through int32_t keeps the sign: 0xFFFFFFFF reaches the event as -1, also where intptr_t
  // has 64 bits.
  PostKindA(UIE_TEXT594_BOX, intptr_t(int32_t(t)));
}

// The number of rows comes from the table's own array, not from the message, so the message has to
// carry every row to pass the caller's short check.
void ReadRankRows(MsgFields& r, RankTable& table) {
  for (RankRow& row : table.aRows) {
    r.Name(row.szName);
    row.iValue = r.I32();
  }
}

void OnRanking233(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  RankTable table{};
  ReadRankRows(r, table);
  if (MsgIsShort(ctx.m_in)) return;
  // The table must be in place before the event is posted, so that whoever handles the event finds
  // the new rows.
  g_rankTable.Write(table);
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE3);
}

void OnRanking463(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  RankTable table{};
  ReadRankRows(r, table);
  RankExtra extra{};
  // The first extra value is 16 bits wide in the message and the other three are 32, which is why
  // the loop starts at 1.
  extra.aiValues[0] = int32_t(r.U16());
  for (int i = 1; i < 4; ++i) extra.aiValues[i] = r.I32();
  if (MsgIsShort(ctx.m_in)) return;
  g_rankTable.Write(table);
  g_rankExtra.Write(extra);
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE7);
}

void OnEvent242(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  // The value is not used; reading it makes a message without these four bytes count as short.
  r.U32();
  if (MsgIsShort(ctx.m_in)) return;
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE4);
}

void OnEvent303(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  r.U32();
  if (MsgIsShort(ctx.m_in)) return;
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE5);
}

void OnEvent313(MsgContext& ctx) {
  const int nation = g_iNationCode;
  const bool named = nation == 3;
  // Nation codes 0 to 4 go on; with another code the message is left unread. Only code 3 carries
  // names in its rows.
  if (!named && nation != 0 && nation != 1 && nation != 2 && nation != 4) return;
  MsgFields r{ctx.m_in};
  NationRankTable table{};
  // Starting from the stored table keeps the names already there for the nation codes whose
  // message brings values alone.
  g_nationRankTable.Read(&table);
  for (RankRow& row : table.aRows) {
    if (named) r.Name(row.szName);
    row.iValue = r.I32();
  }
  if (MsgIsShort(ctx.m_in)) return;
  g_nationRankTable.Write(table);
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE6);
}

// 258: the head-up count-timer state.
void OnState258(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t t = r.U8();
  if (t > 2) return;
  r.U8();
  uint32_t n = 0;
  int8_t m = 0;
  // Only type 1 carries the seconds and the signed value. Reading them for types 0 and 2 would
  // make those shorter messages fail the check below.
  if (t == 1) {
    n = r.U32();
    m = r.I8();
  }
  if (MsgIsShort(ctx.m_in)) return;
  // Held from Read to Write, so a change made by another holder of this lock cannot fall between
  // them and be lost.
  std::lock_guard<std::recursive_mutex> lock(g_eventTimerState.GetLock());
  EventTimerState state{};
  g_eventTimerState.Read(&state);
  switch (t) {
    // Type 0 switches the timer on and keeps the stored value and seconds; type 1 replaces both
    // without a chat line. What reaches the default case is type 2, which only clears bOn.
    case 0:
      state.bOn = 1;
      g_eventTimerState.Write(state);
      LineAlt(842);
      break;
    case 1:
      state.bOn = 1;
      state.iValue = m;
      state.iSeconds = int32_t(n);
      g_eventTimerState.Write(state);
      break;
    default:
      state.bOn = 0;
      g_eventTimerState.Write(state);
      LineAlt(844);
      break;
  }
}

void OnResult285(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t code = r.U8();
  UIEvent ev = MakeUIEvent(UIE_TEXT951_RESULT);
  // 52 bytes: the code, the 17-byte name, 34 bytes not used.
  r.Name(ev.name1());
  r.Skip(34);
  if (MsgIsShort(ctx.m_in)) return;
  ev.a = code;
  Post(ev);
}

void OnClientReportRequest(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint32_t kind = r.U32();
  const uint32_t value = r.U32();
  if (MsgIsShort(ctx.m_in)) return;
  UIEvent ev = MakeUIEvent(UIE_ADAPTER_REPORT_REQUEST);
  ev.a = intptr_t(int32_t(kind));
  ev.c = int32_t(value);
  Post(ev);
}

// 310 and 362: a u16 into a.
void OnU16Event(MsgContext& ctx, int kind) {
  MsgFields r{ctx.m_in};
  const uint16_t value = r.U16();
  if (MsgIsShort(ctx.m_in)) return;
  PostKindA(kind, value);
}
void OnConfirmAction(MsgContext& ctx) { OnU16Event(ctx, UIE_CONFIRM_ACTION5077); }
void OnActionReply(MsgContext& ctx) { OnU16Event(ctx, UIE_ACTION5083_REPLY); }

// 314 and 331: i8, u16, u16 into a, c and e.
void OnBoxOpen(MsgContext& ctx, int kind) {
  MsgFields r{ctx.m_in};
  // The first field is signed, so a byte of 255 arrives as -1, while the two 16-bit fields arrive
  // as 0 to 65535.
  const int8_t a = r.I8();
  const uint16_t c = r.U16();
  const uint16_t e = r.U16();
  if (MsgIsShort(ctx.m_in)) return;
  UIEvent ev = MakeUIEvent(kind);
  ev.a = a;
  ev.c = c;
  ev.e = e;
  Post(ev);
}
void OnCasinoOpen(MsgContext& ctx) { OnBoxOpen(ctx, UIE_CASINO_OPEN); }
void OnLottoOpen(MsgContext& ctx) { OnBoxOpen(ctx, UIE_LOTTO_OPEN); }

void OnTimedNoticeOn(MsgContext&) { g_bTimedNoticeMode.store(1); }
void OnTimedNoticeOff(MsgContext&) { g_bTimedNoticeMode.store(0); }
void OnTimedNoticeEnd(MsgContext&) {
  // This message's row does not ask for an active zone, so the line is guarded here while the mode
  // is cleared either way.
  if (g_bZoneActive.load()) Line(1159);
  g_bTimedNoticeMode.store(0);
}
void OnTimedNoticeState(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t s = r.U8();
  if (MsgIsShort(ctx.m_in)) return;
  Line(s == 0 ? 1159 : 1160);
  g_bTimedNoticeMode.store(s == 0 ? 0 : 1);
}

// 388: two counted lists. A count above its list leaves the list unread and
// is stored as 0, so the window never reads past the list.
void OnArenaRank(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  std::lock_guard<std::recursive_mutex> lock(g_arenaRank.GetLock());
  ArenaRank rank{};
  g_arenaRank.Read(&rank);
  for (ArenaRankList& list : rank.lists) {
    const int32_t count = r.I32();
    if (count > ARENA_RANK_ENTRIES) {
      list.iCount = 0;
      continue;
    }
    // A negative count is stored as 0. Entries beyond the count still hold names from the stored
    // copy, so iCount is what marks the valid ones.
    list.iCount = count < 0 ? 0 : count;
    for (int i = 0; i < list.iCount; ++i) {
      Name16(r, list.aszNames[i]);
      list.aiValues[i] = r.I32();
    }
    // One list with an accepted count, even an empty one, is enough to set this; otherwise the
    // stored flag stays as it was.
    rank.bReady = 1;
  }
  if (MsgIsShort(ctx.m_in)) return;
  g_arenaRank.Write(rank);
}

// 409: the play-time notices, one band by the previous report.
void OnPlayTime(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int8_t mode = r.I8();
  const int32_t v = r.I32();
  if (MsgIsShort(ctx.m_in)) return;
  // The mode is stored even when the next line returns; the minutes are not, so the bands go on
  // comparing with the last report that got past it.
  g_iPlayTimeMode.store(mode);
  if (mode == 0 || g_bPlayTimeLimited.load() == 0) return;
  const int32_t t = g_iPlayMinutes.load();
  // The previous minutes choose the band and the new ones decide whether its limit is reached.
  // From 110 to 125 shows 1281, and a following 130 shows nothing because 125 is already in the
  // next band. A jump from 100 to 250 shows 1281 alone. From 600 on there are no more lines.
  if (t < 120) {
    if (v >= 120) LineAlt(1281);
  } else if (t < 240) {
    if (v >= 240) LineAlt(1282);
  } else if (t < 300) {
    if (v >= 300) {
      LineAlt(1283);
      // The clock is noted only with the notices at 300 and 600 minutes.
      g_dwPlayTimeNoticeTime.store(timeGetTime());
    }
  } else if (t < 600) {
    if (v >= 600) {
      LineAlt(1285);
      g_dwPlayTimeNoticeTime.store(timeGetTime());
    }
  }
  g_iPlayMinutes.store(v);
}

void OnGambleState0(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  r.Skip(10);
  if (MsgIsShort(ctx.m_in)) return;
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
}
void OnGambleStateValue(MsgContext& ctx, int kind) {
  MsgFields r{ctx.m_in};
  r.Skip(10);
  const uint32_t value = r.U32();
  if (MsgIsShort(ctx.m_in)) return;
  PostKindA(kind, intptr_t(int32_t(value)));
}
void OnGambleState1(MsgContext& ctx) { OnGambleStateValue(ctx, UIE_GAMBLE_STATE1); }
void OnGambleState2(MsgContext& ctx) { OnGambleStateValue(ctx, UIE_GAMBLE_STATE2); }

void OnGambleResult(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  UIEvent ev = MakeUIEvent(UIE_GAMBLE_RESULT);
  ev.a = intptr_t(r.I32());
  ev.c = r.I32();
  ev.e = r.I32();
  // In this message the 10 bytes follow the three numbers and are kept in the event; the other
  // gamble messages lead with 10 bytes that are skipped.
  r.in.GetBytes(ev.data(), 10);
  if (MsgIsShort(ctx.m_in)) return;
  Post(ev);
}

// 427: up to 8 entries, each led by a non-zero byte.
void OnBlackHoleList(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint32_t v = r.U32();
  if (MsgIsShort(ctx.m_in) || v != 1) return;
  BlackHoleList list{};
  for (int i = 0; i < BLACKHOLE_LIST_ENTRIES; ++i) {
    // A zero byte ends the list early and the remaining entries stay zeroed from the
    // initialisation. A full list of 8 needs no closing zero.
    if (r.U8() == 0) break;
    list.aiValues[i] = r.I32();
    r.Name(list.aszNames[i]);
  }
  if (MsgIsShort(ctx.m_in)) return;
  g_blackHoleList.Write(list);
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_OPEN);
}

void OnBlackHoleInfo(MsgContext&) { g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_OPEN2); }
void OnNoticeEvent(MsgContext&) { PostServerNoticeEvent(); }

void OnSignedByteEvent(MsgContext& ctx, int kind) {
  MsgFields r{ctx.m_in};
  const int8_t value = r.I8();
  if (MsgIsShort(ctx.m_in)) return;
  PostKindA(kind, value);
}
void OnResult436(MsgContext& ctx) { OnSignedByteEvent(ctx, UIE_TEXT1445_RESULT); }
void OnResult439(MsgContext& ctx) { OnSignedByteEvent(ctx, UIE_TEXT1464_BOX); }

// 456: the level-rank list, handed to its window.
void OnUnitLevelRank(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t mode = r.U8();
  // The count is a signed byte: 200 becomes -56 and is taken as an empty list. It cannot exceed
  // 127, the number of records the array has to cover.
  const int n = int8_t(r.U8());
  static thread_local UnitLevelRankRecord records[UNIT_LEVEL_RANK_MAX];
  const int count = n > 0 ? n : 0;
  for (int i = 0; i < count; ++i) {
    UnitLevelRankRecord& rec = records[i];
    // The array is reused by later messages on the same thread, and each mode fills only one of
    // abExtra and wValue, so old contents are cleared first.
    rec = UnitLevelRankRecord{};
    Name16(r, rec.szName);
    rec.byValue = r.U8();
    if (mode != 0)
      r.in.GetBytes(rec.abExtra, 8);
    else
      rec.wValue = r.U16();
  }
  if (MsgIsShort(ctx.m_in)) return;
  g_unitLevelRankPanel.SetRankList(mode, count, records);
}

// 460: the level-band battle; a slot outside 0 to 7 changes nothing.
void OnBattleState(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t t = r.U8();
  if (t > 2) return;
  const int i = int8_t(r.U8());
  int32_t x = 0;
  int8_t y = 0, p = 0, q = 0, rr = 0;
  if (t == 1) {
    x = r.I32();
    y = r.I8();
    p = r.I8();
    q = r.I8();
    rr = r.I8();
  }
  if (MsgIsShort(ctx.m_in) || i < 0 || i >= LEVEL_BAND_SLOTS) return;
  // The eight slots share two state entries, even slots the first and odd slots the second: slot 5
  // is kept in entry 1 with aiSlot[1] = 5.
  const int s = i & 1;
  std::lock_guard<std::recursive_mutex> lock(g_levelBandEvent.GetLock());
  static thread_local LevelBandEventState state;
  g_levelBandEvent.Read(&state);
  switch (t) {
    case 0:
      state.abActive[s] = 1;
      state.aiSlot[s] = i;
      g_levelBandEvent.Write(state);
      // Slots 0 to 7 give texts 1519 to 1526 at the start and, in the last case, 1527 to 1534 at
      // the end.
      LineAlt(1519 + i);
      break;
    case 1:
      state.aiSlot[s] = i;
      state.aiValue[s] = y;
      state.abActive[s] = 1;
      state.aiCount[s] = x;
      // Only columns 0, 1 and 5 come from this message; the other columns keep their stored
      // values.
      state.aaiTable[s][0] = p;
      state.aaiTable[s][1] = q;
      state.aaiTable[s][5] = rr;
      g_levelBandEvent.Write(state);
      break;
    default:
      // The entry's aaiTable row is not cleared, so abActive is what tells whether it applies.
      state.abActive[s] = state.aiSlot[s] = state.aiValue[s] = state.aiCount[s] = 0;
      g_levelBandEvent.Write(state);
      LineAlt(1527 + i);
      break;
  }
}

void OnItem30011Result(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int32_t a = r.I32();
  const int32_t c = r.I32();
  if (MsgIsShort(ctx.m_in)) return;
  UIEvent ev = MakeUIEvent(UIE_ITEM30011_RESULT);
  ev.a = a;
  ev.c = c;
  Post(ev);
}

void OnDateNotice(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int8_t a = r.I8();
  const int64_t time = r.I32();
  if (MsgIsShort(ctx.m_in)) return;
  UIEvent ev = MakeUIEvent(UIE_DATE_NOTICE);
  ev.a = a;
  // The signed 32-bit time is widened to 64 bits and split, low half in c and high half in d. A
  // time of 0 or more gives d = 0; -1 gives -1 in both.
  ev.c = int32_t(uint32_t(uint64_t(time)));
  ev.d = int32_t(uint32_t(uint64_t(time) >> 32));
  Post(ev);
}

// 563: a count above the list leaves it unread and is stored as 0; the
// window's event is posted in every case.
void OnHallOfFame(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int32_t n = r.I32();
  std::lock_guard<std::recursive_mutex> lock(g_hallOfFame.GetLock());
  static thread_local HallOfFame table;
  g_hallOfFame.Read(&table);
  const bool inTable = n >= 0 && n <= HALL_OF_FAME_ENTRIES;
  // A negative count is stored as 0 too. As the table starts from the stored copy, entries past
  // iCount may be left from an earlier list.
  table.iCount = inTable ? n : 0;
  for (int i = 0; i < table.iCount; ++i) {
    Name16(r, table.aszNames[i]);
    table.awValues[i] = r.U16();
  }
  // A message that ends early returns here, with neither the table written nor the event posted.
  if (MsgIsShort(ctx.m_in)) return;
  g_hallOfFame.Write(table);
  g_bcUI.PostUIEventKind(UIE_HALL_OF_FAME_READY);
}

struct EventMsgRow {
  int iMsgId;
  int bNeedsZone;
  MsgHandlerFn pfnHandler;
};

// Adding a message takes one row here; the index, the id list and the registration all follow from
// it. The id must lie between 0 and MSG_ID_HIGHEST_HANDLED, since it is used as an array index,
// and must be unique, because a later row with the same id replaces the earlier one in the index.
const EventMsgRow kRows[] = {
    {MSG_ANS_GAME_INFO, 1, OnGameInfo},
    {MSG_EVENT_SCORE, 1, OnEventScore},
    {MSG_EVENT_RESULT_215, 1, OnEventResult215},
    {MSG_RANKING_233, 0, OnRanking233},
    {MSG_EVENT_242, 0, OnEvent242},
    {MSG_STATE_258, 1, OnState258},
    {MSG_RESULT_285, 1, OnResult285},
    {MSG_EVENT_303, 0, OnEvent303},
    {MSG_REQ_CLIENT_REPORT, 1, OnClientReportRequest},
    {MSG_CONFIRM_ACTION, 1, OnConfirmAction},
    {MSG_EVENT_313, 0, OnEvent313},
    {MSG_CASINO_OPEN, 1, OnCasinoOpen},
    {MSG_LOTTO_OPEN, 1, OnLottoOpen},
    {MSG_TIMED_NOTICE_ON, 0, OnTimedNoticeOn},
    {MSG_TIMED_NOTICE_END, 0, OnTimedNoticeEnd},
    {MSG_TIMED_NOTICE_STATE, 1, OnTimedNoticeState},
    {MSG_ACTION_REPLY, 1, OnActionReply},
    {MSG_TIMED_NOTICE_OFF, 0, OnTimedNoticeOff},
    {MSG_ANS_ARENA_RANK, 1, OnArenaRank},
    {MSG_PLAY_TIME, 1, OnPlayTime},
    {MSG_GAMBLE_STATE0, 1, OnGambleState0},
    {MSG_GAMBLE_RESULT, 1, OnGambleResult},
    {MSG_BLACKHOLE_LIST, 1, OnBlackHoleList},
    {MSG_RESULT_436, 1, OnResult436},
    {MSG_RESULT_439, 1, OnResult439},
    {MSG_ANS_NOTICE_EVENT, 0, OnNoticeEvent},
    {MSG_ANS_UNIT_LEVEL_RANK, 1, OnUnitLevelRank},
    {MSG_BATTLE_STATE, 1, OnBattleState},
    {MSG_RANKING_463, 0, OnRanking463},
    {MSG_ITEM30011_RESULT, 1, OnItem30011Result},
    {MSG_DATE_NOTICE, 1, OnDateNotice},
    {MSG_BLACKHOLE_INFO, 0, OnBlackHoleInfo},
    {MSG_GAMBLE_STATE1, 1, OnGambleState1},
    {MSG_GAMBLE_STATE2, 1, OnGambleState2},
    {MSG_HALL_OF_FAME, 1, OnHallOfFame},
};
constexpr int kRowCount = int(std::size(kRows));

// Gives each id direct access to its row, with null for ids that have none, and keeps the ids in
// row order for GetEventMsgIds.
struct EventRowIndex {
  const EventMsgRow* rows[MSG_ID_HIGHEST_HANDLED + 1] = {};
  int ids[kRowCount] = {};
  EventRowIndex() {
    for (int i = 0; i < kRowCount; ++i) {
      rows[kRows[i].iMsgId] = &kRows[i];
      ids[i] = kRows[i].iMsgId;
    }
  }
};
const EventRowIndex& Index() {
  // Built once, on the first call; C++ makes other threads wait until the construction is done.
  static const EventRowIndex index;
  return index;
}

void OnEventMsg(MsgContext& ctx) {
  if (ctx.m_iMsgId < 0 || ctx.m_iMsgId > MSG_ID_HIGHEST_HANDLED) return;
  const EventMsgRow* row = Index().rows[ctx.m_iMsgId];
  if (row == nullptr) return;
  // A message dropped here is not kept for later; it is gone even if the zone becomes active right
  // after.
  if (row->bNeedsZone && !g_bZoneActive.load()) return;
  row->pfnHandler(ctx);
}

}  // namespace

// The returned array lives as long as the program and is not the caller's to free. A null pCount
// is accepted.
const int* GetEventMsgIds(int* pCount) {
  if (pCount) *pCount = kRowCount;
  return Index().ids;
}

void RegisterEventMsgHandlers(MsgHandlerTable& table) {
  // The table gets OnEventMsg rather than the row's own handler, so the zone condition is applied
  // before each handler runs.
  for (const EventMsgRow& row : kRows) table.Set(row.iMsgId, OnEventMsg);
}
