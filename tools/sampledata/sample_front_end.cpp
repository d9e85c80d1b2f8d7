/*
 * Writes the pictures of the login, server list, message box, password and character screens, and
 * a small model of marker frames. Plain panels go from Solid through Tga; panels with text are
 * drawn on a SamplePicture and go through PictureTga. Buttons are written by WriteLabelledButton
 * or, as sprite sheets, by WriteImxButton. WriteSampleFrontEnd does most screens itself and leaves
 * the character screens to WriteCharScreens at the end.
 */
#include "sample_front_end.h"

#include <fstream>
#include <string>
#include <vector>

#include "sample_labels.h"
#include "support/image_file_writer.h"
#include "support/imx_writer.h"
#include "support/model_writer.h"

namespace fs = std::filesystem;

namespace {
// Makes any missing parent folders and replaces a file already there. A folder that cannot be made
// throws, while a failed open or write gives false: a stream that did not open stays failed, so
// the one test at the end covers both.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// The pixels run row by row, width to a row, which is the layout Fill indexes. Both sizes are
// widened before they are multiplied, and neither may be negative.
std::vector<uint32_t> Solid(int width, int height, uint32_t argb) {
  return std::vector<uint32_t>(size_t(width) * size_t(height), argb);
}

// right and bottom are included, so 230 to 446 paints 217 columns. Nothing is clipped: the
// rectangle must lie inside the picture, or the write leaves the vector. width must be the one the
// pixels were made with, or the rows shear.
void Fill(std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom, uint32_t argb) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = argb;
}

// Rows stored top first, so the pixel vectors read as the screen does.
std::string Tga(int width, int height, const std::vector<uint32_t>& pixels) {
  TgaOptions options;
  options.topDown = true;
  return WriteTga(width, height, pixels, options);
}

// Three frames of a button with its label: normal, pressed (darker), under
// the cursor (lighter).
void WriteButton(const fs::path& base, int width, int height, uint32_t argb, const char* label) {
  WriteLabelledButton(base, width, height, argb, label);
}

// The scene model: three empty frames at the character places.
std::string StandModel() {
  const float places[3][3] = {{8205.2f, 137.4f, 3996.1f}, {8284.9f, 137.4f, 4046.9f}, {8373.4f, 137.4f, 4056.6f}};
  return model_writer::Write(model_writer::MakeMarkerFrames({"stand01", "stand02", "stand03"}, places));
}
// A three-frame sprite sheet button (A4R4G4B4, one colour per frame).
void WriteImxButton(const fs::path& path, int width, int height, uint16_t colour) {
  std::vector<ImxFrameRecord> frames(3);
  // Each colour channel is four bits. Clearing its top bit darkens it and setting that bit
  // lightens it, while the masks leave alpha alone: 0xFC44 gives 0xF444 and 0xFCCC.
  const uint16_t shades[3] = {colour, uint16_t(colour & 0xF777u), uint16_t(colour | 0x0888u)};
  // A frame is one flat colour, so a single row is encoded and repeated height times.
  for (int i = 0; i < 3; ++i)
    frames[size_t(i)] = {
        0, 0, uint16_t(width), uint16_t(height),
        std::vector<std::string>(size_t(height), ImxLiteral(std::vector<uint16_t>(size_t(width), shades[i])))};
  WriteBytes(path.string(), WriteImx(uint16_t(width), uint16_t(height), 0, 2, 0x02 | 0x10, frames));
}

