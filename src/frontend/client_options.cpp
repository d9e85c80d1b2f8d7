/*
 * Holds the live and the edited option records, loads and saves the live one as a raw file image,
 * and sends three of its fields to the server. Loading also puts the volumes and the chat type
 * into effect, whether or not the file could be opened.
 */
#include "frontend/client_options.h"

#include <cstring>

#include "app/volume_options.h"
#include "core/files/file_access.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"

namespace {
ClientOptions Defaults() {
  ClientOptions o;
  o.SetDefaults();
  return o;
}

ChatTypeSetterFn g_pfnChatTypeSetter = nullptr;
}  // namespace

ClientOptions g_clientOptions = Defaults();
ClientOptions g_editedOptions = Defaults();

void ClientOptions::SetDefaults() {
  // Has to come first: it zeroes the whole record, and the lines below set the defaults that are
  // not 0.
  std::memset(this, 0, sizeof(*this));
  m_iShadowMode = 2;
  m_iShadowRange = 2;
  m_iViewDistance = 1;
  m_iMusicLevel = 3;
  m_iEffectLevel = 3;
}

void SetChatTypeSetter(ChatTypeSetterFn pfn) { g_pfnChatTypeSetter = pfn; }

void LoadClientOptions() {
  HANDLE h = FileOpenRead(OPTION_FILE_NAME, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    g_clientOptions.SetDefaults();
  } else {
    // A short file replaces only the bytes it holds; the rest keep the
    // values set at process start.
    uint32_t moved = 0;
    PlatReadFile(h, &g_clientOptions, sizeof(ClientOptions), &moved);
    FileClose(h);
  }
  ApplyBgmVolumeOption();
  ApplyEffectVolumeOption();
  if (g_pfnChatTypeSetter) g_pfnChatTypeSetter(g_clientOptions.m_iChatType);
}

// The file has no version or field names, so moving a field in the record changes the meaning of
// files already saved.
void SaveClientOptions() {
  HANDLE h = FileCreateWrite(OPTION_FILE_NAME, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  FileWriteBytes(h, &g_clientOptions, sizeof(ClientOptions));
  FileClose(h);
}

// Only the low byte of each field travels: 1 gives 1, but 256 would give 0.
void GetOptionBytes(const ClientOptions& o, uint8_t out[3]) {
  out[0] = uint8_t(o.m_iHideAreaChat & 0xFF);
  out[1] = uint8_t(o.m_iRefuseInvites & 0xFF);
  out[2] = uint8_t(o.m_iRefuseRequests & 0xFF);
}

int SendOptionFlags() {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  uint8_t bytes[3];
  GetOptionBytes(g_clientOptions, bytes);
  coder.PutBytes(bytes, 3);
  coder.SetHeader(MSG_REQ_OPTION_FLAGS);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
