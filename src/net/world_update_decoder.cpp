#include "net/world_update_decoder.h"

#include <iterator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/files/error_log.h"
#include "core/util/mem_reader.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "platform/system/little_endian.h"

namespace {

// A server can send a broken update with every tick: each fault is logged
// once per process (until the tests re-arm it).
int g_bRecordPastAreaLogged = 0;
int g_bChatPastAreaLogged = 0;

// The record area's reader: the reads of CMemReader (a read that would pass
// the end is refused, changes nothing but the error flag, and a later
// shorter one may still succeed), over two pointers a decode keeps in
// registers. The record decode inlines every read into one function.
struct RecordReader {
  const uint8_t* m_pStart;
  const uint8_t* m_p;
  const uint8_t* m_pEnd;
  int m_bError = 0;

  RecordReader(const uint8_t* data, int size) : m_pStart(data), m_p(data), m_pEnd(data + size) {}

  [[gnu::always_inline]] bool Fits(int n) {
    if (m_pEnd - m_p >= n) return true;
    m_bError = 1;
    return false;
  }
  [[gnu::always_inline]] int ReadBytes(void* out, int n) {
    if (n < 0 || !Fits(n)) {
      m_bError = 1;
      return 0;
    }
    if (n > 0) std::memcpy(out, m_p, size_t(n));
    m_p += n;
    return 1;
  }
  [[gnu::always_inline]] int ReadU8(uint8_t* out) {
    if (!Fits(1)) return 0;
    *out = *m_p++;
    return 1;
  }
  [[gnu::always_inline]] int ReadU16(uint16_t* out) {
    if (!Fits(2)) return 0;
    *out = LoadU16(m_p);
    m_p += 2;
    return 1;
  }
  [[gnu::always_inline]] int ReadU32(uint32_t* out) {
    if (!Fits(4)) return 0;
    *out = LoadU32(m_p);
    m_p += 4;
    return 1;
  }
  [[gnu::always_inline]] int ReadU32(float* out) {
    if (!Fits(4)) return 0;
    std::memcpy(out, m_p, 4);
    m_p += 4;
    return 1;
  }
  int Left() const { return int(m_pEnd - m_p); }
  // Only past bytes Left counts.
  void Skip(int n) { m_p += n; }
  int Position() const { return int(m_p - m_pStart); }
};

// Reads a length-prefixed text of n bytes, keeping at most size - 1
// characters; every byte is consumed. The reader's flag tells a short read.
template <class In>
[[gnu::always_inline]] inline void ReadText(In& in, int n, char* out, int size) {
  uint8_t bytes[256];
  in.ReadBytes(bytes, n);
  int keep = std::min(n, size - 1);
  if (in.m_bError) keep = 0;
  std::memcpy(out, bytes, size_t(keep));
  out[keep] = '\0';
}

// n bytes as a big-endian number.
template <class In>
[[gnu::always_inline]] inline uint64_t ReadBigEndian(In& in, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = 0;
    in.ReadU8(&b);
    v = (v << 8) | b;
  }
  return v;
}

// The four- or five-byte form: a byte whose bit 7 says whether four or
// three more bytes follow its low seven bits.
template <class In>
[[gnu::always_inline]] inline uint64_t ReadLongForm(In& in) {
  uint8_t c = 0;
  in.ReadU8(&c);
  int more = (c & 0x80) ? 4 : 3;
  return (uint64_t(c & 0x7F) << (8 * more)) | ReadBigEndian(in, more);
}

// A value by its size code: 0 to 2 for one to three big-endian bytes, 3
// for the long form.
template <class In>
[[gnu::always_inline]] inline uint64_t ReadSized(In& in, int code) {
  return code < 3 ? ReadBigEndian(in, code + 1) : ReadLongForm(in);
}

int64_t Signed(uint64_t v, int negative) { return negative ? int64_t(0 - v) : int64_t(v); }

