#!/usr/bin/python3
"""The viewer under valgrind's memcheck, offscreen: started, a file opened
through File > Open..., the X-data box toggled, the window closed.

Fails when memcheck reports an error, or a definite leak, with one of our
own source files in its stack.  The platform's libraries report their own
(uninitialised reads in fontconfig, SIMD over-reads in Qt's string code,
caches never freed); those are counted and shown but are not ours.
usage: viewer_memcheck.py VIEWER SHIM FIXTURE SOURCE_ROOT
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    viewer, shim, fixture, root = (os.path.abspath(a) for a in sys.argv[1:5])
    if not shutil.which("valgrind"):
        print("valgrind is missing (scripts/setup installs it)")
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VIEWER_SHIM_ACTION="session",
                   VIEWER_SHIM_FILE=fixture)
        cmd = ["valgrind", "--tool=memcheck", "--trace-children=yes", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--num-callers=40", "--fullpath-after=",
               f"--log-file={tmp}/vg.%p.log", "env", f"LD_PRELOAD={shim}", viewer]
        run = subprocess.run(cmd, env=env, cwd=os.path.dirname(viewer), timeout=600,
                             capture_output=True, text=True)
        logs = [f for f in glob.glob(f"{tmp}/vg.*.log")
                if "Command: " + viewer in open(f).read()]
        # A copy the viewer forks only to start a helper (D-Bus looks for a
        # session bus that way) has the viewer's command too, and reports
        # as lost whatever only the viewer's other threads pointed to: the
        # viewer is the one whose parent is none of them.
        pids = {re.search(r"vg\.(\d+)\.log$", f).group(1) for f in logs}
        logs = [f for f in logs
                if re.search(r"Parent PID: (\d+)", open(f).read()).group(1) not in pids]
        if run.returncode != 0 or not logs:
            print(run.stderr[-3000:])
            print(f"the viewer ended with status {run.returncode}")
            return 1
        text = open(logs[0]).read()

    # An error is a block of "==pid== " lines that starts with its heading
    # and ends at a blank one.
    blocks, current = [], []
    for line in text.splitlines():
        body = re.sub(r"^==\d+== ?", "", line)
        if body.strip() == "":
            if current:
                blocks.append(current)
            current = []
        else:
            current.append(body)
    heading = re.compile(r"^(Invalid|Conditional jump|Use of uninitialised|Syscall param|"
                         r"Mismatched|Source and destination|Argument|.*definitely lost)")
    program = [root + "/" + d + "/" for d in ("app", "dataset", "graph", "uiruntime")]
    ours, theirs = [], 0
    for block in blocks:
        if not heading.match(block[0]):
            continue
        # Where it happened (or was allocated, for a leak): the first few
        # frames of the first stack.  Every error has main below it.
        stack = []
        for frame in block[1:]:
            if not frame.startswith(("   at ", "   by ")):
                break
            stack.append(frame)
        if any(p in frame for frame in stack[:4] for p in program):
            ours.append(block)
        else:
            theirs += 1
    for block in ours:
        print("\n".join(block))
        print()
    print(f"memcheck: {len(ours)} in our code, {theirs} in the platform's libraries")
    summary = re.findall(r"ERROR SUMMARY: .*", text)
    print(summary[-1] if summary else "no summary")
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())
