/*
 * Shows the ammunition counts of one or two guns at the left edge of the screen and buys more on a
 * click. Every draw or click looks up the player, the carrier being ridden and the worn ammunition
 * afresh, so mounting or changing equipment needs no notice to this panel. Drawing, hit tests and
 * tooltips go through ShownItem, while buying goes through GetBulletGunItem; both start from
 * GunUnit. While the count box is open it takes the mouse input in place of the gun buttons.
 */
#include "windows/hud/bullet_count_panel.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/input_box_setups.h"
#include "ui/picture_draw.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "uimgr/ui.h"
#include "windows/inventory/bullet_count_cancel.h"

int g_iGunSelector = 0;
int g_iBulletCountBoxGun = 0;

namespace {
constexpr int kKelEdition = 3;
constexpr int kTextNoMoney = 12;
constexpr int kTextPackSuffix = 62;
constexpr int kTextPriceSuffix = 58;
constexpr const char* kGunPicture = ".\\img\\inter\\bullet\\gun_bullet0.tga";
// Screen positions, not offsets from the window.
constexpr int kDigitX[BULLET_DIGIT_PLACES] = {80, 64, 48, 32, 16};  // ones first
constexpr int kDigitY = 5;
// Indexed by gun. The Kel edition places both guns 18 pixels higher, with the same 32 pixels
// between them.
constexpr int kOriginY[2] = {100, 132};
constexpr int kKelOriginY[2] = {82, 114};
constexpr int kCountBoxCancel = 1;

BCVoUnit* Player() { return g_bcMyUnit.GetUnit(); }

// Tests the player's own kind even while riding, so the carrier's kind does not decide whether the
// counter appears.
int ShownKind() {
  BCVoUnit* me = Player();
  return me && IsBulletCounterKind(me->m_iDefId);
}

// The carrier while riding, else null.
BCVoUnit* Carrier(BCVoUnit* me) { return me && me->HasCompanion() ? me->GetCompanionUnit() : nullptr; }

// The unit whose guns are shown and bought: the carrier while riding.
BCVoUnit* GunUnit() {
  BCVoUnit* me = Player();
  if (BCVoUnit* carrier = Carrier(me)) return carrier;
  return me;
}

// Asks for a single definition, so further ammunition kinds on the unit are not considered. Null
// when the unit, the definition or the worn item is missing.
BCEquipment* FirstWornAmmo(BCVoUnit* unit) {
  BCVoObjectDef* defs[1] = {};
  if (unit == nullptr || unit->GetBulletDefs(defs, 1) < 1 || defs[0] == nullptr) return nullptr;
  return unit->FindWornItemOfDef(defs[0]);
}

// The worn item a gun shows (drawing, hit test, tooltip); gun B only while
// riding.
BCEquipment* ShownItem(int gun) {
  BCVoUnit* unit = GunUnit();
  if (unit == nullptr) return nullptr;
  if (gun == BULLET_GUN_A) return unit->GetSelectedEquip();
  return Carrier(Player()) ? FirstWornAmmo(unit) : nullptr;
}

int32_t CountOf(BCEquipment* item) { return int32_t(unit_server::AmmoCount(item)); }

void SystemText(int id) {
  const char* text = g_bcTextList.GetText(id);
  AddSystemChatMsg(text ? text : "");
}

// Riding is read again here, by the same test GunUnit uses, so the command names the unit whose
// item was looked up in the same click.
uint32_t BuyCode(int gun) {
  const bool carrier = Carrier(Player()) != nullptr;
  if (gun == BULLET_GUN_A) return carrier ? BULLET_CMD_CARRIER_A : BULLET_CMD_OWN_A;
  return carrier ? BULLET_CMD_CARRIER_B : BULLET_CMD_OWN_B;
}

}  // namespace

// Null for an index outside the table, so callers have to check the result.
BCImage* GetSharedHudImage(int index) {
  return index >= 0 && index < SHARED_BUTTON_IMAGE_COUNT ? g_pSharedButtonImages[index] : nullptr;
}

