#!/usr/bin/python3
"""Pictures from the command line, as a user runs them: no display of any
kind, or one named that cannot be reached; status 0 and the picture, and
nothing else, written; or status 2, one line on standard error and nothing
written.

usage: picture_check.py PROGRAM DATA [--only-if-offered]
PROGRAM takes FILE --save PICTURE [--size WxH] [--scale S] [--x-data]
[--log-y] [--stacked] [--no-markers].  With --only-if-offered the check is
skipped (status 77) when PROGRAM --help does not offer --save.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

NOBODY = 65534


def bare_environment(place, unprivileged=False, **extra):
    """No display, whatever the machine running the test has; a home,
    caches and temporary folder that must stay empty, and a runtime folder
    of the user's own, as a login session gives."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                        "QT_QPA_PLATFORM_PLUGIN_PATH")}
    for name in ("HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        env[name] = place.home
    env["XDG_RUNTIME_DIR"] = place.runtime_nobody if unprivileged else place.runtime
    env.update(extra)
    return env


def environments(place):
    # Without XDG_RUNTIME_DIR (cron, a container) Qt makes a runtime folder
    # of its own in the temporary folder, which is therefore another one.
    no_runtime = bare_environment(place, TMPDIR=place.scratch)
    del no_runtime["XDG_RUNTIME_DIR"]
    return [
        ("no display", bare_environment(place)),
        ("QT_QPA_PLATFORM=xcb, no X server", bare_environment(
            place, QT_QPA_PLATFORM="xcb", DISPLAY=":4093")),
        ("QT_QPA_PLATFORM=wayland, no compositor", bare_environment(
            place, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="nowhere-4093")),
        ("no XDG_RUNTIME_DIR either", no_runtime),
    ]


def png_size(data):
    assert data.startswith(b"\x89PNG\r\n\x1a\n"), "not a PNG"
    return struct.unpack(">II", data[16:24])


def pdf_size(data):
    assert data.startswith(b"%PDF"), "not a PDF"
    box = re.search(rb"/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\]", data)
    assert box, "no page size in the PDF"
    return round(float(box.group(1))), round(float(box.group(2)))


def svg_size(data):
    assert data.startswith(b"<?xml") and b"<svg" in data, "not an SVG"
    box = re.search(rb'viewBox="0 0 ([0-9]+) ([0-9]+)"', data)
    assert box, "no view box in the SVG"
    return int(box.group(1)), int(box.group(2))


# (name, picture, options, how to measure it, the size it must have)
WRITTEN = [
    ("PNG at the window's size", "pic.png", [], png_size, (1000, 700)),
    ("PNG, given size at scale 2", "pic.png", ["--size", "300x200", "--scale", "2"],
     png_size, (600, 400)),
    ("SVG, extension in capitals, stacked, log y", "pic.SVG", ["--stacked", "--log-y"],
     svg_size, (1000, 700)),
    ("PDF against column 1, at scale 1.5", "pic.pdf",
     ["--x-data", "--size", "400x300", "--scale", "1.5"], pdf_size, (600, 450)),
]

# (name, picture, the data file, what the line must say, as an unprivileged user)
NOT_WRITTEN = [
    ("unknown extension, judged before reading", "pic.gif", "nothing.dat",
     r"^colvantrix: pic\.gif: the name must end in \.png, \.svg or \.pdf$", False),
    ("folder that does not exist", "missing/pic.png", "data.dat",
     r"^colvantrix: missing/pic\.png: that folder does not exist$", False),
    ("read-only folder", "locked/pic.png", "data.dat",
     r"^colvantrix: locked/pic\.png: no permission to write there$", True),
    ("data file that does not exist", "pic.png", "nothing.dat",
     r"^colvantrix: .*nothing\.dat could not be opened: no such file$", False),
    ("a folder of that name", "folder.png", "data.dat",
     r"^colvantrix: folder\.png: that is a folder$", False),
    ("a path through a file", "../data.dat/pic.png", "data.dat",
     r"^colvantrix: \.\./data\.dat/pic\.png: a part of that path is a file, not a folder$", False),
    ("a name longer than the system allows", "n" * 300 + ".png", "data.dat",
     r"^colvantrix: n+\.png: the name is longer than the system allows$", False),
]

# What the folder pictures go to holds before any is written.
OUT_BEFORE = ["folder.png", "locked"]


def files_under(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, n), folder) for n in dirs + files]
    return sorted(found)


