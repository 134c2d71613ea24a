// Reader of the exchange format ".otte": whitespace-separated words for the
// header and the shot indexes; every list fills the rest of its line, its
// numbers separated by ";" (blanks after a ";" allowed, a ";" after the last
// one too). After the header an optional line "uncertainty <ms>" carries
// the picks' uncertainty. Anything the layout does not place refuses the file.

#include <cmath>
#include <iostream>

#include "document/field_numbers.h"
#include "document/pick_field.h"
#include "document/traveltime_readers.h"

namespace {

// Only these characters count as blanks, so a carriage return left at a line's end is skipped like
// a space.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Walks through the lines word by word or list by list.
class Cursor {
public:
    // Keeps a reference to the lines, so they must outlive the cursor; the position is a line
    // index plus a character offset in it.
    explicit Cursor(const std::vector<std::string>& lines) : lines_(lines) {}

    // False at the end of the file.
    bool skipBlanks()
    {
        // Passes over blanks and over empty or all-blank lines, so blank lines may stand between
        // any two entries; on true the position rests on a non-blank character.
        while (line_ < lines_.size()) {
            const std::string& text = lines_[line_];
            while (pos_ < text.size() && isBlank(text[pos_]))
                ++pos_;
            if (pos_ < text.size())
                return true;
            ++line_;
            pos_ = 0;
        }
        return false;
    }

    // Takes the next word when it is `expected`; otherwise stays put.
    bool takeWord(const std::string& expected)
    {
        if (!skipBlanks())
            return false;
        const std::string& line = lines_[line_];
        std::size_t end = pos_;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        // The whole word must equal expected: with expected "uncertainty", a word "uncertainty2"
        // differs in length and is not taken.
        if (line.compare(pos_, end - pos_, expected) != 0)
            return false;
        pos_ = end;
        return true;
    }

    // May cross to a later line, so header words may be written one per line, as the writer does,
    // or several on one line.
    bool word(std::string& text)
    {
        if (!skipBlanks())
            return false;
        const std::string& line = lines_[line_];
        const std::size_t start = pos_;
        while (pos_ < line.size() && !isBlank(line[pos_]))
            ++pos_;
        text = line.substr(start, pos_ - start);
        return true;
    }

    // The rest of the line from the next word on.
    bool restOfLine(std::string& text)
    {
        if (!skipBlanks())
            return false;
        // A list always uses up its line: the cursor moves to the start of the next line, so
        // nothing can follow a list on the same line.
        text = lines_[line_].substr(pos_);
        ++line_;
        pos_ = 0;
        return true;
    }

    // What the current line holds after the cursor, blanks removed.
    std::string leftOnLine() const
    {
        // At the end of the file there is no line left, and the result is empty.
        return line_ < lines_.size() ? trimmedField(lines_[line_].substr(pos_)) : std::string();
    }

