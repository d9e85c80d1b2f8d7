// Two requests that carry whole files and platform records on the game
// connection: the guild-mark upload (message 83) and the client capability
// report (message 309, kind 37), which the server asks for and may also hand
// to a client, which then writes it into the hour's log file.
#pragma once

#include <cstdint>

#include "net/msg_dispatcher.h"
#include "platform/gfx/gfx_report_records.h"

inline constexpr int CLIENT_REPORT_KIND = 37;
inline constexpr int CLIENT_REPORT_BODY_SIZE = 8 + 1 + GFX_ADAPTER_IDENTIFIER_SIZE + 1 + GFX_CAPS_RECORD_SIZE;
inline constexpr const char* GUILD_MARK_FILE = ".\\MARK.BMP";

// The graphics queries the report asks, installed by the program (the
// graphics object lives above the network layer). Each answers 1 with its
// record filled, 0 when the query failed; a missing hook is a failure.
struct ClientReportHooks {
  int (*pfnGetAdapterIdentifier)(GfxAdapterIdentifier* out) = nullptr;
  int (*pfnGetDeviceCapsRecord)(uint8_t out[GFX_CAPS_RECORD_SIZE]) = nullptr;
};
extern ClientReportHooks g_clientReportHooks;

// Sends ".\MARK.BMP" (822 or 824 bytes) with the guild's name (at most 16
// characters, its 17th byte 0). 1 when sent, 0 when the file is missing or
// has another size.
int UploadGuildMark(const char* guildName);
// Sends the report of the adapter and the device with the server's request
// value. Answers 1.
int SendClientVersionInfo(int requestValue);
// A received report (the reader behind its kind and request value, at least
// CLIENT_REPORT_BODY_SIZE - 8 bytes left): one system line, then the
// report appended to ".\Log_VInfo_<year>_<month>_<day>_<hour>.txt".
void ReceiveClientVersionInfo(CCoder& reader);

// The handler of 309 (kind 37, only while a zone runs).
void RegisterClientReportMsgHandlers(MsgHandlerTable& table);
