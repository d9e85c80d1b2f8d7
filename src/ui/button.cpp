/*
 * Loads, draws and tracks the mouse for a plain button. The Init variants lead to InitFrom, which
 * copies the row and then settles the rectangle from a given or a loaded picture. The mouse
 * operations keep the hovered and pressed flags: a down inside arms the button, and an up inside
 * then runs the callback. Drawing turns the pressed flags and the current cursor position into a
 * frame number. The button's own picture is freed by ReleaseImage, while icons and shared pictures
 * are only borrowed.
 */
#include "ui/button.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/state/main_window_state.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/cache/tex_cache.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "ui/shared_button_images.h"

void PlayButtonClickSound() { PlayUISound(FindSoundIndex(BUTTON_CLICK_SOUND_ID)); }

namespace {
// Frames and blending of the kinds that load numbered frames; 0 frames for
// the kinds that are not numbered frames.
struct FrameKind {
  int frames;
  int dds;
  int blends;  // through Init; InitWithPrefix blends every numbered kind
};
// Sprite files and single pictures fall to the zero row too, because InitFrom handles them before
// it looks at the frame count. BUTTON_PICTURE_TGA_3, for example, gives three blended frames,
// while BUTTON_PICTURE_DDS_3 gives three that Init leaves unblended.
FrameKind FrameKindOf(int kind) {
  switch (kind) {
    case BUTTON_PICTURE_TGA_2:
    case BUTTON_PICTURE_TGA_2B: return {2, 0, 1};
    case BUTTON_PICTURE_TGA_1: return {1, 0, 1};
    case BUTTON_PICTURE_TGA_3: return {3, 0, 1};
    case BUTTON_PICTURE_DDS_1: return {1, 1, 0};
    case BUTTON_PICTURE_DDS_2: return {2, 1, 0};
    case BUTTON_PICTURE_DDS_3: return {3, 1, 0};
    default: return {0, 0, 0};
  }
}
}  // namespace

// Virtual dispatch no longer reaches derived classes here, so a derived button must free its own
// additions in its own destructor.
BCButton::~BCButton() { BCButton::ReleaseImage(); }

void BCButton::TakeRowFields(const ButtonDef* def, void* owner) {
  m_pOwner = owner;
  m_iId = def->iId;
  // Both edges start on the same point, which in inclusive coordinates is a one-pixel rectangle.
  // It stays that way unless a picture supplies a size.
  m_iLeft = m_iRight = def->x;
  m_iTop = m_iBottom = def->y;
  m_iLArg1 = def->iLArg1;
  m_iLArg2 = def->iLArg2;
  m_iRArg1 = def->iRArg1;
  m_iRArg2 = def->iRArg2;
  m_pfnLCallback = def->pfnLCallback;
  m_pfnRCallback = def->pfnRCallback;
  // Drops the picture of an earlier Init, so that InitFrom can assign m_pImage without leaking it.
  ReleaseImage();
}

// The minus one keeps the edges inclusive: at left 36 a picture 100 wide gives right 135, and
// HitTest accepts 36 to 135.
void BCButton::TakeSize(const BCImage* picture) {
  m_iRight = m_iLeft + picture->m_iWidth - 1;
  m_iBottom = m_iTop + picture->m_iHeight - 1;
}

int BCButton::InitFrom(const ButtonDef* def, void* owner, const BCImage* sizePicture, const char* path,
                       int withPrefix) {
  if (def == nullptr) return 0;
  TakeRowFields(def, owner);
  // The size picture wins over the path: only its dimensions are read, and m_pImage stays null.
  if (sizePicture != nullptr) {
    TakeSize(sizePicture);
  } else if (path != nullptr) {
    const int kind = def->byKind;
    const FrameKind frames = FrameKindOf(kind);
    // Three outcomes: 0 is a failed load and fails the Init, a positive value takes the picture's
    // size, and -1 succeeds with the one-pixel rectangle.
    int loaded = -1;  // -1: the kind loads nothing
    if (kind == BUTTON_PICTURE_SPRITE_FILE) {
      m_pImage = new BCImage;
      loaded = m_pImage->LoadSpriteFile(path, 0);
    } else if (kind == BUTTON_PICTURE_SINGLE) {
      m_pImage = new BCImage;
      if (!withPrefix && m_pfnImageLoader != nullptr)
        loaded = LoadImageThroughLoader(m_pfnImageLoader, path, m_pImage);  // no data (-1) is no failure
      else
        loaded = m_pImage->Load(path, GFX_POOL_MANAGED);
    } else if (frames.frames > 0) {
      m_pImage = new BCImage;
      loaded = m_pImage->LoadFrames(path, 0, frames.dds, frames.frames);
      // The flag is only ever raised here, so a blend set by an earlier Init survives a later one
      // with an unblended kind.
      if (frames.blends || withPrefix) m_bBlend = 1;
    }
    if (loaded == 0) return 0;
    if (loaded > 0) TakeSize(m_pImage);
  }
  m_pIconImage = nullptr;
  m_iParentOffsetX = m_iParentOffsetY = 0;
  return 1;
}