template <class In>
[[gnu::always_inline]] inline void ReadValuePair(In& in, uint8_t* kind, int64_t values[2]) {
  uint8_t h = 0;
  in.ReadU8(&h);
  int form = h & 0x60;
  uint64_t first = 0;
  if (h & 0x80) {
    *kind = UPD_VALUE_KIND_TWO;
    if (form == 0x00) {
      uint8_t skipped;
      in.ReadU8(&skipped);
    } else {
      first = ReadSized(in, form >> 5);
    }
    values[0] = Signed(first, h & 0x10);
    if (h & 0x01) {
      values[1] = values[0];
      return;
    }
    values[1] = Signed(ReadSized(in, (h & 0x0C) >> 2), h & 0x02);
    return;
  }
  *kind = UPD_VALUE_KIND_ONE;
  values[0] = Signed(ReadSized(in, form >> 5), h & 0x10);
  values[1] = 0;
}

// Finite and within what an int holds.
[[gnu::always_inline]] inline bool PointCoordinateFits(float v) { return std::fabs(v) < 2147483648.0f; }

// Each coordinate of a command's point that does not fit reads as 0, with
// one line.
[[gnu::noinline]] void RefusePointOutOfRange(uint16_t code, float* x, float* y, float* z) {
  for (float* v : {x, y, z}) {
    if (PointCoordinateFits(*v)) continue;
    g_bcMsgThread.LogServerFaultDetail(
        SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, WorldUpdateRefusalDetail(REFUSED_POINT, code),
        "BCWorldUpdateQueue::DecodeUpdate Error[command %u point out of range]", unsigned(code));
    *v = 0.0f;
  }
}

// BSUnitCmd is packed, so its fields are read into locals first.
template <class In>
[[gnu::always_inline]] inline void ReadCmdBlock(In& in, BSUnitCmd* cmd) {
  // What BSUnitCmd() makes, without the call.
  std::memset(static_cast<void*>(cmd), 0, sizeof *cmd);
  uint32_t tick = 0, p1 = 0, p2 = 0, p3 = 0;
  uint16_t code = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  in.ReadU32(&tick);
  in.ReadU16(&code);
  int g = code / 1000;
  if (g >= 3 && g <= 12) in.ReadU32(&p1);
  if (g == 4 || (g >= 7 && g <= 12)) in.ReadU32(&p2);
  if (g == 8 || g == 9 || g == 11 || g == 12) in.ReadU32(&p3);
  if (g == 2 || g == 3 || g == 10 || g == 11) {
    in.ReadU32(&x);
    in.ReadU32(&z);
  } else if (g == 12) {
    in.ReadU32(&x);
    in.ReadU32(&y);
    in.ReadU32(&z);
  }
  // A coordinate that is not a finite number, or one past what an int
  // holds, would reach every conversion of the unit's position to a cell:
  // it reads as 0, with one line. The three are tested together first
  // (no number compares below the limit), so a sound point stays in
  // registers.
  if (!(PointCoordinateFits(x) && PointCoordinateFits(y) && PointCoordinateFits(z)))
    RefusePointOutOfRange(code, &x, &y, &z);
  cmd->m_iServerTick = tick;
  cmd->m_iCmdCode = code;
  cmd->m_iParam1 = p1;
  cmd->m_iParam2 = p2;
  cmd->m_iParam3 = p3;
  cmd->m_fX = x;
  cmd->m_fY = y;
  cmd->m_fZ = z;
}

// A link: a code index byte, then a u32 id (index bit 7) or a u16 id. The
// code tables belong to the unit rules; the record keeps the index.
template <class In>
[[gnu::always_inline]] inline void ReadLink(In& in, int32_t* id, int32_t* code) {
  uint8_t c = 0;
  in.ReadU8(&c);
  if (c & 0x80) {
    uint32_t v = 0;
    in.ReadU32(&v);
    *id = int32_t(v);
  } else {
    uint16_t v = 0;
    in.ReadU16(&v);
    *id = v;
  }
  *code = c & 0x7F;
}

// k pairs of (slot, value); a slot index past the array sets nothing.
// wide: the value is a u16 when the slot byte's bit 7 is set, else a u8.
template <typename T, class In>
[[gnu::always_inline]] inline void ReadSlotPairs(In& in, T* slots, int count, int wide) {
  uint8_t k = 0;
  in.ReadU8(&k);
  for (int n = 0; n < k && !in.m_bError; ++n) {
    uint8_t i = 0;
    in.ReadU8(&i);
    uint16_t v = 0;
    if (wide && (i & 0x80)) {
      in.ReadU16(&v);
    } else {
      uint8_t b = 0;
      in.ReadU8(&b);
      v = b;
    }
    int slot = wide ? (i & 0x7F) : i;
    if (slot < count && !in.m_bError) slots[slot] = T(v);
  }
}

