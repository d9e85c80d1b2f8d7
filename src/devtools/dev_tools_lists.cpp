/*
 * Prints the server's animation records and an item list through DevToolPrint. The animation file
 * is loaded whole and its count checked against its size before any record is read, and the image
 * is freed on each path after loading. The item list is walked in place, with names looked up in
 * g_bcVoDefMgr.
 */
#include "devtools/dev_tools_lists.h"

#include <cstring>
#include <string>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "devtools/dev_tools_output.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"

int PrintOutServerAniFile() {
  DevToolPrint("PrintOutServerAniFile Begin\n");
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(SERVER_ANI_FILE, &size);
  if (image == nullptr) {
    WriteErrorLog("PrintOutServerAniFile Open Error[%s]", SERVER_ANI_FILE);
    DevToolPrint("PrintOutServerAniFile End[%d]\n", 0);
    return 0;
  }
  CMemReader reader;
  reader.Init(image, int(size));
  int32_t count = 0;
  reader.ReadU32(&count);
  // The count itself takes 4 bytes, so a file of 76 bytes has room for (76 - 4) / 36 = 2 records.
  // Signed 64-bit arithmetic keeps a file shorter than 4 bytes from wrapping round to a huge room.
  int64_t room = (int64_t(size) - 4) / SERVER_ANI_RECORD_SIZE;
  if (reader.m_bError || count < 0 || count > room) {
    WriteErrorLog("PrintOutServerAniFile Count Error[%d][%s]", count, SERVER_ANI_FILE);
    delete[] image;
    DevToolPrint("PrintOutServerAniFile End[%d]\n", 0);
    return 0;
  }
  for (int i = 0; i < count; ++i) {
    // The extra zero byte ends a name that fills all 32 bytes.
    char name[SERVER_ANI_NAME_SIZE + 1] = {};
    uint8_t values[3] = {};
    uint8_t unused = 0;
    reader.ReadBytes(name, SERVER_ANI_NAME_SIZE);
    reader.ReadU8(&values[0]);
    reader.ReadU8(&values[1]);
    reader.ReadU8(&values[2]);
    // Read only to step over it, so that the next record starts 36 bytes on.
    reader.ReadU8(&unused);
    DevToolPrint("Srv Ani[%s][%d,%d,%d][%d]\n", name, values[0], values[1], values[2], i);
  }
  delete[] image;
  DevToolPrint("PrintOutServerAniFile End[%d]\n", count);
  return 1;
}

int PrintItemCountList(const DevItemCount* list) {
  if (list == nullptr) return 0;
  const std::string countWord = DevToolLabel("개");
  int printed = 0;
  // The entry with id 0 is the only end mark, so a list without one would be read past its end.
  for (const DevItemCount* entry = list; entry->iDefId != 0; ++entry) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(entry->iDefId));
    const char* name = def ? def->GetName() : nullptr;
    std::string shown = name ? std::string(name) : std::to_string(entry->iDefId);
    DevToolPrint("%s,%d%s\n", shown.c_str(), entry->iCount, countWord.c_str());
    ++printed;
  }
  return printed;
}
