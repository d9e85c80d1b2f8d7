/*
 * Chooses, loads, places and draws the frame picture behind a trading window's companion page.
 * OpenFor loads it as the window opens, LoadOnce gives the page painter one later chance, and both
 * go through Load, which sets the picture and its rectangle together. m_bTried links the two: once
 * either has tried a file, LoadOnce does not try again until OpenFor or Forget clears the flag.
 */
#include "windows/trade/companion_frame.h"

#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "ui/panel.h"
#include "ui/picture_draw.h"
#include "windows/trade/equip_page_tables.h"

namespace {
const char* const kHorseFrame = ".\\img\\inter\\inv\\c_horse_iven1.tga";
const char* const kTigerFrame = ".\\img\\inter\\inv\\c_tiger_iven1.tga";
const char* const kKemuFrame = ".\\img\\inter\\inv\\s_kemu_iven1.tga";
const char* const kMecaFrame = ".\\img\\inter\\inv\\n_meca_iven1.tga";
const char* const kMeca2Frame = ".\\img\\inter\\inv\\n_meca_iven2.tga";
}  // namespace

const char* CompanionFramePath(int playerKind, int companionKind) {
  if (playerKind == 12000 || playerKind == 12001) return IsHorseCarrierKind(companionKind) ? kHorseFrame : kTigerFrame;
  if (playerKind == 14000) return kKemuFrame;
  if (IsMecaDriverKind(playerKind)) return IsMeca2CarrierKind(companionKind) ? kMeca2Frame : kMecaFrame;
  return nullptr;
}

const char* CompanionFramePathAtOpen(int playerKind, int companionKind) {
  if (playerKind == 12000 || playerKind == 12001) {
    if (IsHorseCarrierKind(companionKind)) return kHorseFrame;
    return IsTigerCarrierKind(companionKind) ? kTigerFrame : nullptr;
  }
  if (playerKind == 14000) return kKemuFrame;
  if (playerKind == 10000 || playerKind == 10010) {
    if (!IsMecaCarrierKind(companionKind)) return nullptr;
    return IsMeca2CarrierKind(companionKind) ? kMeca2Frame : kMecaFrame;
  }
  return nullptr;
}

BCCompanionFrame::~BCCompanionFrame() { Release(); }

int BCCompanionFrame::OpenFor(const BCPanel* window, BCVoUnit* player) {
  Release();
  m_bTried = 0;
  // Having no companion to show is not a failure, so the window may still open. m_bTried stays 0
  // here, which leaves LoadOnce free to load a frame if the companion appears later.
  if (window == nullptr || player == nullptr || !player->HasCompanion()) return 1;
  BCVoObject* companion = player->GetCompanion();
  if (companion == nullptr) return 1;
  const char* path = CompanionFramePathAtOpen(player->m_iDefId, companion->m_iDefId);
  if (path == nullptr) return 1;
  // Set before the load, so that a failed file also counts as tried.
  m_bTried = 1;
  return Load(path, EquipPageOriginX(window), CompanionPageOriginY(window));
}

int BCCompanionFrame::LoadOnce(const char* path, int left, int top) {
  if (m_pCompanionFrame) return 1;
  if (m_bTried || path == nullptr) return 0;
  m_bTried = 1;
  return Load(path, left, top);
}

int BCCompanionFrame::Load(const char* path, int left, int top) {
  Release();
  auto* picture = new BCImage;
  // The member is assigned only after a successful load, so a failure leaves it null and the other
  // methods do nothing.
  if (!picture->Load(path, GFX_POOL_MANAGED)) {
    picture->Release();
    delete picture;
    return 0;
  }
  m_pCompanionFrame = picture;
  // Right and bottom are inclusive, hence the minus 1: a picture 200 wide at left 100 ends at 299.
  m_rcCompanionFrame = CompanionFrameRect{left, top, left + picture->m_iWidth - 1, top + picture->m_iHeight - 1};
  return 1;
}

void BCCompanionFrame::MoveTo(const BCPanel* window) {
  if (m_pCompanionFrame == nullptr || window == nullptr) return;
  const int left = EquipPageOriginX(window), top = CompanionPageOriginY(window);
  m_rcCompanionFrame =
      CompanionFrameRect{left, top, left + m_pCompanionFrame->m_iWidth - 1, top + m_pCompanionFrame->m_iHeight - 1};
}

void BCCompanionFrame::Draw() const {
  if (m_pCompanionFrame)
    m_pCompanionFrame->Draw(float(m_rcCompanionFrame.left), float(m_rcCompanionFrame.top), 0, 1.0f, 1.0f);
}

void BCCompanionFrame::DrawBlended() const {
  ::DrawBlended(m_pCompanionFrame, m_rcCompanionFrame.left, m_rcCompanionFrame.top);
}

int BCCompanionFrame::HitTest(int x, int y) const {
  // The rectangle keeps its last values after Release, so the picture itself must be tested first.
  return m_pCompanionFrame && m_rcCompanionFrame.left <= x && x <= m_rcCompanionFrame.right &&
         m_rcCompanionFrame.top <= y && y <= m_rcCompanionFrame.bottom;
}

// Leaves m_bTried as it is; use Forget when the next LoadOnce should read the file again.
void BCCompanionFrame::Release() {
  if (m_pCompanionFrame == nullptr) return;
  m_pCompanionFrame->Release();
  delete m_pCompanionFrame;
  m_pCompanionFrame = nullptr;
}

void BCCompanionFrame::Forget() {
  Release();
  m_bTried = 0;
}
