#!/usr/bin/python3
"""The shipped viewer in a real X window, driven as a person would.

Starts its own Xvfb on a free display, runs the viewer in it, types and
clicks with xdotool and reads the screen through Xlib.  Every wait is a
bounded poll for a condition.  usage: viewer_e2e.py VIEWER FIXTURE
"""
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops
from Xlib import X, Xatom, display, protocol

RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)
TIMEOUT = 15.0


def poll(condition, what, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Screen:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1100x800x24", "-nolisten", "tcp"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()
        self.x = display.Display(self.name)

    def close(self):
        self.x.close()
        self.server.terminate()
        self.server.wait(timeout=10)

    def env(self):
        e = dict(os.environ, DISPLAY=self.name)
        e.pop("QT_QPA_PLATFORM", None)
        e.pop("WAYLAND_DISPLAY", None)
        return e

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                              text=True, timeout=20).stdout

    def shot(self):
        root = self.x.screen().root
        geo = root.get_geometry()
        raw = root.get_image(0, 0, geo.width, geo.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (geo.width, geo.height), raw.data, "raw", "BGRX")

    def count(self, colour):
        return sum(1 for p in self.shot().getdata() if p == colour)

    def colours(self, *colours):
        data = list(self.shot().getdata())
        return {c: data.count(c) for c in colours}

    def main_window(self):
        ids = self.xdotool("search", "--onlyvisible", "--name", "^Colvantrix").split()
        return ids[0] if ids else None

    def dialog(self, title="Open Data File"):
        ids = self.xdotool("search", "--onlyvisible", "--name", "^" + title + "$").split()
        return ids[0] if ids else None

    def keys(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.15)

    def delete_window(self, window):
        """What a window manager's close button sends."""
        w = self.x.create_resource_object("window", int(window))
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()


