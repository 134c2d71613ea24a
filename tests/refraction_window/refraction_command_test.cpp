// The refraction command end to end through the real main window: tagging
// picks with the mouse, building the profile from reciprocal shots, the pair
// choice, a third layer, warnings and failures.
#include "refraction_window_fixture.h"

#include "common/settings_language.h"

#include "refraction/selectreciprocalshotdialog_6.h"
#include "ui_selectreciprocalshotdialog_6.h"
#include "views/vtkviewer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPixmap>

namespace {

using refraction_synthetic::firstArrival;
using refraction_synthetic::twoLayers;
using refraction_synthetic::threeLayers;

// Simulates a click at p as the view receives it: a button-less move so the view sees the cursor
// there, then a left-button release. No press is sent. tagRange below calls this twice per
// stretch, once at the first pick and once at the last.
void moveAndRelease(editTravelTimesWidget& view, QPoint p)
{
    QMouseEvent move(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, p, view.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &up);
}

// The pixel of a pick in the travel-time view (its mapping from the survey).
QPoint pickPixel(const editTravelTimesWidget& view, const TomoDocument& doc, size_t shot, size_t receiver)
{
    // The infinities let the first geophone set both xMin and xMax. maxTime starts at 0 because
    // travel times are not negative.
    double maxTime = 0.0, xMin = INFINITY, xMax = -INFINITY;
    for (const TravelTimeRecord& s : doc.ttArray)
        for (double t : s.ttMisurati)
            maxTime = std::max(maxTime, t);
    for (const Pos2d& p : doc.goephonesStringSet[0]) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    // A 45-pixel margin on every side leaves width-90 by height-90 for the plot. This must match
    // how editTravelTimesWidget lays out its axes, or clicks miss their picks.
    const double W = view.width() - 90, H = view.height() - 90, R = xMax - xMin;
    const double x = doc.goephonesStringSet[0][receiver].x, t = doc.ttArray[shot].ttMisurati[receiver];
    // The x range is padded by 5% of R on each side, so 1.1·R spans W. For example, with xMin 0
    // and xMax 69, R is 69 and x = 0 lands 3.45/75.9 of W (about 4.5%) right of the margin. Time
    // is drawn upward: t = 0 sits at the bottom (y = 45 + H) and maxTime sits H/1.1 above it.
    return QPoint(45 + int((x + 0.05 * R - xMin) * W / (1.1 * R)), 45 + int(H - t * H / (1.1 * maxTime)));
}

void selectLayer(RefractionProcessingDialog& dialog, const QString& code)
{
    // Matches the item text exactly, and exactly one item must match. The list holds "*", "1", "2"
    // and "3". A failing ASSERT only returns from this helper, so the caller goes on.
    const QList<QListWidgetItem*> items = dialog.ui->listWidget->findItems(code, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    dialog.ui->listWidget->setCurrentItem(items[0]);
}

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Answers the reciprocal pair dialog: checks its message and preselection,
// then chooses a pair and OK, or cancels when direct is -2.
ModalScript::Step choosePair(const QString& message, int direct, int reverse, int preselectedDirect = -1,
                             int preselectedReverse = -1)
{
    // Captures by value because the step runs later, when the modal appears, after choosePair has
    // returned.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<SelectReciprocalShotDialog_6*>(modal);
        // The ASSERT returns from this step only, so the dialog is left open for the script to
        // handle.
        ASSERT_NE(dialog, nullptr) << "expected the pair dialog, got " << modal->windowTitle().toStdString();
        EXPECT_EQ(dialog->ui->msg_label->text(), message);
        // A QComboBox reports -1 when nothing is selected, so the -1 defaults check that no pair
        // was preselected.
        EXPECT_EQ(dialog->ui->directComboBox->currentIndex(), preselectedDirect);
        EXPECT_EQ(dialog->ui->reverseComboBox->currentIndex(), preselectedReverse);
        // A direct of -2 means Cancel, and reverse is then ignored.
        if (direct == -2) {
            dialog->reject();
            return;
        }
        dialog->ui->directComboBox->setCurrentIndex(direct);
        dialog->ui->reverseComboBox->setCurrentIndex(reverse);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

// Compared exactly with the dialog's msg_label, so any change of wording breaks these tests.
const QString kSecondLayer = "Please select reciprocal shots for the second layer";
const QString kThirdLayer = "Please select reciprocal shots for the third layer";

// A planar model has the same values at every phantom position, so each point is checked against
// the model. n comes from the direct shot's phantom positions.
void expectModel(const RefractionData& data, const PlanarModel& model)
{
    const RefractionResults& r = data.refractData;
    expectRelative(r.v1, model.velocities[0], 1e-6, "v1");
    const size_t n = data.phnt_A[0].pos.size();
    ASSERT_EQ(r.v2.size(), n);
    ASSERT_EQ(r.cData[0].z.size(), n);
    for (size_t i = 0; i < n; ++i) {
        expectRelative(r.v2[i], model.velocities[1], 1e-6, "v2 at " + std::to_string(i));
        expectRelative(r.cData[0].z[i], model.thicknesses[0], 1e-6, "z at " + std::to_string(i));
        // The second depth is cumulative: the first thickness plus the second. at() throws when
        // the third-layer results are missing, and gtest reports that as a failure.
        if (model.velocities.size() == 3) {
            expectRelative(r.v3.at(i), model.velocities[2], 1e-6, "v3 at " + std::to_string(i));
            expectRelative(r.cData[1].z.at(i), model.thicknesses[0] + model.thicknesses[1], 1e-6,
                           "z2 at " + std::to_string(i));
        }
    }
}

// Collects the colours in series order, so the comparisons also check the order of the curves.
std::vector<uint32_t> seriesColours(const PointLinePlot& plot)
{
    std::vector<uint32_t> colours;
    for (const PlotSeries& s : plot.series)
        colours.push_back(s.colour);
    return colours;
}

TEST_F(RefractionWindow, TagWithTheMouseBuildAndHandOver)
{
    const PlanarModel model = twoLayers();
    useSurvey(model);
    // Receiver k sits at 3k m, so receivers 7 to 16 (21 to 48 m) are within 13.5 m of the shot at
    // 34.5 m. Receivers 6 and 17 are 16.5 m away.
    const size_t tagged = 2; // the shot at 34.5 m, tagged by hand below
    // Clears the shot's 24 codes so that only the mouse tagging below can set them.
    data().ttLayer[tagged].layer.assign(24, 0);
    RefractionResults firstBuild;

    runCommand([&](RefractionProcessingDialog& dialog) {
        QTabWidget* tabs = dialog.ui->tabRefraction;
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), "T-x curves");
        EXPECT_EQ(tabs->tabText(1), "Phantoming");
        EXPECT_EQ(tabs->tabText(2), "tV/tG");
        EXPECT_EQ(tabs->tabText(3), "Velocity/Profile");
        // "*" comes first, then the layer codes.
        EXPECT_EQ(listTexts(dialog.ui->listWidget), QStringList({"*", "1", "2", "3"}));
        ASSERT_EQ(dialog.shotOptions.size(), 5u);
        const char* labels[] = {"ID 0 X: -20 m", "ID 1 X: 1.5 m", "ID 2 X: 34.5 m", "ID 3 X: 67.5 m", "ID 4 X: 89 m"};
        for (size_t j = 0; j < 5; ++j)
            EXPECT_EQ(dialog.shotOptions[j]->ui->shotIDAndPos->text(), labels[j]);
        // Before a build, neither the phantom list nor the tV layer combo has entries.
        EXPECT_TRUE(dialog.ui->phantomListWidget->count() == 0 && dialog.ui->layerListCB->count() == 0);

        // Only the tagged shot in view; direct waves within 16 m of it, head waves beyond.
        for (size_t j = 0; j < 5; ++j)
            if (j != tagged)
                dialog.shotOptions[j]->ui->visibleCkBox->setChecked(false);
        // The other shots are hidden so that a release at a pick's pixel can only reach the tagged
        // shot.
        editTravelTimesWidget& view = *dialog.ui->TTWidget;
        const TomoDocument& doc = window->tomoDoc;
        // A stretch is tagged by releasing at its first pick and then at its last. tagRange(23,
        // 17) shows that the order may be reversed.
        auto tagRange = [&](size_t from, size_t to) {
            moveAndRelease(view, pickPixel(view, doc, tagged, from));
            moveAndRelease(view, pickPixel(view, doc, tagged, to));
        };
        selectLayer(dialog, "1");
        tagRange(7, 16);
        selectLayer(dialog, "2");
        tagRange(0, 6);
        tagRange(23, 17);
        // firstArrival's code says which layer's arrival comes first at each offset, so the hand
        // tagging must reproduce it receiver by receiver.
        for (size_t k = 0; k < 24; ++k)
            EXPECT_EQ(data().ttLayer[tagged].layer[k], firstArrival(model, 34.5, 3.0 * k).code) << "receiver " << k;

        build(dialog);
        // The automatic pair is the two shots beyond the line ends, at -20 m and 89 m. These are
        // indices 0 and 4, as the second command checks.
        EXPECT_EQ(data().indexA, refraction_synthetic::kDirectShot);
        EXPECT_EQ(data().indexR, refraction_synthetic::kReverseShot);
        // With two layers only layer 2, the refractor, is phantomed and offered for tV/tG.
        EXPECT_EQ(listTexts(dialog.ui->phantomListWidget), QStringList({"2"}));
        EXPECT_EQ(comboTexts(dialog.ui->layerListCB), QStringList({"2"}));
        // The velocity plot draws v1 first in green, then v2 in teal.
        EXPECT_EQ(seriesColours(*dialog.ui->widgetVelocity), std::vector<uint32_t>({0x008000, 0x008080}));
        EXPECT_EQ(dialog.ui->widgetRefrProfile->series.size(), 2u);
        EXPECT_EQ(dialog.ui->widgetRefrProfile->layerVelocities.size(), 2u);
        EXPECT_EQ(dialog.ui->widgetRefrProfile->yLabel, "(m)");
        EXPECT_EQ(dialog.ui->phantomView->viewKind, editTravelTimesWidget::PhantomBranches);
        expectModel(data(), model);
        // Kept so the rebuild in the second command can be compared with it value for value.
        firstBuild = data().refractData;
    });
    // These checks run after the dialog has closed. The overlay action becomes available but is
    // not switched on.
    EXPECT_TRUE(window->ui->actionShow_refraction->isEnabled());
    EXPECT_FALSE(window->ui->actionShow_refraction->isChecked());
    EXPECT_NE(log().find("Refraction Executed"), std::string::npos);
    // The vtk widget shares the window's RefractionData pointer rather than holding a copy.
    EXPECT_EQ(window->ui->vtk_widget->refractionData, window->refractionData);
    EXPECT_TRUE(window->tomoDoc.modified) << "the interpretation is saved with the project";

    // A second command keeps the codes and the pair, and builds the same.
    const std::vector<ShotLayerAssignment> codes = data().ttLayer;
    runCommand([&](RefractionProcessingDialog& dialog) {
        ASSERT_EQ(data().ttLayer.size(), codes.size());
        for (size_t j = 0; j < codes.size(); ++j)
            EXPECT_EQ(data().ttLayer[j].layer, codes[j].layer);
        EXPECT_EQ(data().indexA, 0);
        EXPECT_EQ(data().indexR, 4);
        build(dialog);
        const RefractionResults& again = data().refractData;
        // Exact equality is required, so rebuilding from the same codes and pair must be
        // deterministic.
        EXPECT_EQ(again.v1, firstBuild.v1);
        EXPECT_EQ(again.v2, firstBuild.v2);
        EXPECT_EQ(again.cData[0].z, firstBuild.cData[0].z);
        EXPECT_EQ(again.cData[0].tG, firstBuild.cData[0].tG);
        EXPECT_EQ(again.cData[0].tVs, firstBuild.cData[0].tVs);
    });
}

TEST_F(RefractionWindow, TooFewPicksAsksFirst)
{
    useSurvey(twoLayers());
    // Zero times on the first 14 receivers of every shot make the pick set incomplete, which
    // triggers the question.
    for (TravelTimeRecord& shot : window->tomoDoc.ttArray)
        for (size_t k = 0; k < 14; ++k)
            shot.ttMisurati[k] = 0.0;
    QString text;
    {
        // The script is scoped so that it finishes, and is checked, before the assertions on what
        // the box said.
        ModalScript script({answerBox(QMessageBox::No, &text)});
        window->ui->actionRefraction->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(text.toStdString(),
              "Warning:\nUncomplete set of picks. \n \nDo you want to run refraction processing anyway? ");
    // Answering No must stop before the dialog, so the build never logs its success line.
    EXPECT_EQ(log().find("Refraction Executed"), std::string::npos) << "No opens no dialog";

    // Here the Yes answer comes from runCommand's third argument: the steps for modals that appear
    // before the dialog opens.
    runCommand([](RefractionProcessingDialog&) {}, {}, {answerBox(QMessageBox::Yes)});
    EXPECT_NE(log().find("Refraction Executed"), std::string::npos);
}

// A reverse shot with picks 14 ms early over a 3 m layer (delay time 5.8 ms):
// tG is below 0 everywhere. The warning box is confirmed and the build goes on.
TEST_F(RefractionWindow, ComputationWarningsAreShownAndTheBuildGoesOn)
{
    const PlanarModel model{{500.0, 1800.0}, {3.0}, 0.0};
    useSurvey(model);
    // Shifts every pick of the reverse shot 14 ms earlier.
    for (double& t : window->tomoDoc.ttArray[refraction_synthetic::kReverseShot].ttMisurati)
        t -= 0.014;
    QString text, title;
    runCommand(
        [&](RefractionProcessingDialog& dialog) {
            build(dialog);
            // With tG below zero, every one of the 24 depths comes out 0, not negative.
            ASSERT_EQ(data().refractData.cData[0].z.size(), 24u);
            for (double z : data().refractData.cData[0].z)
                EXPECT_EQ(z, 0.0);
            // Two velocity series prove that confirming the warning let the build reach the plots.
            EXPECT_EQ(dialog.ui->widgetVelocity->series.size(), 2u) << "the build went on after OK";
        },
        {answerBox(QMessageBox::Ok, &text, &title)});
    EXPECT_EQ(title, "Warning");
    EXPECT_TRUE(text.startsWith("The Tg function is less then zero at least one receiver.")) << text.toStdString();
}

// Computations that fail end the build with an Error box naming the cause,
// without results; the main window does not offer the overlay.
TEST_F(RefractionWindow, FailuresEndTheBuildWithAnError)
{
    // Each case spoils a fresh two-layer survey in its own way and names the text the Error box
    // must contain.
    struct Case {
        const char* name;
        std::function<void(RefractionData&)> spoil;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"one refractor pick beyond the direct shot",
         [](RefractionData& d) {
             // Keeps receiver 20 as the only layer-2 pick on shot 0, the direct shot, leaving it a
             // single refractor pick.
             for (size_t k = 0; k < 24; ++k)
                 if (d.ttLayer[0].layer[k] == 2 && k != 20)
                     d.ttLayer[0].layer[k] = 0;
         },
         "the direct shot ID 0 (X: -20 m) has fewer than two picks"},
        {"no direct-wave picks",
         [](RefractionData& d) {
             // Removes every layer-1 code on every shot, so v1 has nothing to be fitted to.
             for (ShotLayerAssignment& entry : d.ttLayer)
                 for (int& code : entry.layer)
                     if (code == 1)
                         code = 0;
         },
         "No layer-1 picks: tag at least two direct-wave picks on one side of a shot."},
    };
    // SCOPED_TRACE tags every failure with the case's name. useSurvey starts each case over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSurvey(twoLayers());
        c.spoil(data());
        QString text, title;
        runCommand(
            [&](RefractionProcessingDialog& dialog) {
                build(dialog);
                EXPECT_TRUE(data().refractData.cData[0].z.empty());
                EXPECT_TRUE(data().refractData.cData[0].tV.empty());
                EXPECT_TRUE(dialog.ui->widgetVelocity->series.empty());
                EXPECT_TRUE(dialog.ui->widgetRefrProfile->series.empty());
            },
            {answerBox(QMessageBox::Ok, &text, &title)});
        EXPECT_EQ(title, "Error");
        EXPECT_TRUE(text.contains(c.cause)) << text.toStdString();
        EXPECT_FALSE(window->ui->actionShow_refraction->isEnabled());
        // The vtk widget holds the same pointer, so it is nulled too. That leaves no dangling copy
        // when the next case installs new data.
        delete window->refractionData;
        window->refractionData = nullptr;
        window->ui->vtk_widget->refractionData = nullptr;
    }
}

