// Draws every picture the program ships: the button pictures, the window icon, the about picture,
// the splash picture and the menu's icons. Run through scripts/make-pictures; the output is committed.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

const QColor Green(0, 140, 0);
const QColor DarkGreen(0, 96, 0);
const QColor Navy(0, 0, 160);
const QColor Paper(255, 255, 250);
const QColor Ink(20, 20, 40);
const QColor Accent(190, 30, 30);

QImage Blank(int width, int height)
{
    // A new QImage holds whatever was in its memory, so it has to be cleared before anything is
    // drawn over only part of it.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont Face(const QString& family, double pixelSize, bool bold, bool italic = false)
{
    QFont font;
    font.setFamilies({family, "DejaVu Sans"});
    // The size is in pixels, not points, so the text does not change with the resolution of the
    // screen the tool runs on. DejaVu Sans stands in where the wanted family is not installed.
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Angles run counter-clockwise from three o'clock, as in QPainterPath's arcs. The image's y axis
// points down, hence the minus: with centre (9, 9) and radius 5.6, 90 degrees gives (9, 3.4).
QPointF OnCircle(QPointF centre, double radius, double degrees)
{
    double a = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// An arrow head at the end of a counter-clockwise arc, pointing along it.
QPolygonF ArcHead(QPointF centre, double radius, double degrees, double size)
{
    double a = qDegreesToRadians(degrees);
    QPointF tip = OnCircle(centre, radius, degrees);
    // The direction in which OnCircle moves as the angle grows; at 90 degrees it is (-1, 0), to
    // the left along the top of the circle.
    QPointF along(-std::sin(a), -std::cos(a));
    QPointF outward(std::cos(a), -std::sin(a));
    // The arc ends at the middle of the head's base and the point lies one size further on. The
    // base is 1.7 sizes wide, so a size of 3.2 gives about 5.4 pixels.
    return QPolygonF{tip + along * size, tip + outward * size * 0.85, tip - outward * size * 0.85};
}

QImage Retry()
{
    QImage image = Blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(9, 9);
    const double radius = 5.6;
    // Two arcs half a turn apart, from 35 to 150 and from 215 to 330 degrees. The 65 degrees left
    // free after each make room for its head.
    for (double start : {35.0, 215.0}) {
        const double sweep = 115.0;
        QPainterPath arc;
        // Moves to the arc's start first; otherwise arcTo would draw a straight line to it from
        // the path's origin at (0, 0).
        arc.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start);
        arc.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
        // A flat cap ends the stroke at the base of the head; a longer cap would run on under it.
        p.setPen(QPen(Green, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(QPen(DarkGreen, 0.6));
        p.setBrush(Green);
        p.drawPolygon(ArcHead(centre, radius, start + sweep, 3.2));
    }
    return image;
}

QImage Help()
{
    QImage image = Blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    // The mark is taken as an outline, so it can be filled and edged in different colours. Its
    // offset from the baseline depends on the font, so it is centred by its measured box and not
    // by fixed numbers.
    mark.addText(0, 0, Face("DejaVu Sans", 17, true), "?");
    QRectF box = mark.boundingRect();
    mark.translate(9 - box.center().x(), 9 - box.center().y());
    p.setPen(QPen(QColor(0, 90, 120), 1.0));
    p.setBrush(QColor(0, 200, 230));
    p.drawPath(mark);
    return image;
}

QImage Ok()
{
    QImage image = Blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Green, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.0}});
    return image;
}

// A 3 x 5 pixel font for the few glyphs of the icon; '#' is a lit pixel.
const char* Glyph(QChar c)
{
    // The five strings of a case join into one of 15 characters, three to a row from the top, so
    // pixel (row, column) is at row * 3 + column. Each glyph must keep exactly 15, blanks
    // included, because PixelText reads them all.
    switch (c.unicode()) {
    case 'x': return "   " "# #" " # " "# #" "# #";
    case 'y': return "# #" "# #" " ##" "  #" "## ";
    case '+': return "   " " # " "###" " # " "   ";
    case '-': return "   " "   " "###" "   " "   ";
    case '=': return "   " "###" "   " "###" "   ";
    case '1': return " # " "## " " # " " # " "###";
    case '2': return "## " "  #" " # " "#  " "###";
    case '3': return "## " "  #" " # " "  #" "## ";
    case '4': return "# #" "# #" "###" "  #" "  #";
    case '5': return "###" "#  " "## " "  #" "## ";
    case '9': return "###" "# #" "###" "  #" "###";
    // A character without a glyph comes out as a blank of the usual width, and PixelText still has
    // 15 characters to read.
    default: return "               ";
    }
}

// Lit pixels as squares of the painter's unit, so the text grows with the icon.
void PixelText(QPainter& p, int left, int top, const QString& text, QColor colour)
{
    int x = left;
    for (QChar c : text) {
        const char* rows = Glyph(c);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (rows[r * 3 + col] == '#')
                    p.fillRect(QRectF(x + col, top + r, 1, 1), colour);
        // Three pixels of glyph and one of gap. Six characters take 6 * 4 - 1 = 23 units, so a
        // line begun at 8 ends in column 30, just inside the icon's frame.
        x += 4;
    }
}

// Sixteen-colour style: hard edges, colours of the classic palette only. Drawn on a 32-pixel grid,
// the window icon's size; the desktop's other sizes scale the same drawing, smoothed where a grid
// pixel does not fall on whole pixels.
QImage Icon(int size = 32)
{
    QImage image = Blank(size, size);
    QPainter p(&image);
    // From here on all coordinates are those of the 32-unit grid, whatever the size of the image.
    p.scale(size / 32.0, size / 32.0);
    // Whole multiples of 32 keep their hard edges, as 64, 128 and 256 do; 16, 24 and 48 are
    // smoothed.
    p.setRenderHint(QPainter::Antialiasing, size % 32 != 0);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(0, 1, 31, 29);
    p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath brace;
    brace.moveTo(7.5, 3);
    brace.quadTo(4, 3, 4, 7);
    brace.lineTo(4, 12.5);
    brace.quadTo(4, 15.5, 1.5, 15.5);
    brace.quadTo(4, 15.5, 4, 18.5);
    brace.lineTo(4, 24);
    brace.quadTo(4, 28, 7.5, 28);
    p.drawPath(brace);
    const QColor green(0, 128, 0);
    // The lines are 8 units apart: 5 for the glyphs and 3 of space.
    PixelText(p, 8, 5, "2x+y=5", green);
    PixelText(p, 8, 13, "x-3y=1", green);
    PixelText(p, 8, 21, "4x+y=9", green);
    return image;
}

// A matrix of cells: those below the diagonal are zeros, the diagonal is highlighted.
void TriangularMatrix(QPainter& p, QRectF area, int n, const QFont& font, bool showNumbers)
{
    // The area is taken to be square, as only its width sets the cell: 72 units for 4 cells give
    // 18, and 90 for 3 give 30.
    const double cell = area.width() / n;
    p.setFont(font);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            QRectF box(area.left() + col * cell, area.top() + row * cell, cell, cell);
            QColor fill = col < row ? QColor(235, 240, 250) : col == row ? QColor(255, 214, 120) : QColor(170, 200, 245);
            p.setPen(QPen(QColor(60, 80, 120), 1));
            p.setBrush(fill);
            // Each cell is drawn one unit smaller on every side, which leaves a light gap of about
            // two units between neighbours.
            p.drawRect(box.adjusted(1, 1, -1, -1));
            if (col < row) {
                p.setPen(QColor(150, 160, 185));
                // The zeros are drawn even when showNumbers is off; that flag governs only the
                // diagonal and the cells above it.
                p.drawText(box, Qt::AlignCenter, "0");
            } else if (showNumbers) {
                p.setPen(Ink);
                p.drawText(box, Qt::AlignCenter, col == row ? "a" : "*");
            }
        }
    }
}

