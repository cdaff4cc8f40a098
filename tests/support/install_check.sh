#!/bin/sh
# Installs the build into a temporary prefix, checks that everything is in
# its place, and starts the installed viewer (headless, the shim closing it).
# usage: install_check.sh BUILD_DIR SHIM
set -u
build=$1
shim=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
fail=0
for f in bin/colvantrix share/colvantrix/Colvantrix.uir share/applications/colvantrix.desktop \
         share/mime/packages/colvantrix.xml share/icons/hicolor/scalable/apps/colvantrix.svg; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f not installed"; fail=1; }
done
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/colvantrix.desktop" || fail=1
fi
# From another directory, so only the installed UI description can be found.
out=$(cd / && QT_QPA_PLATFORM=offscreen LD_PRELOAD="$shim" VIEWER_SHIM_ACTION=exit \
      timeout 60 "$prefix/bin/colvantrix" 2>&1)
rc=$?
echo "$out" | grep "shim:"
[ "$rc" -eq 0 ] || { echo "FAIL: the installed viewer ended with $rc"; fail=1; }
echo "$out" | grep -q "shim: windows shown=1" || { echo "FAIL: no window"; fail=1; }
exit $fail
