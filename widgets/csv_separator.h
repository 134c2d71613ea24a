#pragma once
// The separator that a label of the CSV separator dialog stands for.

#include <string>

// "(blank space)" is one blank and "(tab)" one tab character; any other label
// is the separator itself. Only the combo box's index is language-proof, so
// the labels are the same in every translation.
std::string separatorFromLabel(const std::string& label);
