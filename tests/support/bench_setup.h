// The set-up the benchmarks share: a temporary folder as the working
// directory for the run, and the null device as the program's device.
#pragma once

#include <string>

class GfxNullDevice;

// A folder made from a mkdtemp pattern ("/tmp/name_XXXXXX") and entered; at
// its end the working directory goes back to /tmp and the folder is removed.
class BenchTempDir {
 public:
  BenchTempDir() = default;
  ~BenchTempDir();
  BenchTempDir(const BenchTempDir&) = delete;
  BenchTempDir& operator=(const BenchTempDir&) = delete;

  // Makes the folder and changes into it; 1, or 0 when either fails.
  int Enter(const char* pattern);

  std::string m_path;  // empty until made
};

// A null device with a back buffer of the size, started and installed as
// g_pD3DDevice; nullptr (and nothing installed) when it does not start.
GfxNullDevice* StartNullDevice(int width, int height);
