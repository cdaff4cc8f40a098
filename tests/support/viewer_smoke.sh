#!/bin/sh
# Runs the shipped viewer headless with the shim acting as the user.
# usage: viewer_smoke.sh VIEWER SHIM close|exit|missing-uir|broken-uir
set -u
viewer=$1
shim=$2
action=$3
export QT_QPA_PLATFORM=offscreen

tmp=""
if [ "$action" = missing-uir ] || [ "$action" = broken-uir ]; then
    # The binary alone, with no UI description beside it or under ../share,
    # or with one cut off in the middle of a tag.
    tmp=$(mktemp -d)
    mkdir -p "$tmp/bin"
    cp "$viewer" "$tmp/bin/"
    [ "$action" = broken-uir ] &&
        printf '<?xml version="1.0"?>\n<ui version="4.0">\n <widget class="QMainW' >"$tmp/bin/Colvantrix.uir"
    viewer="$tmp/bin/$(basename "$viewer")"
    action=close
    expect_rc=255
    expect_shown=0
else
    expect_rc=0
    expect_shown=1
fi

out=$(LD_PRELOAD="$shim" VIEWER_SHIM_ACTION=$action timeout 60 "$viewer" 2>&1)
rc=$?
[ -n "$tmp" ] && rm -rf "$tmp"
echo "$out"
echo "exit status: $rc"

fail=0
[ "$rc" -eq "$expect_rc" ] || { echo "FAIL: expected exit status $expect_rc"; fail=1; }
echo "$out" | grep -q "shim: windows shown=$expect_shown\$" ||
    { echo "FAIL: expected $expect_shown window(s) shown"; fail=1; }
if [ "$expect_rc" -eq 255 ]; then
    # One line says why; nothing else the start did speaks (the shim's
    # lines and Qt's notices about the environment aside).
    said=$(echo "$out" | grep -v -e '^shim: ' -e '^QStandardPaths: ')
    [ "$(echo "$said" | wc -l)" -eq 1 ] && echo "$said" | grep -q '^colvantrix: ' ||
        { echo "FAIL: expected one line that starts with colvantrix:"; fail=1; }
fi
if [ "$action" = close ] && [ "$expect_rc" -eq 0 ]; then
    # The close request only asks; the window stays until the program
    # discards it.
    echo "$out" | grep -q "shim: visible after close request=1" ||
        { echo "FAIL: the close request closed the window by itself"; fail=1; }
fi
exit $fail
