#!/usr/bin/env bash
# Makes the video tests' clips with the ffmpeg command line: a moving test pattern with a tone
# (1 s, 10 frames a second, 128x72), the same clip in a container the player refuses, and a clip
# whose frames are far over the player's pixel cap.
set -euo pipefail
out="$1"
mkdir -p "$out"
ff=(ffmpeg -hide_banner -loglevel error -y -threads 1)
exact=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)
"${ff[@]}" -f lavfi -i "testsrc2=size=128x72:rate=10:duration=1" -f lavfi -i "sine=frequency=440:duration=1" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k -shortest -movflags +faststart "${exact[@]}" \
  "$out/pattern.mp4"
"${ff[@]}" -i "$out/pattern.mp4" -c copy "${exact[@]}" "$out/pattern.mkv"
"${ff[@]}" -f lavfi -i "color=c=0x5aaae6:size=3840x2160:rate=10:duration=0.2" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -movflags +faststart "${exact[@]}" "$out/huge.mp4"
