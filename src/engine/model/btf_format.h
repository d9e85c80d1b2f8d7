// Constants and limits of the B3 model container (.B3D models, .B3A
// animations, .B3R character roots, .B3B skeletons). All four kinds share one
// layout; nothing in a file tells its kind, so the kind only picks the
// extension and the name in log lines.
#pragma once

#include <bit>
#include <cstdint>

// The records below are copied from the file image as they stand.
static_assert(std::endian::native == std::endian::little, "model files are little-endian");

enum BTFFileKind {
  BTF_KIND_B3D = 0,  // model: frame tree with meshes
  BTF_KIND_B3A = 1,  // animation: animated frames only
  BTF_KIND_B3R = 2,  // character root model
  BTF_KIND_B3B = 3,  // character skeleton
};

inline constexpr const char* BTF_EXTENSION[4] = {"B3D", "B3A", "B3R", "B3B"};

inline constexpr uint32_t BTF_HEADER_SIZE = 5;  // u16 frame count, u16 frame, u8 flag
// A frame count of all ones: no tool writes it (65,535 frames is over half
// an hour of animation), so it is taken as a damaged header word.
inline constexpr uint16_t BTF_FRAME_COUNT_DAMAGED = 0xFFFF;
inline constexpr uint32_t BTF_MATRIX_SIZE = 64;
inline constexpr uint32_t BTF_VERTEX_SIZE = 32;
inline constexpr uint32_t BTF_AUX_SIZE = 16;
inline constexpr uint32_t BTF_FACE_SIZE = 24;
inline constexpr uint32_t BTF_MATERIAL_FLOATS = 8;
inline constexpr uint32_t BTF_INFLUENCE1_SIZE = 5;
inline constexpr uint32_t BTF_INFLUENCE2_SIZE = 14;
inline constexpr uint32_t BTF_INFLUENCE3_SIZE = 19;
inline constexpr uint32_t BTF_INFLUENCE4_SIZE = 24;
inline constexpr uint32_t BTF_SKIN_VERTEX_SIZE = 52;

// The texture name field: 119 characters and the terminator. A longer stored
// name (its length byte allows 255) is cut to the field.
inline constexpr int BTF_TEXTURE_NAME_LEN = 120;

// Room of the bone palette; a container with more bones would overrun it.
inline constexpr int MAX_BONE_PALETTE = 201;

// Material batches per model: they only size the render-batch buffers.
inline constexpr int MAX_BTF_BATCHES = 40;

// Nesting of frame records (children and animated-frame chains). Real
// skeletons nest a few dozen deep; the bound keeps a damaged file from
// exhausting the stack of the recursive reader.
inline constexpr int MAX_BTF_FRAME_DEPTH = 1024;

// Default texture folder of the model code (up to 255 characters).
inline constexpr int MAX_BTF_TEXTURE_FOLDER_LEN = 256;

// Bit 0 of BTFFrame::m_dwFlags and BTFMeshContainer::m_dwFlags: a copy made
// by Clone that shares its source's keys (frame) or geometry (container).
inline constexpr uint32_t BTF_FLAG_CLONE = 0x1;
// Bit 0 of CBTF::m_dwCloneFlags: made by CBTF::CloneTo.
inline constexpr uint32_t BTF_MODEL_CLONE = 0x1;

// Flags of CBTF::CloneTo.
inline constexpr uint32_t BTF_CLONE_BIND_BONES = 0x1;       // bind the copy's bones to its own frames
inline constexpr uint32_t BTF_CLONE_ANIMATED_FRAMES = 0x2;  // copy the animated-frame list too

// Why a model file was refused; the number goes into the reader's log line.
enum BTFLoadError {
  BTF_LOAD_OK = 0,
  BTF_LOAD_TRUNCATED = 1,        // a count or a length runs past the data
  BTF_LOAD_NO_MEMORY = 2,        // an allocation failed while parsing
  BTF_LOAD_TOO_DEEP = 3,         // frame records nest deeper than MAX_BTF_FRAME_DEPTH
  BTF_LOAD_TOO_MANY_BONES = 4,   // more bones than the palette holds
  BTF_LOAD_BAD_FACE_VERTEX = 5,  // a face names a vertex the mesh lacks
  BTF_LOAD_BAD_SUBSET_FACE = 6,  // a subset names a face the mesh lacks
  BTF_LOAD_BAD_GROUP = 7,        // a rigid group lies outside the subset or has no bone
  BTF_LOAD_BAD_BLEND = 8,        // the blended run lies outside the subset
  BTF_LOAD_BAD_INFLUENCE = 9,    // an influence names a missing vertex or bone
  BTF_LOAD_BAD_MARKER = 10,      // a present byte is neither 0 nor 1 (the layout is lost)
  BTF_LOAD_NOT_FINITE = 11,      // a matrix, material or weight holds a NaN or an infinity
};
