// Constants and limits of the wire format: a packet is a u16 body length, a
// u16 message id and the body, little-endian; client packets close with an
// 8-byte trailer (sequence number, checksum) that the length counts.
#pragma once

inline constexpr int PACKET_HEADER_SIZE = 4;
inline constexpr int CLIENT_TRAILER_SIZE = 8;
inline constexpr int MAX_PACKET_LENGTH = 65535;                                 // the u16 length field
inline constexpr int MAX_PACKET_SIZE = PACKET_HEADER_SIZE + MAX_PACKET_LENGTH;  // 65539

// A request builder's coder is bounded by this (header and body).
inline constexpr int CODER_WRITER_CAPACITY = 10240;
inline constexpr int CODER_READER_CAPACITY = 2147483647;
// Every buffer a request is built in holds the coder's capacity plus the
// trailer that the sender appends behind the counted bytes.
inline constexpr int PACKET_BUFFER_SIZE = CODER_WRITER_CAPACITY + CLIENT_TRAILER_SIZE;
// The few builders that work in smaller buffers.
inline constexpr int SMALL_CODER_CAPACITY = 3004;
inline constexpr int SMALL_PACKET_BUFFER_SIZE = SMALL_CODER_CAPACITY + CLIENT_TRAILER_SIZE;

// The connection's rings: one recv reads at most this much, and the spare
// areas behind the rings' ends let every wrapped packet be made contiguous.
inline constexpr int RECV_CHUNK_SIZE = 65536;
// Large enough for a packet of MAX_PACKET_SIZE starting on the ring's last byte.
inline constexpr int RECV_SPARE_SIZE = 65540;
// The largest single write into the send ring: one whole client packet.
inline constexpr int MAX_SEND_QUEUE_WRITE = PACKET_BUFFER_SIZE;
inline constexpr int SEND_SPARE_SIZE = PACKET_BUFFER_SIZE;

// What every caller creates its connection with.
inline constexpr int NET_SEND_RING_SIZE = 10240;
inline constexpr int NET_RECV_RING_SIZE = 3276800;
