// The refraction dialog's exports through the real main window: the PNG of
// velocity plot and profile, the CSV read back with numpy, cancelled and
// failed exports.
#include "refraction_window_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>

namespace {

// Opaque ARGB forms of the velocity colours 0x008000 and 0x008080 used for v1 and v2.
const QRgb kGreen = 0xff008000, kCyan = 0xff008080;

// Counts pixels of exactly this colour in the rows from fromRow up to, but not including, toRow,
// across the full width.
int countPixels(const QImage& image, QRgb colour, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Chooses the path in the file dialog, recording the folder it started in.
ModalScript::Step saveAs(const QString& path, QString* startFolder = nullptr)
{
    // The path is copied into the step. startFolder must still exist when the file dialog appears.
    return [path, startFolder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        if (startFolder)
            *startFolder = dialog->directory().absolutePath();
        typeIntoFileDialog(modal, QString(), path);
    };
}

// Captures the command's standard output. A non-zero exit prefixes "FAILED: " so that the row
// checks print it. If popen fails, the result is empty.
std::string runPython(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        if (pclose(pipe) != 0)
            output = "FAILED: " + output;
    }
    return output;
}

// The C and C++ locales of an Italian desktop for the life of the object,
// when installed.
class ItalianDesktop {
public:
    // The std::locale constructor throws std::runtime_error for an uninstalled locale name. In
    // that case active stays false and neither locale is changed.
    ItalianDesktop()
    {
        try {
            previous = std::locale::global(std::locale("it_IT.UTF-8"));
            std::setlocale(LC_ALL, "it_IT.UTF-8");
            active = true;
        } catch (const std::runtime_error&) {
        }
    }
    ~ItalianDesktop()
    {
        if (!active)
            return;
        // Restores the previous C++ global locale. The C locale is set to "C", not to what it was
        // before.
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
    bool active = false;

private:
    std::locale previous;
};

class RefractionExports : public RefractionWindow {
protected:
    void SetUp() override
    {
        RefractionWindow::SetUp();
        // When the base SetUp left no window, there is nothing to prepare.
        if (!window)
            return;
        folder = QString::fromStdString(home) + "/exports";
        QDir().mkpath(folder);
    }
    QString folder;
};

TEST_F(RefractionExports, PictureHoldsVelocitiesAboveTheProfile)
{
    useSurvey(refraction_synthetic::twoLayers());
    const QString picture = folder + "/profile.png", table = folder + "/results.csv";
    QString csvStart;
    runCommand(
        [&](RefractionProcessingDialog& dialog) {
            build(dialog);
            dialog.ui->exportRefPNGButton->click();
            // The dialog remembers the folder of the last export, and the CSV file dialog starts
            // there.
            EXPECT_EQ(dialog.lastExportFolder, folder);
            dialog.ui->pushButton->click();
        },
        {saveAs(picture), saveAs(table, &csvStart), chooseSeparator(1)});
    EXPECT_EQ(csvStart, folder) << "the CSV dialog starts where the picture went";

    QImage image(picture);
    ASSERT_FALSE(image.isNull());
    // The picture stacks two halves of 833 rows: the velocity plot above the profile.
    EXPECT_EQ(image.size(), QSize(1500, 1666));
    EXPECT_GT(countPixels(image, kGreen, 0, 833), 500) << "v1 curve on top";
    EXPECT_GT(countPixels(image, kCyan, 0, 833), 500) << "v2 curve on top";
    // The upper bound tells thin curves from the filled bands of the lower half.
    EXPECT_LT(countPixels(image, kGreen, 0, 833), 20000) << "curves, not bands, on top";
    EXPECT_GT(countPixels(image, kGreen, 833, 1666), 50000) << "layer-1 band below";
    EXPECT_GT(countPixels(image, kCyan, 833, 1666), 50000) << "layer-2 band below";
}

TEST_F(RefractionExports, CsvReadsBackWithNumpyUnderAnItalianLocale)
{
    useSurvey(refraction_synthetic::twoLayers());
    const QString table = folder + "/results.csv";
    // An Italian locale writes decimal commas, so the CSV must keep decimal points regardless.
    ItalianDesktop italian;
    if (!italian.active)
        std::cerr << "it_IT.UTF-8 is not installed: the CSV is checked under the C locale only" << std::endl;
    runCommand([&](RefractionProcessingDialog& dialog) {
        build(dialog);
        dialog.ui->pushButton->click();
    },
               {saveAs(table), chooseSeparator(1)});

    std::ifstream in(table.toStdString());
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "X;Elev;z;z2;tV;tV2;tG;tG2;V1_(m/s);V2_(m/s);V3_(m/s)");
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest.find(','), std::string::npos) << "decimal points, whatever the locale";

