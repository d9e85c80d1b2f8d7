// The definition record reader and every definition loader: the input is a
// kind byte (1 to 8), a 16-bit id within the kind and the record's body; the
// record is stored under that id in all thirteen definition files and the
// definition of the id is made from it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "fuzz/fuzz_support.h"
#include "objects/def_factory.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"

namespace {
std::string Seed(uint8_t kind, uint16_t id, const std::string& body) {
  return std::string{char(kind), char(id), char(id >> 8)} + body;
}

std::vector<std::string> Seeds() {
  return {
      Seed(DEF_KIND_UNIT, 1, UnitRecordBytes(UnitRecordSpec{})),
      Seed(DEF_KIND_KEYANI, 2, AniKeyMainRecordBytes(AniKeyRecordSpec{})),
      Seed(DEF_KIND_BODYCOMPO, 3, BodyCompoRecordBytes(BodyCompoRecordSpec{})),
      Seed(DEF_KIND_EQUIPMENT, 4, EquipmentRecordBytes(EquipmentRecordSpec{})),
      Seed(DEF_KIND_DOODAD, 5, DoodadRecordBytes(DoodadRecordSpec{})),
      Seed(DEF_KIND_BULLET, 6, BulletRecordBytes(BulletRecordSpec{})),
      Seed(DEF_KIND_GLOW, 7, GlowRecordBytes(GlowRecordSpec{})),
      Seed(DEF_KIND_SFX, 8, SfxRecordBytes(SfxRecordSpec{})),
  };
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  fuzz::ResetNowAndThen();
  uint32_t kind = DEF_KIND_FIRST + data[0] % (DEF_KIND_LAST - DEF_KIND_FIRST + 1);
  uint32_t id = kind * DEF_KIND_SPAN + uint32_t(data[1] | data[2] << 8) % DEF_KIND_SPAN;
  ResFileWriter w;
  w.Add(id, std::string(reinterpret_cast<const char*>(data + 3), size - 3));
  std::string file = w.Build();
  for (int i = 0; i < DEF_FILE_COUNT; ++i) fuzz::WriteFile(DefFilePath(i, 0), file);
  if (g_bcVoDefMgr.ResFileOpen()) delete CreateObjectDef(&g_bcVoDefMgr, id);
  g_bcVoDefMgr.ResFileClose();
  g_bcVoDefMgr.Clear();
  return 0;
}
