/*
 * Decodes the player trade message into the two shared offers and tells the main side what
 * changed. HandleP2PTradeMsg picks the action from the sub-code; the own offer carries a full
 * record, the partner's only the grid part. An offer is read twice, first into a scratch record to
 * prove the body is whole, then into the shared one, all under g_csP2POffers. Changed flags and UI
 * events are raised after the lock is released. The fields have no tags, so the order of the reads
 * is the format, and one read too many or too few shifts everything behind it.
 */
#include "windows/trade/p2p_trade_msg.h"

#include <cstring>
#include <mutex>

#include "net/msg_dispatcher.h"
#include "net/msg_fields.h"
#include "net/net_ui_event_list.h"
#include "rules/tables/p2p_trade_offer.h"

std::atomic<int> g_bP2PMyOfferChanged{0};
std::atomic<int> g_bP2PPartnerOfferChanged{0};
char g_szP2PName1[P2P_NAME_SIZE];
char g_szP2PName2[P2P_NAME_SIZE];

namespace {

constexpr int kAttackCap = 300;
constexpr int kDefenceCap = 200;
constexpr int kEquipBitmap = 3;
constexpr int kBodyBitmap = 2;
constexpr int kWideBitmap = 5;  // the worn ids and every grid table

// A presence bitmap: entry i is bit 0x80 >> (i % 8) of byte i / 8.
struct Presence {
  uint8_t abyBits[kWideBitmap] = {};
  // Bits run from the high end: entry 10 is byte 1, mask 0x80 >> 2 = 0x20.
  bool Has(int i) const { return (abyBits[i >> 3] & (0x80 >> (i & 7))) != 0; }
};

// The count of bytes must not exceed kWideBitmap, the size of the buffer. Shorter bitmaps leave
// the remaining bits zero, which reads as absent.
Presence ReadPresence(MsgFields& r, int bytes) {
  Presence p;
  r.in.GetBytes(p.abyBits, bytes);
  return p;
}

// The bitmap comes first, then values for the set entries only. An absent entry takes no bytes
// from the message and gets the given default.
void ReadU16Table(MsgFields& r, int bytes, int n, uint16_t* out, uint16_t absent) {
  const Presence p = ReadPresence(r, bytes);
  for (int i = 0; i < n; ++i) out[i] = p.Has(i) ? r.U16() : absent;
}

void ReadU8Table(MsgFields& r, int bytes, int n, uint8_t* out) {
  const Presence p = ReadPresence(r, bytes);
  for (int i = 0; i < n; ++i) out[i] = p.Has(i) ? r.U8() : 0;
}

// A bonus sent whole, kept as the part up to the cap and the excess.
void ReadSplitTable(MsgFields& r, int bytes, int n, uint16_t* bonus, uint16_t* excess, int cap) {
  const Presence p = ReadPresence(r, bytes);
  for (int i = 0; i < n; ++i) {
    const int v = p.Has(i) ? r.U16() : 0;
    // With a cap of 300, a sent 350 is stored as 300 and 50, while 120 is stored as 120 and 0. The
    // two parts add up to the value sent.
    bonus[i] = uint16_t(v > cap ? cap : v);
    excess[i] = uint16_t(v > cap ? v - cap : 0);
  }
}

void ReadCreatureTable(MsgFields& r, int bytes, int n, CreatureRecord* out) {
  const Presence p = ReadPresence(r, bytes);
  for (int i = 0; i < n; ++i) {
    // Reset first, so an absent entry does not keep the creature of an earlier message.
    out[i] = CreatureRecord{};
    if (p.Has(i)) r.in.GetBytes(&out[i], int(sizeof(CreatureRecord)));
  }
}

template <int N>
void ReadWearBlock(MsgFields& r, uint16_t (&wear)[N]) {
  for (int i = 0; i < N; ++i) wear[i] = r.U16();
}

// Rows 3 to 17 of one worn set: ids, counts, the creatures (the main set
// only), bonuses, reductions, grades, option records and wear.
void ReadWornSet(MsgFields& r, uint16_t* equipIds, uint16_t* bodyIds, uint16_t* equipCounts, CreatureRecord* creatures,
                 WornSlotValues<P2P_EQUIP_SLOTS>& equip, WornSlotValues<P2P_BODY_SLOTS>& body) {
  const Presence ids = ReadPresence(r, kWideBitmap);
  // One bitmap covers both groups, body slots first, so entry P2P_BODY_SLOTS is equipment slot 0.
  for (int i = 0; i < P2P_BODY_SLOTS + P2P_EQUIP_SLOTS; ++i) {
    const uint16_t v = ids.Has(i) ? r.U16() : 0;
    if (i < P2P_BODY_SLOTS)
      bodyIds[i] = v;
    else
      equipIds[i - P2P_BODY_SLOTS] = v;
  }
  ReadU16Table(r, kEquipBitmap, P2P_EQUIP_SLOTS, equipCounts, P2P_NO_COUNT16);
  // The companion set passes null because its rows hold no creatures; reading a table there would
  // consume the bonus rows that follow.
  if (creatures) ReadCreatureTable(r, kEquipBitmap, P2P_EQUIP_SLOTS, creatures);
  ReadSplitTable(r, kEquipBitmap, P2P_EQUIP_SLOTS, equip.attackPlus, equip.attackLevel, kAttackCap);
  ReadSplitTable(r, kBodyBitmap, P2P_BODY_SLOTS, body.attackPlus, body.attackLevel, kAttackCap);
  ReadSplitTable(r, kEquipBitmap, P2P_EQUIP_SLOTS, equip.defencePlus, equip.defenceLevel, kDefenceCap);
  ReadSplitTable(r, kBodyBitmap, P2P_BODY_SLOTS, body.defencePlus, body.defenceLevel, kDefenceCap);
  ReadU8Table(r, kEquipBitmap, P2P_EQUIP_SLOTS, equip.levelReduction);
  ReadU8Table(r, kBodyBitmap, P2P_BODY_SLOTS, body.levelReduction);
  ReadU8Table(r, kEquipBitmap, P2P_EQUIP_SLOTS, equip.grade);
  ReadU8Table(r, kBodyBitmap, P2P_BODY_SLOTS, body.grade);
  // Options and wear have no bitmap; they are sent for every slot, worn or not.
  r.in.GetBytes(equip.options, int(sizeof equip.options));
  r.in.GetBytes(body.options, int(sizeof body.options));
  ReadWearBlock(r, equip.wear);
  ReadWearBlock(r, body.wear);
}

// An 8-byte grid entry: id, target, anchor, a byte and the destination.
void ReadGridEntry(MsgFields& r, uint16_t& defId, uint16_t& target, uint16_t& anchor, uint8_t& byte,
                   uint8_t& destination) {
  defId = r.U16();
  target = r.U16();
  anchor = r.U16();
  byte = r.U8();
  destination = r.U8();
}

// Rows 20 to 30: the offer grid, its blocks, the money and the mark.
void ReadOfferGrid(MsgFields& r, BSP2PTradeOffer& o) {
  const Presence entries = ReadPresence(r, kWideBitmap);
  for (int i = 0; i < P2P_GRID_SLOTS; ++i) {
    OfferGridEntry& e = o.m_aGrid[i];
    e = OfferGridEntry{};
    if (entries.Has(i)) ReadGridEntry(r, e.defId, e.target, e.anchor, e.byte, e.destination);
  }
  const Presence counts = ReadPresence(r, kWideBitmap);
  // An absent count is stored as -1, which keeps it apart from a count of 0 that was really sent.
  for (int i = 0; i < P2P_GRID_SLOTS; ++i) o.m_aiGridCounts[i] = counts.Has(i) ? r.I32() : -1;
  ReadCreatureTable(r, kWideBitmap, P2P_GRID_SLOTS, o.m_aGridCreatures);
  WornSlotValues<P2P_GRID_SLOTS>& v = o.m_gridValues;
  ReadSplitTable(r, kWideBitmap, P2P_GRID_SLOTS, v.attackPlus, v.attackLevel, kAttackCap);
  ReadSplitTable(r, kWideBitmap, P2P_GRID_SLOTS, v.defencePlus, v.defenceLevel, kDefenceCap);
  ReadU8Table(r, kWideBitmap, P2P_GRID_SLOTS, v.levelReduction);
  ReadU8Table(r, kWideBitmap, P2P_GRID_SLOTS, v.grade);
  r.in.GetBytes(v.options, int(sizeof v.options));
  ReadWearBlock(r, v.wear);
  o.m_i64Money = r.I64();
  o.m_byConfirm = r.U8();
}

// Two counted names behind the own record, 19 bytes and a zero each.
struct TradeNames {
  char sz1[P2P_NAME_SIZE] = {};
  char sz2[P2P_NAME_SIZE] = {};
};

// The scratch record a message is read into first, so that a cut body
// publishes nothing; only the worker uses it, under g_csP2POffers.
BSP2PTradeOffer& ScratchOffer() {
  // Allocated once on first use and kept for the life of the process, so a message needs no new
  // allocation for the record.
  static BSP2PTradeOffer* scratch = new BSP2PTradeOffer;
  return *scratch;
}

// Reads the sub-code's record (and the names) into the offer; 1 when whole.
int ReadSubRecord(CCoder& in, int sub, int withNames, BSP2PTradeOffer* offer, TradeNames* names) {
  const int whole = sub == P2P_TRADE_OWN_OFFER ? ReadTradeOfferFull(in, offer) : ReadTradeOfferShort(in, offer);
  if (!whole) return 0;
  if (withNames) {
    MsgFields r{in};
    r.Counted(names->sz1, P2P_NAME_SIZE);
    r.Counted(names->sz2, P2P_NAME_SIZE);
  }
  // Checked after the names as well, so a body cut inside a name counts as incomplete.
  return MsgIsShort(in) ? 0 : 1;
}

void ClearMark(BSP2PTradeOffer& offer, std::atomic<int>& changed) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    offer.m_byConfirm = 0;
  }
  // Raised after the lock is released, so a reader that reacts to the flag finds the mark already
  // cleared and need not wait for this thread.
  changed.store(1);
}

}  // namespace