// The character screens: the character panel and deletion band, the view's
// buttons, the creation panel with its class pictures and arrows.
void WriteCharScreens(const fs::path& root) {
  const fs::path selChar = root / "img" / "inter" / "sel_char";
  const fs::path common = root / "img" / "inter" / "common";
  const fs::path mainMenu = root / "img" / "inter" / "main_menu";
  const fs::path loadMenu = root / "img" / "inter" / "load_menu";
  WriteBytes(selChar / "character_select.tga",
             Tga(SAMPLE_CHAR_PANEL_WIDTH, SAMPLE_CHAR_PANEL_HEIGHT,
                 Solid(SAMPLE_CHAR_PANEL_WIDTH, SAMPLE_CHAR_PANEL_HEIGHT, SAMPLE_CHAR_PANEL_COLOUR)));
  WriteBytes(selChar / "character_del.tga", Tga(266, 70, Solid(266, 70, 0xFF401010u)));
  WriteButton(common / "button_cre", 90, 30, 0xFF2080C0u, "Create");
  WriteButton(common / "button_can", 90, 30, 0xFFC08020u, "Cancel");
  WriteButton(common / "left_select", 30, 30, 0xFF808080u, "<");
  WriteButton(common / "right_select", 30, 30, 0xFF808080u, ">");
  WriteButton(mainMenu / "button_start", 120, 36, 0xFF20C060u, "Start");
  WriteButton(mainMenu / "button_delcan", 90, 30, 0xFFC0C020u, "Keep");
  // Unlike WriteButton, which is given a base name, WriteImxButton takes the whole file name with
  // its extension.
  WriteImxButton(common / "button_del.IMX", 90, 30, 0xFC44u);
  for (const char* name : {"button_start.IMX", "button_del.IMX", "button_can.IMX"})
    WriteImxButton(loadMenu / name, 120, 30, 0xF4C4u);
  WriteBytes(selChar / "sc_setclass_panel0.dds",
             Tga(SAMPLE_CLASS_PANEL_WIDTH, SAMPLE_CLASS_PANEL_HEIGHT,
                 Solid(SAMPLE_CLASS_PANEL_WIDTH, SAMPLE_CLASS_PANEL_HEIGHT, SAMPLE_CLASS_PANEL_COLOUR)));
  for (const char* name : {"sc_knight0.dds", "sc_magic0.dds", "sc_sohwan0.dds", "sc_magongsa0.dds"})
    WriteBytes(selChar / name, Tga(64, 64, Solid(64, 64, 0xFF806020u)));
  WriteButton(common / "sc_left", 20, 20, 0xFFA0A0A0u, "<");
  WriteButton(common / "sc_right", 20, 20, 0xFFA0A0A0u, ">");
  WriteButton(common / "new_make", 90, 30, 0xFF20A0A0u, "Create");
  WriteButton(common / "new_t_cancel", 90, 30, 0xFFA02060u, "Cancel");
}
}  // namespace

