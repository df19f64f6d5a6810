#!/bin/sh
# Plays the game in a real X window with real input, for WindowProgramTest:
#   play_window.sh PROGRAM XGRAB DIR
# The help is confirmed, the shop opened and its carousel dragged, a run
# jumped with clicks, restart clicked, and a second run jumped with Space. It
# waits for each screen the program tells on its verbose console before it
# acts, and grabs the window's pixels of each screen into DIR.
P=$1 G=$2 D=$3
click() { xdotool mousemove --window "$W" "$1" "$2" click 1; }
# Waits until the program has told the line at least $2 times (default once),
# then $3 seconds (default 1.5) for the new screen's entry animation.
waitfor() {
  n=0
  until [ "$(grep -c -- "$1" "$D/out.txt")" -ge "${2:-1}" ]; do
    sleep 0.1
    n=$((n + 1))
    if [ $n -ge 600 ]; then
      echo "never came: $1 x${2:-1}" >>"$D/script.txt"
      kill "$PID"
      exit 4
    fi
  done
  sleep "${3:-1.5}"
}
"$P" --verbose --data-dir "$D/data" --report "$D/r.json" >"$D/out.txt" 2>&1 &
PID=$!
W=$(timeout 20 xdotool search --sync --name Pellora | head -1)
[ -n "$W" ] || { kill "$PID"; exit 3; }
# The loading screen shows for a second of game time: look often.
i=0
while [ $i -lt 30 ]; do "$G" "$W" "$D/boot$i.png"; sleep 0.15; i=$((i + 1)); done
waitfor "screen: HELP" 1 0
click 270 795
waitfor "screen: MENU"; "$G" "$W" "$D/menu.png"
click 75 810
waitfor "shop item: "; "$G" "$W" "$D/shop.png"
xdotool mousemove --window "$W" 430 450 mousedown 1
for x in 400 360 320 280 240 200 160; do xdotool mousemove --window "$W" $x 450; sleep 0.03; done
xdotool mouseup 1
waitfor "shop item: " 2; "$G" "$W" "$D/shop2.png"
click 60 65
waitfor "screen: MENU" 2; "$G" "$W" "$D/menu1b.png"
# Jumps are clicked at the right of the gap between the game-over card and
# its lottery bar, so a click that comes after a death presses no button.
click 270 500
waitfor "screen: PLAYING" 1 1; "$G" "$W" "$D/run.png"
for i in 1 2 3; do click 500 380; sleep 0.5; done
waitfor "screen: OVER" 1 3; "$G" "$W" "$D/over.png"
click 270 835
waitfor "screen: MENU" 3; "$G" "$W" "$D/menu2.png"
click 270 500
waitfor "screen: PLAYING" 2 1
for i in 1 2 3 4 5 6; do xdotool key --window "$W" space; sleep 0.4; done
waitfor "screen: OVER" 2 1
kill -TERM "$PID"
wait "$PID"
