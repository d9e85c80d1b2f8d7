// Writers of definition records (UNIT, EQUIPMENT) and of the start-up table
// records (icon list, script, trade list, boss list), for fixtures. The
// bytes follow the formats' own tables: the item record's fixed part is
// written by offset, the rest field by field, all little-endian, apart
// from the client's readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian byte builder.
class ByteWriter {
 public:
  // Every writer appends at the end and returns the same builder, so calls can be chained and
  // their order is the order of the bytes.
  ByteWriter& U8(uint8_t v);
  ByteWriter& U16(uint16_t v);
  // Also used for unsigned values, which callers cast; the bit pattern is kept.
  ByteWriter& I32(int32_t v);
  ByteWriter& I64(int64_t v);
  // A text field: length (bytes plus the terminator), bytes, terminator.
  ByteWriter& Text(const std::string& text);
  // A text field with a stated length and exactly these bytes.
  ByteWriter& RawText(uint32_t length, const std::string& bytes);
  // Adds the bytes as they are, with neither length nor terminator; the item record's finished
  // fixed part goes in this way.
  ByteWriter& Bytes(const std::string& bytes);
  // A reference to the builder's own string: later writes change it and it ends with the builder,
  // so keep a copy, as the record functions do by returning by value.
  const std::string& Str() const { return m_s; }

 private:
  // Holds raw bytes, zeros included, so its size() and not a C string length tells how much was
  // written.
  std::string m_s;
};

// The UNIT record, every field in file order.
struct UnitRecordSpec {
  // Every member has a default, so a test sets only what it cares about and still gets a complete
  // record. UnitRecordBytes writes the members by name, so a member added here reaches the file
  // only when it is added there too.
  int32_t bodyType = 0;
  int64_t hp = 0;
  int32_t mp = 0;
  uint8_t value1 = 0;
  uint8_t classStats = 0;
  int32_t speed = 0;
  uint16_t value2 = 0;
  int32_t value3 = 0;
  uint16_t baseValues[6] = {};
  uint8_t value4 = 0;
  int64_t value5 = 0;
  int32_t value6 = 0;
  uint8_t value7 = 0;
  uint8_t value8 = 0;
  uint8_t kind = 0;
  int64_t reward = 0;
  uint8_t value9 = 0;
  int32_t value10 = 0;
  int32_t rate1 = 0, rate2 = 0;
  int32_t level1 = 0, level2 = 0;
  int32_t rate3 = 0, rate4 = 0;
  // Always five values in the file, with no count before them.
  int32_t listA[5] = {};
  uint8_t value11 = 0;
  int32_t size1 = 0;
  int32_t links6[6] = {};
  int32_t value12 = 0, value13 = 0;
  uint8_t value14 = 0;
  int32_t values15[4] = {};
  uint8_t flag1 = 0, flag2 = 0;
  int32_t aniKeyId = 0;
  // Its count lies at byte 173 of the record and its values start at 177, so each value moves all
  // later fields by 4 bytes.
  std::vector<int32_t> listB;
  // The default is the text "NULL" because the unit writer, unlike the item writer, does not
  // replace empty strings: a name set to "" is written as length 1 and a zero.
  std::string names[5] = {"NULL", "NULL", "NULL", "NULL", "NULL"};
  int32_t value19 = 0;
  int32_t link1 = 0;
  int32_t links3[3] = {};
  // Written as given, like the names; an empty string does not turn into "NULL".
  std::string icon = "NULL";
  int32_t links20[20] = {};
  int32_t soundId = 0;
  int32_t value20 = 0, value21 = 0;
  int32_t size2 = 0, size3 = 0;
  int32_t translucent = 0, textureSet = 0, scrollMode = 0, modelScale = 0, scrollRate = 0;
};
std::string UnitRecordBytes(const UnitRecordSpec& spec);

