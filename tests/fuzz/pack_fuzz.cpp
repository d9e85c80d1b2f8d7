// Packs (".PAK" data and ".PAH" index) with the patch merge: the input is
// the data file, the index file and up to four loose patch files (each a
// framed name and a framed body); the merged pack is then read by every
// name it lists and by the patch names.
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/pack_file.h"
#include "fuzz/fuzz_support.h"
#include "support/pack_writer.h"

namespace {
std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  const std::vector<std::vector<PackWriterFile>> packs = {
      {{"a.txt", "alpha"}, {"B.DDS", std::string(40, 'b')}, {"c", ""}},
      {{"only.bin", std::string(3, '\0')}},
  };
  for (const auto& files : packs) {
    WritePackPair("seedpack", files);
    std::string data = fuzz::ReadRealFile("seedpack.PAK"), index = fuzz::ReadRealFile("seedpack.PAH");
    std::string plain = fuzz::Framed(data) + fuzz::Framed(index);
    s.push_back(plain);
    s.push_back(plain + fuzz::Framed("a.txt") + fuzz::Framed("patched") + fuzz::Framed("new.txt") +
                fuzz::Framed("added"));
  }
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetWorkDir();
  fuzz::Parts in(data, size);
  fuzz::WriteFile("map/map0.PAK", in.Part());
  fuzz::WriteFile("map/map0.PAH", in.Part());
  std::vector<std::string> names;
  for (int i = 0; i < 4 && in.More(); ++i) {
    std::string name = in.Part(), body = in.Part();
    // Loose files are real files: keep their names plain.
    std::string plain;
    for (char c : name.substr(0, 40))
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.') plain += c;
    if (plain.empty() || plain == "." || plain == "..") continue;
    fuzz::WriteFile("patch/" + plain, body);
    names.push_back(plain);
  }
  BCPackFile pack;
  if (!pack.Open(".\\map\\map0")) return 0;
  if (!names.empty()) pack.ApplyPatchFiles(".\\patch\\*.*", ".\\patch\\");
  for (const std::string& name : names) {
    uint32_t n = 0;
    delete[] pack.ReadFile(name.c_str(), &n);
  }
  for (const char* name : {"a.txt", "B.DDS", "c", "only.bin"}) {
    uint32_t n = 0;
    delete[] pack.ReadFile(name, &n);
  }
  return 0;
}
