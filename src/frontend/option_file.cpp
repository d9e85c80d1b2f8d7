#include "frontend/option_file.h"

#include <cstring>

#include "core/files/file_access.h"
#include "engine/sound/volume_options.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"

namespace {
ChatTypeSetterFn g_pfnChatTypeSetter = nullptr;
}  // namespace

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

void SaveClientOptions() {
  HANDLE h = FileCreateWrite(OPTION_FILE_NAME, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  FileWriteBytes(h, &g_clientOptions, sizeof(ClientOptions));
  FileClose(h);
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
