/*
 * Reads, writes and queues the guild-mark files of the chosen server row. GetSelectedMarkDir
 * supplies the folder number for every path, and without a chosen row each operation stops before
 * touching a file. The version file is read and written directly, while mark pictures are queued
 * on the guild-mark thread once their name has passed the check.
 */
#include "frontend/guild_mark_files.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "frontend/login_state.h"
#include "net/coder.h"
#include "net/guild_mark_thread.h"
#include "net/msg_dispatcher.h"

int GetSelectedMarkDir() {
  // Loaded once, so the range check and the table index use the same row even if the selection
  // changes meanwhile.
  int row = g_iSelectedServer.load();
  if (row < 0 || row >= MAX_SERVER_ROWS) return -1;
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  return g_aiServerMarkDir[row];
}

namespace {
int MakeVersionFileName(char* out, size_t size) {
  int dir = GetSelectedMarkDir();
  if (dir < 0) return 0;
  std::snprintf(out, size, ".\\gmark\\%d\\agmthids.b3a", dir);
  return 1;
}
}  // namespace

void ReadGuildMarkVersions(int bCreateFolder, uint32_t* pFirst, uint32_t* pSecond) {
  *pFirst = *pSecond = 0;
  int dir = GetSelectedMarkDir();
  if (dir < 0) return;
  if (bCreateFolder) {
    char folder[32];
    // The parent folder comes first, because the numbered folder is made inside it.
    PlatCreateDirectory(".\\gmark");
    std::snprintf(folder, sizeof folder, ".\\gmark\\%d", dir);
    PlatCreateDirectory(folder);
  }
  char path[64];
  if (!MakeVersionFileName(path, sizeof path)) return;
  HANDLE h = FileOpenRead(path, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  uint8_t bytes[GUILD_MARK_VERSION_FILE_SIZE];
  // The outputs were zeroed on entry and are filled only after a successful read, so a failed one
  // leaves 0 and 0.
  if (FileReadBytes(h, bytes, sizeof bytes)) {
    *pFirst = LoadU32(bytes);
    *pSecond = LoadU32(bytes + 4);
  }
  FileClose(h);
}

int WriteGuildMarkVersions(uint32_t first, uint32_t second) {
  char path[64];
  if (!MakeVersionFileName(path, sizeof path)) return 0;
  HANDLE h = FileCreateWrite(path, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    WriteErrorLog("WriteGuildMarkVersions Error[%s]", path);
    return 0;
  }
  uint8_t bytes[GUILD_MARK_VERSION_FILE_SIZE];
  StoreU32(bytes, first);
  StoreU32(bytes + 4, second);
  int ok = FileWriteBytes(h, bytes, sizeof bytes);
  FileClose(h);
  return ok;
}

int IsPlainGuildMarkName(const char* pszName) {
  size_t n = std::strlen(pszName);
  if (n == 0 || n > size_t(GUILD_MARK_NAME_MAX)) return 0;
  if (std::strstr(pszName, "..") != nullptr) return 0;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes from 0x80 up count as 128 to 255 and pass; as a negative char they
    // would fall under the 0x20 test and be refused.
    unsigned char c = static_cast<unsigned char>(pszName[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return 0;
  }
  return 1;
}

int WriteGuildMarkImage(const char* pszName, const uint8_t* pImage, uint32_t size) {
  int dir = GetSelectedMarkDir();
  if (dir < 0) {
    LogMsgFault("WriteGuildMarkImage Error[no server]");
    return 0;
  }
  // The name comes from the server: only a plain file name may reach the path.
  if (!IsPlainGuildMarkName(pszName)) {
    LogMsgFault("WriteGuildMarkImage Error[refused name]");
    return 0;
  }
  char path[MAX_FILE_NAME_LEN];
  std::snprintf(path, sizeof path, ".\\GMARK\\%d\\%s.BMP", dir, pszName);
  // The guild-mark writer makes the file; the network thread goes on.
  if (g_bcGuildMarkThread.QueueMarkFile(path, pImage, size)) return 1;
  DropConnForFullList("BCGuildMarkThread::QueueMarkFile");
  return 0;
}
