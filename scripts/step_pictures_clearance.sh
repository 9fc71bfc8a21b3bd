#!/usr/bin/env bash
# The explanation pictures of the continued-fraction steps are 160 x 85: a
# title bar, then the body inside a 1-pixel frame whose bottom edge is row 84.
# A body whose last text line reaches the three rows above that edge is moved
# up by 4 rows (into the blank under the title bar), so the line stands clear
# of the frame as in the other pictures. Pictures already clear are left as
# they are, so running it again changes nothing.
# Usage: scripts/step_pictures_clearance.sh [resources-dir]
set -eu
resources=${1:-"$(dirname "$0")/../resources"}
background='#FFFDF1'
for picture in "$resources"/CFexpandpic*.jpg "$resources"/CFcollapse*.jpg; do
  # The darkest pixel of rows 81 to 83 inside the frame.
  darkest=$(convert "$picture" -crop 156x3+2+81 +repage -colorspace gray -format '%[fx:int(255*minima)]' info:)
  [ "$darkest" -lt 128 ] || continue
  convert "$picture" \( +clone -crop 158x64+1+20 +repage \) -geometry +1+16 -composite \
    -fill "$background" -draw 'rectangle 1,80 158,83' -quality 95 "$picture"
  echo "moved up: $picture"
done
