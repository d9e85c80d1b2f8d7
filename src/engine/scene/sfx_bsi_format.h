// The special-effect file (".BSI"): little-endian, packed, no signature.
//   u8 kind byte, u8 billboard kind, u8 spare byte, u16 frame count,
//   u8 part count, u8 model name length, model name (the zero counted),
//   u8 U scroll present, [frame count f32], u8 V scroll present,
//   [frame count f32], u8 picture count, [frame count u8 picture index when
//   the count is not 0], u8 picture base name length, picture base name,
//   u8 picture extension length, picture extension.
#pragma once

inline constexpr const char* BSI_FILE_EXT = ".BSI";
inline constexpr int BSI_MODEL_NAME_SIZE = 40;
inline constexpr int BSI_PICTURE_NAME_SIZE = 40;
inline constexpr int BSI_EXTENSION_SIZE = 10;
// Part files are models; a part's name gets this in a pack.
inline constexpr const char* BSI_PART_EXT = ".B3D";

// Billboard kinds: face the viewer, stand upright turning about the
// vertical, turn about the effect's own axis; any other value: no turning.
inline constexpr int BSI_BILLBOARD_FACE = 3;
inline constexpr int BSI_BILLBOARD_UPRIGHT = 4;
inline constexpr int BSI_BILLBOARD_AXIS = 5;

// Flag bit: a copy sharing its source's pictures.
inline constexpr unsigned BSI_FLAG_COPY = 0x1;
