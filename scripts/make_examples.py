#!/usr/bin/python3
"""Writes the example data files in examples/.

  waves.dat      time and three waves: plot against the row or column 1
  lissajous.dat  an X-data shape: check "X data" to see the figures
  ragged.dat     a logger that lost items: rows shorter than the first
"""
import math
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")


def write(name, rows):
    with open(os.path.join(here, name), "w") as f:
        for row in rows:
            f.write(" ".join(row) + "\n")


def waves():
    for r in range(2000):
        t = r * 0.01
        yield ["%.2f" % t,
               "%.5f" % (math.sin(t * 2) * 3),
               "%.5f" % (math.cos(t * 0.7) * 2 + 0.3 * math.sin(t * 9)),
               "%.5f" % (math.exp(-t / 8) * math.sin(t * 5) * 4)]


def lissajous():
    for r in range(3000):
        t = r * 2 * math.pi / 3000
        yield ["%.6f" % math.sin(3 * t),
               "%.6f" % math.sin(2 * t + math.pi / 4),
               "%.6f" % (0.5 * math.sin(4 * t)),
               "%.6f" % (0.8 * math.cos(5 * t))]


def ragged():
    for r in range(300):
        t = r * 0.05
        row = ["%.3f" % t, "%.4f" % math.sin(t), "%.4f" % math.cos(t)]
        if r % 37 == 36:
            row = row[:2]  # a lost item: this row's third cell reads 0
        yield row


if __name__ == "__main__":
    write("waves.dat", waves())
    write("lissajous.dat", lissajous())
    write("ragged.dat", ragged())
