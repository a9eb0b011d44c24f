/*
 * Draws three charts: the expected score over a game's turns, the points lost in each turn, and
 * the spread of scores with the player's own score marked. A paint event turns the stored data
 * into a Drawing, a set of positions in logical pixels for the widget's present size, and paints
 * that from back to front. Clicks on the two turn charts are tested against the same Drawing, so
 * hits match what is painted. Keys and clicks both become a stop number for chooseStop, which
 * stores the selection and then emits a signal; the setters only store and ask for a repaint.
 * Painting has to begin with paintFrame, which fills the background, and ends with paintFocus.
 */
#include "reviewcharts.h"

#include "accessiblename.h"
#include "advisorterms.h"
#include "focusmark.h"
#include "reviewsummary.h"
#include "reviewtexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kwintessa::review {

using texts::ReviewText;

namespace {

constexpr double kPad = 6; // around the plot, logical pixels
constexpr double kSwatch = 10;
constexpr int kTurns = advisor::GameReview::kTurns;

// Derived from the text colour with 40 of 255 opacity, so the lines follow light and dark palettes
// without a colour of their own.
QColor gridColour(const QPalette &palette)
{
    QColor c = palette.color(QPalette::Text);
    c.setAlpha(40);
    return c;
}

// Behind a label drawn over the data.
QColor backdrop(const QPalette &palette)
{
    QColor c = palette.color(QPalette::Base);
    c.setAlpha(210);
    return c;
}

QColor mutedText(const QPalette &palette)
{
    QColor c = palette.color(QPalette::Text);
    c.setAlpha(170);
    return c;
}

// The rectangle with its edges on whole logical pixels, so that a bar's
// edges fall on device pixels at 1x and at 2x alike.
QRectF snapped(double left, double top, double right, double bottom)
{
    const double l = std::round(left);
    const double r = std::round(right);
    const double t = std::round(top);
    const double b = std::round(bottom);
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// The box of `text` set in `fm` with its left at x and its middle at y.
TextBox textAt(const QFontMetricsF &fm, const QString &text, double x, double y)
{
    // The box is centred exactly on y. ReviewChart::paintFrame reads that centre back to place the
    // value lines, so a shift of the box here would move those lines too.
    return {QRectF(x, y - fm.height() / 2, fm.horizontalAdvance(text), fm.height()), text};
}

QFont boldOf(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

// Rounds the step up to 1, 2, 2.5, 5 or 10 times a power of ten and widens both ends to multiples
// of it. For 195 to 260 with 5 ticks the raw step is 13, so the step becomes 20 and the axis runs
// from 180 to 260.
Axis Axis::around(double lo, double hi, int ticks)
{
    // Equal or reversed bounds become a span of one, because the logarithm below needs a positive
    // step.
    if (!(hi > lo))
        hi = lo + 1;
    const double raw = (hi - lo) / std::max(1, ticks);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    Axis axis;
    axis.step = 10 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * magnitude >= raw) {
            axis.step = m * magnitude;
            break;
        }
    }
    // The tolerance keeps a bound that is already a multiple of the step, but off by rounding,
    // from gaining a whole extra step.
    axis.min = std::floor(lo / axis.step + 1e-9) * axis.step;
    axis.max = std::ceil(hi / axis.step - 1e-9) * axis.step;
    if (axis.max <= axis.min)
        axis.max = axis.min + axis.step;
    return axis;
}

// Counts how often the step must be multiplied by ten to become whole, up to three times: 20 gives
// 0, 2.5 gives 1 and 0.25 gives 2. All labels of an axis then show the same number of decimals.
int Axis::decimals() const
{
    int d = 0;
    for (double s = step; d < 3 && std::abs(s - std::round(s)) > 1e-9; s *= 10)
        ++d;
    return d;
}

ReviewChart::ReviewChart(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background before a paint event, so the painting must cover every
    // pixel; paintFrame does so with its first fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A reader hears a chart, its name and its description, as the focus
    // reaches it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(this, QAccessible::Chart);
    FocusMark::watch();
}

// The repaint is what makes the focus mark appear, and the one in focusOutEvent is what removes
// it.
void ReviewChart::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ReviewChart::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ReviewChart::setLanguage(Language language)
{
    m_language = language;
    update();
}

double ReviewChart::rowTop(int row) const
{
    return kPad + row * QFontMetricsF(font()).height() * 1.25;
}

// Takes the room for labels, title rows and the rows below from the widget's size; what is left is
// the plot. The edges are rounded to whole pixels, and other code adds half a pixel to them to get
// sharp lines. The number of title rows must already include a row taken by the legend.
QRectF ReviewChart::plotArea(const Axis &values, int titleLines, int linesBelow) const
{
    const QFontMetricsF fm(font());
    // The same room on the left in every chart whose labels fit it, so that
    // the turns of two charts one above the other line up.
    const double labels = std::max(fm.horizontalAdvance(QStringLiteral("0000")),
                                   std::max(fm.horizontalAdvance(tickText(values.max, values)),
                                            fm.horizontalAdvance(tickText(values.min, values))));
    const double left = kPad + labels + kPad;
    // The top value's label, centred on the top line, clears the last row.
    const double top = rowTop(titleLines) + fm.height() * 0.65;
    const double bottom = height() - kPad - linesBelow * fm.height() - 3;
    // Room for half a label of the last value below the plot.
    const double right = width() - kPad - fm.horizontalAdvance(QStringLiteral("000")) / 2;
    return QRectF(QPointF(std::round(left), std::round(top)),
                  QPointF(std::round(right), std::round(bottom)));
}

std::vector<TextBox> ReviewChart::valueLabels(const QRectF &plot, const Axis &values) const
{
    const QFontMetricsF fm(font());
    std::vector<TextBox> labels;
    const double span = values.max - values.min;
    // Adding the step repeatedly gathers rounding errors, so the last value may land just above
    // the maximum. The half step of slack keeps its label without letting a further one in.
    for (double v = values.min; v <= values.max + values.step / 2; v += values.step) {
        // The half pixel puts a line one pixel wide on the middle of a pixel row, so that
        // antialiasing does not smear it over two.
        const double y = std::round(plot.bottom() - (v - values.min) / span * plot.height()) + 0.5;
        const QString text = tickText(v, values);
        const double w = fm.horizontalAdvance(text);
        labels.push_back(textAt(fm, text, plot.left() - kPad - w, y));
    }
    return labels;
}

// Sets the legend against the right edge of the given row, or of the next row when it would come
// within 24 pixels of the text already there, which is `used` wide. Returns the extra rows taken,
// 0 or 1, for the caller to add to its title rows. Two items with texts of 60 need 2 * (10 + 4 +
// 60 + 14) = 176 pixels; beside a title of 300 they fit from a widget width of 512.
int ReviewChart::placeLegend(const std::vector<LegendItem> &items, int row, double used,
                             std::vector<LegendEntry> &legend) const
{
    const QFontMetricsF fm(font());
    double width = 0;
    for (const LegendItem &item : items)
        width += kSwatch + 4 + fm.horizontalAdvance(item.text) + 14;
    const bool fits = used + 24 + width <= this->width() - 2 * kPad;
    const int rowTaken = fits ? row : row + 1;
    const double middle = rowTop(rowTaken) + fm.height() / 2;
    double x = this->width() - kPad - 2;
    legend.clear();
    // Positions are worked out from the right edge leftwards, so the items are taken last to
    // first, and each is inserted at the front to keep the legend in reading order.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        LegendEntry entry;
        const double w = fm.horizontalAdvance(item->text);
        x -= w;
        entry.label = textAt(fm, item->text, x, middle);
        x -= 4 + kSwatch;
        entry.swatch = item->line
                           ? QRectF(x, middle - 0.5, kSwatch, 1)
                           : snapped(x, middle - kSwatch / 2, x + kSwatch, middle + kSwatch / 2);
        entry.colour = item->colour;
        entry.line = item->line;
        legend.insert(legend.begin(), entry);
        x -= 14;
    }
    return rowTaken - row;
}

