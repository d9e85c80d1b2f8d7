#include "net/client_report.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/files/file_access.h"
#include "core/state/app_globals.h"
#include "core/util/tab_logger.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/guild_mark_file.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/system/local_time.h"

ClientReportHooks g_clientReportHooks;

namespace {
constexpr int kGuildNameField = 17;

// A text field of a record from elsewhere: at most its size, whether or not
// it holds its zero.
void WriteField(BCTabLogger& log, const char* label, const char* field, size_t size) {
  char text[513];
  const size_t n = strnlen(field, size < sizeof text ? size : sizeof text - 1);
  std::memcpy(text, field, n);
  text[n] = 0;
  log.Printf("%s[%s]\n", label, text);
}

const char* VertexShaderLine(uint32_t v) {
  switch (v) {
    case 0xFFFE0101u: return "VertexShaderVersion[1.1]\n";
    case 0xFFFE0200u: return "VertexShaderVersion[2.0]\n";
    case 0xFFFE0300u: return "VertexShaderVersion[3.0]\n";
    default: return v < 0xFFFE0101u ? "VertexShaderVersion[Under 1.1]\n" : "VertexShaderVersion[Over 3.0]\n";
  }
}

const char* PixelShaderLine(uint32_t v) {
  switch (v) {
    case 0xFFFF0101u: return "PixelShaderVersion[1.1]\n";
    case 0xFFFF0102u: return "PixelShaderVersion[1.2]\n";
    case 0xFFFF0103u: return "PixelShaderVersion[1.3]\n";
    case 0xFFFF0104u: return "PixelShaderVersion[1.4]\n";
    case 0xFFFF0200u: return "PixelShaderVersion[2.0]\n";
    case 0xFFFF0300u: return "PixelShaderVersion[3.0]\n";
    default: return v < 0xFFFF0101u ? "PixelShaderVersion[Under 1.1]\n" : "PixelShaderVersion[Over 3.0]\n";
  }
}

void WriteIdentifier(BCTabLogger& log, const GfxAdapterIdentifier& id) {
  log.Printf("*****[Identifier Begin]*****\n");
  WriteField(log, "Driver", id.Driver, sizeof id.Driver);
  WriteField(log, "Description", id.Description, sizeof id.Description);
  WriteField(log, "DeviceName", id.DeviceName, sizeof id.DeviceName);
  log.Printf("DriverVersion[%" PRId64 "]\n", id.DriverVersion());
  log.Printf("VendorId[%d]\n", int(id.VendorId));
  log.Printf("DeviceId[%d]\n", int(id.DeviceId));
  log.Printf("SubSysId[%d]\n", int(id.SubSysId));
  log.Printf("Revision[%d]\n", int(id.Revision));
  log.Printf("*****[Identifier End]*****\n");
}

void WriteCaps(BCTabLogger& log, const uint8_t* caps) {
  log.Printf("*****[GetCaps Begin]*****\n");
  for (int i = 0; i < g_iGfxCapsMemberCount; ++i) {
    const GfxCapsMember& m = g_gfxCapsMembers[i];
    if (m.kind == GFX_CAPS_RESERVED) continue;
    const uint32_t word = GfxCapsRecordWord(caps, m);
    if (m.kind == GFX_CAPS_FLOAT) {
      float f;
      std::memcpy(&f, &word, 4);
      log.Printf("%s[%f]\n", m.name, double(f));
    } else {
      log.Printf("%s[%d]\n", m.name, int32_t(word));
    }
    if (std::strcmp(m.name, "VertexShaderVersion") == 0) log.Printf("%s", VertexShaderLine(word));
    if (std::strcmp(m.name, "PixelShaderVersion") == 0) log.Printf("%s", PixelShaderLine(word));
  }
  log.Printf("*****[GetCaps End]*****\n");
}

void OnClientReport(MsgContext& ctx) {
  if (!g_bZoneActive || ctx.m_iBodyLength < CLIENT_REPORT_BODY_SIZE) return;
  uint32_t kind = 0, request = 0;
  ctx.m_in.GetU32(&kind);
  ctx.m_in.GetU32(&request);
  if (kind == uint32_t(CLIENT_REPORT_KIND)) ReceiveClientVersionInfo(ctx.m_in);
}
}  // namespace

int UploadGuildMark(const char* guildName) {
  // The same test as the registration line: a file changed since then to
  // one the mark refuses sends nothing.
  GuildMarkFile mark;
  if (ReadGuildMarkFile(GUILD_MARK_FILE, &mark) != GUILD_MARK_FILE_FIT) return 0;
  char name[kGuildNameField] = {};
  if (guildName) std::strncpy(name, guildName, kGuildNameField - 1);
  name[kGuildNameField - 1] = 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  coder.PutBytes(name, kGuildNameField);
  coder.PutU32(mark.dwSize);
  coder.PutBytes(mark.abyBytes, int(mark.dwSize));
  coder.SetHeader(MSG_REQ_UPLOAD_GUILD_MARK);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int SendClientVersionInfo(int requestValue) {
  GfxAdapterIdentifier identifier;
  std::memset(&identifier, 0, sizeof identifier);
  uint8_t caps[GFX_CAPS_RECORD_SIZE] = {};
  uint8_t identifierValid = 0, capsValid = 0;
  if (g_clientReportHooks.pfnGetAdapterIdentifier && g_clientReportHooks.pfnGetAdapterIdentifier(&identifier))
    identifierValid = 1;
  else
    std::memset(&identifier, 0, sizeof identifier);
  if (g_clientReportHooks.pfnGetDeviceCapsRecord && g_clientReportHooks.pfnGetDeviceCapsRecord(caps))
    capsValid = 1;
  else
    std::memset(caps, 0, sizeof caps);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  coder.PutU32(uint32_t(CLIENT_REPORT_KIND));
  coder.PutU32(uint32_t(requestValue));
  coder.PutU8(identifierValid);
  coder.PutBytes(&identifier, GFX_ADAPTER_IDENTIFIER_SIZE);
  coder.PutU8(capsValid);
  coder.PutBytes(caps, GFX_CAPS_RECORD_SIZE);
  coder.SetHeader(MSG_CLIENT_REPORT);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

void ReceiveClientVersionInfo(CCoder& reader) {
  uint8_t identifierValid = 0, capsValid = 0;
  GfxAdapterIdentifier identifier;
  uint8_t caps[GFX_CAPS_RECORD_SIZE];
  reader.GetU8(&identifierValid);
  reader.GetBytes(&identifier, GFX_ADAPTER_IDENTIFIER_SIZE);
  reader.GetU8(&capsValid);
  reader.GetBytes(caps, GFX_CAPS_RECORD_SIZE);

  char line[64];
  std::snprintf(line, sizeof line, "ReceiveClientVersionInfo[%d,%d]", int(identifierValid), int(capsValid));
  AddSystemChatMsg(line);

  PlatSystemTime now;
  PlatGetLocalTime(&now);
  char path[96];
  std::snprintf(path, sizeof path, ".\\Log_VInfo_%d_%d_%d_%d.txt", int(now.wYear), int(now.wMonth), int(now.wDay),
                int(now.wHour));
  BCTabLogger log;
  if (!log.Open(path)) return;
  if (identifierValid)
    WriteIdentifier(log, identifier);
  else
    log.Printf("[Identifier Fail]\n");
  if (capsValid)
    WriteCaps(log, caps);
  else
    log.Printf("[GetCaps Fail]\n");
  log.Close();
}

void RegisterClientReportMsgHandlers(MsgHandlerTable& table) { table.Set(MSG_CLIENT_REPORT, OnClientReport); }
