/*
 * Computes a weighted byte sum over a packet and the 16-byte reply to a handshake challenge. Both
 * depend only on their input and constants, and their unsigned sums wrap at 32 bits.
 */
#include "net/packet_checksum.h"

#include "platform/system/little_endian.h"

uint32_t PacketChecksum(const uint8_t* pBytes, int n) {
  uint32_t sum = 0;
  // Byte 0xFF at index 9 counts as -1 with weight 3 (9 % 8 = 1), adding 0xFFFFFFFD.
  for (int i = 0; i < n; ++i)
    sum += uint32_t(int32_t(int8_t(pBytes[i])) * PACKET_CHECKSUM_WEIGHTS[i % PACKET_CHECKSUM_PERIOD]);
  return sum;
}

void ComputeHandshakeAnswer(const uint8_t* pChallenge, uint8_t* pAnswer) {
  uint32_t b[4], w[4], a[4];
  for (int i = 0; i < 4; ++i) {
    b[i] = pChallenge[i];
    w[i] = LoadU16(pChallenge + 4 + 2 * i);
  }
  // Each value mixes the challenge with the value before it; the formula is
  // picked by a residue of two challenge bytes' product.
  uint32_t prev = HANDSHAKE_SEED;
  for (int i = 0; i < 4; ++i) {
    // Neighbours wrap through & 3; bytes 2 and 5 give 10 % 3 = 1, the middle formula.
    switch ((b[i] * b[(i + 1) & 3]) % 3) {
      case 0: a[i] = w[i] * HANDSHAKE_MUL_A + b[i] + prev; break;
      case 1: a[i] = (w[i] + w[(i + 1) & 3]) * HANDSHAKE_MUL_B + prev * 3u + b[(i + 2) & 3]; break;
      default: a[i] = w[i] * w[(i + 3) & 3] + b[i] * HANDSHAKE_MUL_C + prev * HANDSHAKE_MUL_D; break;
    }
    prev = a[i];
  }
  for (int i = 0; i < 4; ++i) {
    pAnswer[4 * i] = uint8_t(a[i]);
    pAnswer[4 * i + 1] = uint8_t(a[i] >> 8);
    pAnswer[4 * i + 2] = uint8_t(a[i] >> 16);
    pAnswer[4 * i + 3] = uint8_t(a[i] >> 24);
  }
}
