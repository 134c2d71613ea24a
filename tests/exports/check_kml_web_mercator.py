"""Checks the survey-line KML of a line georeferenced in EPSG:3857 against
the closed-form inverse Web Mercator projection, to 1e-9 degrees.

usage: check_kml_web_mercator.py KML E1 N1 E2 N2 D0 X...

E1 N1 and E2 N2 are the first and last geophone, D0 the survey x of the
first geophone and X the survey x of each placemark, in placemark order.
"""
import sys
import xml.etree.ElementTree as ET

import numpy as np

R = 6378137.0
NS = "{http://www.opengis.net/kml/2.2}"

kml = sys.argv[1]
e1, n1, e2, n2, d0 = (float(a) for a in sys.argv[2:7])
xs = np.array([float(a) for a in sys.argv[7:]])

distance = xs - d0
length = np.hypot(e2 - e1, n2 - n1)
east = e1 + distance * (e2 - e1) / length
north = n1 + distance * (n2 - n1) / length
lon = np.degrees(east / R)
lat = np.degrees(2.0 * np.arctan(np.exp(north / R)) - np.pi / 2.0)

coordinates = [c.text.split(",") for c in ET.parse(kml).getroot().iter(NS + "coordinates")]
if len(coordinates) != len(xs):
    print(f"{len(coordinates)} placemarks, expected {len(xs)}")
    sys.exit(1)
written = np.array([[float(c[0]), float(c[1])] for c in coordinates])
error = np.abs(written - np.column_stack([lon, lat])).max()
print(f"largest difference {error:.3e} degrees")
sys.exit(0 if error <= 1e-9 else 1)