TEST_F(RefractionWindow, WithoutShotsBeyondTheEndsThePairIsAsked)
{
    // false gives a survey whose picks carry no layer codes yet. tagWinningArrivals then tags
    // them.
    useSurvey(twoLayers(), false);
    TomoDocument& doc = window->tomoDoc;
    // The higher index is erased first, so the lower index still points at the right shot.
    doc.ttArray.erase(doc.ttArray.begin() + refraction_synthetic::kReverseShot);
    doc.ttArray.erase(doc.ttArray.begin() + refraction_synthetic::kDirectShot);
    // The refraction data are rebuilt on the three remaining shots so that their assignments match
    // the survey.
    window->refractionData = new RefractionData(&doc);
    refraction_synthetic::tagWinningArrivals(data(), twoLayers());

    // OK before both shots are chosen keeps the dialog open and says why; then Cancel.
    QString note;
    // Clicks OK with only a direct shot chosen; the dialog must refuse and stay open.
    const ModalScript::Step okWithoutShots = [&note](QWidget* modal) {
        auto* dialog = qobject_cast<SelectReciprocalShotDialog_6*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        dialog->ui->directComboBox->setCurrentIndex(1);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dialog->isVisible()) << "OK refused";
        if (dialog->ui->noteLabel->isVisible())
            note = dialog->ui->noteLabel->text();
        // Resets the choice because the next step receives the same still-open dialog and expects
        // no preselection.
        dialog->ui->directComboBox->setCurrentIndex(-1);
    };
    runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); },
               {okWithoutShots, choosePair(kSecondLayer, -2, -2)});
    EXPECT_EQ(note, "Choose a direct shot and a reverse shot.");
    EXPECT_TRUE(data().refractData.cData[0].z.empty());
    EXPECT_FALSE(window->ui->actionShow_refraction->isEnabled()) << "the action is untouched";

    // The shot at 1.5 m and the one at 67.5 m as the pair.
    runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); }, {choosePair(kSecondLayer, 0, 2)});
    // The stored indices count shots of the reduced survey.
    EXPECT_EQ(data().indexA, 0);
    EXPECT_EQ(data().indexR, 2);
    ASSERT_EQ(data().refractData.cData[0].z.size(), 24u);
    for (double z : data().refractData.cData[0].z)
        EXPECT_TRUE(std::isfinite(z));
    EXPECT_TRUE(window->ui->actionShow_refraction->isEnabled());

    // The stored pair is offered, preselected, when the automatic choice fails.
    runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); }, {choosePair(kSecondLayer, 0, 2, 0, 2)});
}

