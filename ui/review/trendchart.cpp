/*
 * Draws one figure per game as a line with dots, beside a dashed line for the average, for either
 * of two series. setGames() and setLanguage() refresh the texts a screen reader gets; each paint
 * then lays everything out anew in drawing() and puts it on the widget in paintEvent(). The series
 * chooses the texts and the range of the axis.
 */
#include "trendchart.h"

#include "advisorterms.h"
#include "historytexts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kwintessa::review {

using texts::HistoryText;

namespace {

TextBox centredAt(const QFontMetricsF &fm, const QString &text, double x, double y)
{
    const double w = fm.horizontalAdvance(text);
    return {QRectF(x - w / 2, y - fm.height() / 2, w, fm.height()), text};
}

} // namespace

TrendChart::TrendChart(Series series, QWidget *parent) : ReviewChart(parent), m_series(series)
{
    setObjectName(series == Series::Scores ? QStringLiteral("HistoryScores")
                                           : QStringLiteral("HistoryGivenUp"));
    updateAccessibleTexts();
}

// The average is taken as given, not worked out from `values`; `firstGame` is the number written
// under the first value, and later ones count up from it.
void TrendChart::setGames(const std::vector<double> &values, double average, int firstGame)
{
    m_values = values;
    m_average = average;
    m_firstGame = firstGame;
    updateAccessibleTexts();
    update();
}

void TrendChart::setLanguage(Language language)
{
    // The base class goes first, because title() and description() read language().
    ReviewChart::setLanguage(language);
    updateAccessibleTexts();
}

QString TrendChart::title() const
{
    return texts::historyText(m_series == Series::Scores ? HistoryText::ScoresTitle
                                                         : HistoryText::GivenUpTitle,
                              language());
}

QString TrendChart::description() const
{
    QStringList figures;
    for (double v : m_values)
        figures << number(v, language(), decimals());
    const QString separator = QStringLiteral(", ");
    // The count fills the first placeholder; the joined figures and the average fill the next two
    // in a single pass.
    return texts::historyText(m_series == Series::Scores ? HistoryText::ScoresDescription
                                                         : HistoryText::GivenUpDescription,
                              language())
        .arg(m_values.size())
        .arg(figures.join(separator), number(m_average, language(), averageDecimals()));
}

void TrendChart::updateAccessibleTexts()
{
    setAccessibleName(title());
    setAccessibleDescription(m_values.empty() ? QString() : description());
}

QString TrendChart::tickText(double value, const Axis &axis) const
{
    return number(value, language(), axis.decimals());
}

// The order matters: the plot area depends on the axis and on the lines taken by title and legend,
// and every position below depends on the plot area.
TrendChart::Drawing TrendChart::drawing() const
{
    Drawing d;
    // Starting from the average keeps its line inside the range even when no value reaches it:
    // values 200 and 240 with average 250 give 200 to 250.
    double lo = m_values.empty() ? 0 : m_average;
    double hi = lo;
    for (double v : m_values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Points given up are measured from zero, and the floor of 0.5 leaves a range to draw when
    // every value is 0. Scores get 5 on either side, so a single game of 200 with average 200 asks
    // for 195 to 205.
    if (m_series == Series::GivenUp) {
        lo = 0;
        hi = std::max(hi, 0.5);
    } else {
        lo -= 5;
        hi += 5;
    }
    d.values = Axis::around(lo, hi, 4);

    const QString average = texts::historyText(HistoryText::Average, language())
                                .arg(number(m_average, language(), averageDecimals()));
    QFont bold = font();
    bold.setBold(true);
    int titleLines = 1;
    if (!m_values.empty())
        titleLines += placeLegend({LegendItem{average, colours::kOptimal, true}}, 0,
                                  QFontMetricsF(bold).horizontalAdvance(title()), d.legend);
    // A row for the games' numbers and one for the axis caption.
    d.plot = plotArea(d.values, titleLines, 2);
    d.valueLabels = valueLabels(d.plot, d.values);

    const QFontMetricsF fm(font());
    const double numbers = d.plot.bottom() + 2 + fm.height() / 2;
    const auto n = static_cast<double>(std::max<std::size_t>(m_values.size(), 1));
    // Widget y grows downwards, so the axis minimum lies on the bottom edge: on an axis from 100
    // to 300 in a plot 200 high, 250 lies 150 above the bottom.
    const auto yOf = [&d](double v) {
        return d.plot.bottom() -
               (v - d.values.min) / (d.values.max - d.values.min) * d.plot.height();
    };
    // Each game sits in the middle of an equal slot: four games across 400 pixels lie at 50, 150,
    // 250 and 350, and a single game in the centre.
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const double x = d.plot.left() + (static_cast<double>(i) + 0.5) * d.plot.width() / n;
        d.points << QPointF(x, yOf(m_values[i]));
        d.gameLabels.push_back(
            centredAt(fm, QString::number(m_firstGame + static_cast<int>(i)), x, numbers));
    }
    // Without games averageY stays empty, and paintEvent() draws no average line.
    if (!m_values.empty())
        d.averageY = yOf(m_average);
    d.caption = centredAt(fm, texts::historyText(HistoryText::GameAxis, language()),
                          d.plot.center().x(), numbers + fm.height());
    return d;
}

void TrendChart::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, d.plot, d.valueLabels, title());
    paintLegend(painter, d.legend);

    QColor muted = palette().color(QPalette::Text);
    muted.setAlpha(170);
    painter.setPen(muted);
    for (const TextBox &label : d.gameLabels)
        painter.drawText(label.rect.adjusted(0, 0, 1, 0), Qt::AlignCenter, label.text);
    painter.drawText(d.caption.rect.adjusted(0, 0, 1, 0), Qt::AlignCenter, d.caption.text);

    if (d.averageY) {
        painter.setPen(QPen(QColor::fromRgb(colours::kOptimal), 1.5, Qt::DashLine));
        painter.drawLine(QPointF(d.plot.left(), *d.averageY), QPointF(d.plot.right(), *d.averageY));
    }
    const QColor colour = QColor::fromRgb(colours::kCourse);
    // The games' line comes after the average so that it lies on top. A single game makes no line,
    // only the dot drawn below.
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(d.points);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    for (const QPointF &p : d.points)
        painter.drawEllipse(p, 3, 3);
}

} // namespace kwintessa::review