    // Line number, from 1, of the current position (one past the last line at the end).
    int lineNumber() const { return static_cast<int>(line_) + 1; }

private:
    const std::vector<std::string>& lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
};

// Picks in milliseconds are read as seconds when millis is set.
std::vector<double> readList(Cursor& in, const std::string& what, int& line, bool millis = false)
{
    std::string text;
    if (!in.restOfLine(text))
        throw LineRefusal{in.lineNumber(), "", what};
    // restOfLine has already moved on, so one less is the list's own line for the refusal message.
    line = in.lineNumber() - 1;
    std::vector<std::string> items;
    std::string::size_type start = 0;
    while (true) {
        // Splits at every ";": for "1; 2;" the items are "1", " 2" and "", and the empty last one
        // is dropped below, which leaves two numbers.
        const auto end = text.find(';', start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Only one trailing empty item is dropped, so "1;;" still keeps an empty item and is refused.
    if (trimmedField(items.back()).empty())
        items.pop_back();  // the ";" after the last number
    std::vector<double> values;
    for (const std::string& item : items) {
        double v = 0.0;
        if (trimmedField(item).empty())
            throw LineRefusal{line, text, what + ", one number between every two \";\""};
        // Pick lists go through readPickMilliseconds, which gives seconds and also refuses
        // negative times that are none of the document's markers.
        if (millis ? !readPickMilliseconds(item, true, v) : !readFieldNumber(item, true, v))
            throw LineRefusal{line, trimmedField(item),
                              (millis ? std::string(kPickFieldExpected) : "a number") + " in " + what};
        values.push_back(v);
    }
    if (values.empty())
        throw LineRefusal{line, text, what};
    return values;
}

// An x list and an elevation list of the same length.
std::vector<Pos2d> readPositions(Cursor& in, const std::string& what)
{
    int line = 0;
    // The same line variable is reused, so a length mismatch is reported on the elevation list's
    // line.
    const std::vector<double> xs = readList(in, "the x list of " + what, line);
    const std::vector<double> zs = readList(in, "the elevation list of " + what, line);
    // For example, x list "0;5;10" with elevation list "1;2" is refused as "2 elevations" where "3
    // elevations" were expected.
    if (zs.size() != xs.size())
        throw LineRefusal{line, std::to_string(zs.size()) + " elevations",
                      std::to_string(xs.size()) + " elevations, one per x of " + what};
    std::vector<Pos2d> positions;
    for (std::size_t j = 0; j < xs.size(); ++j)
        positions.push_back({xs[j], zs[j]});
    return positions;
}

// With the default lowest of 0, negative numbers are refused; the word stays on the current line,
// so lineNumber names the line the number came from.
long long readInteger(Cursor& in, const std::string& what, long long lowest = 0)
{
    std::string token;
    if (!in.word(token))
        throw LineRefusal{in.lineNumber(), "", what};
    long long value = 0;
    if (!readFieldInteger(token, value) || value < lowest)
        throw LineRefusal{in.lineNumber(), token, what};
    return value;
}

std::string indexRange(const std::string& what, std::size_t count)
{
    // With no spread or shot read, count - 1 would wrap around as an unsigned value, so the
    // message names the end of the file instead.
    if (count == 0)
        return "the end of the file (there is nothing " + what + " could name)";
    // With three spreads this gives "a spread index from 0 to 2".
    return what + " from 0 to " + std::to_string(count - 1);
}

void expectEndOfLine(const Cursor& in)
{
    const std::string left = in.leftOnLine();
    if (!left.empty())
        throw LineRefusal{in.lineNumber(), left, "the end of the line"};
}

}  // namespace

int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations, std::string& error, double& uncertaintyMs)
{
    // The outputs are cleared first; when a line is refused, they keep whatever was read before
    // it.
    uncertaintyMs = 0.0;
    shots.clear();
    spreads.clear();
    locations.clear();
    error.clear();

    std::vector<std::string> lines;
    if (!readTextLines(path, lines)) {
        std::cerr << "File " << path << " cannot be open." << std::endl;
        error = "The file " + path + " cannot be read.";
        return 1;
    }
    try {
        Cursor in(lines);
        std::string token;
        if (!in.word(token) || token != "otte")
            throw LineRefusal{in.lineNumber(), token, "the word otte that starts an exchange file"};
        double version = 0.0;
        if (!in.word(token) || !readFieldNumber(token, false, version))
            throw LineRefusal{in.lineNumber(), token, "the format version (a number)"};
        readInteger(in, "a whole number after the version");
        // Must be 0 or more; if it is larger than the number of spreads in the file, the next list
        // read reaches the end of the file and is refused there.
        const long long spreadCount = readInteger(in, "the number of spreads (a whole number)");
        // Only the spread count has to close its line: the words before it may be spread over
        // several lines.
        expectEndOfLine(in);
        // takeWord moves only on a match, so a file without the uncertainty line goes straight on
        // to the first x list.
        if (in.takeWord(kOtteUncertaintyWord)) {
            const std::string what = "the picks' uncertainty in ms (a number above 0)";
            // Checked before word(), which would otherwise cross to the next line and take the
            // first list's text as the value.
            if (in.leftOnLine().empty())
                throw LineRefusal{in.lineNumber(), "", what};
            // The negated comparison refuses NaN as well as 0 and negatives; isfinite refuses
            // infinity.
            if (!in.word(token) || !readFieldNumber(token, false, uncertaintyMs) || !(uncertaintyMs > 0.0) ||
                !std::isfinite(uncertaintyMs))
                throw LineRefusal{in.lineNumber(), token, what};
            expectEndOfLine(in);
        }

        for (long long i = 0; i < spreadCount; ++i)
            spreads.push_back(readPositions(in, "spread " + std::to_string(i)));
        for (const Pos2d& p : readPositions(in, "the shots"))
            locations.push_back({p.x, p.z, std::string()});

        // Shot blocks run to the end of the file.
        while (in.skipBlanks()) {
            const std::string spreadWhat = indexRange("a spread index", spreads.size());
            const long long spreadIndex = readInteger(in, spreadWhat);
            // readInteger has already refused negatives; this bounds the index from above by the
            // number of spreads read.
            if (spreadIndex >= static_cast<long long>(spreads.size()))
                throw LineRefusal{in.lineNumber(), std::to_string(spreadIndex), spreadWhat};
            const std::string shotWhat = indexRange("a shot index", locations.size());
            const long long shotIndex = readInteger(in, shotWhat);
            if (shotIndex >= static_cast<long long>(locations.size()))
                throw LineRefusal{in.lineNumber(), std::to_string(shotIndex), shotWhat};
            expectEndOfLine(in);

            const std::size_t receivers = spreads[static_cast<std::size_t>(spreadIndex)].size();
            // Names the block by its order among the blocks read, not by its shot index.
            const std::string timesWhat = "the picks of shot " + std::to_string(shots.size()) + " in ms";
            int line = 0;
            const std::vector<double> seconds = readList(in, timesWhat, line, true);
            // For example, 23 picks for a spread of 24 receivers are refused.
            if (seconds.size() != receivers)
                throw LineRefusal{line, std::to_string(seconds.size()) + " picks",
                              std::to_string(receivers) + " picks, one per receiver of spread " +
                                  std::to_string(spreadIndex)};
            ShotTimes shot;
            shot.spreadIndex = static_cast<int>(spreadIndex);
            shot.shotIndex = static_cast<int>(shotIndex);
            // The position is copied from the shot lists, so several blocks may name the same shot
            // and share its coordinates.
            shot.position = {locations[shot.shotIndex].x, locations[shot.shotIndex].z};
            shot.times = seconds;
            shots.push_back(std::move(shot));
        }
    } catch (const LineRefusal& refusal) {
        error = refusalText(path, refusal);
        return 1;
    }
    return 0;
}

// Reads the same way and throws the uncertainty away.
int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations, std::string& error)
{
    double uncertaintyMs = 0.0;
    return readOtteFile(path, shots, spreads, locations, error, uncertaintyMs);
}

// Keeps only the return value: 0 when the file was read, 1 when it was refused or could not be
// read.
int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations)
{
    std::string error;
    return readOtteFile(path, shots, spreads, locations, error);
}
