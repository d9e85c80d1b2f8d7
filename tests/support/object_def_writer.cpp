/*
 * Turns plain spec structs into the byte strings of definition records. Most writers append field
 * after field to a ByteWriter, so the order of the calls is the format and swapping two of them
 * shifts or exchanges fields without any error. The projectile writer instead fills a fixed block
 * by offset and appends the rest behind it. Animation keys are split: the main record has all the
 * counts but only the first rows' keys, and AniKeyRowsBytes supplies the others.
 */
#include "support/object_def_writer.h"

#include <stdexcept>

#include "support/def_writer.h"
#include "support/le_bytes.h"

namespace {
std::string OrNull(const std::string& s) { return s.empty() ? "NULL" : s; }

// Bytes placed at the offsets of a format's table.
class OffsetWriter {
 public:
  explicit OffsetWriter(uint32_t size) : m_b(size, '\0') {}
  // at() throws for an offset past the block, so a wrong offset cannot silently lengthen the
  // record.
  void U8(uint32_t at, uint8_t v) { m_b.at(at) = char(v); }
  void I32(uint32_t at, int32_t v) { StoreLe32(m_b, at, uint32_t(v)); }
  const std::string& Str() const { return m_b; }

 private:
  std::string m_b;
};

// No count is written here; a reader needs the counts in the main record to know where a row ends.
// attrB goes before attrA.
void WriteKeys(ByteWriter& w, const std::vector<AniKeySpec>& keys) {
  for (const AniKeySpec& k : keys)
    w.U8(k.attrB).U8(k.attrA).U8(k.pair0).U8(k.pair1).U8(k.mirror).U8(k.attrC).Text(k.name);
}
}  // namespace

std::string BodyCompoRecordBytes(const BodyCompoRecordSpec& s) {
  ByteWriter w;
  w.I32(s.bodySlot).I32(s.linkedSlot).I32(s.giveUser).U8(s.value1).I32(s.attrQ);
  for (int32_t v : s.attrsBH) w.I32(v);
  w.I32(s.wornValue).I32(s.classMask).I32(s.itemClass).I32(s.attrI).I32(s.requiredLevel).I32(s.attrO);
  w.I32(s.noModel).I32(s.attrN).I32(s.attrU).I32(s.upgradeId).I32(s.nextGradeId).I32(s.gradeA).I32(s.gradeB);
  w.I32(s.maxDurability).I32(s.attrP).I64(s.priceA).I64(s.priceB).I32(s.attrA);
  for (int32_t v : s.listA) w.I32(v);
  for (int32_t v : s.listB) w.I32(v);
  w.I32(s.altModels).I32(s.inventory);
  for (const auto& part : s.models)
    for (const std::string& m : part) w.Text(OrNull(m));
  // These fifteen names are written whatever altModels says, so the fields after them keep their
  // place in the sequence.
  for (const auto& part : s.altModelNames)
    for (const std::string& m : part) w.Text(OrNull(m));
  w.U8(s.altIcon);
  // Each byte goes directly before its own icon name: byte 0, name 0, byte 1, name 1.
  for (int i = 0; i < 2; ++i) w.U8(s.iconBytes[i]).Text(OrNull(s.icons[i]));
  w.U8(s.cellWidth).U8(s.cellHeight);
  for (int32_t v : s.specular) w.I32(v);
  w.I32(s.blend).I32(s.translucent).I32(s.glow);
  for (int32_t v : s.textureOverride) w.I32(v);
  for (const std::string& t : s.commonTextures) w.Text(t);
  for (int32_t v : s.colour) w.I32(v);
  w.I32(s.hidingSlot);
  for (const std::string& n : s.names) w.Text(OrNull(n));
  return w.Str();
}

std::string AniKeyMainRecordBytes(const AniKeyRecordSpec& s) {
  ByteWriter w;
  w.I32(s.specular).Text(s.skeleton).Text(s.baseModel);
  for (int row = 0; row < 40; ++row) {
    // An override changes the count alone: 5 on a row of two keys writes 5, yet still only two
    // keys follow.
    int count = s.countOverride[row] >= 0 ? s.countOverride[row] : int(s.rows[row].size());
    // The cast below would turn 256 into 0, so larger counts are refused.
    if (count > 255) throw std::invalid_argument("a key count is one byte");
    w.U8(uint8_t(count));
  }
  for (int row = 0; row < 3; ++row) WriteKeys(w, s.rows[row]);
  return w.Str();
}

