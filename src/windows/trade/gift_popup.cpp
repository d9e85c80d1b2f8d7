/*
 * Shows received gifts in popups and holds the notices that wait for one. A notice enters through
 * ShowGiftNotice, which copies it into the locked queue; TakeAll hands the waiting ones over, and
 * Fill puts a record and its text into a hidden popup, wraps the text and opens it. Draw then
 * reads the fields straight from the stored record bytes, and the kind byte decides the
 * background, the contents and whether the yes button shows. Both buttons close their popup
 * through the UI manager by its index.
 */
#include "windows/trade/gift_popup.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/text/code_page.h"
#include "ui/button.h"
#include "ui/picture_draw.h"
#include "ui/place_panel_button.h"
#include "uimgr/ui.h"
#include "windows/trade/listing_row.h"

GiftPopupPictures g_giftPopupPictures;
GiftNoticeQueue g_giftNoticeQueue;

namespace {
constexpr int kGiftFont = 5;
constexpr int kTextFont = 6;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kSenderColor = 0xFFFFFF00u;
constexpr int kTextMoneyUnit = 58;
// The picture a kind-20 gift of item 1 shows.
constexpr uint32_t kCoinGiftIconId = 49983;

const char* const kYes = ".\\img\\inter\\common\\yes";
const char* const kMenuX = ".\\img\\inter\\common\\menu_x";

// Measures in the texture font. Without that font the width is 0, so Fill never reaches the wrap
// width and keeps the whole text as one line.
int DefaultTextWidth(const char* text, int count) {
  BCTextureFont* font = g_pTextureFonts[kTextFont];
  if (!font || count <= 0) return 0;
  char line[GIFT_TEXT_SIZE];
  // Clipping to 256 leaves the last byte of the 257-byte buffer for the terminator.
  if (count > GIFT_POPUP_TEXT_MAX) count = GIFT_POPUP_TEXT_MAX;
  std::memcpy(line, text, size_t(count));
  line[count] = 0;
  PlatTextSize size{};
  if (!font->GetTextExtent(line, &size)) return 0;
  return size.cx;
}

void DrawGiftText(int x, int y, uint32_t color, const char* text) {
  if (BCDxFont* font = g_pDxFonts[kGiftFont]) font->DrawText(x, y, color, text, 0);
}

// Every gift popup text is in D3DX font 5.
class GiftRowFont : public RowFont {
 public:
  // The bool is ignored by both methods, so all item lines are drawn and measured in the same
  // font.
  void Draw(int x, int y, uint32_t color, const char* text, bool) override { DrawGiftText(x, y, color, text); }
  int Width(const char* text, bool) override {
    BCDxFont* font = g_pDxFonts[kGiftFont];
    PlatTextSize size{};
    if (!font || !font->GetTextExtent(text, &size)) return 0;
    return size.cx;
  }
};

// The record is packed bytes with fields at odd offsets such as 23 and 61. Copying the bytes
// avoids the unaligned read that a pointer cast would make.
int64_t ReadI64(const uint8_t* p) {
  int64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}
int32_t ReadI32(const uint8_t* p) {
  int32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

GiftTextWidthFn BCGiftPanelPanel::s_pfnTextWidth = DefaultTextWidth;

BCGiftPanelPanel::BCGiftPanelPanel() : BCPanel(1) {}

int BCGiftPanelPanel::Init(const PanelDef* def, int index) {
  BCPanel::Init(def, index);
  m_iIndex = index;
  // Deleting the old buttons first lets Init run again on the same popup without leaking them.
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
  // The index travels as the callback's first argument and tells OnGiftPopupButton which popup to
  // close.
  m_apButtons[GIFT_YES_BUTTON] =
      MakePictureButton(this, GIFT_YES_BUTTON, m_iLeft + 517, m_iTop + 304, kYes, OnGiftPopupButton, index);
  m_apButtons[GIFT_CLOSE_BUTTON] =
      MakePictureButton(this, GIFT_CLOSE_BUTTON, m_iLeft + 595, m_iTop + 26, kMenuX, OnGiftPopupButton, index);
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_szText[0] = 0;
  m_bDragging = 0;
  StoreVisible(0);
  return 1;
}

int BCGiftPanelPanel::Toggle() {
  if (m_bVisible) {
    StoreVisible(0);
  } else {
    // Clearing the drag on showing is enough, because every mouse handler ignores a hidden popup.
    m_bDragging = 0;
    StoreVisible(1);
  }
  return 1;
}

void BCGiftPanelPanel::Close() {
  if (m_bVisible) StoreVisible(0);
  m_bDragging = 0;
}

void BCGiftPanelPanel::Open() {
  m_bDragging = 0;
  StoreVisible(1);
}

BCImage* BCGiftPanelPanel::Background() const {
  return Kind() == GIFT_KIND_MARKET_BUY ? g_giftPopupPictures.pMarketBuy : g_giftPopupPictures.pGift;
}

int BCGiftPanelPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  const BCImage* picture = Background();
  // Without its picture the popup has no area, so it takes no mouse input at all. The far edges
  // are inclusive: a picture 400 wide at left 100 takes x from 100 to 499.
  if (!picture) return 0;
  const int left = m_iLeft + m_imageOffset[0].x, top = m_iTop + m_imageOffset[0].y;
  return left <= x && x <= left + picture->m_iWidth - 1 && top <= y && y <= top + picture->m_iHeight - 1;
}

void BCGiftPanelPanel::Fill(const void* record, const char* text) {
  if (m_bVisible) return;
  std::memset(m_abyRecord, 0, sizeof m_abyRecord);
  if (record) {
    // The two copies together take all 69 bytes, so a record that is given must be that long. A
    // null record leaves zeros, which is kind 0.
    std::memcpy(m_abyRecord, record, GIFT_RECORD_SIZE - 1);
    m_abyRecord[GIFT_RECORD_SIZE - 1] = static_cast<const uint8_t*>(record)[GIFT_RECORD_SIZE - 1];
  }
  SafeCopyDbcs(m_szText, text ? text : "", GIFT_POPUP_TEXT_MAX);

  // Wrap: each character is added to the pending line; one that brings the
  // line to the wrap width starts the next line instead.
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  // As large as the whole message, so the text fits even if no width ever reaches the limit.
  char pending[GIFT_TEXT_SIZE] = {};
  int length = 0, stored = 0;
  const GiftTextWidthFn width = s_pfnTextWidth ? s_pfnTextWidth : DefaultTextWidth;
  const auto store = [&](const char* line, int count) {
    if (count > GIFT_LINE_SIZE - 1) count = GIFT_LINE_SIZE - 1;
    SafeCopyDbcs(m_aszLines[stored], line, count);
    ++stored;
  };
  // Text left over once eight lines are stored is not shown.
  for (const char* p = m_szText; *p && stored < GIFT_LINE_COUNT;) {
    const auto byte = static_cast<unsigned char>(*p);
    int size = 1;
    // A two-byte character is kept whole so that a line never breaks inside it. A lead byte at the
    // very end counts as one byte, which keeps p from stepping over the terminator.
    if (PlatIsLeadByte(byte) && p[1]) size = 2;
    // Control bytes are skipped, so a newline in the message does not start a new line.
    if ((byte >= 1 && byte <= 31) || byte == 127) {
      ++p;
      continue;
    }
    std::memcpy(pending + length, p, size_t(size));
    length += size;
    pending[length] = 0;
    p += size;
    // If the line measures 380 and the next character brings it to 392, the line is stored without
    // that character, which opens the next one. The length test keeps a single character wider
    // than the limit from storing an empty line, at which Draw would stop.
    if (width(pending, length) >= GIFT_WRAP_WIDTH && length > size) {
      store(pending, length - size);
      // Source and target can overlap, as with length 3 and size 2, hence memmove.
      std::memmove(pending, pending + length - size, size_t(size));
      length = size;
      pending[length] = 0;
    }
  }
  if (stored < GIFT_LINE_COUNT) store(pending, length);

  Open();
  // Set on every fill, because a popup is used again for gifts of different kinds.
  if (BCButton* yes = m_apButtons[GIFT_YES_BUTTON]) yes->m_bShown = Kind() == GIFT_KIND_MARKET_BUY ? 0 : 1;
}

void BCGiftPanelPanel::MoveBy(int x, int y) {
  // The difference must be taken before the last position is overwritten. From (100, 50) to (107,
  // 48) the popup moves by 7 and -2.
  const int dx = x - m_iLastX, dy = y - m_iLastY;
  m_iLastX = x;
  m_iLastY = y;
  MoveWithButtons(dx, dy);
}

int BCGiftPanelPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  // Ended before the hit test, so a release outside the popup also stops the drag.
  m_bDragging = 0;
  if (!HitTest(x, y)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

int BCGiftPanelPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (!HitTest(x, y)) return 0;
  const int rx = x - m_iLeft, ry = y - m_iTop;
  // The strip is relative to the popup's corner and inclusive, by default 0 to 376 across and 0 to
  // 24 down. The close button, at 595, lies outside it.
  if (rx >= m_dragLeft && rx <= m_dragRight && ry >= m_dragTop && ry <= m_dragBottom) {
    m_bDragging = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int BCGiftPanelPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || !HitTest(x, y)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

int BCGiftPanelPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || !HitTest(x, y)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

// Off the background nothing moves; the next move on it covers the whole distance since the last
// position.
int BCGiftPanelPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || !HitTest(x, y)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  // The drag lasts from the down inside the top strip to the next up.
  if (m_bDragging) MoveBy(x, y);
  return 1;
}

void BCGiftPanelPanel::Draw() {
  if (!m_bVisible) return;
  const int x = m_iLeft, y = m_iTop;
  DrawBlended(Background(), x, y);
  char sender[18] = {};
  // The sender takes bytes 4 to 20, just before the kind at 21. The zeroed 18th byte ends the
  // string.
  std::memcpy(sender, m_abyRecord + 4, 17);
  DrawGiftText(x + 88, y + 53, kSenderColor, sender);

  if (BCVoUnit* player = g_bcMyUnit.GetUnit()) {
    const int32_t itemId = ReadI32(m_abyRecord + 23);
    const int bodyType = player->GetBodyType();
    bool lines = true;
    if (Kind() == 20) {
      if (itemId == 1) DrawListingItemIcon(g_bcVoDefMgr.GetDef(kCoinGiftIconId), bodyType, x + 18, y + 85);
    } else if (itemId == 0) {
      char line[256];
      const char* unit = g_bcTextList.GetText(kTextMoneyUnit);
      // The amount is the record's last eight bytes, 61 to 68, printed with the unit text directly
      // after it.
      std::snprintf(line, sizeof line, "%" PRId64 "%s", ReadI64(m_abyRecord + 61), unit ? unit : "");
      DrawGiftText(x + 105, y + 86, kWhite, line);
    } else {
      // An item the files do not hold draws neither item nor message lines.
      BCVoObjectDef* def = g_bcVoDefMgr.GetDefNamedByServer(uint32_t(itemId));
      RowItemFacts item;
      lines = ReadRowItemFacts(def, &item);
      if (lines) {
        DrawListingItemIcon(def, bodyType, x + 18, y + 85);
        GiftRowFont font;
        DrawGiftItemLines(m_abyRecord, item, x, y, font);
      }
    }
    // Lines are 16 pixels apart, so the eighth is at y + 287. The first empty line ends the list.
    for (int i = 0; lines && i < GIFT_LINE_COUNT && m_aszLines[i][0]; ++i)
      DrawGiftText(x + 26, y + 175 + 16 * i, kWhite, m_aszLines[i]);
  }
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

int GiftNoticeQueue::Push(const void* record, const char* text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_iCount >= GIFT_POPUP_COUNT) return 0;
  Notice& notice = m_aNotices[m_iCount];
  std::memset(notice.abyRecord, 0, sizeof notice.abyRecord);
  if (record) std::memcpy(notice.abyRecord, record, GIFT_RECORD_SIZE);
  SafeCopyDbcs(notice.szText, text ? text : "", GIFT_POPUP_TEXT_MAX);
  ++m_iCount;
  return 1;
}

int GiftNoticeQueue::TakeAll(Notice* out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const int count = m_iCount;
  // The caller's array needs room for twenty. Copying and emptying under one lock means that no
  // notice pushed meanwhile is lost.
  for (int i = 0; i < count; ++i) out[i] = m_aNotices[i];
  m_iCount = 0;
  return count;
}

int GiftNoticeQueue::Count() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_iCount;
}

int32_t OnGiftPopupButton(intptr_t index, intptr_t, BCButton*) {
  g_bcUI.CloseGiftPopup(int(index));
  return 1;
}

int ShowGiftNotice(const void* record, const char* text) {
  // The queue's answer is not passed on: the result is 1 even when a full queue dropped the
  // notice.
  g_giftNoticeQueue.Push(record, text);
  return 1;
}