int IsBulletCounterKind(int kind) { return kind == 10000 || kind == 10010; }

// Gun A is found through the attack's bullet definition, not through the selected equipment that
// ShownItem returns. Gun B is looked up here even when the player is not riding.
BCEquipment* GetBulletGunItem(int gun) {
  BCVoUnit* unit = GunUnit();
  if (unit == nullptr) return nullptr;
  if (gun == BULLET_GUN_A) {
    BCVoObjectDef* def = unit->GetAttackBulletDef();
    return def ? unit->FindWornItemOfDef(def) : nullptr;
  }
  return FirstWornAmmo(unit);
}

// An amount of -1 means as many shots as are missing from BULLET_COUNT_FULL. Returns 0 when
// nothing is sent: no item, an unlimited count, nothing missing, a cost of zero or too little
// money.
int BuyBulletShots(int gun, int amount) {
  BCVoUnit* me = Player();
  BCEquipment* item = GetBulletGunItem(gun);
  if (me == nullptr || item == nullptr) return 0;
  const int32_t count = CountOf(item);
  if (count == BULLET_COUNT_UNLIMITED) return 0;
  BCVoObjectDef* def = unit_server::ItemDef(item);
  const int packSize = unit_server::AmmoPackSize(def);
  // A definition without a pack size cannot price a shot: not for sale.
  if (packSize == 0) return 0;
  if (amount == -1) amount = BULLET_COUNT_FULL - count;
  if (amount <= 0) return 0;
  // The price is for a whole pack, so it is divided down to one shot first: price 500, pack 200
  // and 30 shots give 2.5 * 30 = 75. The fraction is cut off, so price 1, pack 100 and 50 shots
  // come to 0 and the next line refuses the purchase.
  const int64_t cost = int64_t(float(unit_server::AmmoPrice(def)) / float(packSize) * float(amount));
  if (cost <= 0) return 0;
  if (me->GetMoney() < cost) {
    SystemText(kTextNoMoney);
    return 0;
  }
  return SendPlayerUnitAction(BuyCode(gun), uint32_t(item->m_iDefId), uint32_t(amount));
}

// Alt is tested before Shift, so holding both opens the count box. Shift fills the gun up, and a
// plain click takes the branch below with its own checks.
int32_t OnBulletGunClick(intptr_t gun, intptr_t, BCButton*) {
  BCVoUnit* me = Player();
  if (me == nullptr) return 0;
  if (IsAltDown()) {
    g_bcUI.BulletCountOpenCountBox(int(gun));
    return 1;
  }
  if (IsShiftDown()) return BuyBulletShots(int(gun), -1);
  BCEquipment* item = GetBulletGunItem(int(gun));
  if (item == nullptr || CountOf(item) == BULLET_COUNT_UNLIMITED) return 0;
  BCVoObjectDef* def = unit_server::ItemDef(item);
  if (unit_server::AmmoPackSize(def) == 0) return 0;
  // A plain click needs the money for one whole pack, with no per-shot calculation.
  if (me->GetMoney() < unit_server::AmmoPrice(def)) {
    SystemText(kTextNoMoney);
    return 0;
  }
  // The amount goes out as -1, all 32 bits set. Unlike in BuyBulletShots, it is not turned into a
  // number of shots first.
  return SendPlayerUnitAction(BuyCode(int(gun)), uint32_t(item->m_iDefId), uint32_t(-1));
}

// Release sets the digit pointers to null, so an earlier Release does not lead to a second delete
// here.
BCBulletCountPanel::~BCBulletCountPanel() { BCBulletCountPanel::Release(); }

int BCBulletCountPanel::OriginY(int gun) {
  const int* y = g_iNationCode == kKelEdition ? kKelOriginY : kOriginY;
  return y[gun == BULLET_GUN_B ? 1 : 0];
}

int BCBulletCountPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  for (int i = 0; i < BULLET_DIGIT_COUNT; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, ".\\img\\inter\\bullet\\bc_num%d.tga", i);
    delete m_apDigits[i];
    m_apDigits[i] = new BCImage;
    // A digit that fails to load is logged and left null, and the panel still opens.
    if (!m_apDigits[i]->LoadFile(path, 0, 0)) {
      WriteErrorLog("Load Error[%s]", path);
      delete m_apDigits[i];
      m_apDigits[i] = nullptr;
    }
  }
  for (int gun = 0; gun < 2; ++gun) {
    delete m_apButtons[gun];
    // The gun number serves as the button's id and as the callback's first argument, which is how
    // one handler covers both guns.
    ButtonDefEx ex;
    ex.def.iId = gun;
    ex.def.x = 0;
    ex.def.y = OriginY(gun);
    ex.def.pszName = kGunPicture;
    ex.def.byKind = BUTTON_PICTURE_SINGLE;
    ex.def.iLArg1 = gun;
    ex.def.pfnLCallback = OnBulletGunClick;
    ex.bBlend = 1;
    auto* button = new BCButton;
    button->InitEx(&ex, this, nullptr);
    m_apButtons[gun] = button;
  }
  // The setup has to come first: the cancel button is fetched from the box afterwards and its
  // callback replaced.
  SetupAmmoCountBox(&m_countBox);
  // The box's cancel closes it through the UI manager.
  if (BCButton* cancel = m_countBox.m_apButtons[kCountBoxCancel]) cancel->m_pfnLCallback = OnBulletCountBoxCancel;
  m_bVisible = 1;
  return 1;
}

void BCBulletCountPanel::Release() {
  for (BCImage*& digit : m_apDigits) {
    delete digit;
    digit = nullptr;
  }
  BCPanel::Release();
}

// A gun without a shown item gives no hit, although its button exists from Init onwards.
int BCBulletCountPanel::HitTest(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  for (int gun = 0; gun < 2; ++gun)
    if (ShownItem(gun) && m_apButtons[gun] && m_apButtons[gun]->HitTest(x, y)) return 1;
  return 0;
}

void BCBulletCountPanel::DrawCount(int gun, int32_t count) {
  const int y = OriginY(gun) + kDigitY;
  // An unlimited count has no number to show, so all five places get a nine.
  if (count == BULLET_COUNT_UNLIMITED) {
    for (int place = 0; place < BULLET_DIGIT_PLACES; ++place) DrawBlended(m_apDigits[9], kDigitX[place], y);
    return;
  }
  // The digit index below needs a count that is not negative, because % keeps the sign.
  if (count < 0) count = 0;
  int place = 0;
  // Works from the ones upwards: 120 draws 0 at x 80, 2 at 64 and 1 at 48, without leading zeros.
  // Testing at the end lets a count of 0 still draw one digit. Beyond five places only the lowest
  // five digits appear, so 123456 shows as 23456.
  do {
    DrawBlended(m_apDigits[count % 10], kDigitX[place], y);
    count /= 10;
    ++place;
  } while (count > 0 && place < BULLET_DIGIT_PLACES);
}

void BCBulletCountPanel::Draw() {
  if (!m_bVisible || !ShownKind()) return;
  BCButton* a = m_apButtons[BULLET_GUN_A];
  BCButton* b = m_apButtons[BULLET_GUN_B];
  BCEquipment* itemA = ShownItem(BULLET_GUN_A);
  BCEquipment* itemB = ShownItem(BULLET_GUN_B);
  // Each button takes its icon from the other button's image, hence the null checks on both. The
  // selector matters only while riding; on foot gun A always takes gun B's image, if that button
  // exists.
  if (Carrier(Player())) {
    if (itemB && b) {
      b->SetIcon(g_iGunSelector == 1 ? nullptr : (a ? a->m_pImage : nullptr));
      b->Draw();
      DrawCount(BULLET_GUN_B, CountOf(itemB));
    }
    if (itemA && a) {
      // Without an item for gun B the selector is ignored and gun A gets the icon.
      a->SetIcon(itemB && g_iGunSelector != 0 ? nullptr : (b ? b->m_pImage : nullptr));
      a->Draw();
      DrawCount(BULLET_GUN_A, CountOf(itemA));
    }
  } else if (itemA && a) {
    a->SetIcon(b ? b->m_pImage : nullptr);
    a->Draw();
    DrawCount(BULLET_GUN_A, CountOf(itemA));
  }
  // Drawn last so that the box lies over the guns and digits.
  m_countBox.Draw();
}