// Without picks of the first refractor on an enabled shot there is no pair
// to choose: the build says that the layers must be assigned first, and
// where, instead of asking for a pair.
TEST_F(RefractionWindow, BuildingBeforeTheLayersAreAssignedSaysSo)
{
    const std::string expected =
        "Assign the layers first: no enabled shot has picks assigned to layer 2, the first refractor.\n"
        "On the \"T-x curves\" tab choose the layer in \"Select layer\", then click the first and the last pick "
        "of each stretch of picks that belongs to it.\n";
    // A survey whose picks have no layer yet; then tags on disabled shots only.
    useSurvey(twoLayers(), false);
    // The first pass has no codes at all. The second has codes, but only on disabled shots. Both
    // must give the same warning.
    for (bool tagsOnDisabledShots : {false, true}) {
        SCOPED_TRACE(tagsOnDisabledShots ? "tags on disabled shots only" : "no layer assigned");
        if (tagsOnDisabledShots) {
            refraction_synthetic::tagWinningArrivals(data(), twoLayers());
            for (ShotLayerAssignment& entry : data().ttLayer)
                entry.enabled = false;
        }
        QString text, title;
        runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); },
                   {answerBox(QMessageBox::Ok, &text, &title)});
        EXPECT_EQ(title, "Warning");
        EXPECT_EQ(text.toStdString(), expected);
        EXPECT_TRUE(data().refractData.cData[0].z.empty());
        EXPECT_FALSE(window->ui->actionShow_refraction->isEnabled());
    }
    // In Italian the tab and the list are named as the dialog shows them.
    chooseLanguageInSettings(*window, "it");
    QString text;
    runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); }, {answerBox(QMessageBox::Ok, &text)});
    // English is restored right after the command, before the checks, so the tests that follow run
    // in English.
    chooseLanguageInSettings(*window, "en");
    EXPECT_TRUE(text.contains("Nella scheda \"Curve T-x\" scegliere lo strato in \"Seleziona lo strato\","))
        << text.toStdString();
}

