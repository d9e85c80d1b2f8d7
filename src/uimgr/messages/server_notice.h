// The server notice (message 86): a u32 sub-type (0 to 141) and the
// sub-type's fields, turned into system chat lines, a message box, UI
// events, network UI requests or kept values (server_notice_values.h).
//
// The message arrives on the connection's worker, but most sub-types name
// an item through the definition manager, which makes definitions on first
// use without a lock: so the worker only copies the packet into a bounded
// queue while a zone is active, and the main thread handles the queue at
// the start of every UI update (DrainServerNotices). A notice still queued
// when the zone ends is dropped. A body shorter than its sub-type's fields
// reads zeros for the missing bytes (the bounded reader) and is logged
// once per sub-type.
#pragma once

#include <cstdint>

#include "net/msg_dispatcher.h"

inline constexpr int SERVER_NOTICE_SUBTYPE_COUNT = 142;
// The longest body a sub-type reads: the sub-type and 100 item pairs.
inline constexpr int SERVER_NOTICE_MAX_BODY = 4 + 100 * 8;
// Notices waiting for the main thread; a further one is dropped (logged once).
inline constexpr int SERVER_NOTICE_QUEUE_MAX = 256;

// Main thread: handles one whole packet (header and body, the header's
// length bounding every read). Answers 1.
int HandleServerNotice(uint8_t* packet);

// The worker's handler of message 86: queues a copy of the packet while a
// zone is active, else drops it.
void OnServerNoticeMsg(MsgContext& ctx);
// Main thread: handles every queued notice, oldest first, while a zone is
// active (the queue is emptied without effect otherwise). Answers the
// number handled.
int DrainServerNotices();
// Empties the queue without handling it.
void ClearServerNotices();
int GetQueuedServerNoticeCount();

// Enters OnServerNoticeMsg for message 86 (start-up).
void RegisterServerNoticeMsgHandler(MsgHandlerTable& table);
