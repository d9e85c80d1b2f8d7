/*
 * Packs each record into a body and adds it under its id to a ResFileWriter, whose Build result is
 * returned.
 */
#include "support/sound_def_writer.h"

#include "support/res_writer.h"

std::string SoundDefBody(uint8_t flag, const std::string& name) {
  // The name "ab" gives length 3 and a body of 8 bytes.
  return std::string(1, char(flag)) + Le32(uint32_t(name.size() + 1)) + name + std::string(1, '\0');
}

std::string SoundDefFile(const std::vector<SoundDefRecord>& records) {
  ResFileWriter w;
  for (const SoundDefRecord& r : records) w.Add(r.id, SoundDefBody(r.flag, r.name));
  return w.Build();
}