int BCButton::Init(const ButtonDef* def, void* owner, const BCImage* sizePicture) {
  return InitFrom(def, owner, sizePicture, def ? def->pszName : nullptr, 0);
}

int BCButton::InitEx(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) {
  if (defEx == nullptr) return 0;
  // The qualified call skips any override of Init in a derived class.
  const int ok = BCButton::Init(&defEx->def, owner, sizePicture);
  // Replaces whatever Init chose: a two-frame TGA row with bBlend 0 ends up unblended. It is
  // written even when the load failed.
  m_bBlend = defEx->bBlend;
  return ok;
}

int BCButton::InitEx2(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) {
  const int ok = BCButton::InitEx(defEx, owner, sizePicture);
  if (defEx) m_iSharedImageIndex = defEx->iSharedImageIndex;
  return ok;
}

int BCButton::InitWithPrefix(const ButtonDef* def, const char* folder, void* owner) {
  if (def == nullptr) return 0;
  // A row without a name is valid and gives a button with no picture.
  if (def->pszName == nullptr) return InitFrom(def, owner, nullptr, nullptr, 1);
  if (folder == nullptr) folder = "";
  // A cut path would load some other file: refuse it instead.
  const size_t folderLength = std::strlen(folder), nameLength = std::strlen(def->pszName);
  // The limit leaves one byte for the terminator: a folder of 200 bytes and a name of 55 make 255,
  // which just fits the 256-byte buffer.
  if (folderLength + nameLength > size_t(BUTTON_MAX_IMAGE_PATH)) {
    WriteErrorLog("BCButton::InitWithPrefix Too Long Path[%s%s]", folder, def->pszName);
    return 0;
  }
  char path[BUTTON_MAX_IMAGE_PATH + 1];
  std::memcpy(path, folder, folderLength);
  // The extra byte copies the name's terminator, which ends the joined path.
  std::memcpy(path + folderLength, def->pszName, nameLength + 1);
  return InitFrom(def, owner, nullptr, path, 1);
}

void BCButton::ReleaseImage() {
  if (m_pImage == nullptr) return;
  m_pImage->Release();
  delete m_pImage;
  m_pImage = nullptr;
}

// Pressed outranks hover. Hover is tested against the global mouse position instead of m_bHovered,
// so the frame is right even if no move event reached the button. A two-frame picture has no hover
// look and stays on frame 0.
int BCButton::ChooseFrame(int frameCount) const {
  if (m_bPressed || m_bRPressed) return frameCount > 1 ? 1 : 0;
  if (frameCount >= 3 && HitTest(g_wMouseX, g_wMouseY)) return 2;
  return 0;
}

// A picture set directly outranks the record. The record's picture is requested from the source on
// each call and no pointer to it is kept, so the source must outlive its use here.
BCImage* BCButton::CurrentIcon() {
  if (m_pIconImage) return m_pIconImage;
  if (m_iconRecord.szName[0] == 0 || m_pIconSource == nullptr) return nullptr;
  return m_pIconSource->LoadImage(m_iconRecord.szName, m_iconRecord.iBucket, m_iconRecord.iKind, 1, 0);
}

void BCButton::DrawPictureFrame(BCImage* picture, int frame, int x, int y) {
  if (m_bBlend) picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  picture->Draw(float(x), float(y), frame, 1.0f, 1.0f);
  // Icons can be shared with other users, so the blend flag must not stay behind on the picture.
  // Flags set by someone else before this draw are cleared as well.
  picture->m_dwDrawFlags = 0;
}

