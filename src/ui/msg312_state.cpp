/*
 * Parses a timed event message into a local record and then publishes it under one mutex. Parsing
 * and its checks finish before the lock is taken, so a rejected message leaves the shared record
 * alone. The chat line is queued after the lock is released.
 */
#include "ui/msg312_state.h"

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"

std::mutex g_csMsg312State;
Msg312State g_msg312State;

namespace {
constexpr int kGlobalEdition = 4;

enum TimedEventSubType : uint8_t {
  TIMED_EVENT_START = 0,
  TIMED_EVENT_START_WITH_VALUE = 1,
  TIMED_EVENT_END = 2,
};

void Store(const Msg312State& state) {
  std::lock_guard<std::mutex> lock(g_csMsg312State);
  g_msg312State = state;
}
}  // namespace

Msg312State GetMsg312State() {
  std::lock_guard<std::mutex> lock(g_csMsg312State);
  return g_msg312State;
}

void ClearMsg312State() { Store(Msg312State{}); }

void OnServerMsg312(MsgContext& ctx) {
  uint8_t subType = 0, kind = 0;
  ctx.m_in.GetU8(&subType);
  if (g_iNationCode == kGlobalEdition) return;
  ctx.m_in.GetU8(&kind);
  if (kind > 1) return;

  Msg312State state;
  state.iKind = kind;
  int textId = 0;
  switch (subType) {
    case TIMED_EVENT_START:
      // A kind that starts at 0 passes the range test above, so the overflow flag is what reveals
      // a short message.
      if (ctx.m_in.m_bOverflow) return;
      state.iActive = 1;
      textId = kind == 0 ? MSG312_TEXT_START_KIND0 : MSG312_TEXT_START_KIND1;
      break;
    case TIMED_EVENT_START_WITH_VALUE: {
      uint32_t value = 0;
      int8_t extra = 0;
      ctx.m_in.GetU32(&value);
      ctx.m_in.GetI8(&extra);
      if (ctx.m_in.m_bOverflow) return;
      state.iActive = 1;
      state.iValue = int32_t(value);
      state.iExtra = extra;
      break;
    }
    case TIMED_EVENT_END:
      if (ctx.m_in.m_bOverflow) return;
      state.iActive = 0;
      textId = kind == 0 ? MSG312_TEXT_END_KIND0 : MSG312_TEXT_END_KIND1;
      break;
    default: return;
  }
  // Sub-types 0 and 2 leave the values as they were: only active and kind
  // change.
  if (subType != TIMED_EVENT_START_WITH_VALUE) {
    // If the value was 500, an end message leaves it at 500 and only stops the event; storing the
    // local record whole would zero it.
    std::lock_guard<std::mutex> lock(g_csMsg312State);
    g_msg312State.iActive = state.iActive;
    g_msg312State.iKind = state.iKind;
  } else {
    Store(state);
  }
  // textId is still 0 for a start with a value, which therefore adds no line.
  if (textId) AddSystemChatMsgAlt(g_bcTextList.GetText(textId));
}

void RegisterTimedEventMsgHandler(MsgHandlerTable& table) { table.Set(MSG_TIMED_EVENT, OnServerMsg312); }