// Median cut: a palette fitted to the picture, so its smooth gradients need no dithering noise.
QVector<QRgb> FitPalette(const QImage& image)
{
    // Counts how many pixels have each colour. The alpha byte is forced to full, so that colours
    // differing only in alpha count as one.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    struct Entry { QRgb colour; int count; };
    QVector<QVector<Entry>> boxes(1);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        boxes[0].append({it.key(), it.value()});
    // The hash's order changes from run to run; the committed pictures must not.
    std::sort(boxes[0].begin(), boxes[0].end(), [](const Entry& l, const Entry& r) { return l.colour < r.colour; });

    auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
    // Each round picks the box with the widest spread in a single channel and divides it there,
    // until there are 256 boxes or nothing is left to divide.
    while (boxes.size() < 256) {
        int widest = -1, widestChannel = 0, widestRange = 0;
        for (int b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2)
                continue;
            for (int k = 0; k < 3; ++k) {
                int lo = 255, hi = 0;
                for (const Entry& e : boxes[b]) {
                    lo = std::min(lo, channel(e.colour, k));
                    hi = std::max(hi, channel(e.colour, k));
                }
                // Only a strictly wider range wins, so on a tie the first box and channel stay,
                // which keeps the result the same from run to run. Two different colours differ in
                // at least one channel, so a box with two or more can be chosen.
                if (hi - lo > widestRange) {
                    widestRange = hi - lo;
                    widest = b;
                    widestChannel = k;
                }
            }
        }
        // No box holds two colours any more: the picture has fewer than 256, and each of them gets
        // an entry of its own.
        if (widest < 0)
            break;
        QVector<Entry>& box = boxes[widest];
        // The stable sort leaves colours that are equal in this channel in their earlier order, so
        // the cut falls in the same place on each run.
        std::stable_sort(box.begin(), box.end(), [&](const Entry& l, const Entry& r) {
            return channel(l.colour, widestChannel) < channel(r.colour, widestChannel);
        });
        qint64 total = 0, half = 0;
        for (const Entry& e : box)
            total += e.count;
        // The cut falls where half of the pixels, not half of the colours, are on the left, and
        // stays between 1 and size - 1. Counts 5, 1, 1, 1 make 8 in all, and the first colour
        // already reaches half, so the cut is 1; with 1, 1, 1, 5 the limit ends the search at 3.
        qsizetype cut = 1;
        for (; cut < box.size() - 1; ++cut) {
            half += box[cut - 1].count;
            if (2 * half >= total)
                break;
        }
        boxes.append(box.mid(cut));
        box.resize(cut);
    }

    QVector<QRgb> palette;
    for (const QVector<Entry>& box : boxes) {
        // The entry is the average weighted by pixels: three pixels with red 100 and one with red
        // 200 give 125, not 150.
        double r = 0, g = 0, b = 0, n = 0;
        for (const Entry& e : box) {
            r += qRed(e.colour) * double(e.count);
            g += qGreen(e.colour) * double(e.count);
            b += qBlue(e.colour) * double(e.count);
            n += e.count;
        }
        palette.append(qRgb(qRound(r / n), qRound(g / n), qRound(b / n)));
    }
    // Fills the table up to 256 with black. To256Colours takes the first of equal matches, so a
    // filler does not displace an earlier entry of the same colour.
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));
    return palette;
}

