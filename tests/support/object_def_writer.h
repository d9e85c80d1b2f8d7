// Writers of the remaining definition records for fixtures: body parts
// (BODYCOMPO), animation keys (KEYANI and its three continuation files),
// projectiles (BULLET), effects (SFX), glows (GLOW) and map props (DOODAD).
// The bytes follow each format's own table, little-endian, apart from the
// client's readers; the projectile's leading part is written by offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The BODYCOMPO record, fields in file order. Empty model, icon and name
// strings are written as "NULL".
struct BodyCompoRecordSpec {
  int32_t bodySlot = 0;
  int32_t linkedSlot = 0;
  int32_t giveUser = 0;
  uint8_t value1 = 0;
  int32_t attrQ = 0;
  int32_t attrsBH[7] = {};
  int32_t wornValue = 0;
  int32_t classMask = 0;
  int32_t itemClass = 0;
  int32_t attrI = 0;
  int32_t requiredLevel = 0;
  int32_t attrO = 0;
  int32_t noModel = 0;
  int32_t attrN = 0;
  int32_t attrU = 0;
  int32_t upgradeId = 0;
  int32_t nextGradeId = 0;
  int32_t gradeA = 0, gradeB = 0;  // thousandths
  int32_t maxDurability = 0;
  int32_t attrP = 0;
  int64_t priceA = 0, priceB = 0;
  int32_t attrA = 0;
  int32_t listA[7] = {};
  int32_t listB[7] = {};
  int32_t altModels = 0;
  int32_t inventory = 0;
  std::string models[5][3];
  std::string altModelNames[5][3];
  uint8_t altIcon = 0;
  uint8_t iconBytes[2] = {};
  std::string icons[2];
  uint8_t cellWidth = 0, cellHeight = 0;
  int32_t specular[5] = {};
  int32_t blend = 0, translucent = 0, glow = 0;
  int32_t textureOverride[5] = {};
  std::string commonTextures[14];  // written as they stand, empty included
  int32_t colour[5] = {};
  int32_t hidingSlot = 0;
  std::string names[5];
};
std::string BodyCompoRecordBytes(const BodyCompoRecordSpec& spec);

// One key of an animation row as the record lists it.
struct AniKeySpec {
  uint8_t attrB = 0, attrA = 0, pair0 = 0, pair1 = 0, mirror = 0, attrC = 0;
  std::string name;  // written as it stands ("NULL" drops the key)
};
struct AniKeyRecordSpec {
  int32_t specular = 0;
  std::string skeleton = "NULL";
  std::string baseModel = "NULL";
  std::vector<AniKeySpec> rows[40];
  // A count written in place of the row's size, where set (>= 0).
  int countOverride[40];
  AniKeyRecordSpec() {
    for (int& c : countOverride) c = -1;
  }
};
// The main KEYANI record: the header, the 40 counts and rows 0 .. 2.
std::string AniKeyMainRecordBytes(const AniKeyRecordSpec& spec);
// A continuation record: the keys of rows first .. last, in row order.
std::string AniKeyRowsBytes(const AniKeyRecordSpec& spec, int first, int last);

// The BULLET record: offsets 0 .. 90 fixed, then the picture name and the
// effect and sound ids.
struct BulletRecordSpec {
  int32_t values[9] = {};        // 0 .. 32
  int32_t value36 = 0;           // 36
  int32_t value40 = 0;           // 40
  int32_t speed100 = 0;          // 44
  uint8_t bodyPoint[2] = {};     // 48, 49
  int32_t flightKind = 0;        // 50
  int32_t value54 = 0;           // 54
  int32_t pointImpact = 0;       // 58
  int32_t areaRadius = 0;        // 62
  uint8_t byte66 = 0;            // 66
  int32_t trailIds[5] = {};      // 67 .. 83
  int32_t beamWidth = 0;         // 87
  std::string picture = "NULL";  // 91
  int32_t flightIds[5] = {};
  int32_t extraImpactId = 0;
  int32_t impactIds[5][2] = {};
  int32_t soundId = 0;
};
inline constexpr uint32_t BULLET_FIXED_BYTES = 91;
std::string BulletRecordBytes(const BulletRecordSpec& spec);

struct SfxPartSpec {
  uint8_t draw = 0, startTick = 0, loop = 0;
  int32_t fadeStart = 0, life = 0;
  uint8_t randomLife = 0;
  int32_t startSize = 0, endSize = 0;
  uint8_t spare = 0;
  int32_t emission = 0, bursts = 0;
  int32_t spawn[3] = {};
  uint8_t additive = 0;
  std::string file = "NULL";
};
struct SfxRecordSpec {
  uint8_t groundHeight = 0;     // offset 0
  uint8_t followBodyPoint = 0;  // offset 1
  SfxPartSpec parts[10];
};
std::string SfxRecordBytes(const SfxRecordSpec& spec);

struct GlowRecordSpec {
  uint8_t hasAlternate = 0;
  std::string animations[2] = {"NULL", "NULL"};
  uint8_t axisTurn[2][4] = {};
  std::string models[2][4] = {{"NULL", "NULL", "NULL", "NULL"}, {"NULL", "NULL", "NULL", "NULL"}};
};
std::string GlowRecordBytes(const GlowRecordSpec& spec);

// The DOODAD record; strings are written as they stand.
struct DoodadRecordSpec {
  uint8_t kind = 0, transparent = 0, valueA = 0, heightModelMode = 0;
  uint32_t linkedId = 0;
  uint8_t structure = 0, lightMapped = 0;
  uint32_t fadeDistance = 0;
  uint8_t flowKind = 0;
  uint32_t valueB = 0, valueC = 0;
  std::string models[3] = {"NULL", "NULL", "NULL"};
  std::string alphaModels[3] = {"NULL", "NULL", "NULL"};
  std::string name = "NULL";
  std::string skipped14 = "skip14";
  std::string ownModel = "NULL";
  std::string skipped16 = "skip16";
  uint32_t effectIds[10] = {};
  std::string skipped18 = "skip18";
  uint32_t valueD = 0, valueE = 0;
  std::string skipped21 = "skip21";
  uint8_t valueF = 0, shadowCaster = 0;
  std::string extraModels[3] = {"NULL", "NULL", "NULL"};
};
std::string DoodadRecordBytes(const DoodadRecordSpec& spec);
