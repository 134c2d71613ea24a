// Reader of ".sgt" files (layout in sgt_file.h). Every line is read as
// written or the file is refused at it; nothing is guessed.

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "document/field_numbers.h"
#include "document/sgt_file.h"

namespace {

// The separators between words; '\n' is not one of them.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits at runs of blanks, so leading, trailing or doubled blanks make no empty word: " 1  2 "
// gives "1" and "2", a blank text gives none.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Walks through the lines that hold data, keeping the comment lines passed on
// the way: the one naming the measurement columns is among them.
class DataLines {
public:
    // Only a reference to the lines is kept, so they must outlive the walker, as they do in
    // readSgt.
    explicit DataLines(const std::vector<std::string>& lines) : lines_(lines) {}

    // The words of the next data line, its comment left out; false at the end.
    bool next(std::vector<std::string>& words)
    {
        // Cleared on each call, so comments holds only the comment lines between the previous data
        // line and this one; a comment after data on the same line is dropped, never collected.
        comments.clear();
        while (index_ < lines_.size()) {
            // The post-increment leaves index_ at the 1-based number of the line just read, which
            // is what lineNumber reports.
            const std::string& line = lines_[index_++];
            const auto hash = line.find('#');
            words = wordsOf(line.substr(0, hash));
            if (!words.empty()) {
                text_ = trimmedField(line.substr(0, hash));
                return true;
            }
            // A blank line adds nothing; a line with only a comment adds the text after its first
            // '#'.
            if (hash != std::string::npos)
                comments.push_back(line.substr(hash + 1));
        }
        words.clear();
        text_.clear();
        index_ = lines_.size() + 1;  // the line after the last one
        return false;
    }

    // Line number, from 1, of the last data line (one past the last line at the end).
    int lineNumber() const { return static_cast<int>(index_); }

    // The last data line without its comment, as the refusals show it.
    const std::string& text() const { return text_; }