void WriteSampleFrontEnd(const fs::path& root) {
  const fs::path selChar = root / "img" / "inter" / "sel_char";
  const fs::path common = root / "img" / "inter" / "common";

  // The login picture with the account field at (234, 268)-(442, 295) and
  // the password field at (234, 344)-(445, 367).
  std::vector<uint32_t> login = Solid(SAMPLE_LOGIN_WIDTH, SAMPLE_LOGIN_HEIGHT, SAMPLE_LOGIN_COLOUR);
  // Both rectangles are the fields above grown by four pixels on each side: 234, 268, 442, 295
  // becomes 230, 264, 446, 299. A field that moves needs its rectangle moved with it.
  Fill(login, SAMPLE_LOGIN_WIDTH, 230, 264, 446, 299, SAMPLE_FIELD_COLOUR);
  Fill(login, SAMPLE_LOGIN_WIDTH, 230, 340, 449, 371, SAMPLE_FIELD_COLOUR);
  // The fields are painted before this step because Fill works on the bare pixels, while
  // DrawLabelIn needs a SamplePicture.
  SamplePicture loginPicture{SAMPLE_LOGIN_WIDTH, SAMPLE_LOGIN_HEIGHT, login};
  for (const SampleLabelPlace& label : kSampleLoginLabels)
    DrawLabelIn(loginPicture, label.text, label.left, label.top, label.right, label.bottom, 14, SAMPLE_LABEL_COLOUR);
  WriteBytes(selChar / "login.tga", PictureTga(loginPicture));
  SamplePicture loginTitle = SolidPicture(160, 32, 0xFFE0C020u);
  // The label's box starts at column 40 and ends at the last pixel of the 160 x 32 picture, which
  // is 159, 31.
  DrawLabelIn(loginTitle, "Welcome", 40, 0, 159, 31, 16, 0xFF202020u);
  WriteBytes(selChar / "login_text.tga", PictureTga(loginTitle));
  WriteButton(common / "login", 80, 30, SAMPLE_LOGIN_BUTTON_COLOUR, "Login");
  WriteButton(common / "cancel_b", 80, 30, 0xFFA02020u, "Cancel");
  WriteButton(selChar / "makeid", 120, 40, 0xFF8040A0u, "New account");

  // The server list and its scroll parts.
  SamplePicture servers = SolidPicture(338, 592, 0xFF405060u);
  DrawLabelIn(servers, "Choose a server", 0, 4, 337, 26, 16, SAMPLE_LABEL_COLOUR);
  WriteBytes(selChar / "sel_server0.tga", PictureTga(servers));
  WriteButton(common / "sc_up", 16, 16, 0xFF909090u, "");
  WriteButton(common / "sc_down", 16, 16, 0xFF909090u, "");
  WriteBytes(common / "sc_bar.dds", Tga(16, 16, Solid(16, 16, 0xFFC0C0C0u)));

  // The message box and its OK (yes) button.
  WriteBytes(root / "img" / "inter" / "msg_menu" / "msg_menu.tga", Tga(300, 160, Solid(300, 160, 0xFF402010u)));
  WriteButton(common / "yes", 40, 20, 0xFF2060E0u, "Yes");
  WriteButton(common / "no", 40, 20, 0xFFE06020u, "No");

  // The screens no control opens yet: the account form, the age check and
  // the notice, with their buttons.
  const fs::path msgMenu = root / "img" / "inter" / "msg_menu";
  WriteBytes(selChar / "make_id.tga", Tga(256, 200, Solid(256, 200, 0xFF305030u)));
  WriteBytes(msgMenu / "msg_notice_18.tga", Tga(300, 160, Solid(300, 160, 0xFF503030u)));
  WriteBytes(msgMenu / "msg_notice_pk.tga", Tga(300, 160, Solid(300, 160, 0xFF303050u)));
  WriteButton(common / "ok", 80, 24, 0xFF2080C0u, "OK");
  WriteButton(common / "del2_", 80, 24, 0xFFC08020u, "Delete");
  WriteButton(common / "menu_x", 16, 16, 0xFFC02020u, "X");

  // The second-password dialogs, each with dark fields under its boxes, and
  // their buttons.
  struct Field {
    // Edges in the dialog's own pixels, all included as Fill expects: 39 to 143 is a box 105 wide.
    int left, top, right, bottom;
  };
  // One password dialog: its file name, size, ground colour, boxes and captions. The lists are
  // vectors because the dialogs differ in how many they have, from one box to three.
  struct Dialog {
    const char* name;
    int width, height;
    uint32_t colour;
    std::vector<Field> fields;
    std::vector<SampleLabelPlace> labels;
  };
  const fs::path npcDialog = root / "img" / "inter" / "npc_dialog";
  // Every box must lie inside its dialog's width and height, since Fill does not clip. A caption
  // beside a box repeats the box's top and bottom, such as 69 and 95, so that the two line up; the
  // register dialog puts its captions above instead, ending at 53 over boxes that start at 55.
  // Move a box and its caption together.
  const Dialog dialogs[] = {
      {"2nd_pwd_register.tga",
       320,
       130,
       0xFF406080u,
       {{39, 55, 143, 75}, {197, 55, 301, 75}},
       {{"Choose a second password", 0, 10, 319, 34}, {"New", 39, 36, 143, 53}, {"Again", 197, 36, 301, 53}}},
      {"2nd_pwd_input.tga",
       SAMPLE_SECOND_PW_INPUT_WIDTH,
       SAMPLE_SECOND_PW_INPUT_HEIGHT,
       SAMPLE_SECOND_PW_COLOUR,
       {{99, 67, 258, 87}},
       {kSampleSecondPwPrompt, {"Password", 4, 67, 95, 87}}},
      {"2nd_pwd_change.tga",
       450,
       180,
       0xFF806040u,
       {{181, 69, 330, 95}, {181, 104, 330, 130}, {181, 139, 330, 164}},
       {{"Change the second password", 0, 20, 449, 50},
        {"Current", 20, 69, 175, 95},
        {"New", 20, 104, 175, 130},
        {"Again", 20, 139, 175, 164}}},
      {"2nd_pwd_reset.tga",
       460,
       200,
       0xFF408060u,
       {{143, 69, 443, 95}, {143, 104, 288, 130}, {143, 139, 288, 164}},
       {{"Reset the second password", 0, 20, 459, 50},
        {"Identity", 8, 69, 138, 95},
        {"New", 8, 104, 138, 130},
        {"Again", 8, 139, 138, 164}}},
      {"2nd_pwd_dormant_clear.tga",
       450,
       180,
       0xFF604060u,
       {{143, 105, 400, 128}},
       {{"Second password", 0, 20, 449, 50}, {"Text", 20, 105, 138, 128}}},
  };
  // Each dialog starts from fresh pixels and follows the login picture's order: ground, boxes,
  // then captions.
  for (const Dialog& dialog : dialogs) {
    std::vector<uint32_t> pixels = Solid(dialog.width, dialog.height, dialog.colour);
    for (const Field& f : dialog.fields)
      Fill(pixels, dialog.width, f.left, f.top, f.right, f.bottom, SAMPLE_FIELD_COLOUR);
    SamplePicture picture{dialog.width, dialog.height, pixels};
    for (const SampleLabelPlace& label : dialog.labels)
      DrawLabelIn(picture, label.text, label.left, label.top, label.right, label.bottom, 14, SAMPLE_LABEL_COLOUR);
    WriteBytes(npcDialog / dialog.name, PictureTga(picture));
  }
  // A separate file from the login screen's cancel_b, with its own size and colour.
  WriteButton(common / "cancel", 80, 24, 0xFFA04040u, "Cancel");
  WriteButton(common / "2nd_pass_change", 80, 24, 0xFF40A0A0u, "Change");
  WriteButton(common / "2nd_pass_reset", 80, 24, 0xFFA0A040u, "Reset");

  WriteBytes(selChar / "stand.B3D", StandModel());
  WriteCharScreens(root);
}
