// Shared by the fuzz targets that hand the client server packets: a body
// framed as the connection hands it (whole packets only, made contiguous)
// and a handler's context over it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "net/msg_dispatcher.h"
#include "net/wire_format.h"
#include "platform/system/little_endian.h"

namespace fuzz {

// packet becomes the header (u16 body length, u16 id) and the body.
inline void FramePacket(std::vector<uint8_t>& packet, uint16_t id, const uint8_t* body, size_t length) {
  packet.assign(PACKET_HEADER_SIZE + length, 0);
  StoreU16(packet.data(), uint16_t(length));
  StoreU16(packet.data() + 2, id);
  if (length) std::memcpy(packet.data() + PACKET_HEADER_SIZE, body, length);
}

// ctx reads the body of a packet FramePacket made.
inline void AttachPacket(MsgContext& ctx, std::vector<uint8_t>& packet, int id, size_t length) {
  ctx.m_iMsgId = id;
  ctx.m_iBodyLength = int(length);
  ctx.m_in.AttachReader(packet.data());
}

}  // namespace fuzz
