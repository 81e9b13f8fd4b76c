#!/usr/bin/env bash
# A click on "OK" while a Chinese input method is composing in a box: the box
# takes the composed text first, and the click then computes with it. Under
# ibus with libpinyin and under fcitx5 with pinyin, in Chinese mode, with
# LANG=zh_CN.UTF-8. Run it through scripts/x11-session.sh inside dbus-run-session: each
# input method lives on that private bus, and all they write in a scratch
# folder.
# Usage: input_method.sh PROGRAM
set -u
program=$1
runtime=$(mktemp -d)
app_pid= im_pid=
. "$(dirname "$0")/../support/checks.sh"

cleanup() {
  stop_program
  stop_input_method
  rm -rf "$runtime"
}
trap cleanup EXIT

# Left, top, width and height of a window on the screen.
screen_rect() {
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/^ *Width: *//p; s/^ *Height: *//p' | xargs
}

stop_program() {
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }
  app_pid=
}

stop_input_method() {
  [ -n "$im_pid" ] && { kill "$im_pid" 2>/dev/null; wait "$im_pid" 2>/dev/null; }
  im_pid=
}

# Every setting and every word learnt stays in this folder.
export HOME=$runtime XDG_CONFIG_HOME=$runtime/config XDG_CACHE_HOME=$runtime/cache XDG_DATA_HOME=$runtime/data
export GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
# The system's zh_CN.UTF-8 locale, or else one made here for this test alone
# (which takes some seconds).
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  mkdir -p "$runtime/locale" && localedef -i zh_CN -f UTF-8 "$runtime/locale/zh_CN.UTF-8" ||
    { echo "cannot make the zh_CN.UTF-8 locale" >&2; exit 1; }
  export LOCPATH=$runtime/locale
fi
export LANG=zh_CN.UTF-8
unset LC_ALL LANGUAGE
# The same for what the bus starts on request (ibus's portal).
dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME GSETTINGS_BACKEND NO_AT_BRIDGE \
  ${LOCPATH:+LOCPATH} LANG DISPLAY || { echo "no session bus" >&2; exit 1; }

ibus_ready() { [ "$(ibus engine 2>/dev/null)" = libpinyin ]; }

start_ibus() {
  export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
  # The panel sets the first engine of this list once it runs; the engine
  # set before would be replaced.
  gsettings set org.freedesktop.ibus.general preload-engines "['libpinyin']"
  ibus-daemon >"$runtime/ibus.log" 2>&1 &
  im_pid=$!
  eventually ibus_ready || { fail "ibus runs with libpinyin" "$(cat "$runtime/ibus.log")"; return 1; }
}

# Asking the bus whether the name is taken; asking fcitx5 itself would have
# the bus start a second one.
fcitx5_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}

start_fcitx5() {
  export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
  printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=pinyin' '' \
    '[Groups/0/Items/0]' 'Name=keyboard-us' 'Layout=' '' '[Groups/0/Items/1]' 'Name=pinyin' 'Layout=' '' \
    '[GroupOrder]' '0=Default' >"$XDG_CONFIG_HOME/fcitx5/profile"
  # No window with the input method's name when it is switched on: the one
  # window is then the candidate window.
  printf '%s\n' '[Behavior]' 'ShowInputMethodInformation=False' 'ShowFirstInputMethodInformation=False' \
    >"$XDG_CONFIG_HOME/fcitx5/config"
  fcitx5 --disable=wayland,waylandim >"$runtime/fcitx5.log" 2>&1 &
  im_pid=$!
  eventually fcitx5_on_bus || { fail "fcitx5 runs" "$(cat "$runtime/fcitx5.log")"; return 1; }
}

fcitx5_chinese_mode() { fcitx5-remote -o && [ "$(fcitx5-remote)" = 2 ] && [ "$(fcitx5-remote -n)" = pinyin ]; }

