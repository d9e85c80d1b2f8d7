/*
 * Replaces the button's point test with a pick in the 3D scene. The mouse handlers ignore their
 * coordinates and ask PickHit, which takes its ray from the cursor and tests it against a box
 * placed at the position InitModel stored. They then update the hover and press flags, and the two
 * button-down handlers also run the callback.
 */
#include "ui/sel_char_button.h"

#include <mutex>

#include "engine/geometry/pick_rays.h"
#include "engine/model/btf.h"
#include "frontend/char_slots.h"
#include "frontend/sel_char_pick_boxes.h"
#include "platform/math/intersect.h"

BCSelCharButton::~BCSelCharButton() { delete m_pModel; }

int BCSelCharButton::InitModel(const ButtonDef* def) {
  if (def == nullptr) return 0;
  const int ok = BCButton::Init(def, nullptr, nullptr);
  m_iPosX = def->x;
  m_iPosY = def->y;
  m_iPosZ = def->z;
  delete m_pModel;
  // Cleared so that a row without a name leaves no dangling pointer for the destructor.
  m_pModel = nullptr;
  if (def->pszName != nullptr) {
    m_pModel = new CBTF;
    // After a failed load the model object stays here, still owned, until the next InitModel or
    // the destructor.
    if (!m_pModel->LoadB3D(def->pszName)) return 0;
  }
  return ok;
}

void BCSelCharButton::Draw() {}

int BCSelCharButton::PickHit() const {
  if (m_iSlotIndex < 0 || m_iSlotIndex >= CHAR_SLOT_COUNT) return 0;
  int charClass = 0, variant = 0;
  {
    // The lock covers only the copying of class and variant; the pick itself runs without it.
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    charClass = g_charSlots[m_iSlotIndex].byClass;
    variant = g_charSlots[m_iSlotIndex].byVariant;
  }
  const SelCharPickBox* box = GetSelCharPickBox(charClass, variant);
  if (box == nullptr) return 0;
  const Vec3 at{float(m_iPosX), float(m_iPosY), float(m_iPosZ)};
  const Vec3 lo{at.x + box->vMin.x, at.y + box->vMin.y, at.z + box->vMin.z};
  const Vec3 hi{at.x + box->vMax.x, at.y + box->vMax.y, at.z + box->vMax.z};
  Vec3 origin, direction;
  if (!GetPickRayFromCursor(&origin, &direction)) return 0;
  return RayHitsBox(lo, hi, origin, direction) ? 1 : 0;
}

int BCSelCharButton::OnLButtonUp(int, int) {
  m_bHovered = uint8_t(PickHit());
  m_bPressed = m_bRPressed = 0;
  return 1;
}

int BCSelCharButton::OnLButtonDown(int, int) {
  m_bRPressed = 0;
  if (!PickHit()) {
    m_bHovered = m_bPressed = 0;
    return 0;
  }
  m_bHovered = m_bPressed = 1;
  // The flags are set first, so the callback sees the button pressed. A button that is not shown
  // still uses the click but calls nothing.
  if (m_bShown && m_pfnLCallback) m_pfnLCallback(m_iLArg1, m_iLArg2, this);
  return 1;
}

int BCSelCharButton::OnRButtonDown(int, int) {
  m_bPressed = 0;
  if (!PickHit()) {
    m_bHovered = m_bRPressed = 0;
    return 0;
  }
  m_bHovered = m_bRPressed = 1;
  if (m_bShown && m_pfnRCallback) m_pfnRCallback(m_iRArg1, m_iRArg2, this);
  return 1;
}

int BCSelCharButton::OnRButtonUp(int, int) {
  const int hit = PickHit();
  m_bHovered = uint8_t(hit);
  m_bPressed = m_bRPressed = 0;
  return hit;
}

int BCSelCharButton::OnMouseMove(int, int) {
  if (PickHit()) {
    m_bHovered = 1;
    return 1;
  }
  // Leaving the model also drops both presses.
  m_bHovered = m_bPressed = m_bRPressed = 0;
  return 0;
}
