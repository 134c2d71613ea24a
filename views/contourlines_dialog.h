#pragma once
// "Contour Lines - Settings": the contour lines drawn over the profile. Equally
// spaced values and/or custom values (typed, or kept in an iso-value file),
// the layer the lines go on, filled bands, line colour, label size and how
// many lines carry a label. The contour command fills it from its settings
// and reads the choices back after acceptance.

#include <QColor>
#include <QDialog>
#include <limits>
#include <set>
#include <vector>

class QDoubleSpinBox;
class TomoGrid;

namespace Ui {
class contourlines_dialog;
}

class contourlines_dialog : public QDialog {
    Q_OBJECT
public:
    // The grid is borrowed; its cell velocities bound the custom values.
    contourlines_dialog(TomoGrid* grid, bool equallySpaced, int numberOfValues, bool customized,
                        std::set<double> isovalues, bool filled, bool onProfile, bool onVerticalGradient,
                        bool onLaplacian, QColor color, int labelSize, QWidget* parent = nullptr);
    ~contourlines_dialog() override;

    bool isCustomized() const;
    bool isEquallySpaced() const;
    int getNumberOfValues() const;
    // The values of every value box, ascending, each once.
    std::set<double> getIsovalues() const;
    bool isFilled() const;
    bool isOnProfile() const;
    bool isOnVerticalGradient() const;
    bool isOnLaplacianGradient() const;
    int getLabelSize() const;
    int getLabelEveryN() const;

    TomoGrid* grid = nullptr;
    double velocityMin = std::numeric_limits<double>::max();
    double velocityMax = -std::numeric_limits<double>::max();
    Ui::contourlines_dialog* ui = nullptr;
    std::vector<QDoubleSpinBox*> valueBoxes;
    QColor lineColor;

public slots:
    // A new value box; the largest double stands for the middle of the range.
    void add_value(double value = std::numeric_limits<double>::max());
    void enable_add_more_values(bool enabled);
    void enable_add_number_of_values(bool enabled);
    void enable_filled_contours();
    void on_save_button_clicked();
    void on_load_button_clicked();
    void on_remove_all_button_clicked();
    void on_toolColorButton_clicked();

private:
    void setOkEnabled(bool enabled);
    void paintColorButton();
    void removeValueBoxes();
    QWidget* valuesContent = nullptr;
};
