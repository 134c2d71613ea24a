"""Solves a morvelian link graph with scipy.sparse.csgraph.dijkstra.

usage: scipy_dijkstra.py GRAPH SOURCE OUT     writes the distance of every node (float64)
       scipy_dijkstra.py GRAPH SOURCE --time  prints "seconds" for one solve (median of 3)

Parallel links (a shared cell edge is linked by both cells) are reduced to the
fastest one, since scipy's sparse matrices would add them.
"""
import sys
import time

import numpy as np
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import dijkstra


def load(path):
    with open(path, "rb") as f:
        n, m = np.fromfile(f, dtype="<i8", count=2)
        start = np.fromfile(f, dtype="<i8", count=n + 1)
        target = np.fromfile(f, dtype="<i4", count=m)
        weight = np.fromfile(f, dtype="<f8", count=m)
    source = np.repeat(np.arange(n, dtype=np.int64), np.diff(start))
    order = np.lexsort((weight, target, source))
    source, target, weight = source[order], target[order], weight[order]
    first = np.ones(m, dtype=bool)
    first[1:] = (source[1:] != source[:-1]) | (target[1:] != target[:-1])
    return csr_matrix((weight[first], (source[first], target[first])), shape=(n, n))


def main():
    graph = load(sys.argv[1])
    source = int(sys.argv[2])
    if sys.argv[3] == "--time":
        times = []
        for _ in range(3):
            t0 = time.perf_counter()
            dijkstra(graph, directed=True, indices=source)
            times.append(time.perf_counter() - t0)
        print(sorted(times)[1])
        return
    dist = dijkstra(graph, directed=True, indices=source)
    dist.astype("<f8").tofile(sys.argv[3])


if __name__ == "__main__":
    main()
