/*
 * Writes the repair button's pictures, 64 by 20, at the path stem the repair window's folder
 * holds.
 */
#include "sample_repair_window.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kRepairButtonColour = 0xFF3070B0u;
}  // namespace

void WriteSampleRepairWindowPictures(const fs::path& root) {
  WriteLabelledButton(root / "img" / "inter" / "repair" / "repair", 64, 20, kRepairButtonColour, "Repair");
}
