/*
 * Moves two markers along a gauge, draws them with the pull bar and reports to the server whether
 * they overlap. The fishing state is not kept here: phase, flag, pull and fish id are read afresh
 * from the parameters of the player's command, and the object holds just the markers, the timers
 * and the pictures. Init loads the pictures, Start sets the markers going, and Update and Draw
 * then run each frame until Update sees another command and stops. SendResult serves both the
 * right button and the once-a-second report.
 */
#include "windows/quest/fishing_gauge.h"

#include <cstdlib>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/player_unit_action.h"
#include "ui/picture_draw.h"

namespace {
// With this nation code Update sends no once-a-second report; the right button still works.
constexpr int kNoSelfReportNation = 3;
// The order must match the slots array in Init, which pairs picture and member by index.
constexpr const char* kPictures[5] = {
    ".\\img\\inter\\fishing\\fishing_body.tga",
    ".\\img\\inter\\fishing\\fishing_fighting_bar.tga",
    ".\\img\\inter\\fishing\\fishing_waiting_bar.tga",
    ".\\img\\inter\\fishing\\fishing_waiting_circle.tga",
    ".\\img\\inter\\fishing\\fishing_waiting_circle2.tga",
};

// The fish's definition answers its two numbers (a fish is an item:
// BCEquipmentDef::GetStepValue).
int ReadFishDefDefault(int32_t defId, FishDefValues* out) {
  // An id of 0 or below is not looked up. On a 0 answer the output is left untouched, so callers
  // must test the result before using the values.
  BCVoObjectDef* def = defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr;
  if (def == nullptr) return 0;
  out->step = def->GetStepValue();
  out->fullPull = def->GetPullValue(0);
  return 1;
}
FishDefReader g_pfnFishDefReader = ReadFishDefDefault;

const BCVoUnit* Player() { return g_bcMyUnit.GetUnit(); }
// The first command parameter packs two bytes: 0x0201 means phase 1 in the low byte and flag 2 in
// the next.
int Phase(const BCVoUnit* me) { return int(me->m_cmd.m_iParam1 & 0xFFu); }
int Flag(const BCVoUnit* me) { return int((me->m_cmd.m_iParam1 >> 8) & 0xFFu); }
int FishValues(const BCVoUnit* me, FishDefValues* out) { return g_pfnFishDefReader(int32_t(me->m_cmd.m_iParam3), out); }

}  // namespace

void SetFishDefReader(FishDefReader reader) { g_pfnFishDefReader = reader ? reader : ReadFishDefDefault; }

// Both ends are inclusive. Marker A at 9 covers 9 to 16, so a marker B starting at 16 is a hit and
// one starting at 17 is a miss.
int GetGaugeHitValue(int a0, int a1, int b0, int b1) { return b1 >= a0 && a1 >= b0 ? FISHING_HIT : FISHING_MISS; }

bool IsPlayerFishing() {
  const BCVoUnit* me = Player();
  return me && me->m_cmd.m_iCmdCode == UNIT_CMD_FISHING && Phase(me) == 1;
}

BCFishingManagerPanel::~BCFishingManagerPanel() { Release(); }

// Each pointer is set to null after the delete, so Init, the UI manager and the destructor can all
// call this in turn.
void BCFishingManagerPanel::Release() {
  for (BCImage** image :
       {&m_pBodyImage, &m_pFightingBarImage, &m_pWaitingBarImage, &m_pMarkerAImage, &m_pMarkerBImage}) {
    delete *image;
    *image = nullptr;
  }
}

int BCFishingManagerPanel::Init() {
  m_bActive = 0;
  Release();
  BCImage** slots[5] = {&m_pBodyImage, &m_pFightingBarImage, &m_pWaitingBarImage, &m_pMarkerAImage, &m_pMarkerBImage};
  int loaded = 1;
  for (int i = 0; i < 5 && loaded; ++i) {
    auto* image = new BCImage;
    if (!image->Load(kPictures[i], GFX_POOL_MANAGED)) {
      WriteErrorLog("%s Load Error", kPictures[i]);
      delete image;
      loaded = 0;
      break;
    }
    *slots[i] = image;
  }
  // Centres the body picture; if it failed to load, its width counts as 0 and the left edge falls
  // on the middle of the screen.
  m_iX = (g_iScreenWidth - (m_pBodyImage ? m_pBodyImage->m_iWidth : 0)) / 2;
  m_iY = 0;
  m_ptMarkerA = {FISHING_MARKER_MIN_X, 12};
  m_ptMarkerB = {FISHING_MARKER_MIN_X, 14};
  m_iDirA = m_iDirB = 1;
  return loaded;
}

void BCFishingManagerPanel::Start() {
  m_bActive = 1;
  m_iDirA = (std::rand() & 1) ? 1 : -1;
  m_iDirB = (std::rand() & 1) ? 1 : -1;
  // The + 1 makes the right end reachable: 238 - 9 + 1 = 230 gives offsets 0 to 229 and so
  // positions 9 to 238.
  m_ptMarkerA = {FISHING_MARKER_MIN_X + std::rand() % (FISHING_MARKER_A_MAX_X - FISHING_MARKER_MIN_X + 1), 12};
  m_ptMarkerB = {FISHING_MARKER_MIN_X + std::rand() % (FISHING_MARKER_B_MAX_X - FISHING_MARKER_MIN_X + 1), 15};
  m_dwLastStep = m_dwLastSecond = timeGetTime();
}