QString ReviewChart::tickText(double value, const Axis &axis) const
{
    return number(value, m_language, axis.decimals());
}

void ReviewChart::paintFrame(QPainter &painter, const QRectF &plot,
                             const std::vector<TextBox> &labels, const QString &title) const
{
    // This covers whatever was painted before, so nothing may be drawn ahead of it.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(boldOf(font()));
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetricsF fm(font());
    painter.drawText(QRectF(kPad, rowTop(0), width() - 2 * kPad, fm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    // Back to the plain font, in which the labels and the legend were measured.
    painter.setFont(font());

    // Value lines with their labels.
    for (const TextBox &label : labels) {
        const double y = label.rect.center().y();
        painter.setPen(QPen(gridColour(palette()), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(mutedText(palette()));
        // The extra pixel of width leaves slack for text that comes out slightly wider than its
        // measured advance.
        painter.drawText(label.rect.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         label.text);
    }
    // The base line falls on the same pixels as the line of the lowest value and is drawn later,
    // so the stronger colour wins.
    painter.setPen(QPen(mutedText(palette()), 1));
    painter.drawLine(QPointF(plot.left(), plot.bottom() + 0.5),
                     QPointF(plot.right(), plot.bottom() + 0.5));
}

void ReviewChart::paintLegend(QPainter &painter, const std::vector<LegendEntry> &legend) const
{
    for (const LegendEntry &entry : legend) {
        if (entry.line) {
            painter.setPen(QPen(QColor::fromRgb(entry.colour), 1.5, Qt::DashLine));
            painter.drawLine(QPointF(entry.swatch.left(), entry.swatch.center().y()),
                             QPointF(entry.swatch.right(), entry.swatch.center().y()));
        } else {
            painter.fillRect(entry.swatch, QColor::fromRgb(entry.colour));
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(entry.label.rect.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.label.text);
    }
}

// Saves and restores the painter, so the change of render hint, brush and pen does not reach the
// caller. The inset keeps the dotted frame wholly inside the widget.
void ReviewChart::paintFocus(QPainter &painter) const
{
    if (!FocusMark::shown(this))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.restore();
}

// --- TurnChart --------------------------------------------------------------

TurnChart::TurnChart(QWidget *parent) : ReviewChart(parent) {}

// Stops count from 0, and -1 means that none is selected. With 13 stops and no selection, Left
// goes to 12 and Right to 0; from then on the arrows halt at the ends instead of wrapping round.
// Other keys go to the base class.
void TurnChart::keyPressEvent(QKeyEvent *event)
{
    const int count = stopCount();
    const int now = currentStop();
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        next = now < 0 ? count - 1 : std::max(0, now - 1);
        break;
    case Qt::Key_Right:
        next = now < 0 ? 0 : std::min(count - 1, now + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        ReviewChart::keyPressEvent(event);
        return;
    }
    // Rejects the -1 or 0 that comes out when there are no stops, and stays silent when the
    // selection is already at the end, so no signal is emitted for a move that did not happen.
    if (next >= 0 && next < count && next != now)
        chooseStop(next);
    event->accept();
}

// A click beside the stops leaves the selection as it is. Unlike a key, a click on the stop
// already selected chooses it again and so repeats the signal.
void TurnChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int stop = stopAt(event->position());
        if (stop >= 0)
            chooseStop(stop);
    }
    ReviewChart::mousePressEvent(event);
}

// Turns count from 1: turn 1 is centred half a turn's width from the left edge, turn 3 two and a
// half.
double TurnChart::turnCentre(const QRectF &plot, int turn)
{
    return plot.left() + (turn - 0.5) * plot.width() / kTurns;
}

// The legend is placed first, because a row of its own pushes the plot down; the labels come last,
// because they are placed from the finished plot.
TurnChart::Frame TurnChart::frame(const Axis &values, const QString &title,
                                  const std::vector<LegendItem> &items) const
{
    Frame f;
    f.values = values;
    // Measured in bold, as the title is painted; the plain width would let the legend run into it.
    double used = QFontMetricsF(boldOf(font())).horizontalAdvance(title);
    const int titleLines = 1 + (items.empty() ? 0 : placeLegend(items, 0, used, f.legend));
    // A row for the turns' numbers, and one for the axis caption under them.
    f.plot = plotArea(values, titleLines, 2);
    f.valueLabels = valueLabels(f.plot, values);
    const QFontMetricsF fm(font());
    const double numbers = f.plot.bottom() + 2 + fm.height() / 2;
    for (int t = 1; t <= kTurns; ++t) {
        const QString n = QString::number(t);
        f.turnLabels[t - 1] =
            textAt(fm, n, turnCentre(f.plot, t) - fm.horizontalAdvance(n) / 2, numbers);
    }
    const QString caption = texts::reviewText(ReviewText::TurnAxis, language());
    f.turnCaption = textAt(fm, caption, f.plot.center().x() - fm.horizontalAdvance(caption) / 2,
                           numbers + fm.height());
    return f;
}

void TurnChart::paintFrame(QPainter &painter, const Frame &f, const QString &title) const
{
    ReviewChart::paintFrame(painter, f.plot, f.valueLabels, title);
    painter.setPen(mutedText(palette()));
    for (const TextBox &label : f.turnLabels)
        painter.drawText(label.rect.adjusted(0, 0, 1, 0), Qt::AlignCenter, label.text);
    painter.drawText(f.turnCaption.rect.adjusted(0, 0, 1, 0), Qt::AlignCenter, f.turnCaption.text);
    paintLegend(painter, f.legend);
}

// --- CourseChart ------------------------------------------------------------

CourseChart::CourseChart(QWidget *parent) : TurnChart(parent)
{
    setObjectName(QStringLiteral("ReviewCourse"));
}

void CourseChart::setCourse(const std::vector<advisor::CoursePoint> &course, double optimal,
                            std::optional<int> finalScore)
{
    m_course = course;
    m_optimal = optimal;
    m_final = finalScore;
    update();
}

// Emits nothing, so the owner can pass on a selection made elsewhere without getting a signal
// back. That is left to chooseStop.
void CourseChart::setSelectedDecision(int decision)
{
    if (decision == m_selected)
        return;
    m_selected = decision;
    update();
}

// Maps stop numbers to indices in the course. Points with a negative decision cannot be chosen:
// decisions -1, 0, 1, -1 give the indices 1 and 2, so stop 0 is the second point.
std::vector<int> CourseChart::decisionPoints() const
{
    std::vector<int> points;
    for (std::size_t i = 0; i < m_course.size(); ++i) {
        if (m_course[i].decision >= 0)
            points.push_back(static_cast<int>(i));
    }
    return points;
}

int CourseChart::stopCount() const
{
    return static_cast<int>(decisionPoints().size());
}

int CourseChart::currentStop() const
{
    const std::vector<int> points = decisionPoints();
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (m_course[points[n]].decision == m_selected)
            return static_cast<int>(n);
    }
    return -1;
}

int CourseChart::stopAt(const QPointF &at) const
{
    // The decision's point nearest the click across, within the plot and
    // half a turn beside it.
    const Drawing d = drawing();
    if (at.x() < d.plot.left() - 6 || at.x() > d.plot.right() + 6 || at.y() < d.plot.top() - 6 ||
        at.y() > d.plot.bottom() + 6)
        return -1;
    const std::vector<int> points = decisionPoints();
    int nearest = -1;
    // Starting at half a turn's width makes that the limit of reach. The comparison is strict, so
    // of two points equally far away the earlier one is kept.
    double best = d.plot.width() / kTurns / 2;
    for (std::size_t n = 0; n < points.size(); ++n) {
        const double dx = std::abs(d.course[points[n]].x() - at.x());
        if (dx < best) {
            best = dx;
            nearest = static_cast<int>(n);
        }
    }
    return nearest;
}

// The selection is stored before the signal goes out, so a receiver that asks the chart already
// finds the new one.
void CourseChart::chooseStop(int stop)
{
    const std::vector<int> points = decisionPoints();
    if (stop < 0 || stop >= static_cast<int>(points.size()))
        return;
    setSelectedDecision(m_course[points[stop]].decision);
    emit decisionChosen(m_selected);
}

// Converts a point's place in the game to widths of a turn from the plot's left edge: 0 gives 0, 1
// gives 0.5, 1.5 gives 1 and 2 gives 1.5. Both formulas give 0.5 at 1, so the course has no jump
// there, and whole values fall on the middle that turnCentre gives.
double CourseChart::slotsOf(double at)
{
    // Turn 1 runs from the plot's edge to its middle; every later turn from
    // the middle of the turn before to its own.
    return at <= 1 ? at / 2 : at - 0.5;
}

// The range starts from the optimal expectation, so it is defined even for an empty course, and
// then grows to hold the course and the final score. Values from 210 to 260 get a margin of 5 on
// both sides, and Axis::around turns 205 to 265 into 200 to 280.
CourseChart::Drawing CourseChart::drawing() const
{
    Drawing d;
    double lo = m_optimal;
    double hi = m_optimal;
    for (const advisor::CoursePoint &p : m_course) {
        lo = std::min(lo, p.expected);
        hi = std::max(hi, p.expected);
    }
    if (m_final) {
        lo = std::min(lo, double(*m_final));
        hi = std::max(hi, double(*m_final));
    }
    // The optimal player's expectation is named in the legend, never over
    // the course it would hide.
    const QString optimal =
        texts::reviewText(ReviewText::CourseOptimal, language()).arg(number(m_optimal, language()));
    // Fills the inherited Frame part in place. The two conversions below read the plot and the
    // axis from it, so they must not be called earlier.
    static_cast<Frame &>(d) = frame(Axis::around(lo - 5, hi + 5, 5),
                                    texts::reviewText(ReviewText::CourseTitle, language()),
                                    {LegendItem{optimal, colours::kOptimal, true}});
    const auto xOf = [&](double at) {
        return d.plot.left() + slotsOf(at) / kTurns * d.plot.width();
    };
    const auto yOf = [&](double v) {
        return d.plot.bottom() -
               (v - d.values.min) / (d.values.max - d.values.min) * d.plot.height();
    };
    for (const advisor::CoursePoint &p : m_course) {
        d.course << QPointF(xOf(p.at), yOf(p.expected));
        // Without the first test, a negative selection could match a point that has no decision
        // and put a ring round it.
        if (m_selected >= 0 && p.decision == m_selected)
            d.selected = d.course.back();
    }
    d.optimalY = yOf(m_optimal);
    // The mark stands in the middle of the last turn at the height of the final score, whether or
    // not the course ends there.
    if (m_final)
        d.finalMark = QPointF(xOf(kTurns), yOf(*m_final));
    return d;
}

void CourseChart::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, d, texts::reviewText(ReviewText::CourseTitle, language()));
    const QFontMetricsF fm(font());

    // The turns' bounds, faintly, between their numbers.
    QColor faint = palette().color(QPalette::Text);
    faint.setAlpha(18);
    painter.setPen(QPen(faint, 1));
    for (int t = 1; t < kTurns; ++t) {
        const double x = std::round(d.plot.left() + t * d.plot.width() / kTurns) + 0.5;
        painter.drawLine(QPointF(x, d.plot.top()), QPointF(x, d.plot.bottom()));
    }

    // The optimal player's expectation.
    painter.setPen(QPen(QColor::fromRgb(colours::kOptimal), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(d.plot.left(), d.optimalY), QPointF(d.plot.right(), d.optimalY));

    // The course, with a dot at each entry.
    painter.setPen(
        QPen(QColor::fromRgb(colours::kCourse), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(d.course);
    painter.setBrush(QColor::fromRgb(colours::kCourse));
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < m_course.size(); ++i) {
        // Only points at whole positions, up to rounding, get a dot; one at 1.5 lies on the line
        // without one.
        if (std::abs(m_course[i].at - std::round(m_course[i].at)) < 1e-9)
            painter.drawEllipse(d.course[static_cast<int>(i)], 2.5, 2.5);
    }

    if (d.finalMark) {
        painter.setBrush(QColor::fromRgb(colours::kFinal));
        painter.setPen(QPen(palette().color(QPalette::Base), 1.5));
        painter.drawEllipse(*d.finalMark, 5, 5);
        const QString label = texts::reviewText(ReviewText::CourseFinal, language()).arg(*m_final);
        const double w = fm.horizontalAdvance(label) + 2;
        // Above or below the mark, clear of the course under the label,
        // on the nearer side that fits in the plot.
        const double left = d.finalMark->x() - w - 2;
        // y grows downwards, so `high` is the smallest y of the course within the label's width
        // and `low` the largest. Both start at the mark, which the label must clear as well.
        double high = d.finalMark->y();
        double low = d.finalMark->y();
        for (int i = 1; i < d.course.size(); ++i) {
            const QPointF a = d.course[i - 1];
            const QPointF b = d.course[i];
            // Walks each segment in sixteenths, because a segment can enter the label's width
            // between its end points. A sixteenth is exact in binary, so t reaches 1 and the end
            // point is tested too.
            for (double t = 0; t <= 1; t += 0.0625) {
                const QPointF p = a + (b - a) * t;
                if (p.x() >= left) {
                    high = std::min(high, p.y());
                    low = std::max(low, p.y());
                }
            }
        }
        const double above = high - fm.height() - 4;
        const double below = low + 4;
        const bool fitsAbove = above > d.plot.top();
        const bool fitsBelow = below + fm.height() < d.plot.bottom();
        // With the mark at 100, the course between 90 and 100 and text 15 high, the label's top
        // would be at 71 above or 104 below; 4 is less than 29, so it goes below if it fits. When
        // neither side fits, it goes above.
        const bool useBelow =
            fitsBelow && (!fitsAbove || below - d.finalMark->y() < d.finalMark->y() - above);
        const double y = useBelow ? below : above;
        painter.setPen(QColor::fromRgb(colours::kFinal));
        painter.setFont(boldOf(font()));
        const QRectF box(left, y, w + 4, fm.height());
        // Dims the grid and turn lines behind the label so that the text stays readable; it has to
        // be painted before the text.
        painter.fillRect(box, backdrop(palette()));
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
        painter.setFont(font());
    }

    if (d.selected) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawEllipse(*d.selected, 6, 6);
    }
    paintFocus(painter);
}

// --- TurnLossChart ----------------------------------------------------------

TurnLossChart::TurnLossChart(QWidget *parent) : TurnChart(parent)
{
    setObjectName(QStringLiteral("ReviewTurnLoss"));
}

// Bars are drawn for all turns, but only the first `played` of them can be chosen. The clamp keeps
// that count within the arrays indexed by turn.
void TurnLossChart::setTurns(const std::array<advisor::TurnLoss, kTurns> &turns, int played)
{
    m_turns = turns;
    m_played = std::clamp(played, 0, kTurns);
    update();
}

// Turns count from 1 here, and 0 stands for no selection; anything out of range becomes 0. A stop
// is one less than its turn, so stop 3 selects turn 4.
void TurnLossChart::setSelectedTurn(int turn)
{
    turn = turn >= 1 && turn <= kTurns ? turn : 0;
    if (turn == m_selected)
        return;
    m_selected = turn;
    update();
}

int TurnLossChart::stopAt(const QPointF &at) const
{
    const Drawing d = drawing();
    // Neighbouring slots share an edge and `contains` counts edges as inside, so a click exactly
    // on it goes to the left turn. The whole height of the slot reacts, which lets a turn without
    // any loss be chosen.
    for (int t = 0; t < m_played; ++t) {
        if (d.turnSlots[t].contains(at))
            return t;
    }
    return -1;
}

void TurnLossChart::chooseStop(int stop)
{
    if (stop < 0 || stop >= m_played)
        return;
    setSelectedTurn(stop + 1);
    emit turnChosen(m_selected);
}

TurnLossChart::Drawing TurnLossChart::drawing() const
{
    Drawing d;
    double most = 0;
    for (const advisor::TurnLoss &t : m_turns)
        most = std::max(most, t.total());
    // The axis reaches at least 1, so a game without losses still gets a usable scale. It starts
    // at 0, which is why the bars can be measured from the plot's bottom.
    static_cast<Frame &>(d) =
        frame(Axis::around(0, std::max(most, 1.0), 4),
              texts::reviewText(ReviewText::LossTitle, language()),
              {LegendItem{texts::reviewText(ReviewText::LossHolds, language()), colours::kHolds},
               LegendItem{texts::reviewText(ReviewText::LossEntry, language()), colours::kEntry}});
    const double slot = d.plot.width() / kTurns;
    const double scale = d.plot.height() / (d.values.max - d.values.min);
    const double base = d.plot.bottom();
    for (int t = 0; t < kTurns; ++t) {
        // A bar fills the middle 60 percent of its slot: in a slot 40 pixels wide it runs from 8
        // to 32.
        const double left = d.plot.left() + (t + 0.2) * slot;
        const double right = d.plot.left() + (t + 0.8) * slot;
        const double holdsTop = base - m_turns[t].holds * scale;
        const double entryTop = base - m_turns[t].total() * scale;
        d.holds[t] = snapped(left, holdsTop, right, base);
        // Stacked on the holds bar up to the turn's total. With 20 pixels a point and the base at
        // 300, holds of 3 in a total of 5 fill 240 to 300, and this bar fills 200 to 240. Both
        // round the same edge, so they meet without a gap or an overlap.
        d.entry[t] = snapped(left, entryTop, right, std::round(holdsTop));
        d.turnSlots[t] =
            snapped(d.plot.left() + t * slot, d.plot.top(), d.plot.left() + (t + 1) * slot, base);
    }
    if (m_selected >= 1)
        d.selected = d.turnSlots[m_selected - 1];
    return d;
}

void TurnLossChart::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, d, texts::reviewText(ReviewText::LossTitle, language()));

    // The shade goes under the bars so that their colours still match the legend.
    if (d.selected) {
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(45);
        painter.fillRect(*d.selected, shade);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(d.selected->adjusted(0.5, 0.5, -0.5, -0.5));
    }
    for (int t = 0; t < kTurns; ++t) {
        painter.fillRect(d.holds[t], QColor::fromRgb(colours::kHolds));
        painter.fillRect(d.entry[t], QColor::fromRgb(colours::kEntry));
    }
    paintFocus(painter);
}

