/*
 * Draws dice as vector shapes, so they scale to any size. One routine paints a single die into a
 * rectangle, and the category pictures are built on it: one die for categories 1 to 6, a strip of
 * up to five for 7 to 13. The layout tables are constant and built on first use.
 */
#include "diepainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <QtMath>

#include <array>
#include <vector>

namespace kwintessa {

namespace {

// Pip centres on a 3 x 3 grid: column and row 0, 1 or 2.
struct Pip
{
    int column;
    int row;
};

const std::array<std::vector<Pip>, 7> &pipLayouts()
{
    // Indexed directly by face value; the empty entry at 0 keeps faces 1 to 6 at their own index.
    static const std::array<std::vector<Pip>, 7> layouts = {{
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    }};
    return layouts;
}

// Dice shown in the strip of each lower category, 0 for an empty slot.
const std::array<std::array<int, 5>, 7> &stripFaces()
{
    static const std::array<std::array<int, 5>, 7> faces = {{
        {5, 5, 5, 0, 0},
        {5, 5, 5, 5, 0},
        {5, 5, 5, 2, 2},
        {1, 2, 3, 4, 0},
        {1, 2, 3, 4, 5},
        {1, 1, 1, 1, 1},
        {5, 1, 4, 2, 6},
    }};
    return faces;
}

constexpr int SmallDie = 16;
constexpr int StripGap = 1;
// Five dice and the four gaps between them: 5 * 16 + 4 * 1 = 84 logical pixels.
constexpr int StripWidth = 5 * SmallDie + 4 * StripGap;

} // namespace

void paintDieFace(QPainter &p, const QRectF &rect, int face, bool greyed)
{
    const qreal side = qMin(rect.width(), rect.height());
    if (side <= 0)
        return;
    // The largest square that fits, centred, so a die in an oblong rectangle is not stretched.
    const QRectF body(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const qreal radius = side * 0.17;
    const qreal line = qMax<qreal>(1.0, side / 48);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    const QColor bright = greyed ? QColor(236, 236, 236) : QColor(255, 255, 255);
    const QColor shade = greyed ? QColor(200, 200, 200) : QColor(206, 206, 212);
    const QColor edge = greyed ? QColor(160, 160, 160) : QColor(96, 96, 104);
    const QColor pipColor = greyed ? QColor(150, 150, 150) : QColor(0, 0, 0);

    // Soft light from the upper left.
    QRadialGradient light(body.left() + side * 0.3, body.top() + side * 0.3, side * 0.95);
    light.setColorAt(0.0, bright);
    light.setColorAt(0.55, bright);
    light.setColorAt(1.0, shade);
    // A pen straddles its path, so the outline moves in by half its width to stay inside the body.
    // At side 16 the line is 1 wide and the inset 0.5; at side 96 they are 2 and 1.
    const QRectF outline = body.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(edge, line));
    p.setBrush(light);
    p.drawRoundedRect(outline, radius, radius);

    // Any other value leaves the die blank, and the check also keeps the table index in range.
    if (face >= 1 && face <= 6) {
        const qreal pipRadius = side * 0.085;
        const qreal step = side * 0.27;
        const QPointF centre = body.center();
        p.setPen(Qt::NoPen);
        for (const Pip &pip : pipLayouts()[face]) {
            // Column and row 1 fall on the centre, 0 and 2 one step to either side: at side 100,
            // column 0 lies 27 left of the centre.
            const QPointF at(centre.x() + (pip.column - 1) * step,
                             centre.y() + (pip.row - 1) * step);
            QRadialGradient pipShade(at.x() - pipRadius * 0.3, at.y() - pipRadius * 0.3,
                                     pipRadius * 1.3);
            pipShade.setColorAt(0.0, greyed ? pipColor.lighter(115) : QColor(64, 64, 64));
            pipShade.setColorAt(1.0, pipColor);
            p.setBrush(pipShade);
            p.drawEllipse(at, pipRadius, pipRadius);
        }
    }
    p.restore();
}

QPixmap categoryPicture(int categoryId, qreal dpr, bool greyed)
{
    if (categoryId < 1 || categoryId > 13 || dpr <= 0)
        return {};
    const int width = categoryId <= 6 ? SmallDie : StripWidth;
    // Rounded up so that a fractional ratio cuts nothing off: at 1.1 a strip needs 92.4 by 17.6
    // device pixels and gets 93 by 18. With the ratio set on the pixmap before painting starts,
    // the drawing below works in logical pixels.
    QPixmap picture(qCeil(width * dpr), qCeil(SmallDie * dpr));
    picture.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents, and the gaps, empty slots and rounded corners are never
    // painted over.
    picture.fill(Qt::transparent);

    QPainter p(&picture);
    if (categoryId <= 6) {
        paintDieFace(p, QRectF(0, 0, SmallDie, SmallDie), categoryId, greyed);
    } else {
        const auto &faces = stripFaces()[categoryId - 7];
        for (int slot = 0; slot < 5; ++slot) {
            if (faces[slot] == 0)
                continue;
            // Slots are 17 apart, so slot 2 starts at 34, and a skipped slot leaves its space
            // empty without shifting the others.
            const QRectF rect(slot * (SmallDie + StripGap), 0, SmallDie, SmallDie);
            paintDieFace(p, rect, faces[slot], greyed);
        }
    }
    return picture;
}

} // namespace kwintessa
