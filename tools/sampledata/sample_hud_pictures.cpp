/*
 * Goes through the HUD picture table and writes a one-colour TGA for each frame file that does not
 * exist yet. The entry's slot decides size and colour. A file already on disk is left alone,
 * whatever it holds, so a changed colour shows only once the old file is gone.
 */
#include "sample_hud_pictures.h"

#include <fstream>
#include <string>
#include <vector>

#include "support/image_file_writer.h"
#include "uimgr/hud/hud_pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kOtherArgb = 0xFF606060u;

std::string Solid(int w, int h, uint32_t argb) {
  return WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
}

// The pictures the status box draws, by slot.
std::string PictureOf(int slot) {
  // Slot 2 has no case of its own and gets the grey 16 by 16 square, like the slots above 5.
  switch (slot) {
    case 0: return Solid(SAMPLE_HUD_BOX_W, SAMPLE_HUD_BOX_H, SAMPLE_HUD_BOX_ARGB);
    case 1: return Solid(SAMPLE_HUD_BAR_W, SAMPLE_HUD_BAR_H, SAMPLE_HUD_HP_ARGB);
    case 3: return Solid(SAMPLE_HUD_BAR_W, SAMPLE_HUD_BAR_H, SAMPLE_HUD_EXP_ARGB);
    case 4: return Solid(SAMPLE_HUD_BAR_W, SAMPLE_HUD_BAR_H, SAMPLE_HUD_SP_ARGB);
    case 5: return Solid(SAMPLE_HUD_BAR_W, SAMPLE_HUD_BAR_H, SAMPLE_HUD_MP_ARGB);
    default: return Solid(16, 16, kOtherArgb);
  }
}

}  // namespace

void WriteSampleHudPictures(const fs::path& root) {
  char path[260];
  for (int i = 0; i < GetHudPictureCount(); ++i) {
    const HudPictureEntry& e = GetHudPicture(i);
    if (e.pszPath == nullptr) continue;
    // An entry with a frame count of 0 or less still gets one file, for frame 0.
    for (int f = 0; f < (e.iFrames > 0 ? e.iFrames : 1); ++f) {
      GetHudPicturePath(i, f, path, int(sizeof(path)));
      std::string relative(path + 2);  // without ".\"
      // With slashes the path splits into folders on platforms where a backslash is an ordinary
      // character in a name.
      for (char& c : relative)
        if (c == '\\') c = '/';
      const fs::path file = root / relative;
      if (fs::exists(file)) continue;
      fs::create_directories(file.parent_path());
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      const std::string bytes = PictureOf(e.iSlot);
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }
  }
}
