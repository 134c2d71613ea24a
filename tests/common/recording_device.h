/*
 * RecordingDevice owns one RecordingEngine and hands it to any QPainter opened on it, so every
 * draw call arrives at the engine. The engine keeps the painter's current pen and transform and
 * appends each call to one of its public vectors, mapped to device coordinates where the call is
 * geometric. Tests paint, then read the vectors through engine(); nothing is ever cleared, so a
 * second paint adds to what the first left.
 */
#pragma once
// A paint device that records what a painter draws on it (lines, points,
// texts, images, with the pen in use), so tests can check positions and
// texts exactly instead of reading antialiased pixels.

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QString>
#include <memory>
#include <string>
#include <vector>

struct RecordedLine {
    QLineF line;
    QPen pen;
};

struct RecordedText {
    QPointF baseline;
    QString text;
    int pointSize;
};

// A text, rotated or not, and the rectangle it fills on the device: its
// advance wide, from its ascent above the baseline to its descent below.
struct TextArea {
    QString text;
    QRectF rect;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Only the flagged parts of the state change, so each later draw is stored with the pen and
    // transform in force when it was made.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
    }
    // Stored in device coordinates: with the painter translated by (10, 0), a line from (0, 0) to
    // (5, 0) is recorded from (10, 0) to (15, 0).
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({transform.map(lines[i]), pen});
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({transform.map(QLineF(lines[i])), pen});
    }
    void drawPoints(const QPointF* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->points.push_back(transform.map(points[i]));
    }
    void drawPoints(const QPoint* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->points.push_back(transform.map(QPointF(points[i])));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // At p = (10, 20) with ascent 8, descent 2 and width 30, the rectangle spans x 10 to 40
        // and y 12 to 22; mapRect then gives its bounding box, which under a rotation is larger
        // than the text.
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        textAreas.push_back({item.text(), transform.mapRect(local)});
        // Any transform other than the identity, a plain translation included, sends the text to
        // rotatedTexts with no position; textAreas gets every text either way.
        if (transform.isIdentity())
            texts.push_back({p, item.text(), item.font().pointSize()});
        else
            rotatedTexts.push_back(item.text());
    }
    // Pixmaps, paths, polygons and rectangles are accepted and left unrecorded.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        // The target rectangle is stored as the painter gave it, without the current transform.
        images.push_back(r);
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}

    QPen pen;
    QTransform transform;
    std::vector<RecordedLine> lines;
    std::vector<QPointF> points;
    std::vector<RecordedText> texts;
    std::vector<QString> rotatedTexts;
    std::vector<TextArea> textAreas;

    // The pairs of texts whose areas overlap, one "a / b" line a pair.
    std::string overlappingTexts() const
    {
        std::string pairs;
        for (std::size_t i = 0; i < textAreas.size(); ++i)
            for (std::size_t j = i + 1; j < textAreas.size(); ++j) {
                const QRectF both = textAreas[i].rect.intersected(textAreas[j].rect);
                // Areas that only share an edge give a zero width or height and are not reported;
                // each pair is listed in drawing order.
                if (both.width() > 0.0 && both.height() > 0.0)
                    pairs += "\"" + textAreas[i].text.toStdString() + "\" / \"" + textAreas[j].text.toStdString() + "\"\n";
            }
        return pairs;
    }
    // The areas of the texts equal to `text`.
    std::vector<TextArea> areasOf(const QString& text) const
    {
        std::vector<TextArea> found;
        for (const TextArea& area : textAreas)
            if (area.text == text)
                found.push_back(area);
        return found;
    }
    std::vector<QRectF> images;
};

class RecordingDevice : public QPaintDevice {
public:
    // The engine lives exactly as long as the device, so the reference from engine() must not
    // outlive it.
    RecordingDevice(int width, int height) : w(width), h(height), recorder(std::make_unique<RecordingEngine>()) {}
    ~RecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return recorder.get(); }
    RecordingEngine& engine() { return *recorder; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return w;
        case PdmHeight: return h;
        // Millimetres at 96 dpi, truncated: 960 px is 10 inches, 254 mm.
        case PdmWidthMM: return w * 254 / 960;
        case PdmHeightMM: return h * 254 / 960;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int w, h;
    std::unique_ptr<RecordingEngine> recorder;
};
