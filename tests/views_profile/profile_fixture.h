/*
 * Builds TomoGrid objects node by node for the profile view tests and reads a keyed text file of
 * inputs and expected per-cell layer values. handMadeGrid is the one builder: it places rows + 1
 * lines of nodes through a position callback and links each cell to nV top and nV bottom node
 * indices; flatGrid and LayersReference::grid both go through it. LayersReference::read must
 * succeed before grid() is called, since grid() indexes the node lines it parsed. referenceLayer
 * maps the file's column order to ProfileLayer, and buildAllLayers builds the velocity layer and
 * then the derived layers.
 */
#pragma once
// Grids built node by node for the profile view tests, and the numpy
// reference of make_profile_layers_reference.py.

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"
#include "views/vtkviewer.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A node position: x along the line and z, which flatGrid sets to the node line number.
struct NodeXZ {
    double x, z;
};

// rows x cols cells of nV nodes per side; node line `line` (0 = top) holds
// cols x (nV - 1) + 1 nodes placed by `node`.
inline TomoGrid* handMadeGrid(unsigned rows, unsigned cols, unsigned nV, double side,
                              const std::function<NodeXZ(unsigned line, unsigned k)>& node,
                              const std::vector<double>& slowness, const std::vector<double>& alpha,
                              const std::vector<bool>& drawn)
{
    // Returned as a raw pointer; the tests pass it straight to doc.grid.reset, which takes it
    // over.
    auto* grid = new TomoGrid();
    grid->righe = rows;
    grid->col = cols;
    grid->nV = nV;
    grid->aLato = side;
    // Neighbouring cells share their boundary nodes, so each cell adds nV - 1 nodes: 8 cells of 2
    // nodes per side give 8 x 1 + 1 = 9 nodes per line.
    const unsigned perLine = cols * (nV - 1) + 1;
    // rows + 1 node lines bound rows cells; index is the position in nodes, so ids run line by
    // line from the top.
    for (unsigned line = 0; line <= rows; ++line)
        for (unsigned k = 0; k < perLine; ++k) {
            GridNode n;
            const NodeXZ at = node(line, k);
            n.x = at.x;
            n.z = at.z;
            n.index = int(grid->nodes.size());
            grid->nodes.push_back(n);
        }
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c) {
            GridCell cell;
            // Cells are numbered row by row, so slowness, alpha and drawn must hold rows x cols
            // entries in that order.
            const std::size_t i = std::size_t(r) * cols + c;
            cell.index = int(i);
            cell.side = side;
            cell.slowness = slowness[i];
            cell.attenuationCoef = alpha[i];
            cell.to_be_draw = drawn[i];
            // Cell (r, c) takes nodes c(nV - 1) onward of line r on top and of line r + 1 below:
            // with nV 2 and 9 per line, cell (1, 3) gets top {12, 13} and bottom {21, 22}.
            for (unsigned j = 0; j < nV; ++j) {
                cell.top.push_back(int(r * perLine + c * (nV - 1) + j));
                cell.bottom.push_back(int((r + 1) * perLine + c * (nV - 1) + j));
            }
            grid->cells.push_back(cell);
        }
    return grid;
}

// A flat grid with 1 m cells starting at grid x 0, velocities given per cell.
inline TomoGrid* flatGrid(unsigned rows, unsigned cols, const std::vector<double>& velocity,
                          std::vector<bool> drawn = {}, std::vector<double> alpha = {})
{
    std::vector<double> slowness;
    for (double v : velocity)
        slowness.push_back(v == 0.0 ? 0.0 : 1.0 / v);
    // Empty drawn and alpha default to every cell drawn and 0.05 per cell, sized by velocity.
    if (drawn.empty())
        drawn.assign(velocity.size(), true);
    if (alpha.empty())
        alpha.assign(velocity.size(), 0.05);
    // Two nodes per side and 1 m cells; node k of line `line` sits at x = k, z = line.
    return handMadeGrid(rows, cols, 2, 1.0, [](unsigned line, unsigned k) { return NodeXZ{double(k), double(line)}; },
                        slowness, alpha, drawn);
}

