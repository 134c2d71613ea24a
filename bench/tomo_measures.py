"""What the tomography comparison measures of a model against a ground.

true_rmse: the model's first-arrival times, traced again on the grounds' fine
lattice (tomo_grounds.first_arrivals), against picks; only picks > 0 count.

velocity_errors: models are sampled at the centres of a 0.25 m raster over
the line (x 0 .. 117.5 m, depth 0 .. half the line); the truth is the
ground's velocity at the same points. The mean absolute relative error is
taken where the given mask holds (the area both models cover); the bias
(mean signed relative error) below 20 m where each model's own rays go.
"""
import math

import numpy as np

from tomo_grounds import RECEIVER_X, first_arrivals

RASTER = 0.25
BIAS_DEPTH = 20.0


def true_rmse(velocity, picks_ms, lattice=None):
    """RMS (ms) of the times traced through velocity(x, depth) minus the picks > 0."""
    times = first_arrivals(velocity, lattice)
    used = picks_ms > 0
    return math.sqrt(np.mean((times[used] - picks_ms[used]) ** 2))


def raster():
    x = np.arange(RASTER / 2, RECEIVER_X[-1], RASTER)
    z = np.arange(RASTER / 2, np.ptp(RECEIVER_X) / 2, RASTER)
    xx, zz = np.meshgrid(x, z, indexing="ij")
    return xx.ravel(), zz.ravel()


def relative_errors(model_v, true_v):
    return (model_v - true_v) / true_v * 100.0


def mean_abs(errors, mask):
    return float(np.mean(np.abs(errors[mask]))) if mask.any() else float("nan")


def bias_below(errors, covered, depth, limit=BIAS_DEPTH):
    deep = covered & (depth > limit)
    return float(np.mean(errors[deep])) if deep.any() else float("nan")