class Viewer:
    def __init__(self, screen, binary, *args, env=None, cwd=None, extra_env=None):
        self.screen = screen
        env = dict(env or screen.env(), **(extra_env or {}))
        self.process = subprocess.Popen([binary, *args], env=env,
                                        cwd=cwd or os.path.dirname(binary),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_exit(self, timeout=TIMEOUT):
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def start(screen, binary, *args):
    viewer = Viewer(screen, binary, *args)
    window = poll(screen.main_window, "the main window")
    return viewer, window


def open_with_keyboard(screen, window, path):
    screen.keys(window, "alt+f", "o")
    dialog = poll(screen.dialog, "the file dialog")
    screen.xdotool("windowfocus", "--sync", dialog)
    screen.xdotool("type", "--delay", "10", path)
    screen.xdotool("key", "Return")
    poll(lambda: screen.dialog() is None, "the dialog to close")


def test_open_toggle_cancel_and_exit(screen, binary, fixture):
    viewer, window = start(screen, binary)
    try:
        open_with_keyboard(screen, window, fixture)
        poll(lambda: all(n > 30 for n in screen.colours(RED, BLUE, GREEN).values()),
             "red, blue and green curves")

        # The X-data box, clicked with the mouse: column 1 becomes the x
        # axis, so its red curve goes and the others stay.
        geo = screen.xdotool("getwindowgeometry", "--shell", window)
        pos = dict(line.split("=") for line in geo.split())
        screen.xdotool("mousemove", str(int(pos["X"]) + 15), str(int(pos["Y"]) + 37), "click", "1")
        poll(lambda: (lambda c: c[RED] == 0 and c[BLUE] > 30)(screen.colours(RED, BLUE)),
             "the red curve to go and the blue one to stay")

        # Cancel in the dialog changes nothing.
        before = screen.colours(RED, BLUE, GREEN)
        screen.keys(window, "alt+f", "o")
        dialog = poll(screen.dialog, "the file dialog")
        screen.xdotool("windowfocus", "--sync", dialog)
        screen.xdotool("key", "Escape")
        poll(lambda: screen.dialog() is None, "the dialog to close")
        time.sleep(0.3)
        assert screen.colours(RED, BLUE, GREEN) == before, "Cancel changed the graph"

        screen.keys(window, "alt+f", "x")
        assert viewer.wait_exit() == 0, "File > Exit did not end with status 0"
    finally:
        viewer.kill()


def test_file_argument_opens_at_start(screen, binary, fixture):
    viewer, window = start(screen, binary, fixture)
    try:
        poll(lambda: all(n > 30 for n in screen.colours(RED, BLUE, GREEN).values()),
             "the curves of the file named on the command line")
        title = screen.xdotool("getwindowname", window).strip()
        assert title == "Colvantrix - " + os.path.basename(fixture), "title: " + title
        screen.keys(window, "ctrl+q")
        assert viewer.wait_exit() == 0, "Ctrl+Q did not end with status 0"
    finally:
        viewer.kill()


def test_following_a_file_keeps_the_zoom(screen, binary, fixture):
    """A zoomed view stays as it is while the followed file grows, even when
    the new rows would change the fitted view completely."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "growing.dat")
        with open(path, "w") as f:
            for i in range(200):
                f.write(f"{i % 17} {(i * 7) % 23}\n")
        viewer, window = start(screen, binary, path)
        try:
            poll(lambda: all(n > 30 for n in screen.colours(RED, BLUE).values()), "the curves")
            screen.xdotool("mousemove", "0", "0")
            geo = screen.xdotool("getwindowgeometry", "--shell", window)
            pos = {k: int(v) for k, v in (line.split("=") for line in geo.split()) if k != "SCREEN"}

            def graph_area():
                # The window less its status bar, whose read report changes.
                return list(screen.shot().crop((pos["X"], pos["Y"], pos["X"] + pos["WIDTH"],
                                                pos["Y"] + pos["HEIGHT"] - 40)).getdata())

            screen.keys(window, "alt+f", "f")     # File > Follow changes
            fitted = graph_area()
            screen.keys(window, "plus", "plus", "plus")  # zoom in, no click on the graph
            poll(lambda: graph_area() != fitted, "the keys to zoom in")
            time.sleep(0.5)
            zoomed = graph_area()
            with open(path, "a") as f:
                for i in range(100):
                    f.write(f"{1000000 + i} {-1000000 - i}\n")
            time.sleep(2.0)
            assert graph_area() == zoomed, "the view changed when the followed file grew"
            # Home fits the view to everything read, the new rows included.
            screen.keys(window, "Home")
            poll(lambda: graph_area() not in (zoomed, fitted),
                 "the fitted view to take in the new rows")
            screen.keys(window, "ctrl+q")
            assert viewer.wait_exit() == 0, "Ctrl+Q did not end with status 0"
        finally:
            viewer.kill()


def follow(screen, binary, path):
    """Starts the viewer on `path` with Follow changes on, by --follow where
    the viewer has it and from the File menu otherwise, with the pointer off
    the graph so that no hover readout comes and goes."""
    usage = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=20).stdout
    if "--follow" in usage:
        viewer, window = start(screen, binary, "--follow", path)
    else:
        viewer, window = start(screen, binary, path)
        screen.keys(window, "alt+f", "f")
    screen.xdotool("mousemove", "0", "0")
    return viewer, window


def graph_box(screen, window):
    """The window less its status bar, whose read report changes."""
    geo = screen.xdotool("getwindowgeometry", "--shell", window)
    pos = {k: int(v) for k, v in (line.split("=") for line in geo.split()) if k != "SCREEN"}
    return (pos["X"], pos["Y"], pos["X"] + pos["WIDTH"], pos["Y"] + pos["HEIGHT"] - 40)


def ink_rows(image):
    """The rows of `image` that hold a pixel of the first three curve colours."""
    r, g, b = image.split()
    full = [c.point(lambda v: 255 if v == 255 else 0) for c in (r, g, b)]
    none = [c.point(lambda v: 255 if v == 0 else 0) for c in (r, g, b)]
    both = ImageChops.multiply
    ink = ImageChops.lighter(both(full[0], both(none[1], none[2])),
                             ImageChops.lighter(both(none[0], both(none[1], full[2])),
                                                both(none[0], both(full[1], none[2]))))
    width, height = ink.size
    return {y for y in range(height) if ink.crop((0, y, width, y + 1)).getbbox()}


def still_band(screen, box):
    """The rows the curves occupy once the picture has stopped changing,
    widened by a pixel each way for antialiasing."""
    last = [None]

    def settled():
        rows = ink_rows(screen.shot().crop(box))
        same = rows and rows == last[0]
        last[0] = rows
        return rows if same else None
    rows = poll(settled, "the curves to show and stay still")
    return {y + d for y in rows for d in (-1, 0, 1)}


def watch_band(screen, box, band, seconds):
    """Looks at the graph again and again for `seconds`: every curve pixel
    must lie in `band`, the rows a file of complete rows draws into."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        stray = ink_rows(screen.shot().crop(box)) - band
        assert not stray, f"a half-written row was drawn: curve pixels on {len(stray)} rows of" \
            f" the graph (between {min(stray)} and {max(stray)}) where complete rows draw none"


def prove_the_watch(screen, box, band, path):
    """A whole row far from the band must show outside it: otherwise the
    watch above could not have seen a half row either."""
    with open(path, "a") as f:
        f.write("5 5 5\n")
    poll(lambda: ink_rows(screen.shot().crop(box)) - band, "a row far below the others to show")


# A logger's row: the three curves stay on one level each, and any cut of
# the line reads as a number far from its level or as a missing item.
STEADY_ROW = "500000 510000 520000\n"


@contextlib.contextmanager
def steady_logger(screen, binary, name):
    """A followed file of steady rows, its picture settled: yields the path,
    the graph's box and the band its curves lie in.  Afterwards a whole row
    far from the band must show, which proves the watch could see a half."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, name)
        with open(path, "w") as f:
            f.write(STEADY_ROW * 300)
        viewer, window = follow(screen, binary, path)
        try:
            box = graph_box(screen, window)
            band = still_band(screen, box)
            yield path, box, band
            prove_the_watch(screen, box, band, path)
        finally:
            viewer.kill()


def test_block_buffered_logger_never_shows_half_a_row(screen, binary, fixture):
    """A logger whose output goes to the file through stdio's 4096-byte
    buffer: each write ends wherever the buffer filled, mid-number too, and
    rows come slowly, so the file rests with half a row for over a second."""
    with steady_logger(screen, binary, "logger.dat") as (path, box, band):
        # 21-byte rows in 4096-byte blocks: block k ends k bytes into a
        # row, so the blocks cut the row at every place in turn.
        stream = (STEADY_ROW * 1200).encode()
        with open(path, "ab", buffering=0) as f:
            for k in range(6):
                f.write(stream[k * 4096:(k + 1) * 4096])
                watch_band(screen, box, band, 1.4)


def test_a_pause_mid_line_never_shows_half_a_row(screen, binary, fixture):
    """A writer that stops halfway through a number for two seconds, three
    times: a pause does not finish a line."""
    with steady_logger(screen, binary, "paused.dat") as (path, box, band):
        cut = STEADY_ROW.index("51") + 2
        with open(path, "a", buffering=1) as f:
            for _ in range(3):
                f.write(STEADY_ROW[:cut])
                f.flush()
                watch_band(screen, box, band, 2.0)
                f.write(STEADY_ROW[cut:])
                f.flush()
                watch_band(screen, box, band, 0.4)


def test_a_restarted_logger_fits_the_view_again(screen, binary, fixture):
    """Copy-and-truncate under a zoomed view: the logger, holding the file
    open for appending, goes on at its start with rows of another range.
    The file is a new one, so the view fits it, as Home would."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "rotated.dat")
        logger = open(path, "a", buffering=1)
        viewer = None
        try:
            for i in range(200):
                logger.write(f"{i % 17} {(i * 7) % 23}\n")
            viewer, window = follow(screen, binary, path)
            box = graph_box(screen, window)
            poll(lambda: all(n > 30 for n in screen.colours(RED, BLUE).values()), "the curves")
            still_band(screen, box)
            fitted = screen.shot().crop(box)
            screen.keys(window, "plus", "plus", "plus")  # zoom in, no click on the graph
            poll(lambda: screen.shot().crop(box) != fitted, "the keys to zoom in")
            time.sleep(0.5)
            zoomed = screen.shot().crop(box)

            shutil.copy(path, path + ".1")
            os.truncate(path, 0)
            # Longer than before and written at once, right after the cut:
            # mostly the viewer meets a file that grew, whose first bytes
            # alone tell that it is another one.
            logger.write("".join(f"{5000 + 40 * (i % 25)}.5 {-3000 - 30 * (i % 11)}.25\n"
                                 for i in range(300)))
            logger.flush()
            # Fitted, one curve runs near the top and the other near the
            # bottom; the legend's samples alone span a few lines.
            def spread():
                shot = screen.shot().crop(box)
                rows = ink_rows(shot)
                return shot != zoomed and rows and max(rows) - min(rows) > (box[3] - box[1]) / 2
            poll(spread, "the curves of the new rows to fill the view", timeout=8)
            still_band(screen, box)
            shown = screen.shot().crop(box)
            screen.keys(window, "Home")
            time.sleep(1.0)
            assert screen.shot().crop(box) == shown, "the view was not fitted to the new rows"
        finally:
            logger.close()
            if viewer:
                viewer.kill()


def test_first_window_fits_the_screen_at_scale_factor_two(screen, binary, fixture):
    viewer = Viewer(screen, binary, fixture, extra_env={"QT_SCALE_FACTOR": "2"})
    try:
        window = poll(screen.main_window, "the main window")
        geo = screen.xdotool("getwindowgeometry", "--shell", window)
        pos = {k: int(v) for k, v in (line.split("=") for line in geo.split()) if k != "SCREEN"}
        assert pos["X"] >= 0 and pos["Y"] >= 0, f"window at {pos['X']},{pos['Y']}"
        assert pos["X"] + pos["WIDTH"] <= 1100 and pos["Y"] + pos["HEIGHT"] <= 800, \
            f"window of {pos['WIDTH']}x{pos['HEIGHT']} at {pos['X']},{pos['Y']} on a 1100x800 screen"
        screen.keys(window, "ctrl+q")
        assert viewer.wait_exit() == 0, "Ctrl+Q did not end with status 0"
    finally:
        viewer.kill()


def test_close_button_ends_with_zero(screen, binary, fixture):
    viewer, window = start(screen, binary)
    try:
        screen.delete_window(window)
        assert viewer.wait_exit() == 0, "closing the window did not end with status 0"
    finally:
        viewer.kill()


def test_missing_ui_description(screen, binary, fixture):
    with tempfile.TemporaryDirectory() as tmp:
        os.mkdir(os.path.join(tmp, "bin"))
        lone = os.path.join(tmp, "bin", os.path.basename(binary))
        shutil.copy2(binary, lone)
        viewer = Viewer(screen, lone)
        try:
            assert viewer.wait_exit() == 255, "expected exit status 255"
            assert screen.main_window() is None, "a window showed"
        finally:
            viewer.kill()


def everything_under(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.join(root, n) for n in dirs + files]
    return sorted(found)


def test_a_whole_session_writes_nothing(screen, binary, fixture):
    """Open through the dialog, reload, follow changes, copy, close: the
    viewer keeps no state, so no file may appear anywhere it could write."""
    with tempfile.TemporaryDirectory() as tmp:
        places = {name: os.path.join(tmp, name) for name in ("home", "runtime", "tmp", "cwd", "data")}
        for folder in places.values():
            os.mkdir(folder, 0o700)
        data = os.path.join(places["data"], "session.dat")
        shutil.copy(fixture, data)
        env = screen.env()
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                     "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"):
            env.pop(name, None)
        env.update(HOME=places["home"], XDG_RUNTIME_DIR=places["runtime"], TMPDIR=places["tmp"])
        viewer = Viewer(screen, binary, env=env, cwd=places["cwd"])
        try:
            window = poll(screen.main_window, "the main window")
            open_with_keyboard(screen, window, data)
            poll(lambda: all(n > 30 for n in screen.colours(RED, BLUE, GREEN).values()),
                 "the curves of the file chosen in the dialog")
            screen.keys(window, "F5")
            screen.keys(window, "alt+f", "f")  # File > Follow changes
            with open(data, "a") as f:
                f.write("9 9 9\n")
            time.sleep(1.5)
            screen.keys(window, "ctrl+c")
            time.sleep(0.3)
            screen.delete_window(window)
            assert viewer.wait_exit() == 0, "closing the window did not end with status 0"
        finally:
            viewer.kill()
        written = [p for name, folder in places.items() for p in everything_under(folder)
                   if p != data]
        assert not written, "written on its own: " + ", ".join(written)


