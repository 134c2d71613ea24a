// Draws the program's icons, window icon and splash picture with QPainter.
// The pictures are committed; run this only to change them:
//   g++ -std=c++17 -fPIC draw_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw_icons resources/icons
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QtMath>
#include <functional>

namespace {

// The palette shared by the icons: ink outlines, accent and warm highlights, paper fills.
const QColor ink(45, 62, 80);
const QColor accent(33, 140, 196);
const QColor warm(230, 126, 34);
const QColor paper(250, 250, 247);

// Round caps and joins let thick strokes end and meet without sharp corners.
QPen pen(const QColor& c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each icon is drawn in a 64-unit square frame scaled to `size`. At 32 pixels the scale is 0.5, so
// the point 32,32 lands on pixel 16,16. At 128 the scale is 2.
void save(const QString& folder, const QString& name, int size, const std::function<void(QPainter&)>& draw,
          const char* format = "PNG")
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A transparent start keeps unpainted corners see-through in the PNG and ICO files.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    draw(p);
    // The painter is ended before the image is read, so every stroke is in it.
    p.end();
    // JPEG keeps no transparency, so the drawing is first laid over white and then saved at
    // quality 95.
    if (QString(format) == "JPG") {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter q(&flat);
        q.drawImage(0, 0, image);
        q.end();
        flat.save(folder + "/" + name, format, 95);
    } else {
        image.save(folder + "/" + name, format);
    }
}

// Draws a page outline whose top-right corner is cut from 40,6 to 52,18, with the fold drawn as
// two lines inside that corner.
void page(QPainter& p, const QColor& fold = ink)
{
    QPainterPath path;
    path.moveTo(14, 6);
    path.lineTo(40, 6);
    path.lineTo(52, 18);
    path.lineTo(52, 58);
    path.lineTo(14, 58);
    path.closeSubpath();
    p.setPen(pen(fold, 3));
    p.setBrush(paper);
    p.drawPath(path);
    p.drawLine(QPointF(40, 6), QPointF(40, 18));
    p.drawLine(QPointF(40, 18), QPointF(52, 18));
}

// Draws a coloured band 52 by 20 units at height `y` with centred white text. The pixel size
// overrides the 11 points given to the constructor: text of up to three characters gets 14, so
// "PNG" is 14 and a four-letter text is 11.
void label(QPainter& p, const QString& text, const QColor& back, double y = 30)
{
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(6, y, 52, 20), 4, 4);
    QFont font("DejaVu Sans", 11, QFont::Bold);
    font.setPixelSize(text.size() > 3 ? 11 : 14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, y, 52, 20), Qt::AlignCenter, text);
}

// Draws a disk body with a cut corner, plus the paper shutter and label rectangles on it.
void floppy(QPainter& p, const QColor& body)
{
    p.setPen(pen(ink, 3));
    p.setBrush(body);
    QPainterPath path;
    path.moveTo(8, 8);
    path.lineTo(46, 8);
    path.lineTo(56, 18);
    path.lineTo(56, 56);
    path.lineTo(8, 56);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(paper);
    p.drawRect(QRectF(18, 8, 24, 16));
    p.drawRect(QRectF(16, 34, 32, 22));
}

