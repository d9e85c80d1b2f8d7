// The zone's map overlay: the small octagonal minimap at the top right that
// follows the unit the camera follows, and the big map of the whole zone
// over the screen centre. Both mark the units near the player; the big map
// also marks party members, NPCs and event points and turns a click into a
// walk order. The zone loop loads it per zone and frees it on leaving; the
// world frame draws it after the name tags; the UI manager routes the mouse
// here.
//
// Contracts:
// - Nothing is drawn and no click gives an order while the map image is
//   missing or has no size, while no map is loaded (no tiles), or while any
//   of the eight marker pictures (shared HUD pictures 30 to 37) is missing.
// - The marker lists (CollectSmallMarks, CollectBigMarks) hold what Draw
//   draws, in drawing order; tests read them instead of the device.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BCButton;
class BCImage;
class BCVoUnit;

// Shared HUD pictures (g_pSharedButtonImages) of the minimap.
enum MinimapPicture : int {
  MINIMAP_PIC_FRAME = 29,
  MINIMAP_PIC_CHA = 30,     // the followed unit, turned with its facing
  MINIMAP_PIC_NONCHA = 31,  // other characters
  MINIMAP_PIC_NPC = 32,
  MINIMAP_PIC_PARTY = 33,
  MINIMAP_PIC_PVP = 34,
  MINIMAP_PIC_MON = 35,
  MINIMAP_PIC_MINE = 36,
  MINIMAP_PIC_QUEST = 37,
};
inline constexpr int MINIMAP_PIC_FIRST = MINIMAP_PIC_FRAME;
inline constexpr int MINIMAP_PIC_LAST = MINIMAP_PIC_QUEST;

inline constexpr int MINIMAP_RIGHT_OFFSET = 141;  // x = screen width - 141
inline constexpr int MINIMAP_SQUARE = 108;        // the map square's side
inline constexpr int MINIMAP_SQUARE_X = 18;       // the square's offset in the frame
inline constexpr int MINIMAP_SQUARE_Y = 39;
inline constexpr int MINIMAP_MARK_STEP = 4;  // screen pixels per marker pixel
inline constexpr int BIG_MAP_RAISE = 64;     // the big map sits this much above the centre
inline constexpr int MINIMAP_BUTTON_TIP_TEXT = 1469;
inline constexpr int MINIMAP_STAGE_TEXT = 680;
inline constexpr int ZONE_NAME_FIRST_TEXT = 131;  // zone 0's display name, then one per zone
inline constexpr int MINIMAP_COORD_SIZE = 32;
inline constexpr int MINIMAP_LABEL_SIZE = 128;
inline constexpr uint32_t MINIMAP_LABEL_COLOR = 0xFFADEBFFu;
inline constexpr uint32_t BIG_MAP_LABEL_COLOR = 0xFF00FF00u;
inline constexpr float BIG_MAP_NPC_PICK_SQ = 20.25f;  // 4.5 pixels

// The part of the map image the small minimap shows (image fractions) and
// the shifts of the followed unit's marker when the window was clamped.
struct MinimapWindow {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  int shiftX = 0, shiftZ = 0;
};

// One marker: the shared picture and its top-left screen point; turned
// markers carry their angle (radians) and are drawn turned about their centre.
struct MinimapMark {
  int iPicture = 0;
  int x = 0, y = 0;
  float fAngle = 0.0f;
  bool bTurned = false;
};

// One label of the big map, centred at x with its top at y.
struct MinimapLabel {
  int x = 0, y = 0;
  char szText[MINIMAP_LABEL_SIZE] = {};
};

class BCMinimap {
 public:
  BCMinimap() = default;
  BCMinimap(const BCMinimap&) = delete;
  BCMinimap& operator=(const BCMinimap&) = delete;

