#!/usr/bin/env bash
# Regenerates the checked-in picture fixtures with ImageMagick, so the
# client's PNG and JPEG readers are tested on files it did not write
# itself. Run from this folder; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"

# 6 x 3 PNG with alpha: left half opaque red, right half blue at alpha 128.
convert -size 3x3 xc:'rgba(255,0,0,1)' -size 3x3 xc:'rgba(0,0,255,0.50196)' +append \
  -define png:color-type=6 -strip png32:two_tone_alpha.png
# 5 x 2 opaque PNG (no alpha channel): one green row over one white row.
convert -size 5x1 xc:'rgb(0,255,0)' -size 5x1 xc:white -append -define png:color-type=2 -strip two_rows.png
# 24 x 16 JPEG: left half black, right half white (8x8 blocks fall on the edge).
convert -size 8x16 xc:black -size 16x16 xc:white +append -quality 95 -strip halves.jpg
# 16 x 8 colour JPEG of one orange tone (no chroma subsampling).
convert -size 16x8 xc:'rgb(200,100,50)' -type TrueColor -sampling-factor 1x1 -quality 95 -strip orange.jpg
