/*
 * Paints the pictures into QImages at fixed sizes and colours. pictureImage looks in a cache of
 * finished images and, on the first request for a picture, has drawPicture choose the function
 * that makes it. The arrows are set pixel by pixel on black, while the splash and the icon go
 * through an antialiased QPainter and share drawNote. windowIcon gathers several sizes from
 * iconImage. The splash needs fonts and windowIcon needs pixmaps, so Qt's application object must
 * exist before either is asked for.
 */
#include "platform/qt/pictures.h"

#include "platform/qt/qt_convert.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace mubo::qt {

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kPaleYellow = qRgb(255, 255, 128);

QImage blackImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlack);
    return image;
}

// Both ends are filled: fromX 44 to toX 64 sets 21 pixels, and a fromX beyond toX sets none.
void fillRow(QImage& image, int y, int fromX, int toX, QRgb colour)
{
    for (int x = fromX; x <= toX; ++x) image.setPixel(x, y, colour);
}

// Drawn pixel by pixel so that each triangle has exactly its size, without
// blurred edges.
QImage downArrow()
{
    // Each row loses a pixel at either end, so an odd width of 2 * height - 1 closes in a single
    // pixel: row 0 has 21, row 10 has 1.
    const int width = 21, height = 11;
    QImage image = blackImage(110, 21);
    const int left = (image.width() - width) / 2, top = (image.height() - height) / 2;
    for (int r = 0; r < height; ++r) fillRow(image, top + r, left + r, left + width - 1 - r, kYellow);
    return image;
}

// The rows are laid from the base upwards. The width is even, twice the height, so the tip at r =
// 11 is two pixels wide, from left + 11 to left + 12.
QImage upArrow()
{
    const int width = 24, height = 12;
    QImage image = blackImage(113, 20);
    const int left = (image.width() - width) / 2, top = (image.height() - height) / 2;
    for (int r = 0; r < height; ++r)
        fillRow(image, top + height - 1 - r, left + r, left + width - 1 - r, kPaleYellow);
    return image;
}

QImage playArrow()
{
    const int width = 11, height = 13;
    QImage image = blackImage(113, 21);
    const int left = (image.width() - width) / 2, top = (image.height() - height) / 2;
    const int middle = top + height / 2, half = height / 2;
    for (int c = 0; c < width; ++c) {
        // Half the column's height, falling from 6 at c = 0 to 0 at the last column. Column 5 gets
        // 6 * 5 / 10 = 3, so 7 pixels about the middle row; the first column gets all 13.
        const int h = static_cast<int>(std::lround(half * (width - 1 - c) / double(width - 1)));
        for (int y = middle - h; y <= middle + h; ++y) image.setPixel(left + c, y, kYellow);
    }
    return image;
}

// An eighth note with its head's centre at (x, y), scaled by size.
void drawNote(QPainter& p, double x, double y, double size, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Only the head is tilted. The restore below undoes the shift and the turn, so the stem is
    // placed in the caller's coordinates again.
    p.translate(x, y);
    p.rotate(-20);
    p.drawEllipse(QRectF(-size * 0.6, -size * 0.42, size * 1.2, size * 0.84));
    p.restore();
    p.save();
    // The lower limit keeps the stem of a small note visible: size 8 would give 1.28 and is raised
    // to 1.5, while size 11 gives 1.76.
    p.setPen(QPen(colour, std::max(1.5, size * 0.16), Qt::SolidLine, Qt::FlatCap));
    const double stemX = x + size * 0.5, stemTop = y - size * 3.0;
    p.drawLine(QPointF(stemX, y - size * 0.15), QPointF(stemX, stemTop));
    QPainterPath flag(QPointF(stemX, stemTop));
    flag.cubicTo(QPointF(stemX + size * 0.2, stemTop + size * 0.9), QPointF(stemX + size * 1.3, stemTop + size * 1.0),
                 QPointF(stemX + size * 0.9, stemTop + size * 2.0));
    // The flag is an open curve. With the caller's brush still set, as the gradient is in
    // iconImage, drawPath would fill the area it encloses.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flag);
    p.restore();
}

QImage splashPicture()
{
    QImage image(194, 141, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(8, 8, 48));
    sky.setColorAt(0.6, QColor(40, 8, 72));
    sky.setColorAt(1, QColor(96, 16, 64));
    p.fillRect(image.rect(), sky);

    QRadialGradient glow(QPointF(62, 62), 70);
    glow.setColorAt(0, QColor(255, 220, 64, 90));
    // Past the radius of 70 a gradient goes on with its last colour, here fully transparent, so
    // filling the whole picture leaves the far parts as they were.
    glow.setColorAt(1, QColor(255, 220, 64, 0));
    p.fillRect(image.rect(), glow);

    // A staff of five thin lines behind the title.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(8, 88 + i * 6), QPointF(186, 88 + i * 6));

    drawNote(p, 150, 92, 11, QColor(255, 255, 128));
    drawNote(p, 172, 104, 8, QColor(255, 200, 96));

    QFont title(fontFamily("Times New Roman"));
    title.setPixelSize(46);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    // The shadow goes first, 3 pixels right of and below the title, so that the yellow letters
    // cover it.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRectF(12, 16, 150, 60), Qt::AlignLeft | Qt::AlignVCenter, "Mubo!");
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRectF(9, 13, 150, 60), Qt::AlignLeft | Qt::AlignVCenter, "Mubo!");

    QFont tagline(fontFamily("MS Sans Serif"));
    tagline.setPixelSize(11);
    tagline.setBold(true);
    p.setFont(tagline);
    p.setPen(QColor(230, 230, 255));
    p.drawText(QRectF(10, 118, 180, 16), Qt::AlignLeft | Qt::AlignVCenter, "the Mp3 File Manager");
    p.end();
    return image;
}

QImage drawPicture(Picture p)
{
    switch (p) {
    case Picture::DownArrow: return downArrow();
    case Picture::UpArrow: return upArrow();
    case Picture::Play: return playArrow();
    case Picture::Splash: return splashPicture();
    case Picture::None: break;
    }
    return QImage();
}

} // namespace

const QImage& pictureImage(Picture p)
{
    // Indexed by the enum's value, so each Picture must lie within 0 to 4, and a further picture
    // needs a larger array. A null image marks a slot not drawn yet; the slot for None stays that
    // way.
    static QImage cache[5];
    const auto slot = static_cast<std::size_t>(p);
    if (p != Picture::None && cache[slot].isNull()) cache[slot] = drawPicture(p);
    return cache[slot];
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the rounded corners are never painted over.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size);
    back.setColorAt(0, QColor(24, 24, 96));
    back.setColorAt(1, QColor(96, 16, 80));
    // Measures follow the size: at 64 the outline is 2 wide and the margin 4, while at 16 the
    // outline stays at 1 instead of 0.5.
    p.setPen(QPen(QColor(255, 255, 0), std::max(1.0, size / 32.0)));
    p.setBrush(back);
    const double margin = size / 16.0;
    p.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 6.0, size / 6.0);
    drawNote(p, size * 0.40, size * 0.72, size * 0.16, QColor(255, 255, 0));
    p.end();
    return image;
}

QIcon windowIcon()
{
    // Drawn once: the application and each of its windows take the same icon.
    // Never destroyed, since its pixmaps may not outlive the application.
    static const QIcon* const icon = [] {
        auto* drawn = new QIcon;
        for (int size : {16, 32, 48, 64, 128}) drawn->addPixmap(QPixmap::fromImage(iconImage(size)));
        return drawn;
    }();
    return *icon;
}

} // namespace mubo::qt