// Each marker moves by its share of the step and stops exactly at an end,
// turning there. A step of 0 leaves both still.
void BCFishingManagerPanel::StepMarkers(int32_t step) {
  // Marker A covers 3 pixels per step unit and marker B 2. With step 2, A at 236 going right would
  // reach 242, is set to 238 and turns left.
  m_ptMarkerA.x += m_iDirA * step * 3;
  if (m_ptMarkerA.x <= FISHING_MARKER_MIN_X) {
    m_ptMarkerA.x = FISHING_MARKER_MIN_X;
    m_iDirA = 1;
  } else if (m_ptMarkerA.x >= FISHING_MARKER_A_MAX_X) {
    m_ptMarkerA.x = FISHING_MARKER_A_MAX_X;
    m_iDirA = -1;
  }
  m_ptMarkerB.x += m_iDirB * step * 2;
  if (m_ptMarkerB.x <= FISHING_MARKER_MIN_X) {
    m_ptMarkerB.x = FISHING_MARKER_MIN_X;
    m_iDirB = 1;
  } else if (m_ptMarkerB.x >= FISHING_MARKER_B_MAX_X) {
    m_ptMarkerB.x = FISHING_MARKER_B_MAX_X;
    m_iDirB = -1;
  }
}

void BCFishingManagerPanel::Update() {
  const BCVoUnit* me = Player();
  if (!me) return;
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps. A late frame makes one
  // step only; missed steps are not caught up.
  if (now - m_dwLastStep > FISHING_STEP_MS) {
    m_dwLastStep = now;
    if (m_bActive) {
      FishDefValues fish;
      if (Phase(me) == 1 && FishValues(me, &fish)) {
        // A huge step value of a definition must not overflow the move.
        const int32_t step = fish.step > 1000 ? 1000 : fish.step < -1000 ? -1000 : fish.step;
        StepMarkers(step);
      }
      // Tested within the step, so the gauge can outlive the command by up to one step interval.
      // Returning here also skips the report below.
      if (me->m_cmd.m_iCmdCode != UNIT_CMD_FISHING) {
        Stop();
        return;
      }
    }
  }
  if (now - m_dwLastSecond < FISHING_SECOND_MS) return;
  // The second is renewed whether or not a report follows, so a flag that gets set waits for the
  // next full second.
  m_dwLastSecond = now;
  if (m_bActive && Phase(me) == 1 && g_iNationCode != kNoSelfReportNation && Flag(me) != 0) SendResult(1);
}

// Nothing is sent unless the gauge is active, the phase is 1 and the fish's definition can be
// read. A set flag overrides the measured hit, so the report is then 200 whatever the markers do.
int BCFishingManagerPanel::SendResult(int flag) {
  const BCVoUnit* me = Player();
  FishDefValues fish;
  if (!m_bActive || !me || Phase(me) != 1 || !FishValues(me, &fish)) return 0;
  // The spans are inclusive, so the last pixel is start + width - 1.
  const int hit = GetGaugeHitValue(m_ptMarkerA.x, m_ptMarkerA.x + FISHING_MARKER_A_WIDTH - 1, m_ptMarkerB.x,
                                   m_ptMarkerB.x + FISHING_MARKER_B_WIDTH - 1);
  SendPlayerUnitAction(FISHING_RESULT_ACTION, uint32_t(flag ? FISHING_FLAG_REPORT : hit));
  return 1;
}

void BCFishingManagerPanel::Draw() {
  const BCVoUnit* me = Player();
  if (!m_bActive || !me) return;
  DrawBlended(m_pBodyImage, m_iX, m_iY);
  // Outside phase 1 the whole bar is drawn, with no markers and no look at the fish's definition.
  if (Phase(me) != 1) {
    DrawBlended(m_pFightingBarImage, m_iX + 2, m_iY + 3);
    return;
  }
  FishDefValues fish;
  if (!FishValues(me, &fish)) return;
  // A definition without a full pull draws no bar (never a division by 0).
  if (m_pFightingBarImage && fish.fullPull > 0) {
    // A pull of 30 out of 120 gives 0.25; values outside 0 to 1 are clamped so the bar never
    // outgrows its picture.
    float ratio = float(int32_t(me->m_cmd.m_iParam2)) / float(fish.fullPull);
    ratio = ratio < 0.0f ? 0.0f : ratio > 1.0f ? 1.0f : ratio;
    BCImage* bar = m_pFightingBarImage;
    bar->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    // The width and the horizontal texture scale shrink by the same ratio, so the bar is cut off
    // at the right instead of being squeezed.
    bar->DrawStretched(float(m_iX + 2), float(m_iY + 3), float(int(ratio * float(bar->m_iWidth))),
                       float(bar->m_iHeight), 0.0f, 0.0f, bar->m_fUScale * ratio, bar->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
    bar->m_dwDrawFlags = 0;
  }
  DrawBlended(m_pMarkerBImage, m_iX + m_ptMarkerB.x, m_iY + m_ptMarkerB.y);
  DrawBlended(m_pMarkerAImage, m_iX + m_ptMarkerA.x, m_iY + m_ptMarkerA.y);
}
