#!/usr/bin/env bash
# Makes the media the local content server serves for the promoted apps: per app its two icons,
# and per language a banner and an interstitial picture (drawn from media/*.svg, rasterized with
# rsvg-convert) and the banner and rewarded clips (a moving test pattern with the app's icon and
# a tone, made with the ffmpeg command line). Output: OUT/vantrel/{platform}/{category}/AppsInfo/
# {bundle}/Resources/..., the paths the promoted apps' records point to.
#   make-media.sh OUT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
stage="$out/.stage"
rm -rf "$out/vantrel" "$stage"
mkdir -p "$stage"
font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ff=(ffmpeg -hide_banner -loglevel error -y -threads 1)
exact=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)

# bundle | name | category | colour | light colour | tone (Hz)
apps=(
  "com.vantrel.toddlepaint|Toddle Paint|Creativity|#e65a50|#fbd9d5|523"
  "com.vantrel.dinodraw|Dino Draw|Creativity|#5aaae6|#d6ebfa|392"
  "com.vantrel.puzzlepals|Puzzle Pals|Creativity|#78c86e|#dcf2d8|440"
  "com.vantrel.animalsounds|Animal Sounds|Learning|#f0c846|#fcf1c6|330"
  "com.vantrel.countingtrain|Counting Train|Learning|#aa6edc|#ecdcf8|494"
)
languages=(en de ru)
declare -A play=([en]="Play now!" [de]="Jetzt spielen!" [ru]="Играть!")

# The mascot's drawing, placed at (x, y) and scaled from its 256-unit box.
mascot() {
  local file="$1" x="$2" y="$3" s="$4"
  printf '<g transform="translate(%s %s) scale(%s)">%s</g>' "$x" "$y" "$s" "$(sed '1!b;/^<?xml/d' "$file")"
}

render() {  # svg text, width, height, png
  printf '%s' "$1" > "$4.svg"
  rsvg-convert -w "$2" -h "$3" "$4.svg" -o "$4"
  rm -f "$4.svg"
}

for row in "${apps[@]}"; do
  IFS='|' read -r bundle name category colour light tone <<< "$row"
  short="${bundle##*.}"
  art="$here/media/$short.svg"
  dir="$stage/$bundle"
  mkdir -p "$dir/Banner" "$dir/Interstitial" "$dir/Rewarded"
  icon="<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>
    <rect x='6' y='6' width='244' height='244' rx='56' fill='$light' stroke='$colour' stroke-width='12'/>
    $(mascot "$art" 24 24 0.8125)</svg>"
  render "$icon" 256 256 "$dir/IconBig.png"
  render "$icon" 128 128 "$dir/IconSmall.png"
  for lang in "${languages[@]}"; do
    cta="${play[$lang]}"
    banner="<svg xmlns='http://www.w3.org/2000/svg' width='640' height='100' viewBox='0 0 640 100'>
      <rect x='4' y='4' width='632' height='92' rx='46' fill='$light' stroke='$colour' stroke-width='8'/>
      $(mascot "$art" 20 6 0.34375)
      <text x='124' y='62' font-family='Comfortaa, DejaVu Sans' font-weight='bold' font-size='38' fill='#2b2233'>$name</text>
      <rect x='430' y='20' width='190' height='60' rx='30' fill='$colour' stroke='#2b2233' stroke-width='6'/>
      <text x='525' y='60' text-anchor='middle' font-family='Comfortaa, DejaVu Sans' font-weight='bold' font-size='24' fill='#ffffff'>$cta</text>
    </svg>"
    render "$banner" 640 100 "$dir/Banner/Banner_$lang.png"
    inter="<svg xmlns='http://www.w3.org/2000/svg' width='960' height='540' viewBox='0 0 960 540'>
      <rect width='960' height='540' fill='$light'/>
      <circle cx='120' cy='460' r='180' fill='$colour' opacity='0.25'/>
      <circle cx='880' cy='60' r='140' fill='$colour' opacity='0.25'/>
      $(mascot "$art" 40 70 1.6)
      <text x='700' y='200' text-anchor='middle' font-family='Comfortaa, DejaVu Sans' font-weight='bold' font-size='64' fill='#2b2233'>$name</text>
      <rect x='540' y='300' width='320' height='110' rx='55' fill='$colour' stroke='#2b2233' stroke-width='10'/>
      <text x='700' y='372' text-anchor='middle' font-family='Comfortaa, DejaVu Sans' font-weight='bold' font-size='44' fill='#ffffff'>$cta</text>
    </svg>"
    render "$inter" 960 540 "$dir/Interstitial/Interstitial_$lang.png"
    label="$name - $lang"
    # Banner clip: 2 s, the icon sliding across a test pattern; rewarded clip: 3 s, bigger.
    "${ff[@]}" -f lavfi -i "testsrc2=size=320x50:rate=15:duration=2" -loop 1 -i "$dir/IconSmall.png" \
      -f lavfi -i "sine=frequency=$tone:duration=2,volume=0.3" \
      -filter_complex "[1]scale=44:44[i];[0][i]overlay=x='mod(t*160,W+w)-w':y=3:shortest=1,drawtext=fontfile=$font:text='$label':fontsize=16:fontcolor=white:borderw=2:x=(w-tw)/2:y=(h-th)/2[v]" \
      -map "[v]" -map 2 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k -shortest \
      -movflags +faststart "${exact[@]}" "$dir/Banner/Banner_$lang.mp4"
    "${ff[@]}" -f lavfi -i "testsrc2=size=480x270:rate=15:duration=3" -loop 1 -i "$dir/IconBig.png" \
      -f lavfi -i "sine=frequency=$tone:duration=3,volume=0.3" \
      -filter_complex "[1]scale=128:128[i];[0][i]overlay=x='mod(t*200,W+w)-w':y=40:shortest=1,drawtext=fontfile=$font:text='$label':fontsize=28:fontcolor=white:borderw=3:x=(w-tw)/2:y=h-th-24[v]" \
      -map "[v]" -map 2 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 32k -shortest \
      -movflags +faststart "${exact[@]}" "$dir/Rewarded/Rewarded_$lang.mp4"
  done
  for platform in Android iOS; do
    dest="$out/vantrel/$platform/$category/AppsInfo/$bundle/Resources"
    mkdir -p "$(dirname "$dest")"
    cp -r "$dir" "$dest"
  done
done
rm -rf "$stage"
touch "$out/made.stamp"
