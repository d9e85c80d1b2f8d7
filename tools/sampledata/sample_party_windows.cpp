#include "sample_party_windows.h"

#include <string>
#include <utility>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
void Solid(const fs::path& path, int width, int height, uint32_t argb, bool framed) {
  SamplePicture p = SolidPicture(width, height, argb);
  if (framed) FramePicture(p);
  WriteSampleFile(path, PictureTga(p));
}
}  // namespace

void WriteSamplePartyWindowPictures(const fs::path& root) {
  const fs::path party = root / "img" / "inter" / "party";
  // A row: 181 x 57, the bars 128 x 8 (the picture's width is what a full
  // bar draws).
  // The bars run from (47, 35) and (47, 48), their numbers over them; the
  // labels sit left of them, right of the class icon and the leave button.
  SamplePicture body = SolidPicture(181, 57, SAMPLE_PARTY_BODY_COLOUR);
  FramePicture(body);
  for (const auto& [id, top] : {std::pair{31, 34}, std::pair{32, 47}}) {
    const std::string text = Caption(id);
    DrawLabel(body, text, 34, top, LabelHeightFor(text, 12, 10, 9), 0xFFB8C8E8u);
  }
  WriteSampleFile(party / "party_body.tga", PictureTga(body));
  Solid(party / "party_hp.tga", 128, 8, SAMPLE_PARTY_HP_COLOUR, false);
  Solid(party / "party_hp_down.tga", 128, 8, 0xFF701010u, false);
  Solid(party / "party_mp.tga", 128, 8, SAMPLE_PARTY_MP_COLOUR, false);
  Solid(party / "party_mp_down.tga", 128, 8, 0xFF102070u, false);
  const struct {
    const char* name;
    uint32_t colour;
  } icons[] = {{"party_knight.tga", 0xFFC0A020u},
               {"party_magic.tga", 0xFF8040C0u},
               {"party_sohwan.tga", 0xFF20A0A0u},
               {"party_makong.tga", 0xFFC06020u}};
  // The class icons stay clear of the bars' labels.
  for (const auto& icon : icons) Solid(party / icon.name, 32, 32, icon.colour, true);
  WriteLabelledButton(party / "party_leave", 28, 12, 0xFFD08020u, "Out");
  WriteLabelledButton(party / "party_chubang", 28, 12, 0xFFB02080u, "Kick");
  // The switch's two frames: off and on.
  Solid(party / "p_exp0.tga", 20, 14, 0xFF404040u, true);
  Solid(party / "p_exp1.tga", 20, 14, 0xFF40C0F0u, true);

  const fs::path common = root / "img" / "inter" / "common";
  WriteLabelledButton(common / "game_waiting", 40, 20, SAMPLE_WAITING_COLOUR, "Wait");
  WriteLabelledButton(common / "game_ready", 40, 20, SAMPLE_READY_COLOUR, "Ready");
  WriteLabelledButton(common / "game_start", 64, 20, 0xFF3070B0u, "Start");
  // The friend window's remove button and the friend campaign boxes'
  // background.
  WriteLabelledButton(common / "chubang", 28, 12, 0xFFB02080u, "Del");
  Solid(root / "img" / "inter" / "campaign" / "msg_menu_fc2.tga", 256, 128, 0xFF303860u, false);
}
