// The outgoing chat filter: 400-byte lines (Latin words, Korean syllables and
// two dictionary words each) starred through the 10,000-word chat trie,
// against the plain way of looking for each of the 10,000 words in the
// lower-cased line with std::string::find. The ratio of the two is printed
// at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/util/dbcs_text.h"
#include "platform/text/code_page.h"
#include "windows/social/word_filters.h"

namespace {

constexpr int kWords = 10000;
constexpr size_t kLineBytes = 400;
constexpr int kLines = 64;
// Run files each benchmark's mean time here under "find" or "trie", and main reads both once the
// runs are over.
std::map<std::string, double> g_msPerLine;

// A word is 4 to 9 lower-case letters, with two double-byte syllables before them in one case of
// four, so it takes 4 to 13 bytes and is never empty.
std::string RandomWord(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(4, 9), letter('a', 'z'), korean(0, 3);
  std::string w;
  // One word in four is two Korean syllables (code page 949) and letters.
  if (korean(rng) == 0) {
    std::uniform_int_distribution<int> lead(0xB0, 0xC8), trail(0xA1, 0xFE);
    for (int i = 0; i < 2; ++i) {
      w += char(lead(rng));
      w += char(trail(rng));
    }
  }
  for (int i = length(rng); i > 0; --i) w += char(letter(rng));
  return w;
}

struct Fixture {
  std::vector<std::string> words;
  std::vector<std::string> lines, lowers;
  Fixture() {
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    std::mt19937 rng(7);
    // A word the filter refuses is drawn again and left out of the list, so both benchmarks search
    // for the same 10,000 words and pick can index up to kWords - 1.
    while (int(words.size()) < kWords) {
      std::string w = RandomWord(rng);
      if (g_chatWordFilter.AddWord(w.c_str())) words.push_back(w);
    }
    std::uniform_int_distribution<int> pick(0, kWords - 1), letter('a', 'z'), lead(0xB0, 0xC8), trail(0xA1, 0xFE);
    for (int n = 0; n < kLines; ++n) {
      std::string line;
      // The filler stops at 384 to 386 bytes. Two words of 4 to 13 bytes then bring the line to
      // between 392 and 412, and the resize pads it with 'x' or cuts it to exactly 400.
      while (line.size() + 16 < kLineBytes) {
        if (line.size() % 5 == 0) {
          line += char(lead(rng));
          line += char(trail(rng));
        } else {
          line += char(letter(rng) - (line.size() % 7 == 0 ? 32 : 0));
        }
        if (line.size() % 9 == 0) line += ' ';
      }
      line.insert(line.size() / 3, words[size_t(pick(rng))]);
      line += words[size_t(pick(rng))];
      line.resize(kLineBytes, 'x');
      // The extra byte is room for the terminator. Dropping it afterwards leaves both strings
      // equally long, so an offset found in the lower-cased line also fits the raw one.
      std::string lower(line.size() + 1, '\0');
      ToLowerDbcs(line.c_str(), lower.data());
      lower.resize(line.size());
      lines.push_back(line);
      lowers.push_back(lower);
    }
  }
};

// Built on the first call and shared by both benchmarks. Run calls this before it starts its
// clock, so filling the trie is not timed.
Fixture& Data() {
  static Fixture f;
  return f;
}

// Each word looked for in the lower-cased line, its bytes starred in the raw
// one.
void FindEachWord(const std::vector<std::string>& words, const std::string& line, const std::string& lower,
                  std::string& out) {
  // The fresh copy undoes the stars of the previous call. Each replacement keeps the length, so
  // offsets from lower stay right in out.
  out = line;
  for (const std::string& w : words)
    for (size_t at = lower.find(w); at != std::string::npos; at = lower.find(w, at + w.size()))
      out.replace(at, w.size(), w.size(), '*');
}

template <typename Fn>
void Run(benchmark::State& state, const char* name, Fn filter) {
  Fixture& f = Data();
  std::string out(kLineBytes + 1, '\0');
  size_t i = 0, starred = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    filter(f, i % kLines, out);
    benchmark::DoNotOptimize(out.data());
    ++i;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The library may call a benchmark several times with different iteration counts; the last
  // call's mean replaces the earlier ones.
  if (state.iterations() > 0) g_msPerLine[name] = ms / double(state.iterations());
  for (char c : out) starred += c == '*';
  state.counters["stars_last_line"] = double(starred);
}

void BM_FindEachWord(benchmark::State& state) {
  Run(state, "find",
      [](Fixture& f, size_t n, std::string& out) { FindEachWord(f.words, f.lines[n], f.lowers[n], out); });
}
void BM_TrieFilter(benchmark::State& state) {
  Run(state, "trie", [](Fixture& f, size_t n, std::string& out) {
    // FilterChatText gets a bare pointer, so the buffer must already have room for the line and
    // its terminator. Run made it this size, so the resize changes nothing.
    out.resize(kLineBytes + 1);
    FilterChatText(out.data(), f.lines[n].c_str(), f.lowers[n].c_str());
  });
}
BENCHMARK(BM_FindEachWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrieFilter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A filter on the command line can leave one benchmark out; its key is then missing and no ratio
  // is printed.
  auto find = g_msPerLine.find("find"), trie = g_msPerLine.find("trie");
  if (find != g_msPerLine.end() && trie != g_msPerLine.end() && trie->second > 0)
    std::printf(
        "a %zu-byte line against %d words: %.4f ms with std::string::find per word, %.4f ms through the "
        "trie: %.1f times faster\n",
        kLineBytes, kWords, find->second, trie->second, find->second / trie->second);
  return 0;
}
