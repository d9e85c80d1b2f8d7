// The background-music stream: one compressed track (MP3 and whatever else
// the mixer decodes) read from a file, played once, with its own volume and a
// test for having reached its end. The mixer has one music stream, so only
// one of these plays at a time; starting one halts any other.
#pragma once

class PlatMusicStream {
 public:
  // Opens the audio output for the stream (the default format when nobody
  // has opened it). Null when no audio device opens.
  static PlatMusicStream* Create();
  ~PlatMusicStream();

  PlatMusicStream(const PlatMusicStream&) = delete;
  PlatMusicStream& operator=(const PlatMusicStream&) = delete;

  // Loads the track at a real (already resolved) path, replacing any loaded
  // one. Answers 0 when the file is missing or cannot be decoded.
  int Open(const char* realPath);
  // Plays the loaded track once from the start; 0 without a track.
  int Play();
  // Stops; a stopped track does not count as finished.
  void Stop();
  // Hundredths of a decibel, clamped to -10000 .. 0; kept across tracks.
  void SetVolume(int volume);
  int GetVolume() const;
  // 1 once a started track has played to its end by itself.
  int IsFinished() const;

 private:
  PlatMusicStream() = default;
  void ApplyVolume() const;

  void* m_pMusic = nullptr;  // the mixer's music object
  int m_iVolume = 0;
  int m_bStarted = 0;  // started and not stopped since
};
