#pragma once

#include "gamereview.h"
#include "language.h"
#include "scoredistribution.h"

#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The review's charts, painted by hand in logical pixels with antialiasing,
// so that they stay sharp at any screen density. Each chart keeps only the
// figures it shows; drawing() works out where everything goes for the
// chart's current size, and paintEvent() paints exactly that, so a test can
// read the geometry the painter used.
namespace kwintessa::review {

// The colours of the data; the frame, grid and texts follow the palette.
namespace colours {
constexpr QRgb kCourse = 0xff1f5fbf;
constexpr QRgb kOptimal = 0xff7a7a7a;
constexpr QRgb kFinal = 0xffc62828;
constexpr QRgb kHolds = 0xfff2a93b;
constexpr QRgb kEntry = 0xffc0392b;
constexpr QRgb kBelow = 0xff3f6fb5; // games that scored less than the player
constexpr QRgb kAbove = 0xffb3c8e6; // games that scored more
constexpr QRgb kPlayer = 0xffc62828;
} // namespace colours

// A value axis: from min to max with a tick every step.
struct Axis
{
    double min = 0;
    double max = 1;
    double step = 1;

    // An axis with round ticks, about `ticks` of them, that holds lo..hi.
    static Axis around(double lo, double hi, int ticks);
    int decimals() const;
};

// A text a chart draws: the box its letters take (its advance by the
// font's height) and the text.
struct TextBox
{
    QRectF rect;
    QString text;
};

// A key to a colour of a chart: its swatch (a block, or a dashed line
// through the box) and its words.
struct LegendEntry
{
    QRectF swatch;
    TextBox label;
    QRgb colour = 0;
    bool line = false;
};

// What the charts have in common: the language of their texts, the font
// sizes, the frame of the plot and its legend.
class ReviewChart : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewChart(QWidget *parent = nullptr);

    void setLanguage(Language language);
    Language language() const { return m_language; }

protected:
    struct LegendItem
    {
        QString text;
        QRgb colour = 0;
        bool line = false;
    };

    // The top of the row of text `row` above the plot (0: the title's).
    double rowTop(int row) const;
    // The plot inside the widget, leaving room for `titleLines` rows of
    // text above, the value labels on the left and `linesBelow` lines of
    // labels below.
    QRectF plotArea(const Axis &values, int titleLines, int linesBelow) const;
    // The labels of the value lines, right-aligned left of the plot.
    std::vector<TextBox> valueLabels(const QRectF &plot, const Axis &values) const;
    // The legend at the right end of row `row`, after `used` pixels of it,
    // or at the right of the next row when it does not fit there. Returns
    // the rows it took beyond `row`: 0 or 1.
    int placeLegend(const std::vector<LegendItem> &items, int row, double used,
                    std::vector<LegendEntry> &legend) const;
    virtual QString tickText(double value, const Axis &axis) const;
    void paintFrame(QPainter &painter, const QRectF &plot, const std::vector<TextBox> &labels,
                    const QString &title) const;
    void paintLegend(QPainter &painter, const std::vector<LegendEntry> &legend) const;
    // The dotted frame of the keyboard focus, while the window is in keyboard use.
    void paintFocus(QPainter &painter) const;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Language m_language = Language::English;
};

// A chart over the thirteen turns: its plot, the value labels on its left,
// the turn numbers under it, each at the middle of its turn, and the axis
// caption centred under them. It takes the keyboard focus: Left and Right
// (Home and End) move along its points or bars, as a click on one does.
class TurnChart : public ReviewChart
{
    Q_OBJECT
public:
    static constexpr int kTurns = advisor::GameReview::kTurns;

    struct Frame
    {
        QRectF plot;
        Axis values;
        std::vector<TextBox> valueLabels;
        std::array<TextBox, kTurns> turnLabels{};
        TextBox turnCaption;
        std::vector<LegendEntry> legend;
    };

    explicit TurnChart(QWidget *parent = nullptr);

    // The middle of turn `turn` (1..13) in the plot.
    static double turnCentre(const QRectF &plot, int turn);

protected:
    // The frame for values on `values`, under a title and the legend
    // `items` (title first, then the legend on its row or the next).
    Frame frame(const Axis &values, const QString &title,
                const std::vector<LegendItem> &items) const;
    void paintFrame(QPainter &painter, const Frame &frame, const QString &title) const;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The stops that Left and Right move along, in order, and the one at
    // `at` (in logical pixels) or -1; the current stop or -1; choosing a stop.
    virtual int stopCount() const = 0;
    virtual int stopAt(const QPointF &at) const = 0;
    virtual int currentStop() const = 0;
    virtual void chooseStop(int stop) = 0;
};

