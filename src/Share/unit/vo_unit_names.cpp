// A unit's name, guild name, guild-alliance name and private-shop title, as
// the server's update blocks set them, and the guild mark shown beside the
// name. The texts come from the wire: a setter looks at no more bytes than
// its field holds, so an unterminated text is refused, never overrun.
#include <cstdio>
#include <cstring>

#include "Share/player_name.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "core/state/player_names.h"
#include "core/util/string_hash.h"
#include "engine/cache/tex_cache.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "platform/text/code_page.h"
#include "rules/tables/unit_pd.h"

namespace {

constexpr int kNameMax = UNIT_NICK_NAME_SIZE - 1;  // 16 bytes

// Copies a name of at most kNameMax bytes into a 17-byte field with its
// length byte; a longer one (or one without a terminator in reach) empties
// the field and is logged under the setter's name. 1 when stored.
int StoreName(char* field, uint8_t* length, const char* name, const char* setter) {
  if (name == nullptr) name = "";
  const size_t n = strnlen(name, size_t(kNameMax) + 1);
  if (n > size_t(kNameMax)) {
    field[0] = 0;
    *length = 0;
    char shown[UNIT_NICK_NAME_SIZE + 1];
    std::memcpy(shown, name, n);
    shown[n] = 0;
    // The names come with the server's updates: one line per setter.
    g_bcMsgThread.LogServerFaultDetail(
        SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
        WorldUpdateRefusalDetail(REFUSED_LONG_NAME, StringHash(setter, int(std::strlen(setter)))),
        "%s[%s] TOO LONG NICK NAME\n", setter, shown);
    return 0;
  }
  std::memcpy(field, name, n);
  field[n] = 0;
  *length = uint8_t(n);
  return 1;
}

// 1 when a guild name can stand as one file name in the mark folder: not
// "." or "..", no separator, colon or control byte. The walk follows the
// code page's double-byte characters, whose trail bytes are no separators of
// their own, except that a trail byte backslash or slash still refuses it:
// the file layer turns those bytes into separators whatever character holds
// them.
int IsPlainMarkFileName(const char* name, size_t n) {
  if (n == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (PlatIsLeadByte(c) && i + 1 < n) {
      const unsigned char trail = static_cast<unsigned char>(name[++i]);
      if (trail == '\\' || trail == '/') return 0;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return 0;
  }
  return 1;
}

}  // namespace

void BCVoUnit::SetNickName(const char* name) {
  if (!StoreName(m_szNickName, &m_byNickNameLength, name, "SetNickName")) return;
  SetBalloonText(nullptr);
  if (g_bcMyUnit.GetUnit() == this) {
    std::memcpy(g_szPlayerName, m_szNickName, size_t(m_byNickNameLength) + 1);
    PublishPlayerUnitName(m_szNickName);
  }
}

void BCVoUnit::SetPShopName(const char* title) {
  if (m_unitPD == nullptr) return;
  if (title == nullptr) title = "";
  BSUnitPD& pd = *m_unitPD;
  const size_t n = strnlen(title, size_t(UNIT_PD_SHOP_TITLE_MAX) + 1);
  if (n > size_t(UNIT_PD_SHOP_TITLE_MAX)) {
    pd.m_szShopTitle[0] = 0;
    pd.m_iShopTitleLength = 0;
    char shown[UNIT_PD_SHOP_TITLE_MAX + 2];
    std::memcpy(shown, title, n);
    shown[n] = 0;
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_LONG_NAME, 0),
                                       "SetPShopName[%s] TOO LONG SHOP NAME\n", shown);
    return;
  }
  std::memcpy(pd.m_szShopTitle, title, n);
  pd.m_szShopTitle[n] = 0;
  pd.m_iShopTitleLength = int32_t(n);
  SetBalloonText(pd.m_szShopTitle);
}

void BCVoUnit::SetGuildName(const char* name) { StoreName(m_szGuildName, &m_byGuildNameLength, name, "SetGuildName"); }

void BCVoUnit::SetGuildYonhabName(const char* name) {
  StoreName(m_szGuildYonhabName, &m_byGuildYonhabNameLength, name, "SetGuildYonhabName");
}

BCImage* BCVoUnit::GetGuildMarkTexture() {
  if (m_byGuildNameLength == 0) return nullptr;
  const size_t n = strnlen(m_szGuildName, size_t(kNameMax));
  char name[UNIT_GUILD_NAME_SIZE];
  std::memcpy(name, m_szGuildName, n);
  name[n] = 0;
  // The name comes from the server and becomes part of a path.
  if (!IsPlainMarkFileName(name, n)) return nullptr;
  const int dir = g_unitScreenHooks.pfnGetSelectedMarkDir ? g_unitScreenHooks.pfnGetSelectedMarkDir() : -1;
  if (dir < 0) return nullptr;
  char path[48];
  std::snprintf(path, sizeof path, "%d\\%s", dir, name);
  return g_bcGuildMarkTexCache.LoadImage(path, StringHash(name, STRING_HASH_BUCKETS), TEX_CACHE_EXT_BMP, 0,
                                         TEX_CACHE_GUILD_MARK);
}