template <typename T, class In>
[[gnu::always_inline]] inline void ReadAppearanceSet(In& in, T* body, T* equip, int wide) {
  // Zero bytes are zero slots of either width: one block clear each.
  static_assert(std::is_integral_v<T>);
  std::memset(body, 0, sizeof(T) * UNIT_UPDATE_BODY_SLOTS);
  std::memset(equip, 0, sizeof(T) * UNIT_UPDATE_EQUIP_SLOTS);
  ReadSlotPairs(in, body, UNIT_UPDATE_BODY_SLOTS, wide);
  ReadSlotPairs(in, equip, UNIT_UPDATE_EQUIP_SLOTS, wide);
}

// The position word to the extra block.
template <class In>
[[gnu::always_inline]] inline void ReadLinksGroup(In& in, uint32_t f, BSUnitUpdate* r) {
  if (f & UPD_F_POS_WORD) in.ReadU16(&r->m_wPosWord);
  if (f & UPD_F_EVENT) {
    in.ReadU8(&r->m_byEventType);
    in.ReadU32(&r->m_dwEventA);
    in.ReadU32(&r->m_dwEventB);
  }
  if (f & UPD_F_VALUE_PAIR) {
    ReadValuePair(in, &r->m_byValueKind, r->m_ai64Values);
    r->m_byEventType = 0;
    r->m_dwEventA = r->m_dwEventB = 0;
  }
  if (f & UPD_F_RIDER) ReadLink(in, &r->m_iRiderId, &r->m_iRiderCode);
  if (f & UPD_F_NO_RIDER) r->m_iRiderId = r->m_iRiderCode = 0;
  if (f & UPD_F_MOUNT) ReadLink(in, &r->m_iMountId, &r->m_iMountCode);
  if (f & UPD_F_NO_MOUNT) r->m_iMountId = r->m_iMountCode = 0;
  if (f & UPD_F_DISPLAY_WORD) in.ReadU16(&r->m_wDisplayWord);
  if (f & UPD_F_EXTRA) {
    uint16_t n = 0;
    in.ReadU16(&n);
    StoreU16(r->m_abyExtra, n);
    int keep = std::min(int(n) + 2, UNIT_UPDATE_EXTRA_SIZE);
    in.ReadBytes(r->m_abyExtra + 2, keep - 2);
    int rest = int(n) + 2 - keep;
    if (rest > in.Left())
      in.m_bError = 1;
    else
      in.Skip(rest);
    r->m_iExtraLength = in.m_bError ? 0 : keep;
  }
}

// Bytes A and B, the name, value C.
template <class In>
[[gnu::always_inline]] inline void ReadBytesGroup(In& in, uint32_t f, BSUnitUpdate* r) {
  if (f & UPD_F_BYTE_A) in.ReadU8(&r->m_byA);
  if (f & UPD_F_BYTE_B) in.ReadU8(&r->m_byB);
  if (f & UPD_F_NAME) {
    uint8_t n = 0;
    in.ReadU8(&n);
    ReadText(in, n, r->m_szName, UNIT_UPDATE_NAME_SIZE);
  }
  if (f & UPD_F_VALUE_C) in.ReadU32(&r->m_dwValueC);
}

// Value D to byte F.
template <class In>
[[gnu::always_inline]] inline void ReadGuildGroup(In& in, uint32_t f, BSUnitUpdate* r) {
  if (f & UPD_F_VALUE_D) in.ReadU32(&r->m_dwValueD);
  if (f & UPD_F_NO_VALUE_D) r->m_dwValueD = 0;
  if (f & UPD_F_GUILD) {
    uint8_t m = 0;
    in.ReadU8(&r->m_byGuild);
    in.ReadU8(&m);
    ReadText(in, m & 0x7F, r->m_szGuildName, UNIT_UPDATE_NAME_SIZE);
    if (m & 0x80) {
      uint8_t k = 0;
      in.ReadU8(&k);
      ReadText(in, k, r->m_szGuildName2, UNIT_UPDATE_NAME_SIZE);
    }
  }
  if (f & UPD_F_VALUE_E) in.ReadU16(&r->m_wValueE);
  if (f & UPD_F_TITLE) {
    uint8_t n = 0;
    in.ReadU8(&n);
    ReadText(in, n, r->m_szTitle, UNIT_UPDATE_TITLE_SIZE);
  }
  if (f & UPD_F_BYTE_F) in.ReadU8(&r->m_byF);
}

