/*
 * Turns the inputs of a layout into a byte string and wraps a text again only when that string
 * differs from the one stored at the last wrap.
 */
#include "ui/kept_text.h"

#include <cstring>

#include "engine/text/ui_fonts.h"
#include "platform/font/font_face.h"

BCLayoutKey& BCLayoutKey::Add(const char* text) {
  if (text == nullptr) {
    m_bytes.push_back('\1');
    return *this;
  }
  // The tag and the closing zero mark where a text starts and ends: "ab" adds the four bytes 2,
  // 'a', 'b', 0, an empty text adds 2, 0.
  m_bytes.push_back('\2');
  m_bytes.append(text);
  m_bytes.push_back('\0');
  return *this;
}

BCLayoutKey& BCLayoutKey::Add(int64_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  m_bytes.append(bytes, sizeof bytes);
  return *this;
}

BCLayoutKey& BCLayoutKey::Add(const void* pointer) { return Add(int64_t(reinterpret_cast<intptr_t>(pointer))); }

BCLayoutKey& BCLayoutKey::AddFace(const void* font, const PlatFont* face) {
  Add(font).Add(static_cast<const void*>(face));
  PlatFontMetrics metrics;
  // A single -1 stands in for the three metrics when there is no face or they cannot be read.
  if (face == nullptr || !PlatGetFontMetrics(face, &metrics)) return Add(int64_t(-1));
  return Add(int64_t(metrics.height)).Add(int64_t(metrics.ascent)).Add(int64_t(metrics.emHeight));
}

BCLayoutKey& BCLayoutKey::AddFont(BCDxFont* font) { return AddFace(font, font ? font->GetPlatFont() : nullptr); }

BCLayoutKey& BCLayoutKey::AddFont(BCTextureFont* font) { return AddFace(font, font ? font->GetPlatFont() : nullptr); }

BCLayoutKey& BCLayoutKey::AddWrapFont() { return AddFont(g_pTextureFonts[WRAP_TEXT_FONT]); }

int BCWrappedLines::Wrap(const char* text, int maxWidth, int maxLines) {
  m_next.Clear();
  m_next.Add(text).Add(int64_t(maxWidth)).Add(int64_t(maxLines)).AddWrapFont();
  if (m_bValid && m_next == m_key) return m_iCount;
  std::swap(m_key, m_next);
  m_bValid = true;
  // m_lines can still be empty here, so this return must come before m_lines[0] is used.
  if (maxLines <= 0) {
    m_iCount = 0;
    return 0;
  }
  if (m_lines.size() < size_t(maxLines)) m_lines.resize(size_t(maxLines));
  m_iCount = WrapTextToLines(text, maxWidth, maxLines, &m_lines[0].bytes);
  return m_iCount;
}