// --- DistributionChart ------------------------------------------------------

DistributionChart::DistributionChart(QWidget *parent) : ReviewChart(parent)
{
    setObjectName(QStringLiteral("ReviewDistribution"));
}

void DistributionChart::setDistribution(
    std::shared_ptr<const advisor::ScoreDistribution> distribution)
{
    m_distribution = std::move(distribution);
    update();
}

void DistributionChart::setPlayerScore(std::optional<int> score)
{
    m_score = score;
    update();
}

void DistributionChart::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

// Without a distribution the result still has its axes, its plot and, if a score is set, the
// marker; only the bars are left out. With no score either, the score axis runs from 0 to 400 in
// steps of 50.
DistributionChart::Drawing DistributionChart::drawing() const
{
    Drawing d;
    const advisor::ScoreDistribution *dist = m_distribution.get();
    // Scores from the lowest to where all but the last half percent of the
    // games lie, and the player's score in any case.
    double lo = 0;
    double hi = 400;
    std::vector<double> bins;
    double most = 1;
    if (dist && !dist->empty()) {
        bins = dist->bins(kBinWidth);
        // From where the lowest half percent of the games end to where all
        // but the highest half percent lie.
        lo = dist->scoreAtPercentile(0.5);
        hi = dist->scoreAtPercentile(99.5);
        // Bins hold fractions of all games, and the axis counts percent: a highest bin of 0.04
        // gives 4.
        most = 100.0 * *std::max_element(bins.begin(), bins.end());
    }
    if (m_score) {
        lo = std::min(lo, double(*m_score));
        // A whole bin of room above the score keeps the bar that holds it inside the axis.
        hi = std::max(hi, double(*m_score) + kBinWidth);
    }
    d.scores = Axis::around(lo, hi, 8);
    d.share = Axis::around(0, most, 4);
    // The two shades are named once the player's score divides them: on
    // the caption's row when they fit beside it.
    int legendRows = 0;
    if (m_score && dist && !dist->empty()) {
        legendRows = placeLegend(
            {LegendItem{texts::reviewText(ReviewText::LegendBelow, language()), colours::kBelow},
             LegendItem{texts::reviewText(ReviewText::LegendAbove, language()), colours::kAbove}},
            1, QFontMetricsF(font()).horizontalAdvance(m_caption), d.legend);
    }
    // The title and the caption take two rows, and the legend adds a third when it did not fit
    // beside the caption.
    d.plot = plotArea(d.share, 2 + legendRows, 1);

    const double xScale = d.plot.width() / (d.scores.max - d.scores.min);
    const double yScale = d.plot.height() / (d.share.max - d.share.min);
    const auto xOf = [&](double score) { return d.plot.left() + (score - d.scores.min) * xScale; };
    // A whole score covers one unit of the axis, so the marker stands in its middle: 250 is marked
    // at 250.5, inside the bin that starts at 250 rather than on its edge.
    if (m_score)
        d.markerX = std::round(xOf(*m_score + 0.5)); // a 2-pixel line on whole pixels
    if (!dist || dist->empty())
        return d;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        const double from = static_cast<double>(k) * kBinWidth;
        // A bin that crosses either end of the axis is left out whole rather than cut, so no bar
        // reaches beside the plot.
        if (from < d.scores.min || from + kBinWidth > d.scores.max || bins[k] == 0)
            continue;
        const double share = 100.0 * bins[k];
        // Half a pixel off each side leaves a narrow gap between neighbouring bars.
        const double left = xOf(from) + 0.5;
        const double right = xOf(from + kBinWidth) - 0.5;
        const double top = d.plot.bottom() - share * yScale;
        const QRectF bar = snapped(left, top, right, d.plot.bottom());
        // Sides are decided on rounded pixels, not on scores, so the colours change exactly at the
        // line. Without a player's score all bars count as above. A bar from 100 to 110 with the
        // marker at 104 is split into 100 to 104 below and 104 to 110 above.
        if (!d.markerX || bar.left() >= *d.markerX) {
            d.above.push_back(bar);
        } else if (bar.right() <= *d.markerX) {
            d.below.push_back(bar);
        } else {
            // The bar that holds the player's score, split at the marker.
            const double split = *d.markerX;
            d.below.push_back(QRectF(bar.topLeft(), QPointF(split, bar.bottom())));
            d.above.push_back(QRectF(QPointF(split, bar.top()), bar.bottomRight()));
        }
    }
    return d;
}

