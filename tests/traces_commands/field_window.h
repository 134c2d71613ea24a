#pragma once
// The main window with the nine field shots made by New, shown, and what the
// trace-command tests share: dumping traces for the Python oracles, reading
// the log, counting pixels.

#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/shown_window.h"
#include "document/logger.h"
#include "shell/new_survey_support.h"

#include "ui_morvelian_mainwindows.h"

#include <QApplication>
#include <QWindow>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

class FieldWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!newsurvey::haveFieldData())
            FAIL() << "field data missing";
        // Repaints reach the views only once the window is on screen.
        ASSERT_TRUE(showOnScreen(*window, {1300, 850})) << "the main window never appeared";
        testing::internal::CaptureStdout();
        newsurvey::runNew(*window, newsurvey::fieldFiles());
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(window->tomoDoc.traceSets.size(), 9u);
        ASSERT_EQ(window->currentShot, 0);
    }

    TomoDocument& doc() { return window->tomoDoc; }
    std::string scratch(const std::string& name) const { return home + "/" + name; }

    // Triggers an action the way the menu does; it must be enabled.
    void trigger(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        // The command's console chatter is dropped, but a failure raised by a
        // dialog step while it runs is printed into it: keep that output.
        const bool failedBefore = HasFailure();
        testing::internal::CaptureStdout();
        action->trigger();
        const std::string output = testing::internal::GetCapturedStdout();
        if (HasFailure() && !failedBefore)
            std::cout << output << std::flush;
    }

    // Runs `action` while `steps` answer its dialogs; every step must run.
    void triggerWith(QAction* action, std::vector<ModalScript::Step> steps)
    {
        ModalScript script(std::move(steps));
        trigger(action);
        EXPECT_TRUE(script.finished()) << action->objectName().toStdString() << " did not open every dialog";
    }

    std::string logText() const
    {
        window->logger->stream.flush();
        return readFile(window->logFilePath);
    }
};

// Python with numpy and scipy (Debian's interpreter), or a reason to skip.
inline bool haveScipy()
{
    QProcess python;
    python.start("/usr/bin/python3", {"-c", "import numpy, scipy.signal"});
    return python.waitForFinished(20000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

// One trace per line: the sample interval, then the samples, full precision.
inline void dumpTraces(const std::string& path, const std::vector<SeismicTrace>& traces)
{
    std::ofstream out(path);
    char number[32];
    for (const SeismicTrace& trace : traces) {
        std::snprintf(number, sizeof number, "%.17g", trace.sampleInterval);
        out << number;
        for (double s : trace.samples) {
            std::snprintf(number, sizeof number, "%.17g", s);
            out << ' ' << number;
        }
        out << '\n';
    }
}

// Runs a script of this folder on the arguments; its standard output split
// into lines of numbers.
inline std::vector<std::vector<double>> runOracle(const std::string& script, const QStringList& arguments)
{
    QProcess python;
    python.start("/usr/bin/python3",
                 QStringList{QStringLiteral(MORVELIAN_TEST_SOURCE "/traces_commands/") + QString::fromStdString(script)} +
                     arguments);
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<std::vector<double>> rows;
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<double> row;
        double value;
        while (words >> value)
            row.push_back(value);
        rows.push_back(std::move(row));
    }
    return rows;
}

inline int countPixels(const QImage& image, bool (*matches)(const QColor&))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += matches(image.pixelColor(x, y));
    return n;
}
