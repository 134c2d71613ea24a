#pragma once
// The refraction command in the real main window: a synthetic planar survey
// in the document, the dialog worked as the active modal widget.

#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/refraction_synthetic_survey.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"
#include "ui_refractionprocessingdialog.h"
#include "ui_viewoptionswidget.h"

#include "refraction/model/refractiondata.h"
#include "refraction/refractionprocessingdialog.h"
#include "refraction/viewoptionswidget.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <functional>

using refraction_synthetic::PlanarModel;

class RefractionWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!window)
            return;
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    // The survey of the model, every pick tagged with the arrival that wins
    // unless `tagged` is false (then every code is 0).
    void useSurvey(const PlanarModel& model, bool tagged = true)
    {
        TomoDocument doc(window->logger);
        refraction_synthetic::buildSurvey(doc, model);
        window->tomoDoc = doc;
        window->setDocumentUiEnabled(true);
        if (!tagged)
            return;
        window->refractionData = new RefractionData(&window->tomoDoc);
        refraction_synthetic::tagWinningArrivals(*window->refractionData, model);
    }
    RefractionData& data() { return *window->refractionData; }

    // Runs the refraction command; `work` gets the dialog, `nested` answer
    // the modal windows the dialog opens, in order. The dialog is closed after `work`.
    void runCommand(const std::function<void(RefractionProcessingDialog&)>& work,
                    std::vector<ModalScript::Step> nested = {}, std::vector<ModalScript::Step> before = {})
    {
        std::vector<ModalScript::Step> steps = std::move(before);
        steps.push_back([work](QWidget* modal) {
            auto* dialog = qobject_cast<RefractionProcessingDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "expected the refraction dialog, got " << modal->windowTitle().toStdString();
            // The view's ranges map the mouse and are set when it paints:
            // on screen first (a window not yet exposed does not paint).
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWaitLimitMs));
            dialog->ui->TTWidget->repaint();
            work(*dialog);
            dialog->accept();
        });
        steps.insert(steps.end(), nested.begin(), nested.end());
        ModalScript script(steps);
        window->ui->actionRefraction->trigger();
        EXPECT_TRUE(script.finished()) << "not every expected window appeared";
    }

    static void build(RefractionProcessingDialog& dialog) { dialog.ui->pushAutoPhantButton->click(); }

    std::string log() const { return readFile(window->logFilePath); }
};

// Answers a message box with the given button, keeping its texts.
inline ModalScript::Step answerBox(QMessageBox::StandardButton button, QString* text = nullptr,
                                   QString* title = nullptr)
{
    return [button, text, title](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->windowTitle().toStdString();
        if (text)
            *text = box->text() + "\n" + box->informativeText();
        if (title)
            *title = box->windowTitle();
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    };
}

inline void expectRelative(double value, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(value, expected, std::abs(expected) * tolerance) << what;
}
