/*
 * Builds definition and start-up table records as byte strings for test files. ByteWriter appends
 * little-endian fields, and each record function feeds it a spec's members in file order. Only the
 * item record differs: its first part is filled by offset in a FixedPart and then passed to a
 * ByteWriter for the rest. No record carries padding or a total length, so one field too many or
 * too few shifts everything after it.
 */
#include "support/def_writer.h"

#include <cstring>

#include "support/le_bytes.h"

ByteWriter& ByteWriter::U8(uint8_t v) {
  PutLe8(m_s, v);
  return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) {
  PutLe16(m_s, v);
  return *this;
}

ByteWriter& ByteWriter::I32(int32_t v) {
  PutLe32(m_s, uint32_t(v));
  return *this;
}

ByteWriter& ByteWriter::I64(int64_t v) {
  PutLe64(m_s, uint64_t(v));
  return *this;
}

// The length counts the terminator: "abc" gives 4, the three letters and a zero, and an empty text
// gives 1 and a zero.
ByteWriter& ByteWriter::Text(const std::string& text) {
  I32(int32_t(text.size() + 1));
  m_s += text;
  return U8(0);
}

// The length is not compared with the bytes and no terminator is added, so a fixture can state a
// length that does not fit its text.
ByteWriter& ByteWriter::RawText(uint32_t length, const std::string& bytes) {
  I32(int32_t(length));
  m_s += bytes;
  return *this;
}

ByteWriter& ByteWriter::Bytes(const std::string& bytes) {
  m_s += bytes;
  return *this;
}

// The call order here is the file layout. Arrays of fixed size go out without a count; a spec left
// at its defaults gives 371 bytes.
std::string UnitRecordBytes(const UnitRecordSpec& s) {
  ByteWriter w;
  w.I32(s.bodyType).I64(s.hp).I32(s.mp).U8(s.value1).U8(s.classStats).I32(s.speed).U16(s.value2).I32(s.value3);
  for (uint16_t v : s.baseValues) w.U16(v);
  w.U8(s.value4).I64(s.value5).I32(s.value6).U8(s.value7).U8(s.value8).U8(s.kind).I64(s.reward).U8(s.value9);
  w.I32(s.value10).I32(s.rate1).I32(s.rate2).I32(s.level1).I32(s.level2).I32(s.rate3).I32(s.rate4);
  for (int32_t v : s.listA) w.I32(v);
  w.U8(s.value11).I32(s.size1);
  for (int32_t v : s.links6) w.I32(v);
  w.I32(s.value12).I32(s.value13).U8(s.value14);
  for (int32_t v : s.values15) w.I32(v);
  w.U8(s.flag1).U8(s.flag2).I32(s.aniKeyId);
  // The one list here with a count in front, as its length varies; an empty list still writes the
  // count 0.
  w.I32(int32_t(s.listB.size()));
  for (int32_t v : s.listB) w.I32(v);
  for (const std::string& name : s.names) w.Text(name);
  w.I32(s.value19).I32(s.link1);
  for (int32_t v : s.links3) w.I32(v);
  w.Text(s.icon);
  for (int32_t v : s.links20) w.I32(v);
  w.I32(s.soundId).I32(s.value20).I32(s.value21).I32(s.size2).I32(s.size3);
  w.I32(s.translucent).I32(s.textureSet).I32(s.scrollMode).I32(s.modelScale).I32(s.scrollRate);
  return w.Str();
}

namespace {
// The item record's fixed part, written at the offsets of its table.
class FixedPart {
 public:
  // Starts as 446 zero bytes, so an offset no setter touches reads as zero.
  FixedPart() : m_b(EQUIPMENT_FIXED_BYTES, '\0') {}
  // at() throws on an offset past the end rather than letting the part grow.
  void U8(uint32_t at, uint8_t v) { m_b.at(at) = char(v); }
  void I32(uint32_t at, int32_t v) { StoreLe32(m_b, at, uint32_t(v)); }
  void I64(uint32_t at, int64_t v) { StoreLe64(m_b, at, uint64_t(v)); }
  // The element count comes from the array's type, so five values at 66 fill bytes 66 to 85 and
  // the next field starts at 86.
  template <size_t N>
  void I32s(uint32_t at, const int32_t (&v)[N]) {
    for (size_t i = 0; i < N; ++i) I32(at + uint32_t(4 * i), v[i]);
  }
  const std::string& Str() const { return m_b; }

