#pragma once
// Whether an EPSG code names a projected coordinate reference system that
// PROJ knows (the georeference needs easting and northing in metres).

bool isKnownProjectedCrs(int epsgCode);