    std::vector<std::string> comments;

private:
    const std::vector<std::string>& lines_;
    std::size_t index_ = 0;
    std::string text_;
};

std::string lowered(std::string text)
{
    // Each char goes through unsigned char so that tolower never gets a negative value for bytes
    // above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The column names of a comment that names s, g and t once each; empty otherwise.
std::vector<std::string> columnNames(const std::string& comment)
{
    std::vector<std::string> names = wordsOf(comment);
    for (std::string& name : names)
        name = lowered(name);
    // S, g and t must each appear exactly once, in any case: "# g s t err" gives g, s, t, err,
    // while "#x y" or "#s s g t" gives nothing.
    for (const char* needed : {"s", "g", "t"})
        if (std::count(names.begin(), names.end(), needed) != 1)
            return {};
    return names;
}

// A count line: one whole number above 0.
long long readCount(DataLines& in, const std::string& what)
{
    std::vector<std::string> words;
    const std::string expected = "the number of " + what + " (a whole number above 0)";
    if (!in.next(words))
        throw LineRefusal{in.lineNumber(), "", expected};
    long long count = 0;
    // A line of two numbers such as "12 34" is refused like a word; counts of 0 or below are
    // refused.
    if (words.size() != 1 || !readFieldInteger(words[0], count) || count < 1)
        throw LineRefusal{in.lineNumber(), in.text(), expected};
    return count;
}

std::vector<Pos2d> readPoints(DataLines& in, long long count)
{
    std::vector<Pos2d> points;
    std::size_t columns = 0;  // set by the first point: 2 (x z) or 3 (x y z)
    std::vector<std::string> words;
    for (long long k = 1; k <= count; ++k) {
        const std::string which = "point " + std::to_string(k) + " of " + std::to_string(count);
        const std::string layout = columns == 0   ? "x z or x y z"
                                   : columns == 2 ? "x z, as the points above,"
                                                  : "x y z, as the points above,";
        const std::string expected = layout + " of " + which;
        if (!in.next(words))
            throw LineRefusal{in.lineNumber(), "", expected};
        // The first point fixes the column count; if it has neither 2 nor 3 words, columns stays 0
        // and the size check refuses it.
        if (columns == 0 && (words.size() == 2 || words.size() == 3))
            columns = words.size();
        if (words.size() != columns)
            throw LineRefusal{in.lineNumber(), in.text(), expected};
        std::vector<double> values(columns);
        for (std::size_t i = 0; i < columns; ++i)
            if (!readFieldNumber(words[i], true, values[i]))
                throw LineRefusal{in.lineNumber(), words[i], "a number in " + which};
        // The first value and the last are kept, so "10 5 3" gives x 10 and z 3, its middle y
        // dropped.
        points.push_back({values[0], values[columns - 1]});
    }
    return points;
}

int readPointIndex(const DataLines& in, const std::string& word, std::size_t points, const std::string& what)
{
    const std::string expected = "a point number from 1 to " + std::to_string(points) + " for " + what;
    long long index = 0;
    if (!readFieldInteger(word, index) || index < 1 || index > static_cast<long long>(points))
        throw LineRefusal{in.lineNumber(), word, expected};
    // Turns the 1-based number in the file into a 0-based index: "3" gives 2; "0", or 6 among 5
    // points, is refused.
    return static_cast<int>(index - 1);
}

std::vector<SgtMeasurement> readMeasurements(DataLines& in, long long count, std::size_t points)
{
    std::vector<SgtMeasurement> measurements;
    // Keyed by the ordered pair, so a time from g to s is another measurement than one from s to
    // g; the value is the line of the first time, shown in the refusal.
    std::map<std::pair<int, int>, int> lineOfPair;  // one time per source and receiver
    std::vector<std::string> names = {"s", "g", "t"};
    std::vector<std::string> words;
    for (long long k = 1; k <= count; ++k) {
        const std::string which = "measurement " + std::to_string(k) + " of " + std::to_string(count);
        const bool more = in.next(words);
        // Only the comments right before the first measurement can name the columns, and when
        // several do the last one wins; without one the order stays s g t.
        if (k == 1)
            for (const std::string& comment : in.comments)
                if (!columnNames(comment).empty())
                    names = columnNames(comment);
        std::string columns;
        for (const std::string& name : names)
            columns += (columns.empty() ? "" : " ") + name;
        const std::string expected =
            "a line of the " + std::to_string(names.size()) + " numbers " + columns + " of " + which;
        if (!more)
            throw LineRefusal{in.lineNumber(), "", expected};
        if (words.size() != names.size())
            throw LineRefusal{in.lineNumber(), in.text(), expected};

        SgtMeasurement m;
        // Each word goes to the column its name gives; because s, g and t are each present exactly
        // once, all three fields are set, and any other column must be a number but is thrown
        // away.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string what = names[i] + " of " + which;
            if (names[i] == "s")
                m.source = readPointIndex(in, words[i], points, what);
            else if (names[i] == "g")
                m.receiver = readPointIndex(in, words[i], points, what);
            else if (names[i] == "t") {
                if (!readFieldNumber(words[i], true, m.time) || m.time <= 0.0)
                    throw LineRefusal{in.lineNumber(), words[i], "a time in seconds above 0 for " + what};
            } else {
                double ignored = 0.0;
                if (!readFieldNumber(words[i], true, ignored))
                    throw LineRefusal{in.lineNumber(), words[i], "a number for " + what};
            }
        }
        // Checked after every column is read, so the refusal shows the whole line and the line of
        // the earlier time.
        const auto [earlier, isNew] = lineOfPair.emplace(std::make_pair(m.source, m.receiver), in.lineNumber());
        if (!isNew)
            throw LineRefusal{in.lineNumber(), in.text(),
                              "another source or receiver than on line " + std::to_string(earlier->second) +
                                  " (one time per source and receiver)"};
        measurements.push_back(m);
    }
    return measurements;
}

}  // namespace

bool readSgt(const std::string& path, SgtData& data, std::string& error)
{
    // Both outputs are reset first, so nothing of an earlier read stays behind.
    data = SgtData();
    error.clear();
    std::vector<std::string> lines;
    if (!readTextLines(path, lines)) {
        error = "The file " + path + " cannot be read.";
        return false;
    }
    try {
        DataLines in(lines);
        // The counts, points and measurements are read in this order through one DataLines, each
        // step taking up the lines the one before left.
        const long long pointCount = readCount(in, "points");
        data.points = readPoints(in, pointCount);
        const long long measurementCount = readCount(in, "measurements");
        data.measurements = readMeasurements(in, measurementCount, data.points.size());
        std::vector<std::string> words;
        // Any data line left over is refused; only comments and blank lines may follow the last
        // measurement.
        if (in.next(words))
            throw LineRefusal{in.lineNumber(), in.text(),
                              "the end of the file after " + std::to_string(measurementCount) + " measurements"};
    } catch (const LineRefusal& refusal) {
        // Points already read are dropped too, so a refused file leaves data empty.
        data = SgtData();
        error = refusalText(path, refusal);
        return false;
    }
    return true;
}
