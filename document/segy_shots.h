#pragma once
// A SEG-Y or SU file holds one shot: its traces share one source position and
// one field record number. Files that gather several shots are told apart
// here, so that no shot is dropped or merged into another.

#include <cstddef>
#include <string>

#include "byte_buffer.h"
#include "segy_layout.h"

// The number of shots among the laid-out traces: distinct pairs of field
// record number (trace header bytes 9-12) and source position (x and y,
// scaled by the coordinate scalar). 0 for a file without traces.
std::size_t segyShotCount(const ByteView& bytes, const SegyLayout& layout);

// Why a file of several shots is refused.
std::string severalShotsMessage(std::size_t shots);
