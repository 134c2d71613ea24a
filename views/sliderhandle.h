#pragma once
// The handle of one colour stop in the palette editor: a horizontal,
// disabled slider that paints only its knob, in the stop's colour. Being
// disabled it takes no mouse input; presses and drags reach the editor.

#include <QColor>
#include <QSlider>

class SliderHandle : public QSlider {
    Q_OBJECT
public:
    explicit SliderHandle(QWidget* parent = nullptr);

    QColor color;           // invalid until set
    double position = 0.0;  // the stop's relative position, 0..1
    int index = -1;         // the stop's place in the palette; -1 until placed

protected:
    void paintEvent(QPaintEvent* event) override;
};