QString DistributionChart::tickText(double value, const Axis &axis) const
{
    return texts::reviewText(ReviewText::Percent, language())
        .arg(number(value, language(), axis.decimals()));
}

void DistributionChart::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, d.plot, valueLabels(d.plot, d.share),
               distributionTitle(m_distribution.get(), language()));
    const QFontMetricsF fm(font());
    painter.setPen(palette().color(QPalette::Text));
    // The caption is painted in row 1, which drawing() reserved and whose width it used to place
    // the legend.
    painter.drawText(QRectF(kPad, rowTop(1), width() - 2 * kPad, fm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    paintLegend(painter, d.legend);

    for (const QRectF &bar : d.below)
        painter.fillRect(bar, QColor::fromRgb(colours::kBelow));
    for (const QRectF &bar : d.above)
        painter.fillRect(bar, QColor::fromRgb(colours::kAbove));

    // Score labels under the bars.
    painter.setPen(mutedText(palette()));
    // The same conversion as in drawing(); the two must stay alike, or the labels no longer stand
    // under their bars.
    const double xScale = d.plot.width() / (d.scores.max - d.scores.min);
    for (double s = d.scores.min; s <= d.scores.max + d.scores.step / 2; s += d.scores.step) {
        const double x = d.plot.left() + (s - d.scores.min) * xScale;
        painter.drawText(QRectF(x - 30, d.plot.bottom() + 3, 60, fm.height()), Qt::AlignCenter,
                         number(s, language(), 0));
    }

    // Painted after the bars, since it runs along the edge where the two colours meet and they
    // would cover half of it.
    if (d.markerX) {
        painter.setPen(QPen(QColor::fromRgb(colours::kPlayer), 2));
        painter.drawLine(QPointF(*d.markerX, d.plot.top() - 2),
                         QPointF(*d.markerX, d.plot.bottom()));
    }
    paintFocus(painter);
}

} // namespace kwintessa::review
