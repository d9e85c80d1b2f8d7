/*
 * Turns a File description into the bytes of an effect file by appending each field to one string
 * in format order. The counts come from the description and are not checked against the lists, so
 * a test can make them disagree.
 */
#include "support/bsi_writer.h"

#include "support/le_bytes.h"

namespace bsi_writer {
namespace {
void U8(std::string* out, uint8_t v) { PutLe8(*out, v); }
void U16(std::string* out, uint16_t v) { PutLe16(*out, v); }
void F32(std::string* out, float f) { PutLeF32(*out, f); }
// A forced length cuts or pads the name: "ab" forced to 3 gives 3, 'a', 'b', 0, and "abcd" forced
// to 3 gives 3, 'a', 'b', 'c'.
void Name(std::string* out, const std::string& name, int forcedLength) {
  if (forcedLength < 0) {
    U8(out, uint8_t(name.size() + 1));
    out->append(name);
    U8(out, 0);
    return;
  }
  U8(out, uint8_t(forcedLength));
  std::string bytes = name.substr(0, size_t(forcedLength));
  bytes.resize(size_t(forcedLength), '\0');
  out->append(bytes);
}
void Scroll(std::string* out, const std::vector<float>& values) {
  U8(out, values.empty() ? 0 : 1);
  for (float f : values) F32(out, f);
}
}  // namespace

std::string Write(const File& f) {
  std::string out;
  U8(&out, f.kind);
  U8(&out, f.billboard);
  U8(&out, f.spare);
  U16(&out, f.frameCount);
  U8(&out, f.partCount);
  Name(&out, f.modelName, f.modelNameLength);
  Scroll(&out, f.scrollU);
  Scroll(&out, f.scrollV);
  U8(&out, f.pictureCount);
  if (f.pictureCount) {
    for (uint8_t index : f.pictureIndex) U8(&out, index);
  }
  Name(&out, f.pictureName, f.pictureNameLength);
  Name(&out, f.pictureExt, f.pictureExtLength);
  return out;
}

}  // namespace bsi_writer