  // Loads the map, big-map and mask pictures of the map and lays the
  // minimap out with a new "+" button: 1, or 0 when the map or the mask
  // picture does not load (then nothing else is done). skinIndex is the
  // chosen class the zone loop passes; the pictures do not depend on it.
  int Load(const char* mapName, int worldSizeX, int worldSizeZ, int skinIndex);
  // Releases the three pictures and the button.
  void Free();
  // Places the minimap at the right edge; with relayout 0 creates the "+"
  // button, with 1 moves the existing one.
  void Layout(int relayout);
  void ToggleMinimap() { m_bShowMinimap = !m_bShowMinimap; }
  void ToggleBigMap() { m_bShowBigMap = !m_bShowBigMap; }

  void Draw();

  // Mouse events (screen pixels). OnLButtonUp answers the button's result
  // plus 1 when the click lay on the big map and a walk was allowed; the
  // others pass the event to the button while the minimap is shown and
  // answer 1 then, else 0.
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);
  // The world point (x, z) under a big-map pixel: 1 when the big map is
  // shown and the pixel lies on it.
  int ScreenToWorld(int x, int y, int* worldX, int* worldZ) const;
  // The button's tooltip while the mouse is over the enabled button.
  void ShowButtonTooltip();

  // What Draw uses, open for the tests.
  // The window for the unit at world (x, z); 0 without a usable map.
  int ComputeWindow(float x, float z, MinimapWindow* out) const;
  // The big map's top-left corner; 0 without a usable map.
  int GetBigMapOrigin(int* bx, int* by) const;
  // The big-map pixel (relative to its corner) of a world point.
  int BigMapPoint(float x, float z, int* px, int* pz) const;
  // Fills the marker list of the small minimap (first pass, second pass,
  // the followed unit last); 0 when it draws nothing.
  int CollectSmallMarks(BCVoUnit* focus, std::vector<MinimapMark>* out) const;
  // Fills the big map's markers and labels; the NPC under the pointer
  // (mouseX, mouseY) gives the last label.
  int CollectBigMarks(BCVoUnit* focus, int mouseX, int mouseY, std::vector<MinimapMark>* marks,
                      std::vector<MinimapLabel>* labels) const;
  // The NPC placement whose big-map marker centre lies within 4.5 pixels
  // of the pointer (the first such), else -1.
  int FindNpcUnderPointer(int mouseX, int mouseY) const;
  // The coordinate text "%d,%d" of a world point (tiles); the zone label
  // of the current zone. Each answers 0 and leaves an empty text when
  // nothing is to be drawn.
  static int FormatCoords(float x, float z, char* out, size_t size);
  static int FormatZoneLabel(int zone, char* out, size_t size);
  // 1 while the map can be drawn at all (see the contracts).
  int IsUsable() const;

  BCImage* m_pMapImage = nullptr;
  BCImage* m_pBigMapImage = nullptr;
  BCImage* m_pMaskImage = nullptr;
  BCButton* m_apButtons[2] = {};  // only the first, the "+" button, is made
  int m_iWorldSizeX = 0;
  int m_iWorldSizeZ = 0;
  int m_bShowBigMap = 0;
  int m_iX = 0;
  int m_iY = 0;
  int m_iMapOffsetX = MINIMAP_SQUARE_X;
  int m_iMapOffsetY = MINIMAP_SQUARE_Y;
  int m_bShowMinimap = 0;
  int m_bLabelDrawn = 0;
  char m_szLastCoords[MINIMAP_COORD_SIZE] = {};

 private:
  void DrawSmall(BCVoUnit* focus);
  void DrawBig(BCVoUnit* focus);
  void DrawZoneLabel();
  void SendWalkOrders(int x, int z) const;
};

extern BCMinimap g_bcMinimap;

// The world frame's minimap pass: g_bcMinimap.Draw().
void DrawMinimap();

// The "+" button's callback and the key bindings' toggles.
int32_t ToggleBigMap(intptr_t, intptr_t, BCButton*);
void ToggleMinimap();
