// The two computations the client shares with the servers: the checksum that
// closes every client packet and the answer to the server's handshake
// challenge. Their constants must match the servers' (the test server in
// tests/server holds the same values).
#pragma once

#include <cstdint>

// Position weights of the checksum; byte i is weighted by
// PACKET_CHECKSUM_WEIGHTS[i % PACKET_CHECKSUM_PERIOD].
inline constexpr int PACKET_CHECKSUM_PERIOD = 8;
inline constexpr int32_t PACKET_CHECKSUM_WEIGHTS[PACKET_CHECKSUM_PERIOD] = {1, 3, 5, 7, 11, 13, 17, 19};

// Seed and multipliers of the handshake answer's three mixing formulas.
inline constexpr uint32_t HANDSHAKE_SEED = 0x9E3779B9u;
inline constexpr uint32_t HANDSHAKE_MUL_A = 0x000343FDu;
inline constexpr uint32_t HANDSHAKE_MUL_B = 0x00010DCDu;
inline constexpr uint32_t HANDSHAKE_MUL_C = 0x0000002Fu;
inline constexpr uint32_t HANDSHAKE_MUL_D = 0x000041C6u;

inline constexpr int HANDSHAKE_CHALLENGE_SIZE = 12;  // four u8, then four u16
inline constexpr int HANDSHAKE_ANSWER_SIZE = 16;     // four u32

// Sum, wrapping at 32 bits, of every byte read as a signed 8-bit value times
// its position's weight.
uint32_t PacketChecksum(const uint8_t* pBytes, int n);

// Fills the 16-byte answer (four little-endian u32) to a 12-byte challenge.
void ComputeHandshakeAnswer(const uint8_t* pChallenge, uint8_t* pAnswer);
