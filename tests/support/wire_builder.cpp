#include "support/wire_builder.h"

WireBuilder& WireBuilder::U8(uint32_t v) {
  m_body.push_back(char(v & 0xFF));
  return *this;
}

WireBuilder& WireBuilder::U16(uint32_t v) { return U8(v).U8(v >> 8); }

WireBuilder& WireBuilder::U32(uint32_t v) { return U16(v).U16(v >> 16); }

WireBuilder& WireBuilder::Bytes(const std::string& bytes) {
  m_body += bytes;
  return *this;
}

WireBuilder& WireBuilder::Field(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  return Bytes(field);
}

WireBuilder& WireBuilder::Counted(const std::string& text) {
  U8(uint32_t(text.size() + 1));
  m_body += text;
  m_body.push_back('\0');
  return *this;
}

std::string WireBuilder::Frame(uint16_t msgId) const {
  std::string frame;
  frame.push_back(char(m_body.size() & 0xFF));
  frame.push_back(char((m_body.size() >> 8) & 0xFF));
  frame.push_back(char(msgId & 0xFF));
  frame.push_back(char(msgId >> 8));
  return frame + m_body;
}
