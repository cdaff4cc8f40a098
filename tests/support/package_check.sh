#!/bin/sh
# Builds the Debian package from the build folder, checks it with lintian
# (no errors or warnings), appstreamcli and desktop-file-validate, unpacks
# it into a temporary folder and starts the viewer from there (headless,
# the shim acting as the user) with a file, which it must open.
# usage: package_check.sh CPACK BUILD_DIR SHIM DATA_FILE
set -u
cpack=$1
build=$2
shim=$3
file=$4
qt_version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
set -- "$work"/colvantrix_*_amd64.deb
[ -f "$1" ] || { echo "FAIL: no colvantrix_VERSION_amd64.deb"; ls "$work"; exit 1; }
deb=$1
echo "package: $(basename "$deb")"
fail=0
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6uitools6 libqcustomplot; do
    case "$depends" in
        *"$lib"*) ;;
        *) echo "FAIL: $lib missing from Depends"; fail=1 ;;
    esac
done

# The graph uses Qt's private headers: any other Qt may break it.
abi="qt6-base-abi (= $qt_version)"
case "$depends" in
    *"$abi"*) ;;
    *) echo "FAIL: Depends lacks $abi"; fail=1 ;;
esac
dpkg-query -W -f='${Provides}\n' libqt6core6 | grep -qF "$abi" ||
    { echo "FAIL: the Qt installed here does not provide $abi"; fail=1; }

lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 |
    grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || { echo "FAIL: lintian"; fail=1; }

root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
for f in usr/bin/colvantrix usr/share/colvantrix/Colvantrix.uir \
         usr/share/applications/colvantrix.desktop usr/share/mime/packages/colvantrix.xml \
         usr/share/icons/hicolor/scalable/apps/colvantrix.svg usr/share/man/man1/colvantrix.1.gz \
         usr/share/doc/colvantrix/copyright; do
    [ -f "$root/$f" ] || { echo "FAIL: $f not in the package"; fail=1; }
done
set -- "$root"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate --no-net "$1" || { echo "FAIL: appstreamcli validate"; fail=1; }
desktop-file-validate "$root/usr/share/applications/colvantrix.desktop" ||
    { echo "FAIL: desktop-file-validate"; fail=1; }

# From another folder, so only the unpacked UI description can be found.
name=$(basename "$file")
out=$(cd / && QT_QPA_PLATFORM=offscreen LD_PRELOAD="$shim" VIEWER_SHIM_ACTION=report \
      timeout 60 "$root/usr/bin/colvantrix" "$file" 2>&1)
rc=$?
echo "$out" | grep "shim:"
[ "$rc" -eq 0 ] || { echo "FAIL: the unpacked viewer ended with $rc"; fail=1; }
echo "$out" | grep -qx "shim: title=Colvantrix - $name" ||
    { echo "FAIL: the window does not name $name"; fail=1; }
echo "$out" | grep -q "shim: status=[1-9][0-9]* rows x [1-9][0-9]* columns" ||
    { echo "FAIL: the status line does not tell rows and columns read"; fail=1; }
exit $fail
