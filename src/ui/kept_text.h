// Text a window keeps between frames instead of making it again in every
// Draw: a key of what a laid-out text was made from, and the lines of one
// wrapped text. A window compares this frame's key with the kept one and
// lays its text out again only when they differ, so an unchanged frame
// costs the reads and one comparison, not the wrap and the measures.
//
// Contracts:
// - A key holds the bytes added in order: a text's bytes and its end (a
//   null text differs from an empty one), a number's eight bytes, a
//   pointer's value. Two keys are equal when their bytes are.
// - BCWrappedLines::Wrap answers what WrapTextToLines answers for the
//   same text, width and limit in the wrap font of this moment.
// - Main thread only, as the drawing is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/text_services.h"

class BCDxFont;
class BCTextureFont;
struct PlatFont;

class BCLayoutKey {
 public:
  void Clear() { m_bytes.clear(); }
  BCLayoutKey& Add(const char* text);
  BCLayoutKey& Add(int64_t value);
  BCLayoutKey& Add(const void* pointer);
  bool operator==(const BCLayoutKey& other) const { return m_bytes == other.m_bytes; }
  bool operator!=(const BCLayoutKey& other) const { return m_bytes != other.m_bytes; }
  // A font as far as its measures go: the object, its face and the face's
  // line metrics (a font made again at the same address still differs
  // when its size does). A null font is a key of its own.
  BCLayoutKey& AddFont(BCDxFont* font);
  BCLayoutKey& AddFont(BCTextureFont* font);
  // The wrap font, for every layout measured by WrapTextToLines.
  BCLayoutKey& AddWrapFont();

 private:
  BCLayoutKey& AddFace(const void* font, const PlatFont* face);
  std::string m_bytes;
};

// The lines of one text broken by WrapTextToLines, wrapped again only when
// the text, the width, the line limit or the wrap font changed.
class BCWrappedLines {
 public:
  // The number of lines of text at this width and limit.
  int Wrap(const char* text, int maxWidth, int maxLines);
  int Count() const { return m_iCount; }
  // Line i of the last wrap (0 <= i < Count()).
  const char* Line(int i) const { return m_lines[size_t(i)].bytes; }

 private:
  struct LineBytes {
    char bytes[WRAP_LINE_BYTES];
  };
  BCLayoutKey m_key, m_next;
  bool m_bValid = false;
  int m_iCount = 0;
  std::vector<LineBytes> m_lines;
};
