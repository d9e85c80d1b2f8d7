/*
 * Writes the writer's framed body and two labelled tabs. The tabs are given as base paths:
 * "r_im_list" becomes r_im_list0.tga to r_im_list2.tga, one file for each button state.
 */
#include "sample_instant_msg_window.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

void WriteSampleInstantMsgPictures(const fs::path& root) {
  const fs::path guild = root / "img" / "inter" / "guild";
  const fs::path common = root / "img" / "inter" / "common";
  SamplePicture writer = SolidPicture(440, 350, SAMPLE_INSTANT_MSG_WRITER_COLOUR);
  FramePicture(writer);
  WriteSampleFile(guild / "write_imsg.tga", PictureTga(writer));
  WriteLabelledButton(common / "r_im_list", 96, 20, 0xFF3070B0u, "Received");
  WriteLabelledButton(common / "s_im_list", 96, 20, 0xFF3070B0u, "Sent");
}
