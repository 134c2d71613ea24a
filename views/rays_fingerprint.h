#pragma once
// What the lines of a document's rays are drawn from, in one number: the
// rays node by node and the grid whose nodes place them. Lines built from
// rays with the same fingerprint are the same lines.

#include <cstdint>

class TomoDocument;

// 0 for no document, or one without grid.
std::uint64_t raysFingerprint(const TomoDocument* doc);
