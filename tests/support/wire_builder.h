// Builds message bodies byte by byte in the wire's little-endian layout, for
// tests that hand the client's message handlers packets of their own
// making (independent of the client's coder).
#pragma once

#include <cstdint>
#include <string>

class WireBuilder {
 public:
  WireBuilder& U8(uint32_t v);
  WireBuilder& U16(uint32_t v);
  WireBuilder& U32(uint32_t v);
  WireBuilder& Bytes(const std::string& bytes);
  // A fixed field: the text, then zero bytes up to the width.
  WireBuilder& Field(const std::string& text, size_t width);
  // A u8 length counting the zero byte, the text and the zero byte.
  WireBuilder& Counted(const std::string& text);

  const std::string& Body() const { return m_body; }
  // The whole server frame: u16 body length, u16 id, body.
  std::string Frame(uint16_t msgId) const;

 private:
  std::string m_body;
};