// The expected final score after each decision, over the thirteen turns,
// against the optimal player's expectation from the start, with the final
// score marked. The start lies at the plot's left edge; the entry of each
// turn at the middle of its turn, where the turn's number and its bar in
// the turn chart are; the holds of a turn on the way to its entry.
class CourseChart : public TurnChart
{
    Q_OBJECT
public:
    struct Drawing : Frame
    {
        QPolygonF course; // one point per point of the course
        double optimalY = 0;
        std::optional<QPointF> finalMark;
        std::optional<QPointF> selected; // the selected decision's point, ringed
    };

    explicit CourseChart(QWidget *parent = nullptr);
    void setCourse(const std::vector<advisor::CoursePoint> &course, double optimal,
                   std::optional<int> finalScore);
    // Rings the point of decision `decision` (an index in the record); -1
    // rings none, as does a decision not on the course.
    void setSelectedDecision(int decision);
    int selectedDecision() const { return m_selected; }
    Drawing drawing() const;

    // The course's points in turns from the plot's left: 0 the start, the
    // entry of turn t at t - 0.5.
    static double slotsOf(double at);

    QSize sizeHint() const override { return {560, 250}; }
    QSize minimumSizeHint() const override { return {360, 180}; }

signals:
    // The player clicked the point of decision `decision`, or moved to it
    // with the keyboard.
    void decisionChosen(int decision);

protected:
    void paintEvent(QPaintEvent *event) override;
    int stopCount() const override;
    int stopAt(const QPointF &at) const override;
    int currentStop() const override;
    void chooseStop(int stop) override;

private:
    // The course's points that are decisions, in order: indices in m_course.
    std::vector<int> decisionPoints() const;

    std::vector<advisor::CoursePoint> m_course;
    double m_optimal = 0;
    std::optional<int> m_final;
    int m_selected = -1;
};

// A bar per turn of the points given up, the holds' share below the entry's.
class TurnLossChart : public TurnChart
{
    Q_OBJECT
public:
    struct Drawing : Frame
    {
        std::array<QRectF, kTurns> holds{};
        std::array<QRectF, kTurns> entry{};
        // The slot of each turn: its column of the plot, where a click
        // chooses the turn.
        std::array<QRectF, kTurns> turnSlots{};
        std::optional<QRectF> selected; // the selected turn's slot, shaded
    };

    explicit TurnLossChart(QWidget *parent = nullptr);
    // The points given up by turn, and how many turns have a decision (the
    // keyboard and the mouse choose only those).
    void setTurns(const std::array<advisor::TurnLoss, kTurns> &turns, int played = kTurns);
    // Shades turn `turn` (1..13); 0 shades none.
    void setSelectedTurn(int turn);
    int selectedTurn() const { return m_selected; }
    Drawing drawing() const;

    QSize sizeHint() const override { return {560, 190}; }
    QSize minimumSizeHint() const override { return {360, 140}; }

signals:
    // The player clicked the bar of turn `turn`, or moved to it with the keyboard.
    void turnChosen(int turn);

protected:
    void paintEvent(QPaintEvent *event) override;
    int stopCount() const override { return m_played; }
    int stopAt(const QPointF &at) const override;
    int currentStop() const override { return m_selected - 1; }
    void chooseStop(int stop) override;

private:
    std::array<advisor::TurnLoss, kTurns> m_turns{};
    int m_played = kTurns;
    int m_selected = 0;
};

// The optimal player's final scores as a histogram, the player's score
// marked: the games below it in a darker shade, so the shaded share is the
// percentile; a legend names the two shades.
class DistributionChart : public ReviewChart
{
    Q_OBJECT
public:
    static constexpr int kBinWidth = 10;

    struct Drawing
    {
        QRectF plot;
        Axis scores;
        Axis share;                // percent of the games per bin
        std::vector<QRectF> below; // bars, or their parts, below the player's score
        std::vector<QRectF> above;
        std::optional<double> markerX;
        std::vector<LegendEntry> legend; // once the player's score is marked
    };

    explicit DistributionChart(QWidget *parent = nullptr);
    void setDistribution(std::shared_ptr<const advisor::ScoreDistribution> distribution);
    void setPlayerScore(std::optional<int> score);
    // The line under the title: the player's percentile, or why there is none.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    Drawing drawing() const;

    QSize sizeHint() const override { return {380, 250}; }
    QSize minimumSizeHint() const override { return {300, 180}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QString tickText(double value, const Axis &axis) const override; // a share in percent

private:
    std::shared_ptr<const advisor::ScoreDistribution> m_distribution;
    std::optional<int> m_score;
    QString m_caption;
};

} // namespace kwintessa::review
