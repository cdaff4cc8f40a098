#!/usr/bin/python3
"""How the shipped viewer starts when it cannot show a window, or need not.

Runs the real binary in environments where no display can be reached, or
where the window system named cannot start, and with --help and --version.
Each must end by itself: status 255 and exactly one line on standard error
that names what could not be reached and how to do without a display, or
status 0 with the answer on standard output and nothing on standard error.
--check, --print and a mistake on the command line need no display and no
UI file either.
usage: viewer_start.py VIEWER VERSION FAILING_PLUGIN_DIR
FAILING_PLUGIN_DIR holds a platform plugin "failing" that warns and then
gives up with a fatal error while Qt starts it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

WITHOUT_DISPLAY = re.compile(r"xvfb-run -a.*QT_QPA_PLATFORM=offscreen")


FAILING_PLUGIN_DIR = None
RUNTIME_DIR = tempfile.mkdtemp(prefix="colvantrix-runtime-")


def bare_environment(**extra):
    """No display of any kind, whatever the machine running the test has.
    A runtime directory of its own, as a desktop session gives: without one
    Qt says so on stderr and makes one under /tmp."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                        "QT_QPA_PLATFORM_PLUGIN_PATH")}
    env["XDG_RUNTIME_DIR"] = RUNTIME_DIR
    env.update(extra)
    return env


def run(binary, args, env, cwd=None):
    try:
        done = subprocess.run([binary, *args], env=env, cwd=cwd, capture_output=True,
                              text=True, timeout=30)
    except subprocess.TimeoutExpired:
        raise AssertionError("did not end by itself (a window came up?)")
    return done.returncode, done.stdout, done.stderr


def expect_one_line(rc, stderr, *patterns):
    assert rc == 255, f"exit status {rc}, not 255; stderr: {stderr!r}"
    lines = stderr.splitlines()
    assert len(lines) == 1 and stderr.endswith("\n"), f"not one line on stderr: {stderr!r}"
    assert lines[0].startswith("colvantrix: "), lines[0]
    for p in patterns:
        assert re.search(p, lines[0]), f"{p!r} not in {lines[0]!r}"


def unreachable_cases(runtime_dir):
    """(name, arguments, environment, what the line must name)"""
    return [
        ("no display at all", [], bare_environment(), r"DISPLAY is not set"),
        ("DISPLAY names no server", [], bare_environment(DISPLAY=":4093"),
         r'X display ":4093"'),
        ("-display names no server", ["-display", ":4094"], bare_environment(DISPLAY=":4093"),
         r'X display ":4094"'),
        ("QT_QPA_PLATFORM names no plugin", [],
         bare_environment(QT_QPA_PLATFORM="nosuchplugin"), r'plugin "nosuchplugin".*QT_QPA_PLATFORM'),
        ("-platform names no plugin", ["-platform", "nosuchplugin"], bare_environment(),
         r'plugin "nosuchplugin".*-platform'),
        ("every entry of a list fails", [],
         bare_environment(QT_QPA_PLATFORM="nosuchplugin;xcb", DISPLAY=":4093"),
         r'"nosuchplugin".*X display ":4093"'),
        ("a plugin that starts with no screen", [],
         bare_environment(QT_QPA_PLATFORM="linuxfb:fb=/nonexistent/fb0"),
         r'"linuxfb".* cannot start'),
        ("a plugin that gives up while it starts", [],
         bare_environment(QT_QPA_PLATFORM="failing", QT_QPA_PLATFORM_PLUGIN_PATH=FAILING_PLUGIN_DIR),
         r'"failing" \(named by QT_QPA_PLATFORM\) cannot start'),
        ("a plugin that gives up, after one that is missing", ["-platformpluginpath",
                                                               FAILING_PLUGIN_DIR],
         bare_environment(QT_QPA_PLATFORM="nosuchplugin;failing"),
         r'no Qt platform plugin "nosuchplugin".*"failing" .*cannot start'),
        ("a Wayland compositor that is not there", [],
         bare_environment(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="nosuch-wayland-0",
                          XDG_RUNTIME_DIR=runtime_dir),
         r'"wayland"'),
    ]