// Gun A is tested first and the first hit returns, so at most one tooltip is shown per call.
void BCBulletCountPanel::DrawTooltip() {
  if (!m_bVisible || !ShownKind()) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int gun = 0; gun < 2; ++gun) {
    BCEquipment* item = ShownItem(gun);
    if (!item || !m_apButtons[gun] || !m_apButtons[gun]->HitTest(mx, my)) continue;
    BCVoObjectDef* def = unit_server::ItemDef(item);
    const char* name = def && def->GetName() ? def->GetName() : "";
    char text[256];
    if (CountOf(item) == BULLET_COUNT_UNLIMITED) {
      std::snprintf(text, sizeof text, "%s", name);
    } else {
      const char* pack = g_bcTextList.GetText(kTextPackSuffix);
      const char* price = g_bcTextList.GetText(kTextPriceSuffix);
      // Each number is followed directly by its text from the list: pack 200 and price 500 give
      // the name, " - 200", the pack text, "/500" and the price text. A missing text becomes an
      // empty string, since %s must not receive null.
      std::snprintf(text, sizeof text, "%s - %d%s/%d%s", name, unit_server::AmmoPackSize(def), pack ? pack : "",
                    int(unit_server::AmmoPrice(def)), price ? price : "");
    }
    g_tooltipBox.Clear();
    ShowTextTooltip(mx, my, text);
    return;
  }
}

// The gun is stored in a global because the box itself is shared by both guns and does not know
// which one was clicked.
void BCBulletCountPanel::OpenCountBox(int gun) {
  if (!m_bVisible) return;
  g_iBulletCountBoxGun = gun;
  m_countBox.Open();
}

void BCBulletCountPanel::CloseCountBox() {
  if (m_bVisible) m_countBox.Close();
}

int64_t BCBulletCountPanel::GetCount() { return m_countBox.GetNumber(); }

int BCBulletCountPanel::IsCountBoxOpen() { return m_countBox.m_bOpen ? 1 : 0; }

// The three keyboard handlers depend only on the box being open. They return 0 when it is closed
// and 1 once the input has been handed to it.
int BCBulletCountPanel::OnChar(int character) {
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnChar(character);
  return 1;
}

int BCBulletCountPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnImeComposition(window, wParam, lParam);
  return 1;
}

int BCBulletCountPanel::OnKeyDown(int virtualKey) {
  if (!m_countBox.m_bOpen) return 0;
  m_countBox.OnKeyDown(virtualKey);
  return 1;
}

// The open box gets the click first and its result is returned, so no purchase can start from a
// gun beneath it. Otherwise only guns with a shown item react, which keeps the hidden gun B button
// from buying while on foot.
int BCBulletCountPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnLButtonUp(x, y);
  for (int gun = 0; gun < 2; ++gun)
    if (ShownItem(gun) && m_apButtons[gun]) m_apButtons[gun]->OnLButtonUp(x, y);
  return 1;
}

int BCBulletCountPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnLButtonDown(x, y);
  for (int gun = 0; gun < 2; ++gun)
    if (ShownItem(gun) && m_apButtons[gun]) m_apButtons[gun]->OnLButtonDown(x, y);
  return 1;
}

// Right clicks and mouse moves go to both buttons without the ShownItem test that left clicks
// have; Init gives the buttons only a left callback.
int BCBulletCountPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnRButtonUp(x, y);
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonUp(x, y);
  return 1;
}

int BCBulletCountPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnRButtonDown(x, y);
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonDown(x, y);
  return 1;
}

int BCBulletCountPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || !ShownKind()) return 0;
  if (m_countBox.m_bOpen) return m_countBox.OnMouseMove(x, y);
  for (BCButton* control : m_apButtons)
    if (control) control->OnMouseMove(x, y);
  return 1;
}
