#!/bin/sh
# The reader's results on Linux (the reference) and on Windows, compared
# bit for bit: the reader's fixtures, the examples, a seeded corpus of
# random tokens both as tokens and as data rows, and files of random bytes.
# usage: compare_windows.sh LINUX_READ_DUMP WINDOWS_READ_DUMP WINE SOURCE_DIR
set -u
linux=$1
windows=$2
wine=$3
src=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$linux" --corpus "$work" 20261216 100000 || { echo "FAIL: no corpus"; exit 1; }
# Copied under names of our own: on Windows "nul.dat" (one of the seeds)
# names the NUL device, whatever the folder, and is refused as not a
# regular file there.
for f in "$src"/tests/fuzz/seeds/open/*.dat "$src"/tests/e2e/fixture.dat "$src"/examples/*.dat; do
    cp "$f" "$work/copy_$(basename "$f")"
done
set -- "$work"/copy_*.dat "$work"/corpus.dat "$work"/bytes_*.dat "$work/missing.dat" "$work"
echo "$# files, $(wc -l < "$work/tokens.hex") tokens"

fail=0
"$linux" "$work/files.linux" "$@" || fail=1
"$wine" "$windows" "$work/files.windows" "$@" || fail=1
"$linux" --tokens "$work/tokens.linux" "$work/tokens.hex" || fail=1
"$wine" "$windows" --tokens "$work/tokens.windows" "$work/tokens.hex" || fail=1
[ "$fail" -eq 0 ] || { echo "FAIL: a dump did not complete"; exit 1; }

for kind in files tokens; do
    if cmp -s "$work/$kind.linux" "$work/$kind.windows"; then
        echo "$kind: $(wc -l < "$work/$kind.linux") lines identical"
    else
        echo "FAIL: $kind differ (Linux <, Windows >):"
        diff "$work/$kind.linux" "$work/$kind.windows" | head -20
        if [ "$kind" = tokens ]; then
            # Name the tokens behind the first differing lines.
            diff "$work/$kind.linux" "$work/$kind.windows" | grep -o '^[0-9]*' | head -5 |
                while read -r n; do echo "token $n: $(sed -n "${n}p" "$work/tokens.hex")"; done
        fi
        fail=1
    fi
done
exit $fail
