/*
 * Maps the dialog's two spelled-out labels to blank and tab; others pass through.
 */
#include "widgets/csv_separator.h"

std::string separatorFromLabel(const std::string& label) {
    if (label == "(blank space)") return " ";
    if (label == "(tab)") return "\t";
    return label;
}
