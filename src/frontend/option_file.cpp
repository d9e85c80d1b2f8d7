#include "frontend/option_file.h"

#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "engine/sound/volume_options.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/file/file_system.h"

namespace {
ChatTypeSetterFn g_pfnChatTypeSetter = nullptr;
}  // namespace

void SetChatTypeSetter(ChatTypeSetterFn pfn) { g_pfnChatTypeSetter = pfn; }

void LoadClientOptions() {
  // Made in a copy and published whole words at a time, as the network
  // worker reads some of the words.
  ClientOptions loaded = g_clientOptions;
  HANDLE h = FileOpenRead(OPTION_FILE_NAME, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    loaded.SetDefaults();
  } else {
    // A short file replaces only the bytes it holds; the rest keep the
    // values set at process start.
    uint32_t moved = 0;
    PlatReadFile(h, &loaded, sizeof(ClientOptions), &moved);
    FileClose(h);
    if (moved < sizeof(ClientOptions))
      WriteErrorLog("LoadClientOptions Short File[%u][%s]", unsigned(moved), OPTION_FILE_NAME);
    // A damaged file must not index the tables that read the record: a
    // field outside its range takes its default (the file changes only at
    // the next save).
    if (const int reset = loaded.ResetOutOfRangeFields())
      WriteErrorLog("LoadClientOptions Fields Out Of Range[%d][%s]", reset, OPTION_FILE_NAME);
  }
  PublishClientOptions(loaded);
  ApplyBgmVolumeOption();
  ApplyEffectVolumeOption();
  if (g_pfnChatTypeSetter) g_pfnChatTypeSetter(g_clientOptions.m_iChatType);
}

void SaveClientOptions() {
  // Written whole beside the file, on the disk before it is put in its
  // place in one step: a save cut short (a crash, a kill, a forced exit, a
  // power cut) leaves the old file or the new one, never a short one.
  char temp[260];
  std::snprintf(temp, sizeof temp, "%s.tmp", OPTION_FILE_NAME);
  HANDLE h = FileCreateWrite(temp, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  uint32_t moved = 0;
  const int written = PlatWriteFile(h, &g_clientOptions, sizeof(ClientOptions), &moved) &&
                      moved == sizeof(ClientOptions) && PlatFlushFile(h);
  FileClose(h);
  if (!written || !PlatReplaceFile(temp, OPTION_FILE_NAME)) PlatDeleteFile(temp);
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