// Reads one record into r, which holds a fresh record's values.
template <class In>
[[gnu::always_inline]] inline void ReadRecord(In& in, BSUnitUpdate* r) {
  uint32_t f = 0;
  in.ReadU32(&f);
  r->m_dwFlags = f;
  if (f & UPD_F_DEF_ID) {
    uint16_t v = 0;
    in.ReadU16(&v);
    r->m_iDefId = v;
  }
  if (f & UPD_F_GROUND_POS) {
    uint16_t x = 0, z = 0;
    in.ReadU16(&x);
    in.ReadU16(&z);
    r->m_vServerPos = Vec3{float(x), 0.0f, float(z)};
  }
  // The flags a moving crowd's records rarely carry are tested as groups
  // first (each group's reads keep the table's order).
  constexpr uint32_t kGroupLinks = UPD_F_POS_WORD | UPD_F_EVENT | UPD_F_VALUE_PAIR | UPD_F_RIDER | UPD_F_NO_RIDER |
                                   UPD_F_MOUNT | UPD_F_NO_MOUNT | UPD_F_DISPLAY_WORD | UPD_F_EXTRA;
  if (f & kGroupLinks) ReadLinksGroup(in, f, r);
  if (f & UPD_F_COMMAND) ReadCmdBlock(in, &r->m_cmd);
  constexpr uint32_t kGroupBytes = UPD_F_BYTE_A | UPD_F_BYTE_B | UPD_F_NAME | UPD_F_VALUE_C;
  if (f & kGroupBytes) ReadBytesGroup(in, f, r);
  if (f & UPD_F_APPEAR_1) ReadAppearanceSet(in, r->m_awBody[0], r->m_awEquip[0], 1);
  if (f & UPD_F_APPEAR_2) ReadAppearanceSet(in, r->m_awBody[1], r->m_awEquip[1], 1);
  if (f & (UPD_F_APPEAR_3 | UPD_F_APPEAR_4)) {
    if (f & UPD_F_APPEAR_3) ReadAppearanceSet(in, r->m_abyBody[0], r->m_abyEquipByte[0], 0);
    if (f & UPD_F_APPEAR_4) ReadAppearanceSet(in, r->m_abyBody[1], r->m_abyEquipByte[1], 0);
  }
  constexpr uint32_t kGroupGuild =
      UPD_F_VALUE_D | UPD_F_NO_VALUE_D | UPD_F_GUILD | UPD_F_VALUE_E | UPD_F_TITLE | UPD_F_BYTE_F;
  if (f & kGroupGuild) ReadGuildGroup(in, f, r);
  if (f & UPD_F_SERVER_ID32) {
    uint32_t v = 0;
    in.ReadU32(&v);
    r->m_iServerId = int32_t(v);
  } else if (f & UPD_F_SERVER_ID16) {
    uint16_t v = 0;
    in.ReadU16(&v);
    r->m_iServerId = v;
  }
  if (f & UPD_F_COMMAND) r->m_cmd.m_iActorId = uint32_t(r->m_iServerId);
}

// The flags whose fields ReadRecord writes whole whenever a record carries
// them (a read that runs past the area drops the record): a record about
// to be read with these needs none of their fields put back first. The
// texts, the extra block, the links and the events are written in part.
constexpr uint32_t kWrittenWhole = UPD_F_DEF_ID | UPD_F_GROUND_POS | UPD_F_POS_WORD | UPD_F_DISPLAY_WORD |
                                   UPD_F_COMMAND | UPD_F_BYTE_A | UPD_F_BYTE_B | UPD_F_VALUE_C | UPD_F_APPEAR_1 |
                                   UPD_F_APPEAR_2 | UPD_F_APPEAR_3 | UPD_F_APPEAR_4 | UPD_F_VALUE_E | UPD_F_BYTE_F;

