#!/usr/bin/env bash
# The about panel from the right-click menu: it fades in at the centre of the screen with the
# version on its card, and fades out and goes away on a click.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop
# Timers four times slower (a fade of 1.6 s), so a loaded machine still sees the fade's steps.
export KELVO_TEST_TIME_SCALE=0.25
w_start "gaugeSize=50" "maximiseFormX= 200" "maximiseFormY= 100"

about_window() { e2e_role_windows "$KELVO_PID" kelvo-about | head -n1; }
about_mapped() { [ -n "$(about_window)" ]; }
# Brightness of one screen pixel (sum of R, G and B).
brightness() { e2e_pixel "$1" "$2" | awk '{ print $1 + $2 + $3 }'; }

cx=$((W_LEFT + 8 + 142))
cy=$((W_TOP + 14 + 142))
menu=
if id=$(e2e_popup_at "$cx" "$cy"); then
  menu=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
fi
e2e_check "right-click opens the menu" test -n "$menu"
read -r mx my <<<"${menu:-$cx $cy}"
xdotool mousemove $((mx + 40)) $((my + 12)) click 1 # the first item: About

# The card's title, where the centred panel will stand: (960 - 175 + 40, 540 - 337.5 + 70).
tx=825
ty=273
samples=()
for i in $(seq 12); do
  samples+=("$(brightness $tx $ty)")
done

e2e_check "about panel mapped" e2e_wait_for 5 about_mapped
win=$(about_window)
read -r ax ay < <(e2e_window_pos "$win")
e2e_eq "about panel centred horizontally" 785 "$ax"
e2e_check "about panel centred vertically (202.5, got $ay)" test "$ay" -ge 202 -a "$ay" -le 203

# The title brightens while the panel fades in (without a compositing manager the window's
# alpha darkens its colours instead of blending them with the desktop).
sleep 2
final=$(brightness $tx $ty)
w_keep_screenshot "about-shown"
e2e_check "card title bright when shown ($final)" test "$final" -gt 500
desktop=$(echo "$W_BACKGROUND" | awk '{ print $1 + $2 + $3 }')
card=()
for s in "${samples[@]}"; do
  [ "$s" = "$desktop" ] || card+=("$s")
done
e2e_check "faded in: samples on the card (${samples[*]}) start darker than $final" \
  test "${#card[@]}" -gt 0 -a "${card[0]:-$final}" -lt "$final"
rising=1
for ((i = 1; i < ${#card[@]}; i++)); do
  [ "${card[i]}" -ge "${card[i - 1]}" ] || rising=0
done
e2e_eq "brightness only rises while fading in" 1 "$rising"
e2e_check "the fade passed through a middle step" \
  sh -c "printf '%s\n' ${card[*]} | awk -v f=$final '\$1 > 0.1 * f && \$1 < 0.9 * f { m = 1 } END { exit !m }'"

# The version text in the card's upper right: bright pixels where the card is dark.
version_pixels=$(import -window root -crop "150x40+$((ax + 180))+$((ay + 20))" -depth 8 txt:- |
  awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ","); if (c[1] + c[2] + c[3] > 400) n++ } END { print n + 0 }')
e2e_check "version text visible in the upper right ($version_pixels bright pixels)" test "$version_pixels" -gt 30

# A click fades it out and hides it.
xdotool mousemove $((ax + 175)) $((ay + 600)) click 1
e2e_check "about panel gone after a click" e2e_wait_for 5 sh -c "! xwininfo -id $win | grep -q IsViewable"
e2e_check "the widget still runs" e2e_alive "$KELVO_PID"
w_keep_screenshot "about-closed"

w_finish
