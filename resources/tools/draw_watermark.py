"""Draws icons/watermark.png: a grey seismic wavelet with soft edges on a
transparent 4065 x 1717 canvas. Run: /usr/bin/python3 resources/tools/draw_watermark.py"""
import os

import numpy as np

from png_writer import write_png

WIDTH, HEIGHT = 4065, 1717
HERE = os.path.dirname(os.path.abspath(__file__))


def smooth_edge(distance, half_width, softness):
    """1 inside the stroke, 0 outside, with a smooth ramp of `softness` pixels."""
    t = np.clip((half_width - distance) / softness + 0.5, 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def main():
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float32)
    cx, cy = WIDTH / 2.0, HEIGHT / 2.0
    # A damped wavelet across the canvas (a first arrival and its coda).
    u = (x - cx) / (WIDTH * 0.42)
    envelope = np.exp(-3.0 * u * u)
    curve = cy - 0.36 * HEIGHT * envelope * np.sin(2.0 * np.pi * 2.2 * u)
    slope = np.gradient(curve, axis=1)
    distance = np.abs(y - curve) / np.sqrt(1.0 + slope * slope)
    alpha = smooth_edge(distance, 55.0, 60.0)
    # Two rings around the centre, like wave fronts.
    radius = np.hypot(x - cx, (y - cy) * 1.0)
    for ring in (0.30 * HEIGHT, 0.46 * HEIGHT):
        alpha = np.maximum(alpha, 0.6 * smooth_edge(np.abs(radius - ring), 22.0, 40.0))
    rgba = np.zeros((HEIGHT, WIDTH, 4), dtype=np.uint8)
    rgba[..., 0:3] = 128
    rgba[..., 3] = np.round(alpha * 90.0).astype(np.uint8)
    write_png(os.path.join(HERE, "..", "icons", "watermark.png"), rgba)


if __name__ == "__main__":
    main()