void BCButton::DrawButton() {
  const int x = m_iLeft + m_iParentOffsetX, y = m_iTop + m_iParentOffsetY;
  if (m_pImage) DrawPictureFrame(m_pImage, ChooseFrame(m_pImage->m_iFrameCount), x, y);
  if (BCImage* icon = CurrentIcon()) {
    const int frame = (m_bPressed || m_bRPressed) && icon->m_iFrameCount > 1 ? 1 : 0;
    const int shift = m_iIconShift ? BUTTON_ICON_SHIFT : 0;
    DrawPictureFrame(icon, frame, x + shift, y + shift);
  }
}

void BCButton::Draw() {
  if (m_bShown) DrawButton();
}

// Counterpart of DrawShared: a button with index 0 draws here and one with a valid shared index
// draws there, so a window can run both passes over its buttons without drawing one twice.
void BCButton::DrawIfOwnImage() {
  if (m_iSharedImageIndex == 0) Draw();
}

void BCButton::DrawShared() {
  // Index 0 means an own picture, so it is rejected along with values past the table.
  if (!m_bShown || m_iSharedImageIndex < 1 || m_iSharedImageIndex >= SHARED_BUTTON_IMAGE_COUNT) return;
  const BCImage* shared = g_pSharedButtonImages[m_iSharedImageIndex];
  if (shared == nullptr || g_uiAtlasHooks.pfnDrawImageFrame == nullptr) return;
  g_uiAtlasHooks.pfnDrawImageFrame(m_iLeft + m_iParentOffsetX, m_iTop + m_iParentOffsetY, m_iSharedImageIndex,
                                   ChooseFrame(shared->m_iFrameCount));
}

// A plain button has no checked state; these defaults let callers treat all buttons alike.
void BCButton::SetCheck(int) {}
int BCButton::GetCheck() { return 0; }

int BCButton::OnLButtonDown(int x, int y) {
  if (!m_bShown) return 0;
  // A left down cancels a pending right press, so only the most recent button can complete a
  // click.
  m_bRPressed = 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bPressed = 0;
    return 0;
  }
  m_bHovered = m_bPressed = 1;
  // With m_bFireOnPress the action runs on the down, and OnLButtonUp then skips it, so one click
  // runs it once.
  if (m_bFireOnPress && m_pfnLCallback) {
    m_pfnLCallback(m_iLArg1, m_iLArg2, this);
    PlayButtonClickSound();
  }
  return 1;
}

int BCButton::OnLButtonUp(int x, int y) {
  if (!m_bShown) return 0;
  const int inside = HitTest(x, y);
  // The press is remembered and the flags are cleared before the callback runs. Nothing after the
  // callback reads a member, so the callback may change the button's state.
  const int wasPressed = m_bPressed;
  m_bHovered = uint8_t(inside);
  m_bPressed = m_bRPressed = 0;
  if (inside && wasPressed && !m_bFireOnPress && m_pfnLCallback) {
    m_pfnLCallback(m_iLArg1, m_iLArg2, this);
    PlayButtonClickSound();
  }
  return inside;
}

int BCButton::OnRButtonDown(int x, int y) {
  m_bPressed = 0;
  if (!HitTest(x, y)) {
    m_bHovered = m_bRPressed = 0;
    return 0;
  }
  m_bHovered = m_bRPressed = 1;
  return 1;
}

int BCButton::OnRButtonUp(int x, int y) {
  if (!m_bShown) return 0;
  const int inside = HitTest(x, y);
  const int wasPressed = m_bRPressed;
  m_bHovered = uint8_t(inside);
  m_bPressed = m_bRPressed = 0;
  if (inside && wasPressed && m_pfnRCallback) {
    m_pfnRCallback(m_iRArg1, m_iRArg2, this);
    PlayButtonClickSound();
  }
  return inside;
}

int BCButton::OnMouseMove(int x, int y) {
  if (HitTest(x, y)) {
    m_bHovered = 1;
    return 1;
  }
  // Leaving the rectangle disarms the button: press inside, drag out, drag back and release, and
  // no callback runs.
  m_bHovered = m_bPressed = m_bRPressed = 0;
  return 0;
}

void BCButton::MoveBy(int dx, int dy) {
  m_iLeft += dx;
  m_iRight += dx;
  m_iTop += dy;
  m_iBottom += dy;
}