def test_dates_tick_at_round_times(screen, binary, fixture):
    """A logger's CSV of dates and times, read as the status line suggests in
    one keystroke and drawn against column 1: the x axis ticks at round
    times of day with the date by its title, as the picture saved from the
    window's own Save graph as shows in its words."""
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "logger.csv")
        with open(data, "w") as f:
            f.write("time,temperature,pressure\n")
            for k in range(121):
                f.write("2026-12-18T%02d:%02d:00.250,%.2f,%.1f\n"
                        % (8 + k // 60, k % 60, 20 + k * 0.01, 1013 - k * 0.02))
        picture = os.path.join(tmp, "graph.svg")
        viewer, window = start(screen, binary, data)
        try:
            time.sleep(0.5)
            screen.keys(window, "ctrl+r", "alt+x")
            poll(lambda: screen.colours(BLUE)[BLUE] > 30, "the temperature curve against time")
            screen.keys(window, "ctrl+s")
            dialog = poll(lambda: screen.dialog("Save Graph"), "the save dialog")
            screen.xdotool("windowfocus", "--sync", dialog)
            screen.xdotool("type", "--delay", "10", picture)
            screen.xdotool("key", "Return")
            poll(lambda: os.path.exists(picture), "the picture to be written")
            poll(lambda: screen.dialog("Save Graph") is None, "the dialog to close")
            with open(picture, encoding="utf-8") as f:
                words = " ".join(f.read().split())
            tight = words.replace("> ", ">").replace(" <", "<")
            for label in ("08:30", "09:00", "09:30"):
                assert ">" + label + "<" in tight, "no tick label " + label + " in the picture"
            assert "2026-12-18" in words, "the date is not by the axis title"
            assert "+1.8e9" not in words and "1.8\u00b710" not in words, \
                "the time axis shows an offset of seconds"
            screen.keys(window, "ctrl+q")
            assert viewer.wait_exit() == 0, "Ctrl+Q did not end with status 0"
        finally:
            viewer.kill()


def main():
    binary, fixture = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is missing (scripts/setup installs it)")
            return 1
    screen = Screen()
    passed = failed = 0
    try:
        for test in (test_open_toggle_cancel_and_exit, test_file_argument_opens_at_start,
                     test_following_a_file_keeps_the_zoom,
                     test_block_buffered_logger_never_shows_half_a_row,
                     test_a_pause_mid_line_never_shows_half_a_row,
                     test_a_restarted_logger_fits_the_view_again,
                     test_first_window_fits_the_screen_at_scale_factor_two,
                     test_close_button_ends_with_zero,
                     test_missing_ui_description, test_a_whole_session_writes_nothing,
                     test_dates_tick_at_round_times):
            try:
                test(screen, binary, fixture)
                print("PASS", test.__name__)
                passed += 1
            except Exception as e:  # report and go on with the others
                print("FAIL", test.__name__, "-", e)
                failed += 1
    finally:
        screen.close()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
