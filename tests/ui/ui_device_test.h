// The fixture of the UI toolkit's tests: a temporary program folder, the
// recording null device as the engine's device with its shared quad
// buffers, picture files written by the image writers, and the draws a
// picture made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/quad_recording_device.h"
#include "support/temp_dir.h"

class BCImage;

class UiDeviceTest : public TempDirTest {
 protected:
  static constexpr int kScreenW = 1024, kScreenH = 768;

  void SetUp() override;
  void TearDown() override;

  QuadRecordingDevice* Device();
  void ClearRecord();
  // The quads drawn with frame `frame` of the picture, in draw order.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture, int frame);
  // The frame of the picture the last draw used, or -1 when none did.
  int LastFrameOf(const BCImage* picture);
  // Alpha blending of the last recorded draw.
  bool LastDrawBlended();

  // A w x h TGA of one colour at the relative path.
  void WriteSolidTga(const std::string& relPath, int w, int h, uint32_t argb);
  // Every error-log line written so far, one per line.
  std::string ErrorLog();
};