void BCButton::MoveTo(int x, int y) {
  // The far edges are computed first because they need the old left and top: with 10 to 29 moved
  // to 100, right becomes 119.
  m_iRight = x + (m_iRight - m_iLeft);
  m_iBottom = y + (m_iBottom - m_iTop);
  m_iLeft = x;
  m_iTop = y;
}

int BCButton::SetIconRecord(const ButtonIconRecord* record, BCTexCache* source) {
  m_pIconImage = nullptr;
  // The old record is blanked first, so a null record simply removes the icon.
  m_iconRecord = ButtonIconRecord{};
  if (record) {
    m_iconRecord.iBucket = record->iBucket;
    m_iconRecord.iKind = record->iKind;
    SafeCopyDbcs(m_iconRecord.szName, record->szName, BUTTON_ICON_NAME_SIZE - 1);
  }
  m_pIconSource = source;
  if (BCImage* picture = CurrentIcon()) TakeSize(picture);
  return 1;
}

int BCButton::SetIcon(BCImage* picture) {
  m_pIconImage = picture;
  // Null only removes the direct picture: the record and the rectangle stay as they are.
  if (picture) {
    m_iconRecord = ButtonIconRecord{};
    m_pIconSource = nullptr;
    TakeSize(picture);
  }
  return 1;
}

void BCButton::DrawIcon(GfxSprite* sprite) {
  BCImage* icon = CurrentIcon();
  if (icon == nullptr) return;
  const int shift = m_iIconShift ? BUTTON_ICON_SHIFT : 0;
  const int frame = m_bPressed && icon->m_iFrameCount > 1 ? 1 : 0;
  icon->DrawWithSprite(sprite, float(m_iLeft + m_iParentOffsetX + shift), float(m_iTop + m_iParentOffsetY + shift),
                       0.5f, frame);
}

int BCButton::HitTest(int x, int y) const {
  return m_iLeft + m_iParentOffsetX <= x && x <= m_iRight + m_iParentOffsetX && m_iTop + m_iParentOffsetY <= y &&
                 y <= m_iBottom + m_iParentOffsetY
             ? 1
             : 0;
}

int BCButton::IsHovered(int x, int y) {
  // Despite reading like a query, this also stores the result in the hovered flag.
  m_bHovered = uint8_t(HitTest(x, y));
  return m_bHovered;
}

int BCButton::Click() {
  int result = 0;
  if (m_bShown && m_pfnLCallback) result = m_pfnLCallback(m_iLArg1, m_iLArg2, this);
  // The flags are written after the callback, so the button must still exist when it returns.
  m_bPressed = m_bRPressed = 0;
  return result;
}

void BCButton::SetRect(int left, int top, int right, int bottom) {
  m_iLeft = left;
  m_iTop = top;
  m_iRight = right;
  m_iBottom = bottom;
}

// Runs no callback and plays no sound; the caller acts on the returned hit.
int BCButton::CheckButtonUp(int x, int y) {
  const int inside = HitTest(x, y);
  m_bHovered = uint8_t(inside);
  m_bPressed = m_bRPressed = 0;
  return inside;
}

void BCButton::DrawByCheck(int on, int withParentOffset) {
  if (!m_bShown || m_pImage == nullptr) return;
  // The frame follows the checked state alone; pressing and hovering do not change it.
  const int frame = on && m_pImage->m_iFrameCount > 1 ? 1 : 0;
  const int dx = withParentOffset ? m_iParentOffsetX : 0, dy = withParentOffset ? m_iParentOffsetY : 0;
  DrawPictureFrame(m_pImage, frame, m_iLeft + dx, m_iTop + dy);
}

void BCButton::DrawSharedByCheck(int on, int withParentOffset) {
  if (!m_bShown || m_iSharedImageIndex < 1 || m_iSharedImageIndex >= SHARED_BUTTON_IMAGE_COUNT) return;
  const BCImage* shared = g_pSharedButtonImages[m_iSharedImageIndex];
  if (shared == nullptr || g_uiAtlasHooks.pfnDrawImageFrame == nullptr) return;
  const int frame = on && shared->m_iFrameCount > 1 ? 1 : 0;
  const int dx = withParentOffset ? m_iParentOffsetX : 0, dy = withParentOffset ? m_iParentOffsetY : 0;
  g_uiAtlasHooks.pfnDrawImageFrame(m_iLeft + dx, m_iTop + dy, m_iSharedImageIndex, frame);
}
