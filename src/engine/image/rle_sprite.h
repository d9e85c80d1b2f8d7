// A run-length sprite sheet (".IMX"): a grid of 16-bit frames, each stored
// as rows of transparent and literal runs, in up to four layers. The
// pictures read only the colour layer, decoded frame by frame into plain
// 16-bit buffers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/imx_format.h"

class BCRleSprite {
 public:
  BCRleSprite() = default;
  ~BCRleSprite() { Release(); }
  BCRleSprite(const BCRleSprite&) = delete;
  BCRleSprite& operator=(const BCRleSprite&) = delete;

  // Reads path with its extension replaced by "IMX" and indexes every
  // frame record; 1, or 0 for a missing, short or damaged file (any record
  // reaching past the file or past its cell).
  int Load(const char* path);
  // The same from a file image in memory (the body is copied).
  int LoadFromMemory(const uint8_t* data, uint32_t size);
  // Decodes colour-layer frame (row x columns + column) into buffer, which
  // holds width x height pixels: transparent (0) outside the frame's drawn
  // area and in skipped runs. 0 (buffer all 0) without a colour layer or for
  // a frame outside the grid. A row's last run may reach past the drawn
  // width: the write position carries the overshoot into the next row, as
  // stored sheets expect; a pixel that would land outside the buffer is
  // not written and counted in *escaped when given.
  int DecodeFrame(uint16_t* buffer, int frame, int* escaped = nullptr) const;
  void Release();

  uint16_t m_iWidth = 0;
  uint16_t m_iHeight = 0;
  // The stored values + 1 (kept wider than 16 bits: a stored 65535 means
  // 65536).
  int m_iRows = 0;
  int m_iColumns = 0;
  uint8_t m_byFlags = 0;
  std::vector<uint8_t> m_body;
  // Per layer, the offset of every frame record in the body (empty when
  // the layer is absent).
  std::vector<uint32_t> m_frames[IMX_LAYER_COUNT];

  // The frames of the colour layer: rows x columns when it is present, none
  // without it (a sheet of other layers only draws nothing).
  int FrameCount() const { return int(m_frames[0].size()); }

 private:
  int BuildFrameTables();
};
