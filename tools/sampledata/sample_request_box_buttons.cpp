/*
 * Writes the refuse button, 40 by 20, into the common interface folder.
 */
#include "sample_request_box_buttons.h"

#include "sample_labels.h"

void WriteSampleRequestBoxButtons(const std::filesystem::path& root) {
  WriteLabelledButton(root / "img" / "inter" / "common" / "cut", 40, 20, SAMPLE_REFUSE_BUTTON_COLOUR, "Refuse");
}