# Opens the program with the heads filled in and "250" in the box for the
# diameter, and composes "ni" after it. Edit1 is read last: "OK" computes
# without an error if the click comes before the commit. The composition is
# in Edit1 because the candidate window opens below the caret: under Edit3
# the one of ibus lies over most of "OK", and a click there picks a candidate
# and never reaches the program. Edit4 shows "250" too, for the ink of that
# text without a caret.
compose_in_edit1() {
  local im=$1 candidates=$2
  "$program" >"$runtime/program.log" 2>&1 &
  app_pid=$!
  main=$(wait_window '^Form1$') || { fail "$im: the window Form1 appears"; return 1; }
  activate "$main"
  eventually active "$main" || { fail "$im: the window Form1 is active"; return 1; }
  if [ "$im" = fcitx5 ]; then
    eventually fcitx5_chinese_mode || { fail "$im: pinyin in Chinese mode"; return 1; }
  fi
  # No Shift: a Shift pressed and released alone switches libpinyin to English.
  key Tab; xdotool type --delay 30 50
  key Tab; xdotool type --delay 30 40
  key Tab; xdotool type --delay 30 250
  key Tab Tab Tab Tab; xdotool type --delay 30 250 # OK, 取消, 退出, Edit1
  eventually edit1_shows_plain_text || { fail "$im: Edit1 shows 250"; return 1; }
  xdotool type --delay 100 ni
  candidate_window=$(wait_window "$candidates") || { fail "$im: the candidate window opens"; return 1; }
  # The composition reaches the box over the input method's connection with
  # the program, which need not come before its candidate window shows.
  eventually edit1_composes || { fail "$im: Edit1 shows the composition"; return 1; }
}

# The dark pixels of an edit box at the place given in the window: its
# sunken frame, its text, the caret, a composition with its underline.
ink() {
  import -window "$main" -crop "81x21+$1" +repage png:- 2>/dev/null |
    convert png:- -colorspace gray -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:
}
edit1_ink() { ink 192+56; }
edit4_ink() { ink 208+280; }
# The caret is one line of the text's height, far less ink than "ni" or "你"
# and its underline.
caret_ink=13
edit1_shows_plain_text() { [ "$(edit1_ink)" -ge "$(edit4_ink)" ]; }
edit1_composes() { [ "$(edit1_ink)" -gt $(($(edit4_ink) + caret_ink + 4)) ]; }

# Whether the point lies outside the rectangle "left top width height".
outside() {
  local x=$1 y=$2 left top width height
  read -r left top width height <<<"$3"
  [ "$x" -lt "$left" ] || [ "$x" -ge $((left + width)) ] || [ "$y" -lt "$top" ] || [ "$y" -ge $((top + height)) ]
}

# The text of the focused box: select all, copy, read the clipboard once the
# program has taken it.
focused_text() {
  printf 'unread' | xclip -selection clipboard
  key ctrl+a ctrl+c
  eventually clipboard_taken
  xclip -o -selection clipboard 2>/dev/null
}
clipboard_taken() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != unread ]; }

# Clicks the middle of "OK": the error box shows that the click computed with
# a text that is no number, and Edit1 holds the committed text.
click_ok_during_composition() {
  local im=$1 candidates=$2 composed=$3 x y title error_box
  compose_in_edit1 "$im" "$candidates" || return
  read -r x y _ <<<"$(screen_rect "$main")"
  x=$((x + 208 + 40)) y=$((y + 208 + 12))
  outside "$x" "$y" "$(screen_rect "$candidate_window")" ||
    { fail "$im: the candidate window leaves OK free" "$(screen_rect "$candidate_window")"; return; }
  xdotool mousemove --sync "$x" "$y" click 1
  title=$(basename "$program") # the error box's title: the file name up to its first dot
  if error_box=$(wait_window "^${title%%.*}\$"); then
    pass "$im: one click on OK during the composition opens the error box"
    activate "$error_box"
    key Return
  else
    fail "$im: one click on OK during the composition opens the error box"
  fi
  key Tab Tab Tab # from OK to Edit1
  expect_eq "$im: the box holds the committed composition" "$(focused_text)" "250$composed"
}

if start_ibus; then
  click_ok_during_composition ibus '^ibus-ui-gtk3$' 你
  stop_program
  stop_input_method
fi
if start_fcitx5; then
  click_ok_during_composition fcitx5 '^Fcitx5 Input Window$' ni
  stop_program
  stop_input_method
fi

[ "$passed" -gt 0 ] || fail "an input method runs"
finish
