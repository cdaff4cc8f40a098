#!/usr/bin/python3
"""The save benchmark's reference: the picture `colvantrix FILE --save
OUT.png` draws, made with matplotlib the way its users make one: the file
read with numpy, each column a line with a marker at every point against the
row number, in the viewer's colours, 1000 x 700 pixels, saved as PNG.

usage: save_reference.py FILE OUT.png
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)
import numpy as np  # noqa: E402

COLOURS = ["#ff0000", "#0000ff", "#00ff00", "#00ffff", "#ff00ff",
           "#ffff00", "#800000", "#000080", "#008000", "#008080"]
DPI = 100
MARKER_PIXELS = 5  # the viewer's marker, across


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, out = sys.argv[1], sys.argv[2]
    columns = np.loadtxt(path, dtype=np.float32, ndmin=2)
    rows = np.arange(columns.shape[0])
    figure = plt.figure(figsize=(1000 / DPI, 700 / DPI), dpi=DPI)
    axes = figure.add_subplot()
    for k in range(min(columns.shape[1], len(COLOURS))):
        axes.plot(rows, columns[:, k], color=COLOURS[k], linewidth=1, marker="o",
                  markersize=MARKER_PIXELS * 72 / DPI, label=f"Column {k + 1}")
    axes.set_xlabel("Row")
    axes.legend(loc="upper right")
    figure.savefig(out, dpi=DPI)


if __name__ == "__main__":
    main()