TEST_F(RefractionWindow, ThirdLayerFromEnabledShotsOnly)
{
    const PlanarModel model = threeLayers();
    useSurvey(model);
    // The first build chooses the third-layer pair by itself.
    runCommand([&](RefractionProcessingDialog& dialog) {
        build(dialog);
        // A third, dark-red series is added for v3.
        EXPECT_EQ(seriesColours(*dialog.ui->widgetVelocity), std::vector<uint32_t>({0x008000, 0x008080, 0x800000}));
        EXPECT_EQ(dialog.ui->widgetRefrProfile->series.size(), 3u);
        EXPECT_EQ(dialog.ui->widgetRefrProfile->layerVelocities.size(), 3u);
        EXPECT_EQ(listTexts(dialog.ui->phantomListWidget), QStringList({"2", "3"}));
        expectModel(data(), model);
    });
    // The pair chosen for the third layer is also the two end shots, 0 and 4.
    EXPECT_EQ(data().indexA_3, 0);
    EXPECT_EQ(data().indexR_3, 4);
    EXPECT_NE(log().find("TAB3 : "), std::string::npos);

    // A stored pair is offered, preselected, on every build.
    runCommand([&](RefractionProcessingDialog& dialog) { build(dialog); }, {choosePair(kThirdLayer, 0, 4, 0, 4)});
    EXPECT_EQ(data().refractData.v3.size(), 24u);

    // Code 3 only on disabled shots: two layers, no question, no velocity of layer 3 left over.
    for (ShotLayerAssignment& entry : data().ttLayer)
        for (int& code : entry.layer)
            if (code == 3)
                code = 0;
    data().ttLayer[2].layer[0] = 3;
    runCommand([&](RefractionProcessingDialog& dialog) {
        dialog.shotOptions[2]->ui->enableCkBox->setChecked(false);
        // The enable box writes straight into the refraction data, not only into the view.
        EXPECT_FALSE(data().ttLayer[2].enabled);
        build(dialog);
        EXPECT_EQ(dialog.ui->widgetVelocity->series.size(), 2u);
        EXPECT_EQ(dialog.ui->widgetRefrProfile->series.size(), 2u);
    });
    // The earlier third-layer results must not survive a build that ends with two layers.
    EXPECT_TRUE(data().refractData.v3.empty());
    EXPECT_TRUE(data().refractData.cData[1].z.empty());
}

