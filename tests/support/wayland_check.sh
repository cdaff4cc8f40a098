#!/bin/sh
# The viewer as a native Wayland client: a headless weston is the
# compositor, the viewer opens a file on it (the shim, preloaded, reports
# the platform, title and status line and closes the window) and ends with
# status 0.  Skipped (77) without weston or Qt's Wayland plugin.
# usage: wayland_check.sh VIEWER SHIM DATA_FILE
set -u
viewer=$1
shim=$2
file=$3
command -v weston >/dev/null 2>&1 || { echo "weston is not installed"; exit 77; }
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -1)" ] ||
    { echo "Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

# The compositor's socket lives in a runtime folder of our own.
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=colvantrix-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --shell=kiosk-shell.so \
    --socket="$socket" --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston_pid=$!
cleanup() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
tries=0
while [ ! -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "FAIL: weston did not come up"
        cat "$runtime/weston.log"
        exit 1
    fi
    sleep 0.1
done

out=$(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
      QT_QPA_PLATFORM=wayland LD_PRELOAD="$shim" VIEWER_SHIM_ACTION=report \
      timeout 60 "$viewer" "$file" 2>&1)
rc=$?
echo "$out"
fail=0
[ "$rc" -eq 0 ] || { echo "FAIL: the viewer ended with $rc"; fail=1; }
echo "$out" | grep -qx "shim: platform=wayland" || { echo "FAIL: not on Wayland"; fail=1; }
echo "$out" | grep -qx "shim: title=Colvantrix - $(basename "$file")" ||
    { echo "FAIL: the window does not name the file"; fail=1; }
echo "$out" | grep -q "shim: status=[1-9][0-9]* rows x [1-9][0-9]* columns" ||
    { echo "FAIL: the status line does not tell rows and columns read"; fail=1; }
exit $fail
