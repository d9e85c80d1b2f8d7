#include "sample_meca_gun.h"

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// One of the projectiles the definition preload keeps at hand.
constexpr int32_t kProjectile = 63000;
}  // namespace

void AddSampleMecaGun(std::vector<ResFileWriter>& files) {
  EquipmentRecordSpec gun;
  gun.bulletId = kProjectile;
  gun.ammunition = 1;
  gun.initialCounter = SAMPLE_MECA_GUN_PACK_SIZE;
  gun.priceA = SAMPLE_MECA_GUN_PACK_PRICE;
  gun.maxDurability = 100;
  gun.requiredLevel = 1;
  gun.inventory = 1;
  gun.partSlots[0] = 0;
  gun.cellWidth = 1;
  gun.cellHeight = 2;
  gun.icons[0] = "inv_meca_gun";
  gun.names[0] = "Rivet Gun";
  gun.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_MECA_GUN), EquipmentRecordBytes(gun));
}

void WriteSampleMecaGunPictures(const fs::path& root) {
  // The icon cache adds ".DDS" to a name; the cell's size, 1 by 2 cells.
  SamplePicture icon = SolidPicture(25, 50, SAMPLE_MECA_GUN_ICON_COLOUR);
  FramePicture(icon);
  WriteSampleFile(root / "img" / "invimg" / "inv_meca_gun.dds", PictureTga(icon));
}