// The flags of a record's fields that a read with the flags next writes
// whole. Value D and the server id are each written by either of two flags.
uint32_t FlagsWrittenBy(uint32_t next) {
  uint32_t written = next & kWrittenWhole;
  if (next & (UPD_F_VALUE_D | UPD_F_NO_VALUE_D)) written |= UPD_F_VALUE_D | UPD_F_NO_VALUE_D;
  if (next & (UPD_F_SERVER_ID32 | UPD_F_SERVER_ID16)) written |= UPD_F_SERVER_ID32 | UPD_F_SERVER_ID16;
  return written;
}

// Puts back the fresh record's value of every field ReadRecord may have
// written for the flags r was read with, except those the next read (with
// the flags next) writes whole, so that r reads as a fresh record again
// once it is read: a record is some 1 KB and a burst's records set a few of
// its fields each. Kept next to ReadRecord: a field it writes under a flag
// is put back under the same flag here.
void ResetReadFields(BSUnitUpdate* r, const BSUnitUpdate& fresh, uint32_t next) {
  const uint32_t f = r->m_dwFlags & ~FlagsWrittenBy(next);
  r->m_dwFlags = fresh.m_dwFlags;
  if (f & UPD_F_DEF_ID) r->m_iDefId = fresh.m_iDefId;
  if (f & UPD_F_GROUND_POS) r->m_vServerPos = fresh.m_vServerPos;
  // The same groups as ReadRecord's.
  if (f & (UPD_F_POS_WORD | UPD_F_EVENT | UPD_F_VALUE_PAIR | UPD_F_RIDER | UPD_F_NO_RIDER | UPD_F_MOUNT |
           UPD_F_NO_MOUNT | UPD_F_DISPLAY_WORD | UPD_F_EXTRA)) {
    if (f & UPD_F_POS_WORD) r->m_wPosWord = fresh.m_wPosWord;
    if (f & (UPD_F_EVENT | UPD_F_VALUE_PAIR)) {
      r->m_byEventType = fresh.m_byEventType;
      r->m_dwEventA = fresh.m_dwEventA;
      r->m_dwEventB = fresh.m_dwEventB;
    }
    if (f & UPD_F_VALUE_PAIR) {
      r->m_byValueKind = fresh.m_byValueKind;
      std::memcpy(r->m_ai64Values, fresh.m_ai64Values, sizeof r->m_ai64Values);
    }
    if (f & (UPD_F_RIDER | UPD_F_NO_RIDER)) {
      r->m_iRiderId = fresh.m_iRiderId;
      r->m_iRiderCode = fresh.m_iRiderCode;
    }
    if (f & (UPD_F_MOUNT | UPD_F_NO_MOUNT)) {
      r->m_iMountId = fresh.m_iMountId;
      r->m_iMountCode = fresh.m_iMountCode;
    }
    if (f & UPD_F_DISPLAY_WORD) r->m_wDisplayWord = fresh.m_wDisplayWord;
    if (f & UPD_F_EXTRA) {
      std::memcpy(r->m_abyExtra, fresh.m_abyExtra, sizeof r->m_abyExtra);
      r->m_iExtraLength = fresh.m_iExtraLength;
    }
  }
  if (f & UPD_F_COMMAND) r->m_cmd = fresh.m_cmd;
  if (f & (UPD_F_BYTE_A | UPD_F_BYTE_B | UPD_F_NAME | UPD_F_VALUE_C)) {
    if (f & UPD_F_BYTE_A) r->m_byA = fresh.m_byA;
    if (f & UPD_F_BYTE_B) r->m_byB = fresh.m_byB;
    if (f & UPD_F_NAME) std::memcpy(r->m_szName, fresh.m_szName, sizeof r->m_szName);
    if (f & UPD_F_VALUE_C) r->m_dwValueC = fresh.m_dwValueC;
  }
  if (f & UPD_F_APPEAR_1) {
    std::memcpy(r->m_awBody[0], fresh.m_awBody[0], sizeof r->m_awBody[0]);
    std::memcpy(r->m_awEquip[0], fresh.m_awEquip[0], sizeof r->m_awEquip[0]);
  }
  if (f & UPD_F_APPEAR_2) {
    std::memcpy(r->m_awBody[1], fresh.m_awBody[1], sizeof r->m_awBody[1]);
    std::memcpy(r->m_awEquip[1], fresh.m_awEquip[1], sizeof r->m_awEquip[1]);
  }
  if (f & (UPD_F_APPEAR_3 | UPD_F_APPEAR_4)) {
    if (f & UPD_F_APPEAR_3) {
      std::memcpy(r->m_abyBody[0], fresh.m_abyBody[0], sizeof r->m_abyBody[0]);
      std::memcpy(r->m_abyEquipByte[0], fresh.m_abyEquipByte[0], sizeof r->m_abyEquipByte[0]);
    }
    if (f & UPD_F_APPEAR_4) {
      std::memcpy(r->m_abyBody[1], fresh.m_abyBody[1], sizeof r->m_abyBody[1]);
      std::memcpy(r->m_abyEquipByte[1], fresh.m_abyEquipByte[1], sizeof r->m_abyEquipByte[1]);
    }
  }
  if (f & (UPD_F_VALUE_D | UPD_F_NO_VALUE_D | UPD_F_GUILD | UPD_F_VALUE_E | UPD_F_TITLE | UPD_F_BYTE_F)) {
    if (f & (UPD_F_VALUE_D | UPD_F_NO_VALUE_D)) r->m_dwValueD = fresh.m_dwValueD;
    if (f & UPD_F_GUILD) {
      r->m_byGuild = fresh.m_byGuild;
      std::memcpy(r->m_szGuildName, fresh.m_szGuildName, sizeof r->m_szGuildName);
      std::memcpy(r->m_szGuildName2, fresh.m_szGuildName2, sizeof r->m_szGuildName2);
    }
    if (f & UPD_F_VALUE_E) r->m_wValueE = fresh.m_wValueE;
    if (f & UPD_F_TITLE) std::memcpy(r->m_szTitle, fresh.m_szTitle, sizeof r->m_szTitle);
    if (f & UPD_F_BYTE_F) r->m_byF = fresh.m_byF;
  }
  if (f & (UPD_F_SERVER_ID32 | UPD_F_SERVER_ID16)) r->m_iServerId = fresh.m_iServerId;
}