QImage To256Colours(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QVector<QRgb> palette = FitPalette(rgb);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    // Remembers the entry found for each colour, so that the search through the palette is done
    // once per colour and not once per pixel.
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            auto found = nearest.find(c);
            if (found == nearest.end()) {
                int best = 0, bestDistance = INT_MAX;
                for (int i = 0; i < palette.size(); ++i) {
                    const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                              db = qBlue(c) - qBlue(palette[i]);
                    // The squared distance is enough for comparing and needs no root. Its largest
                    // value is 3 * 255 * 255 = 195075, well within an int.
                    const int distance = dr * dr + dg * dg + db * db;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
                // The palette has 256 entries, so an index is at most 255 and fits the byte.
                found = nearest.insert(c, uchar(best));
            }
            indexed.setPixel(x, y, found.value());
        }
    }
    return indexed;
}

QImage About()
{
    // This format has no transparency and the image starts out unfilled, so the gradient has to
    // cover all of it before the rest is drawn.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(40, 70, 150));
    sky.setColorAt(1, QColor(110, 160, 220));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    // Mostly transparent white, so the sky shows through the panel as a lighter shade.
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(6, 6, 88, 88), 6, 6);
    TriangularMatrix(p, QRectF(14, 14, 72, 72), 4, Face("DejaVu Sans", 13, true), true);
    return To256Colours(image);
}