inline double parseNumber(const std::string& word)
{
    double value = 0.0;
    // std::from_chars leaves value unchanged when the word does not parse, so such a word reads as
    // 0.
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// The numpy reference: inputs and the expected layers per cell.
struct LayersReference {
    // Names of the seven expected columns, in file order; referenceLayer gives the matching
    // ProfileLayer for the same index.
    static constexpr const char* layerNames[7] = {"velocity", "vertical_gradient", "normalized_gradient", "laplacian",
                                                  "density", "attenuation", "q_factor"};
    unsigned rows = 0, cols = 0, nodesPerSide = 0;
    double side = 0.0, xOffset = 0.0, qFrequency = 0.0;
    std::vector<std::vector<NodeXZ>> nodeLines;
    std::vector<double> slowness, alpha, density;
    std::vector<bool> drawn;
    // Per-cell positions and, per layer, the expected values, each appended once per `expected`
    // line.
    std::vector<double> x, y;
    std::vector<std::vector<double>> layers = std::vector<std::vector<double>>(7);
    // For each name, the two numbers of its `range` line.
    std::map<std::string, std::pair<double, double>> ranges;

    bool read(const std::string& path)
    {
        std::ifstream in(path);
        std::string line;
        // Each line is split on whitespace; the first word is the key, and on cell and expected
        // lines the second word is not read.
        while (std::getline(in, line)) {
            std::istringstream stream(line);
            std::vector<std::string> w;
            for (std::string word; stream >> word;)
                w.push_back(word);
            // Blank lines and lines whose first word starts with # are skipped.
            if (w.empty() || w[0][0] == '#')
                continue;
            const std::string& key = w[0];
            // Keys other than those below are ignored.
            if (key == "rows") rows = unsigned(std::stoi(w[1]));
            else if (key == "cols") cols = unsigned(std::stoi(w[1]));
            else if (key == "nodes_per_side") nodesPerSide = unsigned(std::stoi(w[1]));
            else if (key == "cell_side") side = parseNumber(w[1]);
            else if (key == "x_offset") xOffset = parseNumber(w[1]);
            else if (key == "q_freq") qFrequency = parseNumber(w[1]);
            else if (key == "node_line") {
                std::vector<NodeXZ> nodes;
                // From the third word on, words pair up as x and z; an odd word left at the end is
                // dropped.
                for (std::size_t i = 2; i + 1 < w.size(); i += 2)
                    nodes.push_back({parseNumber(w[i]), parseNumber(w[i + 1])});
                nodeLines.push_back(nodes);
            } else if (key == "cell") {
                slowness.push_back(parseNumber(w[2]));
                alpha.push_back(parseNumber(w[3]));
                drawn.push_back(w[4] == "1");
                density.push_back(parseNumber(w[5]));
            } else if (key == "expected") {
                x.push_back(parseNumber(w[2]));
                y.push_back(parseNumber(w[3]));
                for (std::size_t l = 0; l < 7; ++l)
                    layers[l].push_back(parseNumber(w[4 + l]));
            } else if (key == "range") {
                ranges[w[1]] = {parseNumber(w[2]), parseNumber(w[3])};
            }
        }
        // True only when rows was read and there is one expected line per cell, e.g. 40 for 5 x 8;
        // an unopened file leaves rows 0 and gives false.
        return rows > 0 && x.size() == std::size_t(rows) * cols;
    }

    TomoGrid* grid() const
    {
        return handMadeGrid(rows, cols, nodesPerSide, side,
                            [this](unsigned line, unsigned k) { return nodeLines[line][k]; }, slowness, alpha, drawn);
    }
};

inline std::string referencePath()
{
    return std::string(MORVELIAN_TEST_SOURCE) + "/views_profile/profile_layers_reference.txt";
}

// The layer order of the reference file and of ProfileLayer.
inline ProfileLayer referenceLayer(std::size_t i)
{
    const ProfileLayer order[7] = {ProfileLayer::Velocity,          ProfileLayer::VerticalGradient,
                                   ProfileLayer::NormalizedGradient, ProfileLayer::Laplacian,
                                   ProfileLayer::InformationDensity, ProfileLayer::Attenuation,
                                   ProfileLayer::QFactor};
    // i must be below 7.
    return order[i];
}

inline void buildAllLayers(vtkViewer& view)
{
    view.buildVelocityLayer();
    view.buildDerivedLayers();
}