// Draws a damped sine over 40 segments. t·4π spans two full periods, and exp(-2t) shrinks the
// swing to about 0.135 of `amp` at x1. y is subtracted, so positive swings point up.
void wiggle(QPainter& p, double x0, double y0, double x1, double amp, const QColor& c, double w)
{
    QPainterPath path;
    path.moveTo(x0, y0);
    for (int i = 1; i <= 40; ++i) {
        double t = i / 40.0;
        double x = x0 + t * (x1 - x0);
        path.lineTo(x, y0 - amp * qSin(t * 4 * M_PI) * qExp(-2 * t));
    }
    p.setPen(pen(c, w));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Draws a lens at 26,26 with radius 16, a handle toward the bottom-right corner and a minus bar.
// `plus` adds the vertical bar.
void magnifier(QPainter& p, bool plus, bool horizontal)
{
    p.setPen(pen(ink, 4));
    p.setBrush(QColor(220, 238, 250));
    p.drawEllipse(QPointF(26, 26), 16, 16);
    p.setPen(pen(ink, 7));
    p.drawLine(QPointF(38, 38), QPointF(56, 56));
    p.setPen(pen(accent, 4));
    p.drawLine(QPointF(18, 26), QPointF(34, 26));
    if (plus)
        p.drawLine(QPointF(26, 18), QPointF(26, 34));
    // The arrow tells amplitude (horizontal) from time (vertical) zoom.
    p.setPen(pen(warm, 3));
    // The horizontal arrow lies along the bottom-left edge and the vertical one along the
    // top-right edge, clear of the lens.
    if (horizontal) {
        p.drawLine(QPointF(4, 60), QPointF(24, 60));
        p.drawLine(QPointF(4, 60), QPointF(9, 56));
        p.drawLine(QPointF(24, 60), QPointF(19, 56));
    } else {
        p.drawLine(QPointF(60, 4), QPointF(60, 24));
        p.drawLine(QPointF(60, 4), QPointF(56, 9));
        p.drawLine(QPointF(60, 24), QPointF(56, 19));
    }
}

// Draws a block arrow. The left outline mirrors the right about x 32: each x pair sums to 64, as 8
// and 56, 34 and 30, 58 and 6.
void arrow(QPainter& p, bool right)
{
    p.setPen(pen(ink, 3));
    p.setBrush(accent);
    QPainterPath path;
    if (right) {
        path.moveTo(8, 24); path.lineTo(34, 24); path.lineTo(34, 10); path.lineTo(58, 32);
        path.lineTo(34, 54); path.lineTo(34, 40); path.lineTo(8, 40);
    } else {
        path.moveTo(56, 24); path.lineTo(30, 24); path.lineTo(30, 10); path.lineTo(6, 32);
        path.lineTo(30, 54); path.lineTo(30, 40); path.lineTo(56, 40);
    }
    path.closeSubpath();
    p.drawPath(path);
}

// Angles are in sixteenths of a degree, so 180·16 is the upper half arc. The closed shackle spans
// x 20 to 44 with both legs. The open one moves right to x 30 to 54 and keeps only its leg at 54.
void padlock(QPainter& p, bool open)
{
    p.setPen(pen(ink, 5));
    p.setBrush(Qt::NoBrush);
    if (open)
        p.drawArc(QRectF(30, 6, 24, 30), 0, 180 * 16);
    else
        p.drawArc(QRectF(20, 6, 24, 30), 0, 180 * 16);
    p.drawLine(QPointF(open ? 54 : 44, 21), QPointF(open ? 54 : 44, 30));
    if (!open)
        p.drawLine(QPointF(20, 21), QPointF(20, 30));
    p.setPen(pen(ink, 3));
    // The body is green when open and warm when closed.
    p.setBrush(open ? QColor(120, 190, 90) : warm);
    p.drawRoundedRect(QRectF(10, 28, 40, 30), 5, 5);
    p.setBrush(ink);
    p.drawEllipse(QPointF(30, 42), 3, 3);
}

// Draws the 640 by 400 splash. The gradient covers every pixel, so the image needs no fill first.
QImage splash()
{
    QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(24, 44, 66));
    sky.setColorAt(1, QColor(40, 90, 120));
    p.fillRect(image.rect(), sky);
    // Layers of ground below a topographic line, as in a velocity section.
    const QColor layers[] = {QColor(214, 170, 90), QColor(190, 120, 60), QColor(150, 80, 50), QColor(100, 55, 45)};
    // There are four ground layers with bases 230, 270, 310 and 350. Each one is drawn over the
    // one before and closed along the bottom edge, so only each layer's upper band stays visible.
    // Adding k to the sine phase keeps the layer lines from running parallel.
    for (int k = 0; k < 4; ++k) {
        QPainterPath ground;
        double base = 230 + k * 40;
        ground.moveTo(0, 400);
        for (int x = 0; x <= 640; x += 8)
            ground.lineTo(x, base + 14 * qSin(x / 90.0 + k) - 6 * qCos(x / 37.0));
        ground.lineTo(640, 400);
        ground.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(layers[k]);
        p.drawPath(ground);
    }
    // Ray paths from a shot to the geophones.
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.setBrush(Qt::NoBrush);
    // Nine rays start at the shot point 60,226 and end at x 120 to 600 in steps of 60. Their end y
    // uses the top layer's surface formula (base 230), so each ray ends on the ground line. The
    // control point drops 18 more per ray, so farther rays dip deeper.
    for (int g = 1; g <= 9; ++g) {
        QPainterPath ray;
        double x1 = 60 + g * 60;
        ray.moveTo(60, 226);
        ray.quadTo((60 + x1) / 2, 226 + 18 * g, x1, 230 + 14 * qSin(x1 / 90.0) - 6 * qCos(x1 / 37.0));
        p.drawPath(ray);
    }
    p.setBrush(QColor(255, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60, 226), 7, 7);
    // The pixel size of 64 overrides the 10 points given to the constructor.
    QFont title("DejaVu Sans", 10, QFont::Bold);
    title.setPixelSize(64);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 40, 640, 80), Qt::AlignCenter, "morvelian");
    QFont sub("DejaVu Sans");
    sub.setPixelSize(22);
    p.setFont(sub);
    p.drawText(QRectF(0, 118, 640, 30), Qt::AlignCenter, "seismic refraction tomography");
    sub.setPixelSize(18);
    p.setFont(sub);
    p.setPen(QColor(255, 210, 60));
    // The version here and in the splash file name below is a literal; it is not read from
    // MORVELIAN_VERSION.
    p.drawText(QRectF(0, 150, 640, 30), Qt::AlignCenter, "2025.0");
    p.end();
    return image;
}

