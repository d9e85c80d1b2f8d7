// What the server says about a unit, on arbitrary bytes under ASan and
// UBSan: the five status blocks read one after another from one buffer,
// the name, title and guild setters and the guild mark on unterminated
// wire texts, and the item notice builders on random ids, values, options
// and editions. An input is a u8 selector and the bytes it is given.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/item_notice.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "frontend/login_state.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment_def.h"
#include "objects/sfx_def.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "support/wire_builder.h"

namespace {

constexpr int kItemIds[] = {40001, 40002, 40003, 47816};

std::string LongName() {
  std::string name = "a";
  for (int i = 0; i < 700; ++i) name += "\xB0\xA1";
  return name;
}

void MakeWorld() {
  static const std::string longName = LongName();
  const char* names[] = {"Arrow", "Sword", longName.c_str(), "Jewel"};
  for (int i = 0; i < 4; ++i) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kItemIds[i]);
    def->m_iDefId = kItemIds[i];
    def->m_pszName = names[i];
    def->m_iStackable = i == 0;
    def->m_iItemClass = i == 1 ? 12 : 3;
    def->m_iMaxDurability = 100;
    def->m_byCellWidth = def->m_byCellHeight = 1;
    g_bcVoDefMgr.AddDef(def, uint32_t(kItemIds[i]));
  }
  for (uint32_t id : {80030u, 80031u}) g_bcVoDefMgr.AddDef(new BCSfxDef(&g_bcVoDefMgr, int(id)), id);
  g_bcTextList.Init(2000);
  for (int id : {128, 1348, 263, 786, 1494, 1495, 291, 308, 31, 32, 307}) g_bcTextList.Insert(id, "\xB0\xA1text");
  g_iSelectedServer = 0;
  g_aiServerMarkDir[0] = 1;
}

std::vector<std::string> Seeds() {
  // A word 2 block, then word 4 with its split value, then word 5.
  const std::string blocks = WireBuilder()
                                 .U32(0x20201)
                                 .U16(5)
                                 .U32(70)
                                 .U16(1)
                                 .U16(2)
                                 .U32(0x1080)
                                 .U32(0x03480010)
                                 .U16(9)
                                 .U32(0x402)
                                 .U16(3)
                                 .U16(4)
                                 .Body();
  return {
      std::string(1, '\x00') + blocks,
      std::string(1, '\x01') + blocks,
      std::string(1, '\x02') + std::string(17, 'n') + std::string(41, 't'),
      std::string(1, '\x03') + std::string("\x41\x9C\x00\x00\x05\x00\x00\x00\x02", 9) + std::string(23, '\x07') + "Kim",
  };
}

void ReadBlocks(const std::vector<uint8_t>& bytes, bool withPD) {
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  if (withPD) unit.m_unitPD = new BSUnitPD;
  unit.m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  const uint8_t* cursor = bytes.empty() ? nullptr : bytes.data();
  const uint8_t* end = cursor ? cursor + bytes.size() : nullptr;
  int (BCVoUnit::*readers[])(const uint8_t*&, const uint8_t*) = {
      &BCVoUnit::ReadStatusTimes1, &BCVoUnit::ReadStatusBlock2, &BCVoUnit::ReadStatusBlock3,
      &BCVoUnit::ReadStatusBlock4, &BCVoUnit::ReadStatusBlock5};
  for (int i = 0; cursor && (unit.*readers[i % 5])(cursor, end); ++i) {
  }
  const uint32_t oldWord = unit.m_dwStatus1;
  unit.m_dwStatus1 = unit.m_dwStatus2;
  unit.StartStatus1Effects(oldWord, unit.m_dwStatus1);
  for (int word = 1; word <= 5; ++word) {
    volatile uint32_t sink = unit.GetStatusTime1(unit.m_dwStatus1) + unit.GetStatusTime2(unit.m_dwStatus2) +
                             unit.GetStatusTime3(unit.m_dwStatus3) + unit.GetStatusTime4(unit.m_dwStatus4) +
                             unit.GetStatusTime5(unit.m_dwStatus5) + unit.GetPDStatusTime(word, unit.m_dwStatus3);
    (void)sink;
  }
}

// Each text handed over in a buffer of exactly its field's size.
void SetTexts(const std::vector<uint8_t>& bytes) {
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  unit.m_unitPD = new BSUnitPD;
  size_t pos = 0;
  auto take = [&](size_t n) {
    std::vector<char> text(n, 0);
    for (size_t i = 0; i < n && pos < bytes.size(); ++i) text[i] = char(bytes[pos++]);
    return text;
  };
  std::vector<char> nick = take(17), guild = take(17), alliance = take(17), title = take(41);
  unit.SetNickName(nick.data());
  unit.SetGuildName(guild.data());
  unit.SetGuildYonhabName(alliance.data());
  unit.SetPShopName(title.data());
  unit.GetGuildMarkTexture();
  // The record written straight, as an update could.
  std::memcpy(unit.m_szGuildName, guild.data(), sizeof unit.m_szGuildName);
  unit.m_byGuildNameLength = uint8_t(bytes.empty() ? 0 : bytes[0]);
  unit.GetGuildMarkTexture();
}

void BuildNotices(fuzz::Parts& in) {
  g_iNationCode = in.U8() % 6;
  const int item = int(in.U32());
  const int value = int(in.U32());
  const uint8_t pick = in.U8();
  std::string rest = in.Rest();
  std::vector<uint8_t> options(ITEM_OPTION_COUNT, 0);
  std::memcpy(options.data(), rest.data(), rest.size() < options.size() ? rest.size() : options.size());
  std::vector<char> name(16, 0);
  if (rest.size() > options.size())
    std::memcpy(name.data(), rest.data() + options.size(),
                rest.size() - options.size() < name.size() ? rest.size() - options.size() : name.size());
  const int id = (pick & 0x80) ? item : kItemIds[pick % 4];
  AddItemCountNotice(id, value);
  AddItemOptionNotice(id, options.data());
  AddPlayerItemOptionNotice(name.data(), id, options.data());
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  unit.m_unitPD = new BSUnitPD;
  unit.m_unitPD->m_mainBag.Init(8, 18);
  if (value >= 0 && value < 144)
    unit.m_unitPD->m_mainBag.SetCellRecord(kItemIds[2], value, uint16_t(value), 1, nullptr, 0, 0, 0, options.data(), 0,
                                           0, 0, 0);
  unit.AddBagItemNotice(id, value);
  // The lines would pile up: the system-line step takes them.
  g_bcSystemChatQueue.PrintSystemLines();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  MakeWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  if (size < 1 || size > 4096) return 0;
  // Each part gets a copy of exactly its bytes, so ASan sees a read past them.
  std::vector<uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 4) {
    case 0:
    case 1: ReadBlocks(bytes, data[0] % 4 == 1); break;
    case 2: SetTexts(bytes); break;
    default: {
      fuzz::Parts in(bytes.data(), bytes.size());
      BuildNotices(in);
      break;
    }
  }
  return 0;
}
