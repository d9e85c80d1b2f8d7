// The item-processing answers and the item result lines. The handlers run
// on the connection's worker and act only inside a zone:
//  - a mailbox answer copies its 5 or 9 bytes into the window group's
//    mailbox under that mailbox's lock (the moon exchange's count goes in
//    under the same lock);
//  - a UI-event answer posts its kind with the fields the event actions
//    read;
//  - the rare-option copy answer adds a type-8 UI request;
//  - a text answer shows a system line built from the text table and item
//    names (through the definition database's locked accessor; a missing
//    definition shows no line).
//
// Each handler reads its whole body before any effect, so a short body
// leaves every mailbox as it was (the dispatcher logs it once per id).
// Every id is a row of one of the tables below.
#pragma once

#include <mutex>

#include "net/msg_dispatcher.h"
#include "uimgr/panel_results.h"

// Item definitions the lines name beside the received one.
inline constexpr int ITEM_RESULT_153_ITEM = 49294;
inline constexpr int ITEM_RESULT_155_ITEM = 49295;
inline constexpr int ITEM_EXCHANGE_524_REFERENCE = 49598;
inline constexpr int ITEM_EXCHANGE_536_REFERENCE = 49797;
inline constexpr int ITEM_NOTICE_253_TENS = 49552;   // count x 10
inline constexpr int ITEM_NOTICE_253_SIXTY = 48332;  // count x 60

struct ItemMailboxRow {
  int iMsgId;
  PanelResult* pMailbox;
  std::recursive_mutex** ppLock;
  int bLong;  // 9 bytes (code, value, before, after) instead of 5
};
const ItemMailboxRow* GetItemMailboxRows(int* pCount);

// How a UI-event answer fills its event.
enum ItemEventShape {
  ITEM_EVENT_RESULT5,     // 5 bytes into the event's result bytes
  ITEM_EVENT_RESULT9,     // 9 bytes into the event's result bytes
  ITEM_EVENT_MERGE,       // u8 code, i32 value, u32 extra: a, c, e
  ITEM_EVENT_TWO_JEWEL,   // u8 code, i32 x, i32 y: a, c, e
  ITEM_EVENT_MAGIC_STONE  // u32 p, u32 (ignored), u32 q, u32 r: a, c, e
};
struct ItemEventRow {
  int iMsgId;
  int iKind;
  int iShape;  // ItemEventShape
};
const ItemEventRow* GetItemEventRows(int* pCount);

// Enters the family's ids (start-up);
// 229 and 241 belong to the banner handlers of the rules layer.
void RegisterItemProcessingMsgHandlers(MsgHandlerTable& table);
