/*
 * Draws the option window's three pages, its check mark, the main menu and the result pictures as
 * flat-colour TGA files. The page boxes come from g_optionBoxRows, the table the window tests its
 * clicks against, so a row moved there moves its box in the picture as well. WriteBytes saves
 * these pictures, while the menu's buttons go through WriteLabelledButton.
 */
#include "sample_option_pages.h"

#include <fstream>
#include <string>
#include <vector>

#include "frontend/option_panel.h"
#include "sample_labels.h"
#include "support/image_file_writer.h"

namespace fs = std::filesystem;

namespace {
// Returns false if the file could not be opened or the write failed; a directory that cannot be
// made throws instead.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

std::string Tga(int width, int height, const std::vector<uint32_t>& pixels) {
  TgaOptions options;
  // Pixel 0 is the top left corner, as OptionPage counts y downwards.
  options.topDown = true;
  return WriteTga(width, height, pixels, options);
}

std::string Solid(int width, int height, uint32_t argb) {
  return Tga(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb));
}

// A page with its boxes where the window tests its clicks; the words are
// left out.
std::string OptionPage(int page) {
  const int w = SAMPLE_OPTION_PAGE_WIDTH, h = SAMPLE_OPTION_PAGE_HEIGHT;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h), SAMPLE_OPTION_PAGE_COLOUR);
  // Boxes are cut at the right and bottom edges only, so their corners must not be negative. With
  // a page width of 540, a 13-pixel box at x 535 would fill columns 535 to 539, and pixel (10, 2)
  // sits at index 2 * 540 + 10 = 1090.
  for (int r = 0; r < g_iOptionBoxRowCount; ++r) {
    const OptionBoxRow& row = g_optionBoxRows[r];
    // The table holds the rows of all pages together, so each page picks out its own.
    if (row.page != page) continue;
    for (int v = 0; v < row.count; ++v)
      for (int y = row.box[v][1]; y < row.box[v][1] + row.size && y < h; ++y)
        for (int x = row.box[v][0]; x < row.box[v][0] + row.size && x < w; ++x)
          pixels[size_t(y) * size_t(w) + size_t(x)] = SAMPLE_OPTION_BOX_COLOUR;
  }
  return Tga(w, h, pixels);
}
}  // namespace

void WriteSampleOptionPages(const fs::path& root) {
  const fs::path inter = root / "img" / "inter";
  const fs::path option = inter / "option";
  const char* const pages[3] = {"option_video.tga", "option_video2.tga", "option_video3.tga"};
  // The index picks both the file name and the table rows of that page, so the names must stay in
  // page order.
  for (int page = 0; page < 3; ++page) WriteBytes(option / pages[page], OptionPage(page));
  WriteBytes(option / "option_video_check.tga",
             Solid(SAMPLE_OPTION_CHECK_SIZE, SAMPLE_OPTION_CHECK_SIZE, SAMPLE_OPTION_CHECK_COLOUR));
  // The size arrows, the OK, cancel and menu cancel buttons are the front
  // end's own.

  const fs::path mainMenu = inter / "main_menu";
  WriteBytes(mainMenu / "button_menu.tga",
             Solid(SAMPLE_MAIN_MENU_WIDTH, SAMPLE_MAIN_MENU_HEIGHT, SAMPLE_MAIN_MENU_COLOUR));
  const char* const buttons[][2] = {{"button_chocha", "Characters"},
                                    {"button_server", "Servers"},
                                    {"button_option", "Options"},
                                    {"button_grade", "Ranking"},
                                    {"button_end", "Quit"}};
  // The menu shows the buttons' top 15 rows.
  for (const auto& button : buttons)
    WriteLabelledButton(mainMenu / button[0], 148, 24, SAMPLE_MAIN_BUTTON_COLOUR, button[1], 14);
  WriteBytes(mainMenu / "final_rank.tga", Solid(640, 390, 0xFF303820u));
  WriteBytes(mainMenu / "final_rank_server.tga", Solid(640, 150, 0xFF203830u));
  WriteBytes(inter / "msg_menu" / "msg_menu2.tga", Solid(320, 200, 0xFF402818u));
}