 private:
  std::string m_b;
};

// Used for the item record's texts, where an empty string stands for "no name" and goes out as the
// text "NULL".
std::string OrNull(const std::string& s) { return s.empty() ? "NULL" : s; }
}  // namespace

// The fixed fields are packed without alignment: the byte at 16 puts the next 32-bit value at 17.
// Each offset must equal the previous one plus that field's size, or fields overlap or leave a
// gap.
std::string EquipmentRecordBytes(const EquipmentRecordSpec& s) {
  FixedPart f;
  f.I32(0, s.bulletId);
  f.I32s(4, s.links1to3);
  f.U8(16, s.texResolver);
  f.I32(17, s.giveFlag);
  f.U8(21, s.value21);
  f.I32(22, s.value22);
  f.I32(26, s.value26);
  f.I32s(30, s.values30);
  f.I32(46, s.baseStatA);
  f.I32(50, s.gradeStep);
  f.I32(54, s.gradeTenStep);
  f.I32(58, s.gradeStepMilli);
  f.I32(62, s.gradeTenStepMilli);
  f.I32s(66, s.stats);
  f.I32(86, s.baseStatB);
  f.I32(90, s.baseStatC);
  f.I32(94, s.stat6);
  f.I32(98, s.maxDurability);
  f.I32(102, s.repairCost);
  f.I64(106, s.priceA);
  f.I64(114, s.priceB);
  f.I32(122, s.specialKind);
  f.I32s(126, s.table1);
  f.I32s(154, s.table2);
  f.I32(182, s.value182);
  f.U8(186, s.byte186);
  f.U8(187, s.byte187);
  f.U8(188, s.useFlags);
  f.U8(189, s.byte189);
  f.I32(190, s.initialCounter);
  f.I32(194, s.value194);
  f.I32(198, s.value198);
  f.I32(202, s.value202);
  f.U8(206, s.aniKeyOverride);
  f.U8(207, s.inventory);
  f.U8(208, s.flagT);
  f.U8(209, s.firePointFrame);
  f.U8(210, s.hasAltModels);
  f.U8(211, s.twoHanded);
  f.I32(212, s.glowId);
  f.I32s(216, s.gradeGlows);
  f.I32s(280, s.gradeEffects);
  f.U8(300, s.swingTrail);
  f.U8(301, s.wholeItem);
  f.U8(302, s.firePointSearch);
  f.U8(303, s.firePointCount);
  f.I32s(304, s.links20to21);
  f.U8(312, s.processFlag);
  f.U8(313, s.unread313);
  f.I32s(314, s.links22to26);
  f.I32(334, s.idleSfx);
  f.I32(338, s.activeSfx);
  f.I32(342, s.classMask);
  f.I32(346, s.requiredLevel);
  f.I32(350, s.value350);
  f.I32(354, s.disabled);
  f.I32(358, s.value358);
  f.I32(362, s.value362);
  f.I32(366, s.itemClass);
  f.U8(370, s.byte370);
  f.I32s(371, s.values371);
  f.I32(387, s.upgradeId);
  f.I32(391, s.nextGradeId);
  f.I32(395, s.stackable);
  f.U8(399, s.ammunition);
  f.U8(400, s.learnedSkill);
  f.U8(401, s.matchCode);
  // Forty single bytes fill 402 to 441, right up to the last field at 442.
  for (uint32_t i = 0; i < 40; ++i) f.U8(402 + i, s.actionAniKeys[i]);
  f.I32(442, s.kindCode);

  ByteWriter w;
  w.Bytes(f.Str());
  // Each part's slot is followed at once by its three model names, so slots and names alternate
  // through the twelve parts.
  for (int part = 0; part < 12; ++part) {
    w.I32(s.partSlots[part]);
    for (const std::string& m : s.models[part]) w.Text(OrNull(m));
  }
  // Written whatever hasAltModels says; the flag at 210 does not change the record's length.
  for (const auto& alt : s.altModels)
    for (const std::string& m : alt) w.Text(OrNull(m));
  // The flag is only stored: both lists of command models follow even when it is 0.
  w.U8(s.hasCommandModels);
  for (const std::string& m : s.commandModels) w.Text(OrNull(m));
  for (const std::string& m : s.altCommandModels) w.Text(OrNull(m));
  w.U8(s.alwaysSecondIcon);
  for (int i = 0; i < 2; ++i) w.U8(s.iconBytes[i]).Text(OrNull(s.icons[i]));
  w.U8(s.cellWidth).U8(s.cellHeight);
  w.I32(s.soundId1).U8(s.soundBytes[0]).U8(s.soundBytes[1]).I32(s.soundId2).I32(s.soundId3);
  for (int32_t v : s.variantValues) w.I32(v);
  for (const std::string& t : s.commonTextures) w.Text(OrNull(t));
  for (const auto& pair : s.pairs) w.I32(pair[0]).I32(pair[1]);
  for (const std::string& t : s.names) w.Text(OrNull(t));
  for (const std::string& t : s.descriptions) w.Text(OrNull(t));
  return w.Str();
}

