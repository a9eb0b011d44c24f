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

// The review's three charts, painted by hand in logical pixels with
// antialiasing, so that they stay sharp at any screen density. Each chart
// keeps only the figures it shows; drawing() works out where everything goes
// for the chart's current size, and paintEvent() paints exactly that, so a
// test can read the geometry the painter used.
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

// What the charts have in common: the language of their texts, the font
// sizes and the frame of the plot.
class ReviewChart : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewChart(QWidget *parent = nullptr);

    void setLanguage(Language language);
    Language language() const { return m_language; }

protected:
    // The plot inside the widget, leaving room for `titleLines` lines of
    // title above, the value labels on the left and one line of labels below.
    QRectF plotArea(const Axis &values, int titleLines = 1) const;
    virtual QString tickText(double value, const Axis &axis) const;
    void paintFrame(QPainter &painter, const QRectF &plot, const Axis &values,
                    const QString &title) const;
    void paintTurnLabels(QPainter &painter, const QRectF &plot) const;

private:
    Language m_language = Language::English;
};

// The expected final score after each decision, over the thirteen turns,
// against the optimal player's expectation from the start, with the final
// score marked.
class CourseChart : public ReviewChart
{
    Q_OBJECT
public:
    struct Drawing
    {
        QRectF plot;
        Axis values;
        QPolygonF course; // one point per point of the course
        double optimalY = 0;
        std::optional<QPointF> finalMark;
    };

    explicit CourseChart(QWidget *parent = nullptr);
    void setCourse(const std::vector<advisor::CoursePoint> &course, double optimal,
                   std::optional<int> finalScore);
    Drawing drawing() const;

    QSize sizeHint() const override { return {560, 240}; }
    QSize minimumSizeHint() const override { return {360, 170}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<advisor::CoursePoint> m_course;
    double m_optimal = 0;
    std::optional<int> m_final;
};

// A bar per turn of the points given up, the holds' share below the entry's.
class TurnLossChart : public ReviewChart
{
    Q_OBJECT
public:
    struct Drawing
    {
        QRectF plot;
        Axis values;
        std::array<QRectF, advisor::GameReview::kTurns> holds{};
        std::array<QRectF, advisor::GameReview::kTurns> entry{};
    };

    explicit TurnLossChart(QWidget *parent = nullptr);
    void setTurns(const std::array<advisor::TurnLoss, advisor::GameReview::kTurns> &turns);
    Drawing drawing() const;

    QSize sizeHint() const override { return {560, 180}; }
    QSize minimumSizeHint() const override { return {360, 130}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<advisor::TurnLoss, advisor::GameReview::kTurns> m_turns{};
};

// The optimal player's final scores as a histogram, the player's score
// marked: the games below it in a darker shade, so the shaded share is the
// percentile.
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
    };

    explicit DistributionChart(QWidget *parent = nullptr);
    void setDistribution(std::shared_ptr<const advisor::ScoreDistribution> distribution);
    void setPlayerScore(std::optional<int> score);
    // The line under the title: the player's percentile, or why there is none.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    Drawing drawing() const;

    QSize sizeHint() const override { return {380, 240}; }
    QSize minimumSizeHint() const override { return {300, 170}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QString tickText(double value, const Axis &axis) const override; // a share in percent

private:
    std::shared_ptr<const advisor::ScoreDistribution> m_distribution;
    std::optional<int> m_score;
    QString m_caption;
};

} // namespace kwintessa::review