// Writes straight into the offer, so a 0 can leave it partly overwritten; that is why the handler
// tries a scratch record first. The lock is taken again inside the handler's own, which needs the
// mutex to be recursive.
int ReadTradeOfferFull(CCoder& in, BSP2PTradeOffer* offer) {
  if (offer == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
  if (!DecodeTradeOfferBags(offer, in) || MsgIsShort(in)) return 0;
  MsgFields r{in};
  BSP2PTradeOffer& o = *offer;
  ReadWornSet(r, o.m_awEquipIds, o.m_awBodyIds, o.m_awEquipCounts, o.m_aEquipCreatures, o.m_equip, o.m_body);
  o.m_byAfterCreatures = r.U8();
  // A non-zero byte announces a second worn set, the companion's. With zero the offer grid follows
  // at once.
  if (o.m_byAfterCreatures)
    ReadWornSet(r, o.m_awCompanionEquipIds, o.m_awCompanionBodyIds, o.m_awCompanionEquipCounts, nullptr,
                o.m_companionEquip, o.m_companionBody);
  ReadOfferGrid(r, o);
  PendingItem& hand = o.m_pending;
  ReadGridEntry(r, hand.defId, hand.target, hand.anchor, hand.byte, hand.destination);
  r.in.GetBytes(&hand.creature, int(sizeof hand.creature));
  hand.count = r.I32();
  return MsgIsShort(in) ? 0 : 1;
}

int ReadTradeOfferShort(CCoder& in, BSP2PTradeOffer* offer) {
  if (offer == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
  MsgFields r{in};
  ReadOfferGrid(r, *offer);
  // Shortness is tested once, after the last field, and not after each read.
  return MsgIsShort(in) ? 0 : 1;
}

void HandleP2PTradeMsg(CCoder& in) {
  MsgFields r{in};
  const int first = r.U8();
  const int sub = r.U8();
  if (MsgIsShort(in)) return;
  switch (sub) {
    case P2P_TRADE_OWN_OFFER:
    case P2P_TRADE_PARTNER_OFFER: {
      // Names follow only an own offer whose first byte is 0; the same condition later adds the
      // type 2 event.
      const int withNames = sub == P2P_TRADE_OWN_OFFER && first == 0;
      BSP2PTradeOffer& target = sub == P2P_TRADE_OWN_OFFER ? g_p2pMyOffer : g_p2pPartnerOffer;
      TradeNames names;
      {
        std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
        // First into the scratch record: only a whole record is published,
        // read a second time from the same bytes into the shared one.
        CCoder probe = in;
        // The probe is a copy of the reader, so this trial leaves the position of the original at
        // the start of the record for the second read.
        if (!ReadSubRecord(probe, sub, withNames, &ScratchOffer(), &names)) {
          LogMsgFault("MSG_P2P_TRADE sub-code %d: the body ends inside the record, nothing kept", sub);
          return;
        }
        ReadSubRecord(in, sub, withNames, &target, &names);
        if (withNames) {
          // The names change under the same lock as the offer, so a reader holding it sees names
          // and record from one message.
          std::memcpy(g_szP2PName1, names.sz1, P2P_NAME_SIZE);
          std::memcpy(g_szP2PName2, names.sz2, P2P_NAME_SIZE);
        }
      }
      (sub == P2P_TRADE_OWN_OFFER ? g_bP2PMyOfferChanged : g_bP2PPartnerOfferChanged).store(1);
      if (withNames) g_bcNetUIEventList.AddType2();
      break;
    }
    case P2P_TRADE_DONE: g_bcNetUIEventList.AddType3(); break;
    case P2P_TRADE_CANCELLED: g_bcNetUIEventList.AddType4(); break;
    case P2P_TRADE_PARTNER_MARK_CLEARED: ClearMark(g_p2pPartnerOffer, g_bP2PPartnerOfferChanged); break;
    case P2P_TRADE_OWN_MARK_CLEARED:
      g_bcNetUIEventList.AddType5();
      ClearMark(g_p2pMyOffer, g_bP2PMyOfferChanged);
      break;
    // An unknown sub-code is ignored without a log line.
    default: break;
  }
}
