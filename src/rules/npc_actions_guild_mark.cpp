// The guild mark's registration from an NPC line (kind 17) and the
// registration window's OK, which hands the file to the upload.
#include <algorithm>
#include <mutex>

#include "Share/vo_unit.h"
#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "net/client_report.h"
#include "net/guild_mark_thread.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "uimgr/ui.h"
#include "uimgr/ui_locks.h"

using namespace npc_action;

uint32_t g_dwMarkUploadTime = 0;

namespace {
constexpr int kTextNoFile = 217, kTextUnreadable = 218, kTextUnfit = 219;
constexpr int kTextNotMaster = 223, kTextGuildLevel = 316;
constexpr int kTextMarkRegistered = 220, kTextMarkRefused = 221;
constexpr int kHeaderSize = 54;
constexpr uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr uint32_t kMarkSizeA = 822, kMarkSizeB = 824;
constexpr int kRegisterGuildMarkPanel = 26;
constexpr int kBreakGuildWaitMode = 4;
constexpr int kBreakGuildPanel = 24;

struct MarkHeader {
  uint16_t type = 0;
  int32_t width = 0, height = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0xFFFFFFFF;
};

// The header fields in their order; a short header reads as zeros.
MarkHeader ReadMarkHeader(const uint8_t (&bytes)[kHeaderSize]) {
  CMemReader in;
  in.Init(bytes, kHeaderSize);
  MarkHeader h;
  uint32_t skip32 = 0;
  uint16_t skip16 = 0;
  in.ReadU16(&h.type);
  in.ReadU32(&skip32);  // file size field
  in.ReadU16(&skip16);
  in.ReadU16(&skip16);
  in.ReadU32(&skip32);  // pixel offset
  in.ReadU32(&skip32);  // info header size
  in.ReadU32(&h.width);
  in.ReadU32(&h.height);
  in.ReadU16(&skip16);  // planes
  in.ReadU16(&h.bitsPerPixel);
  in.ReadU32(&h.compression);
  return h;
}
}  // namespace

int32_t NpcActionRegisterGuildMark(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  // Existence is asked apart from the opening, so a file that is there but
  // cannot be read (no permission, a folder of that name) says so.
  if (!PlatPathExists(GUILD_MARK_FILE)) {
    g_bcUI.ShowNoticeBox(Text(kTextNoFile));
    return 0;
  }
  HANDLE file = PlatIsDirectory(GUILD_MARK_FILE) ? INVALID_HANDLE_VALUE : FileOpenRead(GUILD_MARK_FILE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    g_bcUI.ShowNoticeBox(Text(kTextUnreadable));
    return 0;
  }
  uint8_t bytes[kHeaderSize] = {};
  if (!FileReadBytes(file, bytes, kHeaderSize)) std::fill(bytes, bytes + kHeaderSize, uint8_t(0));
  const uint32_t size = FileGetSize(file);
  FileClose(file);
  const MarkHeader h = ReadMarkHeader(bytes);
  if (h.type != kBitmapType || h.compression != 0 || h.bitsPerPixel != 24 || h.width != 16 || h.height != 16 ||
      (size != kMarkSizeA && size != kMarkSizeB)) {
    g_bcUI.ShowNoticeBox(Text(kTextUnfit));
    return 0;
  }
  g_bcUI.CloseNpcDialog();
  g_bcUI.OpenRegisterGuildMarkPanel();
  return 1;
}

int32_t OnGuildMarkUploadOk(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->m_byGuildRank != 1 || unit->GetGuildName()[0] == '\0') {
    BoxText(kTextNotMaster);
    return 0;
  }
  if (unit->m_byGuildGrade <= 1) {
    BoxText(kTextGuildLevel);
    return 0;
  }
  // A file removed or changed since the check sends nothing; the wait still
  // starts and ends by its time-out.
  UploadGuildMark(unit->GetGuildName());
  if (BCPanel* panel = g_bcUI.GetPanel(kRegisterGuildMarkPanel)) panel->Close();
  g_bcUI.OpenBreakGuildPanel(kBreakGuildWaitMode);
  g_dwMarkUploadTime = timeGetTime();
  return 1;
}

int StepGuildMarkWait() {
  if (g_dwMarkUploadTime == 0) return 0;
  std::unique_lock<std::recursive_mutex> lock;
  if (g_csPanelResult) lock = std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
  int textId = 0;
  if (timeGetTime() - g_dwMarkUploadTime >= GUILD_MARK_WAIT_MS) {
    textId = kTextMarkRefused;
  } else {
    const int value = g_guildMarkValue.load();
    if (value == -1) return 1;
    // Another answer ends the wait without a text.
    if (value == 1) textId = kTextMarkRegistered;
    if (value == 0) textId = kTextMarkRefused;
  }
  g_guildMarkValue.store(-1);
  g_dwMarkUploadTime = 0;
  if (textId) BoxText(textId);
  if (BCPanel* wait = g_bcUI.GetPanel(kBreakGuildPanel)) wait->Close();
  return 0;
}