// Takes n bytes of the body into out; 0 when the body holds fewer.
int TakeArea(CMemReader& in, int64_t n, std::vector<uint8_t>* out) {
  if (n < 0 || n > in.Left()) return 0;
  out->resize(size_t(n));
  return in.ReadBytes(out->data(), int(n));
}

}  // namespace

void RearmWorldUpdateDecodeLogs() {
  g_bRecordPastAreaLogged = 0;
  g_bChatPastAreaLogged = 0;
}

int ParseWorldUpdate(const uint8_t* body, int length, BSWorldUpdateBlock* out) {
  // A reused block keeps its areas' memory: the steady stream allocates
  // nothing per update.
  std::vector<uint8_t>* areas[] = {&out->playerBlock, &out->records, &out->appear, &out->ground, &out->chat};
  std::vector<uint8_t> kept[std::size(areas)];
  for (size_t i = 0; i < std::size(areas); ++i) kept[i].swap(*areas[i]);
  *out = BSWorldUpdateBlock();
  for (size_t i = 0; i < std::size(areas); ++i) {
    kept[i].clear();
    areas[i]->swap(kept[i]);
  }
  CMemReader in;
  in.Init(body, length);
  uint8_t flags = 0;
  uint16_t blockLength = 0;
  in.ReadU8(&flags);
  in.ReadU16(&blockLength);
  out->byFlags = flags;
  if (in.m_bError || blockLength < 2) {
    LogMsgFault("BCWorldUpdateQueue::PushUpdate Error[player block %d]", int(blockLength));
    return 0;
  }
  if (blockLength == 2) {
    out->playerBlock.assign(UPD_EMPTY_PLAYER_BLOCK_SIZE, 0);
    StoreU16(out->playerBlock.data(), UPD_EMPTY_PLAYER_BLOCK_SIZE);
  } else {
    if (blockLength - 2 > in.Left()) {
      LogMsgFault("BCWorldUpdateQueue::PushUpdate Error[player block %d]", int(blockLength));
      return 0;
    }
    out->playerBlock.resize(blockLength);
    StoreU16(out->playerBlock.data(), blockLength);
    in.ReadBytes(out->playerBlock.data() + 2, blockLength - 2);
  }
  if (flags & UPD_HAS_TICK) in.ReadU32(&out->dwServerTick);
  if (flags & UPD_HAS_COUNT8) {
    uint8_t v = 0;
    in.ReadU8(&v);
    out->wRecordCount = v;
  }
  if (flags & UPD_HAS_COUNT16) in.ReadU16(&out->wRecordCount);
  if (flags & UPD_HAS_BYTES16) {
    uint16_t v = 0;
    in.ReadU16(&v);
    out->dwRecordBytes = v;
  }
  if (flags & UPD_HAS_BYTES32) in.ReadU32(&out->dwRecordBytes);
  if (flags & UPD_HAS_GROUND) in.ReadU16(&out->wGroundCount);
  if (flags & UPD_HAS_APPEAR) in.ReadU16(&out->wAppearCount);
  if (flags & UPD_HAS_CHAT) {
    in.ReadU16(&out->wChatCount);
    in.ReadU16(&out->wChatBytes);
  }
  int ok = !in.m_bError;
  if (ok && out->wRecordCount != 0) ok = TakeArea(in, out->dwRecordBytes, &out->records);
  if (ok && out->wAppearCount != 0) ok = TakeArea(in, int64_t(out->wAppearCount) * UPD_APPEAR_ENTRY_SIZE, &out->appear);
  if (ok && out->wGroundCount != 0) ok = TakeArea(in, int64_t(out->wGroundCount) * UPD_GROUND_ENTRY_SIZE, &out->ground);
  if (ok && out->wChatBytes != 0) ok = TakeArea(in, out->wChatBytes, &out->chat);
  if (!ok) {
    LogMsgFault("BCWorldUpdateQueue::PushUpdate Error[flags %d records %d/%u ground %d appear %d chat %d] left[%d]",
                int(flags), int(out->wRecordCount), unsigned(out->dwRecordBytes), int(out->wGroundCount),
                int(out->wAppearCount), int(out->wChatBytes), in.Left());
    *out = BSWorldUpdateBlock();
    return 0;
  }
  return 1;
}