// Both ends are included, and rows must lie in 0 .. 39; first above last gives an empty string.
std::string AniKeyRowsBytes(const AniKeyRecordSpec& s, int first, int last) {
  ByteWriter w;
  for (int row = first; row <= last; ++row) WriteKeys(w, s.rows[row]);
  return w.Str();
}

std::string BulletRecordBytes(const BulletRecordSpec& s) {
  OffsetWriter fixed(BULLET_FIXED_BYTES);
  for (uint32_t i = 0; i < 9; ++i) fixed.I32(4 * i, s.values[i]);
  fixed.I32(36, s.value36);
  fixed.I32(40, s.value40);
  fixed.I32(44, s.speed100);
  fixed.U8(48, s.bodyPoint[0]);
  fixed.U8(49, s.bodyPoint[1]);
  fixed.I32(50, s.flightKind);
  fixed.I32(54, s.value54);
  fixed.I32(58, s.pointImpact);
  fixed.I32(62, s.areaRadius);
  fixed.U8(66, s.byte66);
  // The last id starts at 67 + 4 * 4 = 83 and ends at 86, just before the beam width at 87.
  for (uint32_t i = 0; i < 5; ++i) fixed.I32(67 + 4 * i, s.trailIds[i]);
  fixed.I32(87, s.beamWidth);
  ByteWriter w;
  // The picture name has no fixed length, so offsets end here and the remaining fields are
  // appended in order.
  w.Bytes(fixed.Str()).Text(s.picture);
  for (int32_t v : s.flightIds) w.I32(v);
  w.I32(s.extraImpactId);
  for (const auto& band : s.impactIds) w.I32(band[0]).I32(band[1]);
  w.I32(s.soundId);
  return w.Str();
}

std::string SfxRecordBytes(const SfxRecordSpec& s) {
  ByteWriter w;
  w.U8(s.groundHeight).U8(s.followBodyPoint);
  // All ten parts are written, unused ones with their default values, because the record holds no
  // part count.
  for (const SfxPartSpec& p : s.parts) {
    w.U8(p.draw).U8(p.startTick).U8(p.loop).I32(p.fadeStart).I32(p.life).U8(p.randomLife);
    w.I32(p.startSize).I32(p.endSize).U8(p.spare).I32(p.emission).I32(p.bursts);
    w.I32(p.spawn[0]).I32(p.spawn[1]).I32(p.spawn[2]).U8(p.additive).Text(p.file);
  }
  return w.Str();
}

std::string GlowRecordBytes(const GlowRecordSpec& s) {
  ByteWriter w;
  w.U8(s.hasAlternate);
  // Both sets are written even when hasAlternate is 0.
  for (int set = 0; set < 2; ++set) {
    w.Text(s.animations[set]);
    for (int i = 0; i < 4; ++i) w.U8(s.axisTurn[set][i]).Text(s.models[set][i]);
  }
  return w.Str();
}

std::string DoodadRecordBytes(const DoodadRecordSpec& s) {
  ByteWriter w;
  w.U8(s.kind).U8(s.transparent).U8(s.valueA).U8(s.heightModelMode).I32(int32_t(s.linkedId));
  w.U8(s.structure).U8(s.lightMapped).I32(int32_t(s.fadeDistance)).U8(s.flowKind);
  w.I32(int32_t(s.valueB)).I32(int32_t(s.valueC));
  // Each level's model is followed by its own alpha model, rather than three models and then three
  // alpha models.
  for (int level = 0; level < 3; ++level) w.Text(s.models[level]).Text(s.alphaModels[level]);
  w.Text(s.name).Text(s.skipped14).Text(s.ownModel).Text(s.skipped16);
  for (uint32_t v : s.effectIds) w.I32(int32_t(v));
  w.Text(s.skipped18).I32(int32_t(s.valueD)).I32(int32_t(s.valueE)).Text(s.skipped21);
  w.U8(s.valueF).U8(s.shadowCaster);
  for (const std::string& m : s.extraModels) w.Text(m);
  return w.Str();
}
