#include "net/packet_checksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(PacketChecksumTest, KnownAnswers) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint32_t sum;
  } cases[] = {
      {{}, 0},
      // 1*1 + (-1)*3 + (-128)*5 + 127*7: bytes are signed
      {{0x01, 0xFF, 0x80, 0x7F}, 247},
      {{0xFF}, 0xFFFFFFFFu},  // wraps below zero
      // the ninth byte takes the first weight again
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 1 + 3 + 5 + 7 + 11 + 13 + 17 + 19 + 1},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(PacketChecksum(c.bytes.data(), int(c.bytes.size())), c.sum);
}

TEST(PacketChecksumTest, HandshakeKnownAnswers) {
  // The challenge's byte products pick every one of the three formulas.
  struct Case {
    uint8_t challenge[HANDSHAKE_CHALLENGE_SIZE];
    uint8_t answer[HANDSHAKE_ANSWER_SIZE];
  } cases[] = {
      {{0x03, 0x01, 0x01, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xFF},
       {0x89, 0x97, 0x76, 0x0D, 0x85, 0x3D, 0x1D, 0xDC, 0xFC, 0x50, 0x7F, 0xC6, 0x99, 0xEE, 0xBC, 0x08}},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       {0xBB, 0x36, 0x31, 0xE2, 0xBD, 0xF3, 0x2A, 0x26, 0xBF, 0xB0, 0x24, 0x6A, 0xC1, 0x6D, 0x1E, 0xAE}},
      {{0}, {0xB9, 0x79, 0x37, 0x9E, 0xB9, 0x79, 0x37, 0x9E, 0xB9, 0x79, 0x37, 0x9E, 0xB9, 0x79, 0x37, 0x9E}},
  };
  for (const Case& c : cases) {
    uint8_t answer[HANDSHAKE_ANSWER_SIZE];
    ComputeHandshakeAnswer(c.challenge, answer);
    EXPECT_EQ(std::memcmp(answer, c.answer, sizeof answer), 0);
  }
}
