#include "engine/image/rle_sprite.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/gfx/image_decode.h"
#include "platform/system/little_endian.h"

namespace {

// Walks the rows of one record and answers whether every run byte and
// pixel lies inside the body.
bool RowsFitBody(const uint8_t* body, size_t bodySize, size_t pos, uint32_t w, uint32_t h) {
  for (uint32_t row = 0; row < h; ++row) {
    uint32_t done = 0;
    while (done < w) {
      if (pos >= bodySize) return false;
      uint8_t run = body[pos++];
      uint32_t count = run & IMX_RUN_COUNT_MASK;
      if (run & IMX_RUN_LITERAL) {
        if (size_t(count) * 2 > bodySize - pos) return false;
        pos += size_t(count) * 2;
      }
      done += count;
    }
  }
  return true;
}

}  // namespace

void BCRleSprite::Release() {
  m_body.clear();
  m_body.shrink_to_fit();
  for (auto& t : m_frames) {
    t.clear();
    t.shrink_to_fit();
  }
}

int BCRleSprite::Load(const char* path) {
  if (!path) return 0;
  char name[MAX_FILE_NAME_LEN];
  std::strncpy(name, path, sizeof name - 1);
  name[sizeof name - 1] = 0;
  StripFileExtension(name);
  HANDLE h = FileOpenRead(name, "IMX");
  if (h == INVALID_HANDLE_VALUE) return 0;
  uint32_t size = FileGetSize(h);
  std::vector<uint8_t> image;
  bool ok = size != 0xFFFFFFFFu && size >= IMX_HEADER_SIZE;
  if (ok) {
    image.resize(size);
    ok = FileReadBytes(h, image.data(), size) == 1;
  }
  FileClose(h);
  if (ok && LoadFromMemory(image.data(), size)) return 1;
  WriteErrorLog("BCRleSprite::Load Damaged File[%s]", MakeFileName(name, "IMX"));
  return 0;
}

int BCRleSprite::LoadFromMemory(const uint8_t* data, uint32_t size) {
  Release();
  if (!data || size < IMX_HEADER_SIZE) return 0;
  m_iWidth = LoadU16(data);
  m_iHeight = LoadU16(data + 2);
  m_iRows = int(LoadU16(data + 4)) + 1;
  m_iColumns = int(LoadU16(data + 6)) + 1;
  m_byFlags = data[8];
  // The sheet sizes the frame buffer of every decode, and the runs can skip
  // any part of it: a bound in place of one the bytes could give.
  if (m_iWidth > GFX_IMAGE_MAX_SIDE || m_iHeight > GFX_IMAGE_MAX_SIDE ||
      uint64_t(m_iWidth) * m_iHeight > IMX_MAX_SHEET_PIXELS) {
    WriteErrorLog("BCRleSprite::LoadFromMemory Sheet Too Large[%u,%u]", unsigned(m_iWidth), unsigned(m_iHeight));
    Release();
    return 0;
  }
  m_body.assign(data + IMX_HEADER_SIZE, data + size);
  if (!BuildFrameTables()) {
    Release();
    return 0;
  }
  return 1;
}

int BCRleSprite::BuildFrameTables() {
  const size_t cells = size_t(m_iRows) * size_t(m_iColumns);
  const size_t bodySize = m_body.size();
  size_t offset = 0;
  for (uint32_t layer = 0; layer < IMX_LAYER_COUNT; ++layer) {
    if (!(m_byFlags & IMX_LAYER_FLAGS[layer])) continue;
    // Every record takes at least its header: a grid that cannot fit the
    // body is refused before its table is allocated.
    if (cells > (bodySize - offset) / IMX_RECORD_HEADER_SIZE) return 0;
    std::vector<uint32_t>& table = m_frames[layer];
    table.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
      if (bodySize - offset < IMX_RECORD_HEADER_SIZE) return 0;
      const uint8_t* rec = m_body.data() + offset;
      uint32_t length = LoadU32(rec);
      uint32_t x = LoadU16(rec + 4), y = LoadU16(rec + 6), w = LoadU16(rec + 8), h = LoadU16(rec + 10);
      if (length < IMX_RECORD_HEADER_SIZE || length > bodySize - offset) return 0;
      if (x + w > m_iWidth || y + h > m_iHeight) return 0;
      if (!RowsFitBody(m_body.data(), bodySize, offset + IMX_RECORD_HEADER_SIZE, w, h)) return 0;
      table[i] = uint32_t(offset);
      offset += length;
    }
  }
  return 1;
}

int BCRleSprite::DecodeFrame(uint16_t* buffer, int frame, int* escaped) const {
  if (escaped) *escaped = 0;
  if (!buffer) return 0;
  const uint32_t W = m_iWidth, H = m_iHeight;
  std::memset(buffer, 0, size_t(W) * H * sizeof(uint16_t));
  const std::vector<uint32_t>& table = m_frames[0];
  if (table.empty() || frame < 0 || size_t(frame) >= table.size()) return 0;
  const uint8_t* body = m_body.data();
  const size_t bodySize = m_body.size();
  size_t pos = table[size_t(frame)];
  const uint8_t* rec = body + pos;
  const uint32_t x = LoadU16(rec + 4), y = LoadU16(rec + 6), w = LoadU16(rec + 8), h = LoadU16(rec + 10);
  pos += IMX_RECORD_HEADER_SIZE;
  // The write position runs through the buffer: each row advances it by its
  // runs' counts, then steps back w and down one buffer row, so a row whose
  // runs add up to more than w starts the next row that much further on.
  const int64_t end = int64_t(W) * H;
  int64_t at = int64_t(y) * W + x;
  for (uint32_t row = 0; row < h; ++row) {
    uint32_t done = 0;
    while (done < w && pos < bodySize) {
      uint8_t run = body[pos++];
      uint32_t count = run & IMX_RUN_COUNT_MASK;
      if (run & IMX_RUN_LITERAL) {
        for (uint32_t i = 0; i < count && pos + 2 <= bodySize; ++i, pos += 2) {
          const int64_t to = at + done + i;
          if (to >= 0 && to < end)
            buffer[to] = LoadU16(body + pos);
          else if (escaped)
            ++*escaped;
        }
      }
      done += count;
    }
    at += int64_t(done) - w + W;
  }
  return 1;
}
