#pragma once
// Names shared by every unit: project archive members, the project suffix and
// the palette editor's icons.

#include <string>

const std::string GRID_XML = "grid.xml";
const std::string PALETTES_XML = "palettes.xml";
const std::string REFRACTION_XML = "refraction.xml";
const std::string TOMODOC_XML = "tomodoc.xml";
const std::string TRACES_XML = "traces.xml";
const std::string PROJECT_EXTENSION = ".morvl";
const std::string ADD_HANDLE_ICON = ":/icons/add_icon.ico";
const std::string DELETE_HANDLE_ICON = ":/icons/delete_icon.ico";
const std::string HANDLE_COLOR_ICON = ":/icons/color-icon2.jpg";

// The program's version as shown in the title and the About box.
const std::string MORVELIAN_VERSION = "2025.0";
// The same with every part, as the update check compares it.
const std::string MORVELIAN_UPDATE_VERSION = "2025.0.0";
