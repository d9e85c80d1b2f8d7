#include "sample_fishing_gauge.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

void WriteSampleFishingGaugePictures(const fs::path& root) {
  const fs::path fishing = root / "img" / "inter" / "fishing";
  // The frame is 256 wide so both marker ranges (up to 238 + 8 and
  // 229 + 14) lie inside it; the bar sits at (2, 3) in it.
  WriteSampleFile(fishing / "fishing_body.tga", PictureTga(SolidPicture(256, 32, SAMPLE_FISHING_BODY_COLOUR)));
  WriteSampleFile(fishing / "fishing_fighting_bar.tga", PictureTga(SolidPicture(252, 8, SAMPLE_FISHING_BAR_COLOUR)));
  WriteSampleFile(fishing / "fishing_waiting_bar.tga", PictureTga(SolidPicture(252, 8, SAMPLE_FISHING_BAR_COLOUR)));
  WriteSampleFile(fishing / "fishing_waiting_circle.tga",
                  PictureTga(SolidPicture(8, 8, SAMPLE_FISHING_MARKER_A_COLOUR)));
  WriteSampleFile(fishing / "fishing_waiting_circle2.tga",
                  PictureTga(SolidPicture(14, 14, SAMPLE_FISHING_MARKER_B_COLOUR)));
}
