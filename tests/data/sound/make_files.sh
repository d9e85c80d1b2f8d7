#!/usr/bin/env bash
# Regenerates the checked-in sound fixtures with external tools (sox, lame),
# so the client's WAV reader and music player are tested on files it did not
# write itself. Run from this folder; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"

# 0.3 s, 440 Hz sine at half of full scale: 16-bit mono, the mixer's own rate.
sox -n -r 22050 -c 1 -b 16 -e signed-integer tone440_s16_mono_22k.wav synth 0.3 sine 440 vol 0.5
# 0.2 s, 440 Hz sine at half of full scale: unsigned 8-bit stereo at 11,025 Hz
# (converted on load).
sox -n -r 11025 -c 2 -b 8 -e unsigned-integer tone440_u8_stereo_11k.wav synth 0.2 sine 440 vol 0.5
# 1.5 s stereo tone encoded as MP3 for the music player.
sox -n -r 22050 -c 2 -b 16 -e signed-integer bgm_tone.tmp.wav synth 1.5 sine 330 vol 0.5
lame --quiet -b 64 bgm_tone.tmp.wav bgm_tone_1500ms.mp3
rm -f bgm_tone.tmp.wav