// Draws in the 64-unit frame and is saved at 128 pixels. It shows a rounded gradient square, a
// ground band, wavefront arcs around a shot and a trace.
void appIcon(QPainter& p)
{
    QLinearGradient back(0, 0, 0, 64);
    back.setColorAt(0, QColor(30, 60, 90));
    back.setColorAt(1, QColor(40, 110, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(QColor(200, 130, 60));
    QPainterPath ground;
    ground.moveTo(2, 62 - 12);
    ground.lineTo(2, 38);
    ground.quadTo(32, 30, 62, 40);
    ground.lineTo(62, 50);
    ground.quadTo(62, 62, 50, 62);
    ground.lineTo(14, 62);
    ground.quadTo(2, 62, 2, 50);
    p.drawPath(ground);
    p.setPen(pen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    // Each arc grows by 12 and moves 6 up and left, so all three stay centred on 18,24, the shot
    // dot. The arcs run from 280° through 0° to 80°, their open side facing away from the trace.
    for (int k = 0; k < 3; ++k)
        p.drawArc(QRectF(8 - k * 6, 14 - k * 6, 20 + k * 12, 20 + k * 12), 270 * 16 + 10 * 16, 160 * 16);
    p.setBrush(QColor(255, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(18, 24), 4, 4);
    wiggle(p, 28, 24, 58, 10, Qt::white, 2.5);
}

} // namespace

// The output folder is the first argument, or the current folder when there is none. Each save
// call writes one file, save failures are not reported, and the exit code is always 0.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? argv[1] : ".";

    save(out, "new-file.png", 64, [](QPainter& p) {
        page(p);
        p.setPen(pen(QColor(60, 160, 80), 5));
        p.drawLine(QPointF(33, 28), QPointF(33, 48));
        p.drawLine(QPointF(23, 38), QPointF(43, 38));
    });
    save(out, "open-folder-with-document.png", 64, [](QPainter& p) {
        p.setPen(pen(ink, 3));
        p.setBrush(QColor(240, 190, 80));
        p.drawRoundedRect(QRectF(6, 16, 52, 40), 4, 4);
        p.setBrush(paper);
        p.drawRect(QRectF(16, 8, 30, 30));
        p.setPen(pen(accent, 2));
        for (int y = 16; y <= 30; y += 6) p.drawLine(QPointF(21, y), QPointF(41, y));
        p.setPen(pen(ink, 3));
        p.setBrush(QColor(250, 205, 100));
        QPainterPath front;
        front.moveTo(6, 56); front.lineTo(14, 30); front.lineTo(62, 30); front.lineTo(54, 56);
        front.closeSubpath();
        p.drawPath(front);
    });
    save(out, "save-file-option.png", 64, [](QPainter& p) { floppy(p, accent); });
    save(out, "save.png", 64, [](QPainter& p) {
        floppy(p, QColor(90, 110, 130));
        p.setPen(pen(warm, 4));
        p.drawLine(QPointF(24, 45), QPointF(40, 45));
        p.drawLine(QPointF(34, 39), QPointF(40, 45));
        p.drawLine(QPointF(34, 51), QPointF(40, 45));
    });
    save(out, "screenshot.png", 64, [](QPainter& p) {
        p.setPen(pen(ink, 3));
        p.setBrush(QColor(90, 110, 130));
        p.drawRoundedRect(QRectF(6, 18, 52, 36), 6, 6);
        p.drawRect(QRectF(22, 10, 20, 10));
        p.setBrush(QColor(220, 238, 250));
        p.drawEllipse(QPointF(32, 36), 11, 11);
        p.setBrush(accent);
        p.drawEllipse(QPointF(32, 36), 5, 5);
    });
    save(out, "png.png", 64, [](QPainter& p) { page(p); label(p, "PNG", QColor(60, 160, 80)); });
    save(out, "csv.png", 64, [](QPainter& p) { page(p); label(p, "CSV", QColor(30, 120, 110)); });
    save(out, "pdf.png", 64, [](QPainter& p) { page(p); label(p, "PDF", QColor(200, 50, 50)); });
    save(out, "odt-document-outlined-interface-symbol.png", 64,
         [](QPainter& p) { page(p); label(p, "ODT", accent); });
    save(out, "settings.png", 64, [](QPainter& p) {
        p.setPen(pen(ink, 3));
        p.setBrush(QColor(150, 165, 180));
        QPainterPath gear;
        // Sixteen vertices at 22.5° steps alternate between radius 27 and radius 20, giving eight
        // teeth.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            double r = (i % 2 == 0) ? 27 : 20;
            QPointF pt(32 + r * qCos(a), 32 + r * qSin(a));
            if (i == 0) gear.moveTo(pt); else gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(paper);
        p.drawEllipse(QPointF(32, 32), 8, 8);
    });
    save(out, "grid.png", 64, [](QPainter& p) {
        p.setPen(pen(ink, 3));
        p.setBrush(paper);
        p.drawRect(QRectF(6, 10, 52, 44));
        p.setPen(pen(accent, 2));
        // Lines fall at x 19, 32 and 45 and at y 21, 32 and 43: the bounds 58 and 54 keep them off
        // the frame's right and bottom edges.
        for (int x = 19; x < 58; x += 13) p.drawLine(QPointF(x, 10), QPointF(x, 54));
        for (int y = 21; y < 54; y += 11) p.drawLine(QPointF(6, y), QPointF(58, y));
    });
    save(out, "title.png", 64, [](QPainter& p) {
        QFont font("DejaVu Serif", 10, QFont::Bold);
        font.setPixelSize(48);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, 64, 56), Qt::AlignCenter, "T");
        p.setPen(pen(warm, 4));
        p.drawLine(QPointF(10, 58), QPointF(54, 58));
    });
    save(out, "next.png", 64, [](QPainter& p) { arrow(p, true); });
    save(out, "back.png", 64, [](QPainter& p) { arrow(p, false); });
    save(out, "autopickingICO.png", 64, [](QPainter& p) {
        // Four traces start further right and lower each time, at x 6, 12, 18 and 24 and y 14, 26,
        // 38 and 50.
        for (int k = 0; k < 4; ++k) wiggle(p, 6 + k * 6, 14 + k * 12, 60, 7, ink, 2);
        p.setPen(pen(QColor(210, 40, 40), 4));
        p.drawLine(QPointF(6, 8), QPointF(30, 58));
        // Passing y 2 puts the label band at the top instead of across the middle.
        label(p, "A", warm, 2);
    });
    save(out, "set_amplitude_win.png", 64, [](QPainter& p) {
        wiggle(p, 4, 32, 60, 20, ink, 2.5);
        p.setPen(pen(QColor(40, 160, 60), 3));
        p.setBrush(QColor(40, 160, 60, 50));
        p.drawRect(QRectF(18, 8, 18, 48));
    });
    save(out, "Tacet_Icon.png", 64, [](QPainter& p) {
        wiggle(p, 4, 32, 60, 18, QColor(150, 160, 170), 2);
        p.setPen(pen(accent, 3));
        p.setBrush(Qt::NoBrush);
        QPainterPath clean;
        clean.moveTo(4, 32);
        clean.cubicTo(20, 8, 30, 56, 60, 32);
        p.drawPath(clean);
        label(p, "T", accent, 44);
    });
    save(out, "heatmap.png", 64, [](QPainter& p) {
        // An 8 by 8 grid of 7-unit cells from 4,4 covers 56 units. Hue runs from 0.66 at v 0 down
        // to 0 at v 1.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                double v = 0.5 + 0.5 * qSin(x * 0.8) * qCos(y * 0.6);
                p.fillRect(QRectF(4 + x * 7, 4 + y * 7, 7, 7), QColor::fromHsvF(0.66 * (1 - v), 0.85, 0.95));
            }
        p.setPen(pen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 56, 56));
    });
    save(out, "speed.png", 64, [](QPainter& p) {
        p.setPen(pen(ink, 4));
        p.setBrush(paper);
        // The pie covers the upper half of the 52-unit circle, the dial face.
        p.drawPie(QRectF(6, 12, 52, 52), 0, 180 * 16);
        p.setPen(pen(QColor(210, 40, 40), 4));
        p.drawLine(QPointF(32, 38), QPointF(50, 22));
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(32, 38), 4, 4);
        p.setPen(pen(accent, 2));
        // Five ticks from 180° to 0° every 45° sit between radius 20 and 24 around the needle
        // pivot 32,38. y is subtracted, so they lie on the upper half.
        for (int i = 0; i <= 4; ++i) {
            double a = M_PI - i * M_PI / 4;
            p.drawLine(QPointF(32 + 20 * qCos(a), 38 - 20 * qSin(a)), QPointF(32 + 24 * qCos(a), 38 - 24 * qSin(a)));
        }
    });
    save(out, "isolines.png", 64, [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        const QColor colours[] = {accent, QColor(60, 160, 80), warm, QColor(200, 50, 50)};
        for (int k = 0; k < 4; ++k) {
            p.setPen(pen(colours[k], 3));
            // Radii shrink from 26 by 20 to 8 by 5 while the centres move right and up, so the
            // rings nest without being concentric.
            p.drawEllipse(QPointF(32 + k * 2, 34 - k), 26 - k * 6, 20 - k * 5);
        }
    });
    save(out, "pantone.png", 64, [](QPainter& p) {
        const QColor colours[] = {QColor(200, 50, 50), warm, QColor(240, 200, 60), QColor(60, 160, 80), accent};
        for (int k = 0; k < 5; ++k) {
            // save and restore let each swatch turn about 20,56 from the unrotated frame, at -60,
            // -45, -30, -15 and 0 degrees.
            p.save();
            p.translate(20, 56);
            p.rotate(-60 + k * 15);
            p.setPen(pen(ink, 2));
            p.setBrush(colours[k]);
            p.drawRoundedRect(QRectF(-6, -48, 12, 50), 3, 3);
            p.restore();
        }
    });
    save(out, "zoomInOriz.png", 64, [](QPainter& p) { magnifier(p, true, true); });
    save(out, "zoomOutOriz.png", 64, [](QPainter& p) { magnifier(p, false, true); });
    save(out, "zoomInVert.png", 64, [](QPainter& p) { magnifier(p, true, false); });
    save(out, "zoomOutVert.png", 64, [](QPainter& p) { magnifier(p, false, false); });
    save(out, "lock.png", 64, [](QPainter& p) { padlock(p, false); });
    save(out, "unlock.png", 64, [](QPainter& p) { padlock(p, true); });
    // The two ICO icons are saved at 32 pixels from the same 64-unit frame, at scale 0.5.
    save(out, "add_icon.ico", 32, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 160, 80));
        p.drawEllipse(QPointF(32, 32), 28, 28);
        p.setPen(pen(Qt::white, 7));
        p.drawLine(QPointF(32, 18), QPointF(32, 46));
        p.drawLine(QPointF(18, 32), QPointF(46, 32));
    }, "ICO");
    save(out, "delete_icon.ico", 32, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 50, 50));
        p.drawEllipse(QPointF(32, 32), 28, 28);
        p.setPen(pen(Qt::white, 7));
        p.drawLine(QPointF(22, 22), QPointF(42, 42));
        p.drawLine(QPointF(42, 22), QPointF(22, 42));
    }, "ICO");
    save(out, "color-icon2.jpg", 64, [](QPainter& p) {
        QConicalGradient wheel(32, 32, 0);
        // Seven stops run from 0 to 1 in sixths. fmod turns the last hue, 1.0, into 0, so the
        // wheel closes on the same colour it starts with.
        for (int k = 0; k <= 6; ++k) wheel.setColorAt(k / 6.0, QColor::fromHsvF(std::fmod(k / 6.0, 1.0), 0.9, 0.95));
        p.setPen(pen(ink, 2));
        p.setBrush(wheel);
        p.drawEllipse(QPointF(32, 32), 28, 28);
    }, "JPG");
    save(out, "iconaMorvelian128.png", 128, appIcon);
    // The splash is not square, so it bypasses save and its 64-unit frame, and is saved as it was
    // drawn.
    splash().save(out + "/splash20250.png", "PNG");
    return 0;
}
