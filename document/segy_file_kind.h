#pragma once
// Telling a file that is no SEG-Y or SU file at all (a text file given the
// suffix, for one) from a SEG-Y or SU file the reader cannot lay out, so
// that its refusal names the real reason.

#include <string>

#include "byte_buffer.h"

// For a file whose layout failed: true, with the message replaced, when its
// bytes show it is not a file of that format at all.
bool explainNotSegy(const ByteView& bytes, std::string& message);
bool explainNotSu(const ByteView& bytes, std::string& message);
