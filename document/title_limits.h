#pragma once
// The profile title: the title field takes at most kMaxTitleCharacters
// UTF-16 units, each of which is at most 3 bytes of UTF-8, so a project
// holds a title of at most kMaxTitleBytes bytes.

#include <cstddef>

constexpr int kMaxTitleCharacters = 32767;
constexpr std::size_t kMaxTitleBytes = 3 * std::size_t(kMaxTitleCharacters);
