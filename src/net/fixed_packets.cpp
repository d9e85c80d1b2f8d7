#include "net/fixed_packets.h"

#include <cstring>

#include "net/coder.h"
#include "net/msg_ids.h"

int GetFixedPacketBodySize(uint16_t msgId) {
  switch (msgId) {
    case 24: return 46;
    case 25:
    case 34:
    case 79: return 22;
    case 28:
    case 29:
    case 82: return 17;
    case 33:
    case 78: return 42;
    case 127:
    case 128: return 47;
    default: return -1;
  }
}

int MakeFixedPacket(const void* pRecord, uint8_t* pPacket, uint16_t msgId) {
  StoreU16(pPacket + 2, msgId);
  int size = GetFixedPacketBodySize(msgId);
  if (size < 0) return 1;
  StoreU16(pPacket, uint16_t(size));
  std::memcpy(pPacket + PACKET_HEADER_SIZE, pRecord, size_t(size));
  return 1;
}

int MakeHotSlotPacket(const void* pBlock, uint8_t* pPacket) {
  StoreU16(pPacket, HOT_SLOT_BLOCK_SIZE);
  StoreU16(pPacket + 2, MSG_REQ_HOT_SLOT);
  std::memcpy(pPacket + PACKET_HEADER_SIZE, pBlock, HOT_SLOT_BLOCK_SIZE);
  return 1;
}
