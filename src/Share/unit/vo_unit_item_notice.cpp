// The bag notice of the player's unit: an item event of the unit update.
#include "Share/item_notice.h"
#include "Share/unit/vo_unit.h"
#include "engine/sound/sound_mgr.h"
#include "net/chat_msg_queue.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"

void BCVoUnit::AddBagItemNotice(int itemId, int value) {
  if (m_unitPD == nullptr) return;
  // For an item that is neither counted nor worn down the value names its
  // main-bag cell; a value outside the bag names none, and the line goes
  // without option pieces.
  uint8_t options[ITEM_OPTION_COUNT] = {};
  if (value >= 0 && value < INV_BAG_COLUMNS * INV_BAG_ROWS_MAIN) {
    int defId = 0;
    m_unitPD->m_mainBag.GetCellDataByIndex(value, &defId, nullptr, nullptr, nullptr, nullptr, nullptr, options);
  }
  char line[ITEM_NOTICE_LINE_SIZE];
  if (!ComposeItemCountLine(itemId, value, 1, options, line)) return;
  AddSystemChatMsgColor(line, GetItemNoticeColour(itemId, ITEM_NOTICE_BAG_COLOUR));
  PlayUISound(FindSoundIndex(ITEM_NOTICE_SOUND_ID));
}