TEST_F(RefractionWindow, DisablingAShotGreysItAndShotsWithoutPicksNameThemselves)
{
    useSurvey(twoLayers(), false);
    // Shot 3 keeps its row in the dialog but has no picks.
    window->tomoDoc.ttArray[3].ttMisurati.clear();
    window->tomoDoc.ttArray[3].ttCalcolati.clear();
    runCommand([&](RefractionProcessingDialog& dialog) {
        ASSERT_EQ(dialog.shotOptions.size(), 5u);
        EXPECT_EQ(dialog.shotOptions[3]->ui->shotIDAndPos->text(), "ID 3 X: 67.5 m");
        editTravelTimesWidget& view = *dialog.ui->TTWidget;
        for (size_t j = 0; j < 5; ++j)
            if (j != 2)
                dialog.shotOptions[j]->ui->visibleCkBox->setChecked(false);
        // Only shot 2 stays visible. Hiding shot 3, which has no picks, must not switch off a
        // neighbour.
        EXPECT_EQ(view.shotVisible, std::vector<bool>({false, false, true, false, false}))
            << "the row of the shot without picks toggled only its own shot";

        // Coding every pick of shot 2 as layer 2 makes it drawn in a layer colour before it is
        // disabled.
        data().ttLayer[2].layer.assign(24, 2);
        const QPoint pick = pickPixel(view, window->tomoDoc, 2, 5);
        // Equal red, green and blue channels mean a grey, white or black pixel.
        auto neutral = [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
        EXPECT_FALSE(neutral(view.grab().toImage().pixel(pick)));
        dialog.shotOptions[2]->ui->enableCkBox->setChecked(false);
        EXPECT_FALSE(data().ttLayer[2].enabled);
        const QRgb grey = view.grab().toImage().pixel(pick);
        // Below 250 rules out the near-white background, so the pick itself is drawn grey.
        EXPECT_TRUE(neutral(grey) && qRed(grey) < 250) << std::hex << grey;
    });
    EXPECT_FALSE(data().ttLayer[2].enabled) << "kept in the refraction data";
}

// Data that do not fit the survey (a damaged project) are re-initialised
// before the dialog opens; the user is told and the log says why.
TEST_F(RefractionWindow, MismatchedRefractionDataAreReinitialised)
{
    useSurvey(twoLayers());
    // Three ways to spoil the data: a reverse index beyond the 5 shots, code 7 (which is no
    // layer), and one assignment too few.
    data().indexR = 9;
    data().ttLayer[1].layer[3] = 7;
    data().ttLayer.pop_back();
    QString text, title;
    runCommand(
        [&](RefractionProcessingDialog& dialog) {
            EXPECT_EQ(dialog.shotOptions.size(), 5u);
            EXPECT_EQ(data().ttLayer.size(), 5u);
            // After re-initialisation no reverse shot is stored.
            EXPECT_EQ(data().indexR, -1);
            for (const ShotLayerAssignment& entry : data().ttLayer)
                EXPECT_EQ(entry.layer, std::vector<int>(24, 0));
            // Paints the travel-time view over the reset data, which must go through without
            // failing.
            dialog.ui->TTWidget->grab();
        },
        {}, {answerBox(QMessageBox::Ok, &text, &title)});
    EXPECT_EQ(title, "Warning");
    EXPECT_TRUE(text.contains("did not fit the survey")) << text.toStdString();
    // The log gives the reason with both counts: 4 assignments for 5 shots.
    EXPECT_NE(log().find("Refraction data do not fit the survey (4 layer assignments for 5 shots)"), std::string::npos);
}

} // namespace
