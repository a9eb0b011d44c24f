#pragma once

#include "reviewcharts.h"

#include <QPolygonF>

#include <optional>
#include <vector>

namespace kwintessa::review {

// One figure of the player's last games, a dot per game joined by a line,
// oldest on the left, each game numbered as in the history, with the
// average as a dashed line named in the legend.
class TrendChart : public ReviewChart
{
    Q_OBJECT
public:
    enum class Series
    {
        Scores,  // the final scores
        GivenUp, // the mean expected points given up per decision
    };

    struct Drawing
    {
        QRectF plot;
        Axis values;
        std::vector<TextBox> valueLabels;
        std::vector<TextBox> gameLabels;
        TextBox caption;
        QPolygonF points; // one per game
        std::optional<double> averageY;
        std::vector<LegendEntry> legend;
    };

    explicit TrendChart(Series series, QWidget *parent = nullptr);

    // The figures of the last games, oldest first, the first of them game
    // `firstGame` of the history, and their average.
    void setGames(const std::vector<double> &values, double average, int firstGame);
    void setLanguage(Language language);

    Drawing drawing() const;
    QString title() const;
    // The figures in words, for a screen reader.
    QString description() const;

    QSize sizeHint() const override { return {440, 190}; }
    QSize minimumSizeHint() const override { return {300, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QString tickText(double value, const Axis &axis) const override;

private:
    void updateAccessibleTexts();
    int decimals() const { return m_series == Series::Scores ? 0 : 2; }
    // The average's: as the panel's text gives it.
    int averageDecimals() const { return m_series == Series::Scores ? 1 : 2; }

    Series m_series;
    std::vector<double> m_values;
    double m_average = 0;
    int m_firstGame = 1;
};

} // namespace kwintessa::review