std::string IconRecordBytes(const std::string& name, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB) {
  ByteWriter w;
  w.Text(name);
  // Texts beyond the fifth are dropped and missing ones become "NULL", but an empty string given
  // in the list stays empty.
  for (const auto* texts : {&textsA, &textsB})
    for (size_t v = 0; v < 5; ++v) w.Text(v < texts->size() ? (*texts)[v] : "NULL");
  return w.Str();
}

std::string ScriptRecordBytes(int32_t value1, int32_t value2, const std::vector<std::string>& text1,
                              const std::vector<std::string>& text2, const std::vector<ScriptEntrySpec>& entries) {
  ByteWriter w;
  w.I32(value1).I32(value2);
  for (size_t v = 0; v < 5; ++v) {
    w.Text(v < text1.size() ? text1[v] : "NULL");
    w.Text(v < text2.size() ? text2[v] : "NULL");
  }
  // Entries past the 22nd are ignored.
  for (size_t e = 0; e < 22; ++e) {
    ScriptEntrySpec entry = e < entries.size() ? entries[e] : ScriptEntrySpec{};
    for (size_t v = 0; v < 5; ++v) w.Text(v < entry.texts.size() ? entry.texts[v] : "NULL");
    for (int32_t value : entry.values) w.I32(value);
  }
  return w.Str();
}

// A single page {7, 9} writes 2, 7, 9 and then five zero counts, 32 bytes in all. Pages past the
// sixth are ignored.
std::string TradeRecordBytes(const std::vector<std::vector<int32_t>>& pages) {
  ByteWriter w;
  for (size_t p = 0; p < 6; ++p) {
    const std::vector<int32_t> none;
    const std::vector<int32_t>& ids = p < pages.size() ? pages[p] : none;
    w.I32(int32_t(ids.size()));
    for (int32_t id : ids) w.I32(id);
  }
  return w.Str();
}

std::string BossRecordBytes(uint32_t defId, uint32_t zone) {
  ByteWriter w;
  w.I32(int32_t(defId)).I32(int32_t(zone));
  return w.Str();
}

// The index must be 0 to 12. For nation 4 only files 1, 3 and 4 change name: index 4 gives
// "RES/EQUIPMENT_GL.RES" while index 0 stays "RES/ACTOR.RES".
std::string DefFilePath(int index, int nationCode) {
  static const char* const kNames[13] = {"ACTOR", "UNIT", "KEYANI", "BODYCOMPO", "EQUIPMENT", "DOODAD", "BULLET",
                                         "GLOW",  "SFX",  "SOUND",  "KEYANI2",   "KEYANI3",   "KEYANI4"};
  std::string name = kNames[index];
  if (nationCode == 4 && (index == 1 || index == 3 || index == 4)) name += "_GL";
  return "RES/" + name + ".RES";
}
