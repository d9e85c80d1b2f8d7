// A stand-in picture module for cache tests: pictures that remember what
// they decoded and on which thread they were finished, installed through
// the caches' picture functions. A file decodes when it exists and does not
// begin with "BAD"; a memory image decodes unless it begins with "BAD".
// Counts are kept under a lock, so loader-thread tests can read them.
#pragma once

#include <string>
#include <thread>

class BCImage;

struct FakeCachePicture {
  std::string source;  // the path or "memory"
  std::string bytes;
  int how = -1;
  int decoded = 0;
  int finished = 0;
  std::thread::id decodeThread;
  std::thread::id finishThread;
};

// Installs the fake functions and clears the counts.
void InstallFakeCachePictures();
FakeCachePicture* AsFakePicture(BCImage* picture);
// Decodes tried for a path (as the cache gave it), successful or not.
int FakePictureDecodes(const std::string& path);
int FakePictureDecodesTotal();
// Pictures created and not yet destroyed.
int FakePicturesAlive();