    const std::string rows = runPython("/usr/bin/python3 " + std::string(MORVELIAN_TEST_SOURCE)
                                       + "/refraction_window/read_refraction_csv.py '" + table.toStdString() + "' ';'");
    std::istringstream lines(rows);
    // Under the Italian global locale a new stream would parse decimal commas, so every stream
    // here uses the classic locale.
    lines.imbue(std::locale::classic());
    const RefractionData& d = data();
    const RefractionResults& r = d.refractData;
    // Relative tolerance of 5e-6: an expected 1800 allows up to 0.009. An expected 0 must match
    // exactly.
    auto near6 = [](double value, double expected) { return std::abs(value - expected) <= 5e-6 * std::abs(expected); };
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::vector<std::string> words;
        for (std::string w; fields >> w;)
            words.push_back(w);
        ASSERT_EQ(words.size(), 11u) << line;
        std::vector<double> v;
        for (const std::string& w : words) {
            std::istringstream number(w);
            number.imbue(std::locale::classic());
            // The script writes "nan" for empty fields, and such a word is left as NaN rather than
            // parsed.
            double value = NAN;
            if (w != "nan")
                number >> value;
            v.push_back(value);
        }
        const size_t i = count;
        ASSERT_LT(i, d.phnt_A[0].pos.size());
        EXPECT_TRUE(near6(v[0], d.phnt_A[0].pos[i].x) || v[0] == 0.0) << line;
        EXPECT_EQ(v[1], d.phnt_A[0].pos[i].z);
        EXPECT_TRUE(near6(v[2], r.cData[0].z[i])) << line;
        EXPECT_TRUE(near6(v[4], r.cData[0].tV[i])) << line;
        EXPECT_TRUE(near6(v[6], r.cData[0].tG[i])) << line;
        EXPECT_TRUE(near6(v[8], r.v1)) << line;
        EXPECT_TRUE(near6(v[9], r.v2[i])) << line;
        // With two layers, the columns z2, tV2, tG2 and V3 are empty and read back as NaN.
        for (size_t column : {3, 5, 7, 10})
            EXPECT_TRUE(std::isnan(v[column])) << "NA in column " << column << ": " << line;
    }
    EXPECT_EQ(count, 24u) << rows;
}

// Steps in order: cancel the CSV dialog, cancel the PNG dialog, then a PNG and a CSV into a folder
// that does not exist, each answered by an Error box.
TEST_F(RefractionExports, CancelWritesNothingAndFailuresAreShown)
{
    useSurvey(refraction_synthetic::twoLayers());
    const QString missing = folder + "/no such folder";
    QString pictureError, tableError, pictureTitle;
    runCommand(
        [&](RefractionProcessingDialog& dialog) {
            build(dialog);
            dialog.ui->pushButton->click();
            dialog.ui->exportRefPNGButton->click();
            dialog.ui->exportRefPNGButton->click();
            dialog.ui->pushButton->click();
        },
        {cancelDialog(), cancelDialog(), saveAs(missing + "/profile.png"),
         answerBox(QMessageBox::Ok, &pictureError, &pictureTitle), saveAs(missing + "/results.csv"),
         chooseSeparator(1), answerBox(QMessageBox::Ok, &tableError)});
    // Neither a cancelled export nor a failed one may leave a file behind.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    const std::string text = log();
    size_t empty = 0;
    // Each cancel logs the empty-filename line once, so exactly two occurrences are expected.
    for (size_t at = text.find("Empty filename to be saved"); at != std::string::npos;
         at = text.find("Empty filename to be saved", at + 1))
        ++empty;
    EXPECT_EQ(empty, 2u);
    EXPECT_EQ(pictureTitle, "Error");
    EXPECT_TRUE(pictureError.contains(missing + "/profile.png")) << pictureError.toStdString();
    EXPECT_TRUE(tableError.contains(missing + "/results.csv")) << tableError.toStdString();
    EXPECT_NE(text.find("Error exporting refraction picture on:" + (missing + "/profile.png").toStdString()),
              std::string::npos);
    EXPECT_NE(text.find("Error exporting refraction data on:" + (missing + "/results.csv").toStdString()),
              std::string::npos);
}

} // namespace