// The splash: a system of equations with its brace, an arrow, the upper-triangular form, and the answer.
QImage Splash()
{
    const int width = 390, height = 292;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient back(0, 0, 0, height);
    back.setColorAt(0, QColor(250, 248, 236));
    back.setColorAt(1, QColor(222, 232, 246));
    p.fillRect(image.rect(), back);

    p.setPen(QColor(30, 50, 120));
    p.setFont(Face("Liberation Serif", 30, true));
    p.drawText(QRectF(0, 10, width, 40), Qt::AlignCenter, "Метод Гаусса");
    p.setFont(Face("Liberation Serif", 16, false, true));
    p.setPen(QColor(70, 80, 110));
    p.drawText(QRectF(0, 46, width, 22), Qt::AlignCenter, "с выбором главного элемента");
    p.setPen(QPen(QColor(30, 50, 120), 1.2));
    p.drawLine(QPointF(60, 72), QPointF(width - 60, 72));

    // Each term in its own column, so that the unknowns and the equals signs line up.
    const QStringList rows[]{{"2x₁", "+", "x₂", "−", "x₃", "=", "8"},
                             {"−3x₁", "−", "x₂", "+", "2x₃", "=", "−11"},
                             {"−2x₁", "+", "x₂", "+", "2x₃", "=", "−3"}};
    // One width for each of the seven pieces of a row; a row with more pieces would read past the
    // end of this array. Together they take 185 pixels, so the equations end at 36 + 185 = 221,
    // short of the arrow that starts at 232.
    const double columns[]{40, 17, 24, 17, 34, 19, 34};
    p.setFont(Face("Liberation Serif", 17, false, true));
    p.setPen(Ink);
    const double top = 96, step = 30;
    for (int i = 0; i < 3; ++i) {
        double left = 36;
        for (int k = 0; k < rows[i].size(); ++k) {
            // Right alignment makes terms of different length, such as 2x₁ and −3x₁, end at the
            // same edge, next to the sign that follows.
            p.drawText(QRectF(left, top + i * step - 18, columns[k], 26), Qt::AlignRight | Qt::AlignVCenter, rows[i][k]);
            left += columns[k];
        }
    }

    QPainterPath brace;
    // The brace runs from 74 to 168 and its point is at 121. The arrow and the matrix are placed
    // by the same middle, so moving the equations moves all three.
    const double x = 30, y0 = top - 22, y1 = top + 2 * step + 12, mid = (y0 + y1) / 2;
    brace.moveTo(x + 8, y0);
    // The lower two curves mirror the upper two about the middle, so a change to one half has to
    // be repeated in the other. The point sticks out to x - 3, away from the equations.
    brace.cubicTo(x + 1, y0, x + 4, mid - 8, x + 4, mid - 6);
    brace.cubicTo(x + 4, mid - 2, x + 2, mid, x - 3, mid);
    brace.cubicTo(x + 2, mid, x + 4, mid + 2, x + 4, mid + 6);
    brace.cubicTo(x + 4, mid + 8, x + 1, y1, x + 8, y1);
    p.setPen(QPen(Navy, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(brace);

    p.setPen(QPen(Accent, 3, Qt::SolidLine, Qt::RoundCap));
    // The shaft stops at 262, inside the head that begins at 258, so its round end is covered and
    // no gap shows between them.
    p.drawLine(QPointF(232, mid), QPointF(262, mid));
    p.setBrush(Accent);
    // Without an outline the head keeps its exact size; the pen of the shaft would make it 1.5
    // pixels larger all round.
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{{270, mid}, {258, mid - 7}, {258, mid + 7}});

    TriangularMatrix(p, QRectF(282, mid - 45, 90, 90), 3, Face("DejaVu Sans", 15, true), true);

    p.setFont(Face("Liberation Serif", 19, false, true));
    p.setPen(QColor(0, 110, 0));
    // This is the solution of the rows above and must change with them: 2 * 2 + 3 + 1 = 8, −3 * 2
    // − 3 − 2 = −11 and −2 * 2 + 3 − 2 = −3.
    p.drawText(QRectF(0, 204, width, 30), Qt::AlignCenter, "x₁ = 2,   x₂ = 3,   x₃ = −1");

    p.setFont(Face("Liberation Sans", 13, false));
    p.setPen(QColor(90, 95, 115));
    p.drawText(QRectF(0, 248, width, 20), Qt::AlignCenter, "Лабораторная работа № 2");
    p.drawText(QRectF(0, 266, width, 20), Qt::AlignCenter, "щёлкните по картинке, чтобы начать");
    p.end();
    return To256Colours(image);
}

bool Save(const QImage& image, const QString& path, const char* format)
{
    // QImage creates no folders, so a missing target folder ends up here as a failure, like a file
    // that cannot be written.
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and text drawing need the application object, so it comes before any picture. It also
    // takes Qt's own options, such as -platform, out of argc, so the count below sees only the
    // rest.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures REPOSITORY\n");
        // Wrong usage gives 2, so a calling script can tell it from a picture that could not be
        // written.
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // The chain stops at the first picture that cannot be saved: later ones are neither drawn nor
    // written, and those already written stay. The loop over the icon sizes carries the same
    // result on, so a failure here skips the icons too.
    bool ok = Save(Retry(), root.filePath("ui/pictures/retry.png"), "PNG")
              && Save(Help(), root.filePath("ui/pictures/help.png"), "PNG")
              && Save(Ok(), root.filePath("ui/pictures/ok.png"), "PNG")
              && Save(Icon(), root.filePath("ui/pictures/icon.png"), "PNG")
              && Save(About(), root.filePath("ui/pictures/about.bmp"), "BMP")
              && Save(Splash(), root.filePath("data/Tutorial.bmp"), "BMP");
    // The menu's icon at the desktop's usual sizes besides the window icon's 32.
    for (int size : {16, 24, 48, 64, 128, 256})
        ok = ok && Save(Icon(size), root.filePath(QStringLiteral("desktop/icons/%1.png").arg(size)), "PNG");
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
