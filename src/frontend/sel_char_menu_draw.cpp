// The 3-D part of the character screens' picture: lights and fog, the
// camera, the world pass on the screen's terrain, the characters, and over
// the controls the pick models, the character panel, the level labels and
// the creation panel.
#include <cmath>
#include <cstdio>
#include <mutex>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/unit_shadow.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/scene/time_of_day.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "frontend/char_looks.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_scene.h"
#include "frontend/sel_char_menu.h"
#include "objects/sfx.h"
#include "objects/unit_model.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "ui/sel_char_button.h"
#include "world/front_end_world_pass.h"
#include "world/terrain.h"

namespace {
// Draws the lit scene and the overlay of the creation, selection and load screens. DrawCharScene
// sets the sky tint, lights, fog and projection, runs the world pass, draws the characters and
// then steps their animations. DrawCharOverlay reads the view and projection back from the device
// to place its labels, so it relies on the scene's transforms still being set. DrawCharacters can
// also be reached through the effect pass hook. Slot records in g_charSlots are shared, so they
// are copied under g_csCharSlots and used after the lock is released.
constexpr int kPanelFont = 16;
constexpr int kLabelFont = 3;
constexpr uint32_t kNameColour = 0xFFFFBE04u;
constexpr uint32_t kLevelColour = 0xFFFB4319u;
constexpr uint32_t kClassColour = 0xFFBFF4B1u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr float kHalfPi = 1.5707964f;

uint32_t Argb(const Vec3& c) {
  auto byte = [](float v) { return uint32_t(v < 0 ? 0 : v > 1 ? 255 : v * 255.0f + 0.5f); };
  return 0xFF000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

int IsCharScreen(int mode) {
  return mode == SC_MENU_ID_SEL_CHAR || mode == SC_MENU_ID_MAKE_CHAR || mode == SC_MENU_ID_LOAD_CHAR;
}

// Falls back to g_bcTerrain when the creation screen has no login terrain, so the result is never
// null.
BCTerrain* ScreenTerrain(int mode) {
  if (mode == SC_MENU_ID_MAKE_CHAR && g_pLoginTerrain) return g_pLoginTerrain;
  return &g_bcTerrain;
}

int TextHeight(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  font->GetTextExtent(text, &size);
  return int(size.cy);
}

int TextWidth(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  font->GetTextExtent(text, &size);
  return int(size.cx);
}

void DrawSelectionCharactersHook() { g_bcSelCharMenu.DrawCharacters(); }
}  // namespace

// The hook takes a plain function, so the wrapper reaches the menu through its global object. It
// can stay installed on other screens because DrawCharacters returns at once there.
void InstallFrontEndDrawHooks() { g_effectPassHooks.drawSelectionCharacters = &DrawSelectionCharactersHook; }

// Must run before DrawCharacters, which takes the colour of its directional light from the
// m_vLightDiffuse stored here.
void BCSelCharMenu::SetModeLights() {
  const int screen = m_iMode == SC_MENU_ID_MAKE_CHAR  ? FRONT_END_LIGHTS_CREATION
                     : m_iMode == SC_MENU_ID_SEL_CHAR ? FRONT_END_LIGHTS_VIEW
                                                      : FRONT_END_LIGHTS_OTHER;
  const FrontEndLightSet& set = GetFrontEndLightSet(screen, g_newCharSlot.byClass);
  m_vLightDiffuse = set.vDiffuse;
  GfxSetFogColor(Argb(set.vFog), 0);
  m_dwClearColour = Argb(set.vClear);
  const FrontEndPointLight* lights = GetFrontEndPointLights(screen);
  for (int i = 0; i < FRONT_END_LIGHTS; ++i) {
    GfxLight light;
    light.Type = GFX_LIGHT_POINT;
    light.Diffuse = ColorF{1.0f, 1.0f, 1.0f, 1.0f};
    light.Position = lights[i].vPosition;
    light.Range = 500.0f;
    light.Attenuation0 = 1.0f;
    // Point lights start at index 1 because DrawCharacters uses index 0 for its directional light.
    // A light whose bOn is anything but 1 is switched off.
    GfxSetLight(uint32_t(1 + i), &light);
    GfxLightEnable(uint32_t(1 + i), lights[i].bOn == 1);
  }
}

void BCSelCharMenu::DrawCharacters() {
  if (!IsCharScreen(m_iMode)) return;
  GfxLight light;
  light.Type = GFX_LIGHT_DIRECTIONAL;
  light.Diffuse = ColorF{m_vLightDiffuse.x, m_vLightDiffuse.y, m_vLightDiffuse.z, 1.0f};
  light.Ambient = ColorF{0.35f, 0.35f, 0.35f, 1.0f};
  light.Direction = Vec3{0.0f, -0.5f, 1.0f};
  Mat4 view;
  GfxGetTransform(GFX_TS_VIEW, &view);
  // The eye in world space: the inverse view's translation.
  Mat4 inverse;
  MatrixInverse(&inverse, view);
  // Matrices here act on row vectors, so the translation sits in the fourth row.
  const Vec3 eye{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
  auto drawAt = [&](BCUnitModel* model, float x, float y, float z) {
    // Turns the model about the vertical axis towards the eye. With the eye straight along -z,
    // atan2 gives -pi/2 and the yaw is 0; with the eye along +x the yaw is -pi/2. The height
    // difference is left out, so models stay upright.
    const float yaw = -std::atan2(eye.z - z, eye.x - x) - kHalfPi;
    // Scale, then turn, then move: with row vectors the leftmost matrix applies first. Moving any
    // earlier would scale or rotate the position as well.
    model->m_matWorld = MatrixMultiply(
        MatrixMultiply(MatrixScaling(FRONT_END_WORLD_SCALE, FRONT_END_WORLD_SCALE, FRONT_END_WORLD_SCALE),
                       MatrixRotationY(yaw)),
        MatrixTranslation(x, y, z));
    GfxSetLight(0, &light);
    GfxLightEnable(0, 1);
    model->UpdateFrames();
    model->Draw(0, 0, 0);
  };
  if (m_iMode == SC_MENU_ID_MAKE_CHAR) {
    const int slot = g_newCharSlot.bySlot;
    const int c = g_newCharSlot.byClass;
    // The creation screen shows one model, placed by class rather than by page. The range checks
    // come before the array reads, and a slot without a model draws nothing.
    if (slot < CHAR_SLOT_COUNT && m_apUnitModels[slot] && c < FRONT_END_CLASSES)
      drawAt(m_apUnitModels[slot], g_avCreationPlaces[c].x, g_avCreationPlaces[c].y, g_avCreationPlaces[c].z);
    return;
  }
  int slots[FRONT_END_PAGE_PLACES];
  const int n = GetPageSlots(slots);
  for (int i = 0; i < n; ++i) {
    const int slot = slots[i];
    const int place = GetPagePlace(slot);
    if (place < 0 || m_apUnitModels[slot] == nullptr) continue;
    const FrontEndPlace& at = g_aPagePlaces[place];
    // The label code in DrawCharOverlay repeats this ground height plus lift, so a change here has
    // to be made there too.
    const float y = g_bcTerrain.GetHeight(at.x, at.z) + g_afPagePickLift[place];
    drawAt(m_apUnitModels[slot], at.x, y, at.z);
    // Effects use the model's own position but no yaw or scale. They are stepped as they are
    // drawn, so they advance once per DrawCharacters call.
    for (BCVoObject* object : {m_apSelectEffects[slot], m_apClassEffects[slot]}) {
      BCSfx* effect = object ? object->AsSfx() : nullptr;
      if (effect == nullptr) continue;
      effect->AdvanceLooping();
      effect->DrawAt(MatrixTranslation(at.x, y, at.z));
    }
  }
}

// Walks every slot, not just the visible page, so models on other pages keep animating. A model is
// touched further only when NextAnimFrame returns 0.
void BCSelCharMenu::AdvanceCharacterAnimations() {
  for (int slot = 0; slot < CHAR_SLOT_COUNT; ++slot) {
    BCUnitModel* model = m_apUnitModels[slot];
    if (model == nullptr) continue;
    const int count = model->GetAnimFrameCount();
    if (count <= 0) continue;
    if (model->NextAnimFrame() != 0) continue;
    // The run ended: a selected character stands again, the creation
    // model plays its creation row.
    if (m_aiModelAction[slot] == 36) m_aiModelAction[slot] = 35;
    if (m_iMode == SC_MENU_ID_MAKE_CHAR) {
      model->ClearAllSlots();
      ApplyCharSlotLooks(model, g_newCharSlot, 0);
      continue;
    }
    CharSlotInfo copy{};
    {
      // WriteViewLooks changes the shared record, so it and the copy need the same lock. An unused
      // slot leaves through continue, which also releases the lock and keeps the model's current
      // looks.
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      if (!g_charSlots[slot].bUsed) continue;
      WriteViewLooks(&g_charSlots[slot]);
      copy = g_charSlots[slot];
    }
    ApplyCharSlotLooks(model, copy, m_aiModelAction[slot] == 36);
  }
}

// Lights, fog, camera, projection, the world pass and the characters.
void BCSelCharMenu::DrawCharScene() {
  const int creation = m_iMode == SC_MENU_ID_MAKE_CHAR;
  if (creation) m_vLightDiffuse = Vec3{1.0f, 1.0f, 1.0f};
  // Every screen tints its terrain (and sky) with the evening colour; no
  // zone light update runs on the front end to set it.
  for (int c = 0; c < 3; ++c) g_skyColor[c] = FRONT_END_SKY_COLOUR[c];
  SetModeLights();
  // Both fog ends lie inside the far plane of 10000 set below, so distant terrain fades out before
  // it is clipped.
  const float fogStart = creation ? 1850.0f : 4500.0f, fogEnd = creation ? 4000.0f : 9500.0f;
  GfxSetFogStart(fogStart, 0);
  GfxSetFogEnd(fogEnd, 0);
  // The other screens set no camera here and draw with the view already on the device.
  if (creation) SetCreationCamera();
  // The field of view is 45 degrees. A screen height of 0 is replaced by 1 to avoid dividing by
  // zero.
  const Mat4 projection = MatrixPerspectiveFovLH(
      0.7854f, float(g_iScreenWidth) / float(g_iScreenHeight ? g_iScreenHeight : 1), 8.0f, 10000.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  DrawFrontEndWorldPass(ScreenTerrain(m_iMode), creation ? 0 : 1, creation ? 0 : 1);
  GfxSetLighting(1, 0);
  DrawCharacters();
  GfxSetLighting(0, 0);
  // Stepping comes after drawing, so looks applied at the end of a run first show in the next
  // frame.
  AdvanceCharacterAnimations();
}

void BCSelCharMenu::DrawCharOverlay() {
  // The pick models of the slot buttons, lit.
  GfxSetLighting(1, 0);
  for (BCSelCharButton* button : m_apSlotButtons)
    if (button && button->m_pModel) {
      button->m_pModel->UpdatePose();
      button->m_pModel->DrawFixedFunction();
    }
  GfxSetLighting(0, 0);
  BCDxFont* font = g_pDxFonts[kPanelFont];
  CharSlotInfo copy{};
  int have = 0;
  // A negative slot means no selection. The panel needs a named slot, a valid class and variant,
  // and a loaded model; otherwise have stays 0.
  if (m_iSelectedSlot >= 0) {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    if (const CharSlotInfo* found = FindNamedCharSlot(m_iSelectedSlot)) {
      copy = *found;
      have = IsFrontEndClass(copy.byClass, copy.byVariant) && m_apUnitModels[m_iSelectedSlot] != nullptr;
    }
  }
  if (m_iMode == SC_MENU_ID_SEL_CHAR && have) {
    if (m_apScreenImages[0]) m_apScreenImages[0]->Draw(10.0f, 10.0f, 0, 1.0f, 1.0f);
    if (font) {
      char level[16];
      std::snprintf(level, sizeof(level), "%d", copy.iLevel);
      const char* className = g_bcTextList.GetText(GetClassNameTextId(copy.byClass));
      // Each text is centred vertically in a row 23 pixels high: a 13 pixel name lands at 56 + 5 =
      // 61.
      font->DrawText(90, 56 + (23 - TextHeight(font, copy.szName)) / 2, kNameColour, copy.szName, 0);
      font->DrawText(90, 87 + (23 - TextHeight(font, level)) / 2, kLevelColour, level, 0);
      font->DrawText(90, 118 + (23 - TextHeight(font, className)) / 2, kClassColour, className, 0);
    }
    // A zero first entry means no deletion time is set, and the band is left out.
    if (copy.aiDeleteTime[0] != 0) {
      const float y = g_iNationCode == 3 ? 119.0f : 184.0f;
      if (m_apScreenImages[1]) m_apScreenImages[1]->Draw(10.0f, y, 0, 1.0f, 1.0f);
      if (font) {
        const char* band = g_bcTextList.GetText(896);
        // Centres the text in a 248 pixel span from x 19: a text 100 wide starts at 19 + 74 = 93.
        font->DrawText(19 + (248 - TextWidth(font, band)) / 2, 197, kRed, band, 0);
        char when[256];
        const uint16_t* t = copy.aiDeleteTime;
        std::snprintf(when, sizeof(when), "%2d%s %2d%s %2d%s %2d%s %d%s %d%s", t[0], g_bcTextList.GetText(417), t[1],
                      g_bcTextList.GetText(418), t[2], g_bcTextList.GetText(419), t[3], g_bcTextList.GetText(420), t[4],
                      g_bcTextList.GetText(421), t[5], g_bcTextList.GetText(422));
        font->DrawText(19 + (248 - TextWidth(font, when)) / 2, 225, kRed, when, 0);
      }
    }
  }
  // The level labels over the page's characters, only without a selection.
  BCDxFont* label = g_pDxFonts[kLabelFont];
  if (m_iMode == SC_MENU_ID_SEL_CHAR && m_iSelectedSlot < 0 && !m_bGliding && label) {
    Mat4 view, projection;
    GfxGetTransform(GFX_TS_VIEW, &view);
    GfxGetTransform(GFX_TS_PROJECTION, &projection);
    const Mat4 viewProj = MatrixMultiply(view, projection);
    int slots[FRONT_END_PAGE_PLACES];
    const int n = GetPageSlots(slots);
    for (int i = 0; i < n; ++i) {
      const int place = GetPagePlace(slots[i]);
      if (place < 0 || m_apUnitModels[slots[i]] == nullptr) continue;
      CharSlotInfo one{};
      {
        std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
        one = g_charSlots[slots[i]];
      }
      const FrontEndPlace& at = g_aPagePlaces[place];
      const Vec3 head{at.x, g_bcTerrain.GetHeight(at.x, at.z) + g_afPagePickLift[place] + 40.0f, at.z};
      // The transform divides by w, giving screen coordinates from -1 to 1 for points in view.
      const Vec3 p = Vec3TransformCoord(head, viewProj);
      // Maps -1..1 to pixels: p.x of 0 on a 1024 wide screen gives 512. The y line flips the axis
      // because pixel rows count downwards.
      const int sx = int((p.x + 1.0f) * 0.5f * float(g_iScreenWidth));
      const int sy = int((1.0f - p.y) * 0.5f * float(g_iScreenHeight));
      char text[32];
      std::snprintf(text, sizeof(text), "Lv.%d", one.iLevel);
      const int lw = TextWidth(label, text), lh = TextHeight(label, text);
      const int nw = TextWidth(label, one.szName);
      // The backing reaches 2 pixels past the text on each side: at sx 512 and a width of 40 it
      // spans 490 to 534. The name goes one level-text height further up, so the two rows meet
      // without overlapping.
      DrawColorRect(float(sx - lw / 2 - 2), float(sy - lh), float(lw + 4), float(lh), 0xFF000000u, 0.35f);
      label->DrawText(sx - lw / 2, sy - lh, 0xFFFFFFFFu, text, 0);
      DrawColorRect(float(sx - nw / 2 - 2), float(sy - 2 * lh), float(nw + 4), float(lh), 0xFF000000u, 0.35f);
      label->DrawText(sx - nw / 2, sy - 2 * lh, 0xFFFFFFFFu, one.szName, 0);
    }
  }
  // The creation panel's texts and the class picture.
  if (m_iMode == SC_MENU_ID_MAKE_CHAR && font) {
    // An out-of-range class is shown as class 0, which also keeps the m_apClassImages index valid.
    const int c = g_newCharSlot.byClass < FRONT_END_CLASSES ? g_newCharSlot.byClass : 0;
    // Every creation text and the class picture are offset from px and py, so nation codes 3 and 4
    // move the whole panel down by 26 pixels.
    const int px = 24, py = (g_iNationCode == 3 || g_iNationCode == 4) ? 38 : 12;
    font->DrawText(px + 130, py + 92, kClassColour, g_bcTextList.GetText(GetClassNameTextId(c)), 0);
    font->DrawText(px + 130, py + 125, kClassColour, g_bcTextList.GetText(g_newCharSlot.byVariant ? 252 : 251), 0);
    char line[256];
    std::snprintf(line, sizeof(line), "%c%s", ' ', g_bcTextList.GetText(253));
    font->DrawText(px + 40, py + 230, kClassColour, line, 0);
    font->DrawText(px + 40, py + 250, kClassColour, line, 0);
    // A class without numbers gets no rows. Rows are 20 pixels apart: with py 12 they start at
    // 292, then 312.
    if (const int32_t* numbers = GetClassPanelNumbers(c))
      for (int i = 0; i < FRONT_END_PANEL_NUMBERS; ++i) {
        char number[16];
        std::snprintf(number, sizeof(number), "%d", numbers[i]);
        font->DrawText(px + 200, py + 280 + 20 * i, kLevelColour, number, 0);
      }
    if (m_apClassImages[c]) m_apClassImages[c]->Draw(float(px), float(py + 440), 0, 1.0f, 1.0f);
  }
}