int DecodeUnitUpdateRecord(const uint8_t* data, int left, BSUnitUpdate* out) {
  RecordReader in(data, left);
  *out = BSUnitUpdate();
  ReadRecord(in, out);
  return in.m_bError ? 0 : in.Position();
}

int DecodeUpdateValuePair(const uint8_t* data, int left, uint8_t* outKind, int64_t outValues[2]) {
  CMemReader in;
  in.Init(data, left);
  ReadValuePair(in, outKind, outValues);
  return in.m_bError ? 0 : in.m_iPosition;
}

int DecodeUpdateCmdBlock(const uint8_t* data, int left, BSUnitCmd* out) {
  CMemReader in;
  in.Init(data, left);
  ReadCmdBlock(in, out);
  return in.m_bError ? 0 : in.m_iPosition;
}

void DecodeWorldUpdate(const BSWorldUpdateBlock& block, BSWorldUpdate* out) {
  // A reused update keeps its lists' memory: a record is some 1 KB, and a
  // burst of updates would otherwise allocate and copy each one anew.
  out->dwServerTick = block.dwServerTick;
  out->iPlayerServerId = 0;
  out->playerBlock.assign(block.playerBlock.begin(), block.playerBlock.end());
  // The records the last block left are taken again, each put back to a
  // fresh record by the flags it was read with.
  const size_t reusable = out->records.size();
  out->appear.clear();
  out->ground.clear();
  out->chat.clear();
  const std::vector<uint8_t>& pb = block.playerBlock;
  if (pb.size() >= size_t(UPD_PLAYER_ID_OFFSET + 4) && (LoadU16(pb.data() + 2) & 0x1))
    out->iPlayerServerId = int32_t(LoadU32(pb.data() + UPD_PLAYER_ID_OFFSET));

  // Records: each needs its flag word at least, so the count is bounded by
  // the area before anything is reserved.
  int count = std::min<int>(block.wRecordCount, int(block.records.size() / UPD_RECORD_MIN_SIZE));
  out->records.reserve(size_t(count));
  int pos = 0;
  // A new element starts as a copy of one fresh record: a plain copy of the
  // kilobyte is cheaper than building it field by field for every record.
  static const BSUnitUpdate kFresh;
  size_t decoded = 0;
  for (int i = 0; i < block.wRecordCount; ++i) {
    // Decoded in place into a fresh record.
    BSUnitUpdate* r;
    if (decoded < reusable) {
      r = &out->records[decoded];
      // The flag word the record is about to be read with (none when the
      // area ends before it: then it is not read at all).
      const uint32_t next = block.records.size() - size_t(pos) >= 4 ? LoadU32(block.records.data() + pos) : 0;
      ResetReadFields(r, kFresh, next);
    } else {
      r = &out->records.emplace_back(kFresh);
    }
    RecordReader in(block.records.data() + pos, int(block.records.size()) - pos);
    ReadRecord(in, r);
    const int used = in.m_bError ? 0 : in.Position();
    if (used == 0) {
      if (!g_bRecordPastAreaLogged && (g_bRecordPastAreaLogged = 1))
        WriteErrorLog("BCWorldUpdateQueue::DecodeUpdate Error[record %d of %d runs past %d bytes]", i,
                      int(block.wRecordCount), int(block.records.size()));
      break;
    }
    ++decoded;
    pos += used;
  }
  // The rest (and the record that ran past the area) go.
  out->records.resize(decoded);

  for (size_t off = 0; off + UPD_APPEAR_ENTRY_SIZE <= block.appear.size(); off += UPD_APPEAR_ENTRY_SIZE) {
    BSAppearEntry e;
    const uint8_t* p = block.appear.data() + off;
    std::memcpy(e.abyRaw, p, UPD_APPEAR_ENTRY_SIZE);
    e.wRecordIndex = LoadU16(p);
    for (int s = 0; s < UNIT_UPDATE_BODY_SLOTS; ++s) e.awBody[s] = LoadU16(p + 2 + 2 * s);
    for (int s = 0; s < UNIT_UPDATE_EQUIP_SLOTS; ++s) e.awEquip[s] = LoadU16(p + 24 + 2 * s);
    out->appear.push_back(e);
  }

  for (size_t off = 0; off + UPD_GROUND_ENTRY_SIZE <= block.ground.size(); off += UPD_GROUND_ENTRY_SIZE) {
    const uint8_t* p = block.ground.data() + off;
    BSGroundEntry g;
    g.iServerId = int32_t(LoadU32(p));
    g.iDefId = LoadU16(p + 4);
    std::memcpy(&g.fX, p + 6, 4);
    std::memcpy(&g.fZ, p + 10, 4);
    g.sNavTriangle = int16_t(LoadU16(p + 14));
    g.dwValue1 = LoadU32(p + 16);
    g.dwValue2 = LoadU32(p + 20);
    out->ground.push_back(g);
  }

  CMemReader in;
  in.Init(block.chat.data(), int(block.chat.size()));
  int lines = std::min<int>(block.wChatCount, UPD_CHAT_LINES_MAX);
  for (int i = 0; i < lines; ++i) {
    BSUpdateChatLine line;
    uint8_t n = 0, m = 0;
    in.ReadU8(&n);
    line.iFlag = (n & 0x80) ? 1 : 0;
    ReadText(in, n & 0x7F, line.szName, UPD_CHAT_NAME_SIZE);
    in.ReadU8(&m);
    ReadText(in, m, line.szText, UPD_CHAT_TEXT_SIZE);
    if (in.m_bError) {
      if (!g_bChatPastAreaLogged && (g_bChatPastAreaLogged = 1))
        WriteErrorLog("BCWorldUpdateQueue::DecodeUpdate Error[chat line %d of %d runs past %d bytes]", i, lines,
                      int(block.chat.size()));
      break;
    }
    out->chat.push_back(line);
  }
}