// The EQUIPMENT record: the fixed part by offset, then the variable part.
struct EquipmentRecordSpec {
  // The numbers at the right are byte offsets in the file, repeated as literals in
  // EquipmentRecordBytes, so the two must change together. They are not offsets in this struct,
  // which the compiler may pad, so the struct cannot be copied out as raw bytes.
  int32_t bulletId = 0;                                                            // 0
  int32_t links1to3[3] = {};                                                       // 4, 8, 12
  uint8_t texResolver = 0;                                                         // 16
  int32_t giveFlag = 0;                                                            // 17
  uint8_t value21 = 0;                                                             // 21
  int32_t value22 = 0;                                                             // 22
  int32_t value26 = 0;                                                             // 26
  // An array takes consecutive 4-byte places: these four lie at 30, 34, 38 and 42, and the next
  // field starts at 46.
  int32_t values30[4] = {};                                                        // 30 .. 42
  int32_t baseStatA = 0;                                                           // 46
  int32_t gradeStep = 0;                                                           // 50
  int32_t gradeTenStep = 0;                                                        // 54
  int32_t gradeStepMilli = 0;                                                      // 58
  int32_t gradeTenStepMilli = 0;                                                   // 62
  int32_t stats[5] = {};                                                           // 66 .. 82
  int32_t baseStatB = 0;                                                           // 86
  int32_t baseStatC = 0;                                                           // 90
  int32_t stat6 = 0;                                                               // 94
  int32_t maxDurability = 0;                                                       // 98
  int32_t repairCost = 0;                                                          // 102
  // Eight bytes wide, so it fills 106 to 113 and the next price starts at 114.
  int64_t priceA = 0;                                                              // 106
  int64_t priceB = 0;                                                              // 114
  int32_t specialKind = 0;                                                         // 122
  int32_t table1[7] = {};                                                          // 126
  int32_t table2[7] = {};                                                          // 154
  int32_t value182 = 0;                                                            // 182
  uint8_t byte186 = 0, byte187 = 0;                                                // 186, 187
  uint8_t useFlags = 0;                                                            // 188
  uint8_t byte189 = 0;                                                             // 189
  int32_t initialCounter = 0;                                                      // 190
  int32_t value194 = 0;                                                            // 194
  int32_t value198 = 0, value202 = 0;                                              // 198, 202
  uint8_t aniKeyOverride = 0;                                                      // 206
  uint8_t inventory = 0;                                                           // 207
  uint8_t flagT = 0;                                                               // 208
  uint8_t firePointFrame = 0;                                                      // 209
  // Stored only; the alternative model names are part of the record whether this is 0 or not.
  uint8_t hasAltModels = 0;                                                        // 210
  uint8_t twoHanded = 0;                                                           // 211
  int32_t glowId = 0;                                                              // 212
  // Sixteen values of 4 bytes fill 216 to 279, just before the next array at 280.
  int32_t gradeGlows[16] = {};                                                     // 216
  int32_t gradeEffects[5] = {};                                                    // 280 .. 296
  uint8_t swingTrail = 0, wholeItem = 0, firePointSearch = 0, firePointCount = 0;  // 300 .. 303
  int32_t links20to21[2] = {};                                                     // 304, 308
  uint8_t processFlag = 0, unread313 = 0;                                          // 312, 313
  int32_t links22to26[5] = {};                                                     // 314 .. 330
  int32_t idleSfx = 0;                                                             // 334
  int32_t activeSfx = 0;                                                           // 338
  int32_t classMask = 0;                                                           // 342
  int32_t requiredLevel = 0;                                                       // 346
  int32_t value350 = 0;                                                            // 350
  int32_t disabled = 0;                                                            // 354
  int32_t value358 = 0;                                                            // 358
  int32_t value362 = 0;                                                            // 362
  int32_t itemClass = 0;                                                           // 366
  uint8_t byte370 = 0;                                                             // 370
  int32_t values371[4] = {};                                                       // 371 .. 383
  int32_t upgradeId = 0;                                                           // 387
  int32_t nextGradeId = 0;                                                         // 391
  int32_t stackable = 0;                                                           // 395
  uint8_t ammunition = 0;                                                          // 399
  uint8_t learnedSkill = 0;                                                        // 400
  uint8_t matchCode = 0;                                                           // 401
  // One byte per entry, unlike the 32-bit arrays above, so the forty entries end at 441.
  uint8_t actionAniKeys[40] = {};                                                  // 402
  // The last field of the fixed part; it ends at byte 446, where the variable part begins.
  int32_t kindCode = 0;                                                            // 442

  // From here on fields have no fixed offset, since the texts among them vary in length. Each slot
  // is written directly before the three names of the same part in models.
  int32_t partSlots[12] = {};
  std::string models[12][3];  // empty strings are written as "NULL"
  // Written after all twelve parts are done, as 36 names in a row with no slots between them.
  std::string altModels[12][3];
  // Does not decide whether the two lists below are written; they always are, 24 names in all.
  uint8_t hasCommandModels = 0;
  std::string commandModels[12];
  std::string altCommandModels[12];
  // A stored value only: both icons go into the record either way.
  uint8_t alwaysSecondIcon = 0;
  // Each byte is written just before the icon of the same index, not both bytes first.
  uint8_t iconBytes[2] = {};
  std::string icons[2];
  uint8_t cellWidth = 0, cellHeight = 0;
  int32_t soundId1 = 0;
  uint8_t soundBytes[2] = {};
  int32_t soundId2 = 0, soundId3 = 0;
  int32_t variantValues[6] = {};
  std::string commonTextures[11];
  // Written pair by pair, both values of one before the next.
  int32_t pairs[3][2] = {};
  // Empty entries become "NULL", here and in the descriptions, so an untouched spec still writes
  // ten texts of 9 bytes each.
  std::string names[5];
  std::string descriptions[5];
};
// The kind code's offset 442 plus its 4 bytes. It sets the size of the buffer for the fixed part,
// so a field added past the end needs a larger value here.
inline constexpr uint32_t EQUIPMENT_FIXED_BYTES = 446;
std::string EquipmentRecordBytes(const EquipmentRecordSpec& spec);

// Icon list record: name (its length counts the terminator), then texts A
// and B, five variants each.
std::string IconRecordBytes(const std::string& name, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB);

// One of the 22 entries of a script record. At its defaults it takes 81 bytes: five "NULL" texts
// of 9 bytes and nine 4-byte values.
struct ScriptEntrySpec {
  // May hold fewer or more than five: the writer fills up with "NULL" and ignores the rest.
  std::vector<std::string> texts = {"NULL", "NULL", "NULL", "NULL", "NULL"};
  int32_t values[9] = {};
};
// Script record: two values, texts 1 and 2 interleaved by variant, then 22
// entries (missing ones are written as "NULL" texts and zeros).
std::string ScriptRecordBytes(int32_t value1, int32_t value2, const std::vector<std::string>& text1,
                              const std::vector<std::string>& text2, const std::vector<ScriptEntrySpec>& entries);

// Trade list record: six pages of a count and the ids (missing pages empty).
std::string TradeRecordBytes(const std::vector<std::vector<int32_t>>& pages);

// Boss list record.
std::string BossRecordBytes(uint32_t defId, uint32_t zone);

// The relative path ("RES/UNIT.RES") of definition file index for a nation.
std::string DefFilePath(int index, int nationCode);