def test_unreachable_display_ends_with_one_line(binary, version):
    failures = []
    for name, args, env, names in unreachable_cases(RUNTIME_DIR):
        try:
            rc, _, stderr = run(binary, [*args, "file.dat"], env)
            expect_one_line(rc, stderr, names, WITHOUT_DISPLAY)
        except AssertionError as e:
            failures.append(f"{name}: {e}")
    assert not failures, "\n  ".join([""] + failures)


def test_help_and_version_need_no_display(binary, version):
    cases = [
        (["--help"], r"^Usage: colvantrix \[OPTIONS\] \[FILE\]\n(.*\n)*.*xvfb-run -a"),
        (["-h"], r"^Usage: colvantrix \[OPTIONS\] \[FILE\]\n"),
        (["--version"], "^colvantrix " + re.escape(version) + "\n$"),
        (["-v"], "^colvantrix " + re.escape(version) + "\n$"),
        (["some.dat", "--version"], "^colvantrix " + re.escape(version) + "\n$"),
    ]
    for args, pattern in cases:
        # A display that is not there: the answer must not depend on one.
        rc, stdout, stderr = run(binary, args, bare_environment(DISPLAY=":4093"))
        assert rc == 0, f"{args}: exit status {rc}; stderr: {stderr!r}"
        assert stderr == "", f"{args}: stderr: {stderr!r}"
        assert re.search(pattern, stdout), f"{args}: stdout: {stdout!r}"


def test_modes_without_a_window_need_no_display_nor_ui_file(binary, version):
    with tempfile.TemporaryDirectory() as tmp:
        # A copy with no Colvantrix.uir beside it, and no display.
        os.mkdir(os.path.join(tmp, "bin"))
        lone = os.path.join(tmp, "bin", os.path.basename(binary))
        shutil.copy2(binary, lone)
        data = os.path.join(tmp, "a.dat")
        with open(data, "w") as f:
            f.write("1 2.5\n3 4\n")
        missing = os.path.join(tmp, "missing.dat")
        cases = [
            (["--check", data], 0, "^" + re.escape(data) + r": 2 rows x 2 columns\n(  .*\n)*$", ""),
            (["--check", data, missing], 2,
             re.escape(missing) + r": could not be opened: no such file\n$", ""),
            (["--print", data], 0, r"^1\t2\.5\n3\t4\n$", ""),
            (["--print", missing], 2, "^$",
             "^colvantrix: " + re.escape(missing) + " could not be opened: no such file\n$"),
            (["--foo", data], 2, "^$",
             r"^colvantrix: unknown option --foo \(colvantrix --help lists the options\)\n$"),
            ([data, data], 2, "^$", r"^colvantrix: the window opens one FILE.*--help.*\n$"),
        ]
        for args, status, out, err in cases:
            rc, stdout, stderr = run(lone, args, bare_environment(DISPLAY=":4093"), cwd=tmp)
            assert rc == status, f"{args}: exit status {rc}; stderr: {stderr!r}"
            assert re.search(out, stdout), f"{args}: stdout: {stdout!r}"
            assert re.search(err, stderr) if err else stderr == "", f"{args}: stderr: {stderr!r}"


def test_missing_ui_description_says_where_it_looked(binary, version):
    with tempfile.TemporaryDirectory() as tmp:
        os.mkdir(os.path.join(tmp, "bin"))
        lone = os.path.join(tmp, "bin", os.path.basename(binary))
        shutil.copy2(binary, lone)
        rc, _, stderr = run(lone, [], bare_environment(QT_QPA_PLATFORM="offscreen"), cwd=tmp)
        expect_one_line(rc, stderr, re.escape(os.path.join(tmp, "bin", "Colvantrix.uir")),
                        re.escape(os.path.join(tmp, "share", "colvantrix", "Colvantrix.uir")))


def main():
    global FAILING_PLUGIN_DIR
    binary, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    FAILING_PLUGIN_DIR = os.path.abspath(sys.argv[3])
    failed = 0
    try:
        for test in (test_unreachable_display_ends_with_one_line,
                     test_help_and_version_need_no_display,
                     test_modes_without_a_window_need_no_display_nor_ui_file,
                     test_missing_ui_description_says_where_it_looked):
            try:
                test(binary, version)
                print("PASS", test.__name__)
            except AssertionError as e:
                print("FAIL", test.__name__, "-", e)
                failed += 1
    finally:
        shutil.rmtree(RUNTIME_DIR, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