class Place:
    """A folder to work in: the data, the folder pictures go to (the
    current one), a read-only folder in it, and a home that stays empty."""

    def __init__(self, data):
        self.top = tempfile.mkdtemp(prefix="colvantrix-picture-")
        os.chmod(self.top, 0o755)
        self.data = os.path.join(self.top, "data.dat")
        shutil.copyfile(data, self.data)
        os.chmod(self.data, 0o644)
        self.home = os.path.join(self.top, "home")
        self.scratch = os.path.join(self.top, "scratch")
        for folder in (self.home, self.scratch):
            os.mkdir(folder)
            os.chmod(folder, 0o777)
        self.runtime = os.path.join(self.top, "runtime")
        self.runtime_nobody = os.path.join(self.top, "runtime-nobody")
        for folder in (self.runtime, self.runtime_nobody):
            os.mkdir(folder, 0o700)
        if os.geteuid() == 0:
            os.chown(self.runtime_nobody, NOBODY, NOBODY)
        self.out = os.path.join(self.top, "out")

    def fresh_out(self):
        shutil.rmtree(self.out, ignore_errors=True)
        os.mkdir(self.out)
        os.chmod(self.out, 0o777)
        os.mkdir(os.path.join(self.out, "locked"))
        os.chmod(os.path.join(self.out, "locked"), 0o555)
        os.mkdir(os.path.join(self.out, "folder.png"))

    def remove(self):
        shutil.rmtree(self.top, ignore_errors=True)


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def run(program, args, env, cwd, unprivileged=False):
    # Root may write anywhere: a read-only folder is tried as nobody.
    drop = as_nobody if unprivileged and os.geteuid() == 0 else None
    try:
        done = subprocess.run([program, *args], env=env, cwd=cwd, capture_output=True,
                              timeout=60, preexec_fn=drop)
    except subprocess.TimeoutExpired:
        raise AssertionError("did not end by itself")
    return done.returncode, done.stderr.decode("utf-8", "replace")


def check_written(program, place, env, picture, options, measure, size):
    place.fresh_out()
    rc, err = run(program, [place.data, "--save", picture, *options], env, place.out)
    assert rc == 0 and err == "", f"status {rc}, stderr {err!r}"
    assert files_under(place.out) == sorted(OUT_BEFORE + [picture]), files_under(place.out)
    with open(os.path.join(place.out, picture), "rb") as f:
        got = measure(f.read())
    assert got == size, f"{got} where {size} was asked for"


def check_not_written(program, place, picture, data, line, unprivileged):
    place.fresh_out()
    env = bare_environment(place, unprivileged and os.geteuid() == 0)
    rc, err = run(program, [os.path.join(place.top, data), "--save", picture], env, place.out,
                  unprivileged)
    assert rc == 2, f"status {rc}, not 2; stderr {err!r}"
    assert err.endswith("\n") and len(err.splitlines()) == 1, f"not one line: {err!r}"
    assert re.search(line, err.rstrip("\n")), f"{err!r} does not match {line!r}"
    assert files_under(place.out) == OUT_BEFORE, files_under(place.out)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, data = os.path.abspath(sys.argv[1]), sys.argv[2]
    if "--only-if-offered" in sys.argv[3:]:
        offered = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
        if "--save" not in offered:
            print(f"SKIP: {program} --help does not offer --save")
            sys.exit(77)
    place = Place(data)
    cases = []
    for env_name, env in environments(place):
        name, picture, options, measure, size = WRITTEN[0]
        cases.append((f"{name}, {env_name}", lambda e=env, c=WRITTEN[0]: check_written(
            program, place, e, *c[1:])))
    for case in WRITTEN[1:]:
        cases.append((case[0], lambda c=case: check_written(
            program, place, bare_environment(place), *c[1:])))
    for case in NOT_WRITTEN:
        cases.append((case[0], lambda c=case: check_not_written(program, place, *c[1:])))
    failed = 0
    try:
        for name, check in cases:
            try:
                check()
                for folder in (place.home, place.runtime, place.runtime_nobody):
                    assert files_under(folder) == [], f"written in {folder}: {files_under(folder)}"
                print(f"ok - {name}")
            except AssertionError as e:
                failed += 1
                print(f"FAIL - {name}: {e}")
    finally:
        place.remove()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
