/*
 * Builds and runs the black mask widget over the full-screen picture. BuildScanLineMask either
 * destroys an existing mask or creates a new one. For a new mask it places the caption band, gives
 * the widget a shape from the rows (a device-pixel shape when the screen is scaled) and shows it
 * on top. MaskRegion builds the shape by merging runs of rows into rectangles. paintEvent fills
 * black and draws the caption image that DrawCaption renders for the band, and mouse events go to
 * a PictureMouse.
 */
#include "skin/scan_line_mask.h"

#include "platform/device_pixels.h"
#include "platform/window_shape.h"
#include "skin/full_screen_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <vector>

ScanLineMask::ScanLineMask(QWidget* parent, PictureRequests& input, const bool& clickPlays,
                           PictureMouse::Calls calls)
    : QWidget(parent),
      mouse_(input, clickPlays, std::move(calls))
{
    setObjectName(QStringLiteral("ScanLineMask"));
    // On X11 the engine draws into a window of its own inside the picture;
    // only a window stacked above it covers it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setAttribute(Qt::WA_NativeWindow);
    // paintEvent fills every exposed pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    focusTarget_ = MakeFocusTarget(this, mouse_);
}

QRegion MaskRegion(const ScanLineRows& rows, int width, int topMargin)
{
    // Runs of adjacent rows become one rectangle.
    std::vector<QRect> rects;
    rects.reserve(rows.rows.size());
    for (std::size_t n = 0; n < rows.rows.size();) {
        std::size_t end = n + 1;
        // Rows ascend, so a run ends at the first gap: rows 2, 3, 4 and 7 with topMargin 10 give a
        // rectangle at y 12 of height 3 and one at y 17 of height 1.
        while (end < rows.rows.size() && rows.rows[end] == rows.rows[end - 1] + 1)
            ++end;
        rects.emplace_back(0, rows.rows[n] + topMargin, width, int(end - n));
        n = end;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

void ScanLineMask::Shape(const ScanLineRows& rows, int width, int topMargin)
{
    region_ = MaskRegion(rows, width, topMargin);
    // An empty region is not set as the mask; ShowOnTop hides the widget instead.
    if (!region_.isEmpty())
        setMask(region_);
}

void ScanLineMask::Shape(const ScanLineRows& rows, const ScanLineRows& deviceRows, double ratio,
                         int width, int topMargin)
{
    region_ = MaskRegion(rows, width, topMargin);
    if (region_.isEmpty())
        return;
    // The device shape scales the width and margin too, so 1920 and 30 at ratio 1.5 become 2880
    // and 45. If the device shape is not set, the logical region becomes the Qt mask.
    const QRegion device = MaskRegion(deviceRows, int(std::lround(width * ratio)),
                                      int(std::lround(topMargin * ratio)));
    if (!SetDeviceShape(*this, device))
        setMask(region_);
}

void ScanLineMask::ShowOnTop(const QRect& place)
{
    setGeometry(place);
    if (region_.isEmpty()) {
        hide(); // an empty shape would be no shape at all: the whole window black
        return;
    }
    show();
    raise();
}

void ScanLineMask::MoveCaptionBand(int x, int y, int w, int h)
{
    band_ = QRect(x, y, w, h);
    // Drops the old image, which was sized for the old band; nothing is drawn in the band until
    // DrawCaption runs.
    caption_ = QImage();
}

int CaptionCells(const std::string& utf8)
{
    int cells = 0;
    for (const QChar c : QString::fromStdString(utf8)) {
        // A surrogate pair counts once, through its high half, as two cells; ASCII and U+FF61 to
        // U+FF9F count one cell each.
        if (c.isLowSurrogate())
            continue;
        const ushort u = c.unicode();
        cells += u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
    }
    return cells;
}

int CaptionX(int cells, int w, int h)
{
    // A cell is half the font's pixel size, so w 1920, h 84 and 10 cells give (1920 - 400) / 2 =
    // 760.
    const int x = (w - (h - 4) * cells / 2) / 2;
    return x + cells >= w || x < 0 ? 0 : x;
}

void ScanLineMask::DrawCaption(const std::string& text, int w, int h)
{
    // An h of 4 or less would give a font size of zero or below.
    if (w <= 0 || h <= 4)
        return;
    caption_ = QImage(w, h, QImage::Format_RGB32);
    caption_.fill(Qt::black);
    QPainter painter(&caption_);
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(h - 4);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int x = CaptionX(CaptionCells(text), w, h);
    painter.drawText(QRect(x, 3, w - x, h - 3), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(text));
    painter.end();
    update(band_);
}

void ScanLineMask::MoveFocusTarget(int x) { PlaceFocusTarget(*focusTarget_, x); }

void ScanLineMask::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (!caption_.isNull() && !band_.isEmpty())
        painter.drawImage(band_.topLeft(), caption_);
}

void ScanLineMask::mousePressEvent(QMouseEvent* event)
{
    mouse_.Press(event->button());
    event->accept();
}

void ScanLineMask::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouse_.DoubleClick(event->button());
    event->accept();
}

void ScanLineMask::wheelEvent(QWheelEvent* event)
{
    mouse_.Wheel(event->angleDelta().y());
    event->accept();
}

void BuildScanLineMask(PlayerState& s, FullScreenWindow& window)
{
    // A mask still there goes and is not made anew: callers that want a new
    // one take the old one away first.
    if (window.Mask()) {
        window.DestroyMask();
        return;
    }
    const VideoFrame& v = s.video;
    ScanLineMask& mask = window.CreateMask();
    const ScanLineRows rows = ScanLineMaskRows(s);
    if (rows.band) {
        s.video.captionBandWidth = rows.bandWidth;
        s.video.captionBandHeight = rows.bandHeight;
        // The band sits at the bottom of the mask: a screen height of 1080 with margin 0 gives a
        // band of 49 rows starting at y 1031.
        mask.MoveCaptionBand(0, v.screenHeight + v.videoTopMargin - rows.bandHeight, rows.bandWidth,
                             rows.bandHeight);
    }
    const double ratio = DeviceRatio(window);
    // Only a ratio of exactly 1 skips the device rows.
    if (ratio != 1.0)
        mask.Shape(rows, ScanLineMaskDeviceRows(s, ratio), ratio, v.screenWidth, v.videoTopMargin);
    else
        mask.Shape(rows, v.screenWidth, v.videoTopMargin);
    mask.ShowOnTop(QRect(0, 0, v.screenWidth, v.screenHeight + v.videoTopMargin));
}
