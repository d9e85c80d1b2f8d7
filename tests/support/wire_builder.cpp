/*
 * The writers append to m_body and return the builder, so calls chain in wire order. Frame leaves
 * the body unchanged and can be called again with another id.
 */
#include "support/wire_builder.h"

#include "support/le_bytes.h"

WireBuilder& WireBuilder::U8(uint32_t v) {
  PutLe8(m_body, v);
  return *this;
}

WireBuilder& WireBuilder::U16(uint32_t v) {
  PutLe16(m_body, v);
  return *this;
}

WireBuilder& WireBuilder::U32(uint32_t v) {
  PutLe32(m_body, v);
  return *this;
}

WireBuilder& WireBuilder::Bytes(const std::string& bytes) {
  m_body += bytes;
  return *this;
}

WireBuilder& WireBuilder::Field(const std::string& text, size_t width) {
  // Text longer than the width is cut and then has no closing zero.
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  return Bytes(field);
}

WireBuilder& WireBuilder::Counted(const std::string& text) {
  // "abc" gives 4, the three letters and a zero.
  U8(uint32_t(text.size() + 1));
  m_body += text;
  m_body.push_back('\0');
  return *this;
}

std::string WireBuilder::Frame(uint16_t msgId) const {
  std::string frame;
  PutLe16(frame, uint32_t(m_body.size()));
  PutLe16(frame, msgId);
  return frame + m_body;
}
