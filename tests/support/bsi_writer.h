// Writer of special-effect files (".BSI") for tests, byte by byte from the
// format's table, independently of the client's reader:
//   u8 kind, u8 billboard, u8 spare, u16 frame count, u8 part count,
//   u8 model name length, model name bytes, u8 U present, [frames x f32],
//   u8 V present, [frames x f32], u8 picture count, [frames x u8 index when
//   the count is not 0], u8 base name length, base name, u8 extension
//   length, extension.
// A name is written with its zero; its length byte is the name's length + 1
// unless a length is forced (for damaged files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bsi_writer {

struct File {
  uint8_t kind = 1;
  uint8_t billboard = 3;
  uint8_t spare = 0;
  uint16_t frameCount = 1;
  uint8_t partCount = 1;
  std::string modelName;
  std::vector<float> scrollU;  // empty: flag 0
  std::vector<float> scrollV;
  uint8_t pictureCount = 0;
  std::vector<uint8_t> pictureIndex;  // frameCount bytes when pictureCount != 0
  std::string pictureName;
  std::string pictureExt;
  // Forced length bytes: that many bytes of the name are written, padded
  // with zeros, and no terminator is added. -1: the name's length + 1.
  int modelNameLength = -1;
  int pictureNameLength = -1;
  int pictureExtLength = -1;
};

std::string Write(const File& file);

}  // namespace bsi_writer
