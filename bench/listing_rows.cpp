// The row pass over five market rows and the gift popup's wrap of a
// 256-byte text, each against plain draws (or measures) of the same
// strings in the same run through the same counting font, so the ratio is
// the routine's own cost. Counters: row pass / plain draws, wrap / plain
// measures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/text_list.h"
#include "windows/trade/gift_popup.h"
#include "windows/trade/listing_row.h"

namespace {
int g_sink = 0;

class CountingFont : public RowFont {
 public:
  void Draw(int x, int y, uint32_t color, const char* text, bool) override {
    g_sink += x + y + int(color & 1) + int(std::strlen(text));
    if (record) drawn.emplace_back(text);
  }
  int Width(const char* text, bool) override { return 6 * int(std::strlen(text)); }
  bool record = false;
  std::vector<std::string> drawn;
};

int MeasureWidth(const char*, int count) {
  g_sink += count;
  return 7 * count;
}

double Seconds(void (*pass)(), int rounds) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ListingRowView g_rows[5];
RowItemFacts g_item;
CountingFont g_font;
void RowPass() {
  RowAnchors at;
  for (const ListingRowView& row : g_rows)
    DrawListingRowText(ListingVariant::Market, row, &g_item, nullptr, at, g_font, 0);
}
void PlainRowDraws() {
  for (const std::string& text : g_font.drawn) g_font.Draw(0, 0, 0, text.c_str(), false);
}

std::string g_text;
BCGiftPanelPanel* g_popup = nullptr;
void Wrap() {
  g_popup->Close();
  g_popup->Fill(nullptr, g_text.c_str());
}
void PlainMeasures() {
  // One measure per character of the text, as the wrap makes.
  for (size_t i = 1; i <= g_text.size(); ++i) MeasureWidth(g_text.c_str(), int(i % 60));
}

void BM_ListingRowsAndGiftWrap(benchmark::State& state) {
  g_bcTextList.Init(2000);
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, "Text");
  g_item.name = "Long sword of the north<br>second";
  g_item.classMask = 3;
  g_item.level = 40;
  g_item.defence = 12;
  g_item.durability = 80;
  g_item.hasAttack = true;
  g_item.attackMin = 10;
  g_item.attackMax = 30;
  for (int i = 0; i < 5; ++i) {
    g_rows[i].itemId = 40001 + i;
    g_rows[i].attackBonus = 100 * i;
    g_rows[i].defenceBonus = 60 * i;
    g_rows[i].unitPrice = 1234567 * (i + 1);
    g_rows[i].countOnSale = 3;
    g_rows[i].listedCount = 5;
    g_rows[i].options[5] = uint8_t(i);
    g_rows[i].seller = "Seller";
  }
  g_font.record = true;
  RowPass();
  g_font.record = false;
  g_text.assign(256, 'w');
  BCGiftPanelPanel popup;
  g_popup = &popup;
  BCGiftPanelPanel::s_pfnTextWidth = MeasureWidth;

  double rows = 0, plainRows = 0, wrap = 0, plainWrap = 0;
  for (auto _ : state) {
    rows += Seconds(RowPass, 200);
    plainRows += Seconds(PlainRowDraws, 200);
    wrap += Seconds(Wrap, 200);
    plainWrap += Seconds(PlainMeasures, 200);
  }
  benchmark::DoNotOptimize(g_sink);
  state.counters["rows_vs_plain"] = plainRows > 0 ? rows / plainRows : 0;
  state.counters["wrap_vs_plain"] = plainWrap > 0 ? wrap / plainWrap : 0;
  g_popup = nullptr;
  g_bcTextList.Release();
}
BENCHMARK(BM_ListingRowsAndGiftWrap)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
