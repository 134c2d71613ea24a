#pragma once
// Saving a whole text file safely: the text goes to a temporary file beside
// the target, which replaces the target only once it is complete, so a
// failed write leaves an existing file as it was.

#include <string>

// False, with a message for the user in error, when the file cannot be written.
bool saveTextFile(const std::string& path, const std::string& text, std::string& error);
