#pragma once

#include "gamereview.h"
#include "language.h"
#include "scoredistribution.h"

#include <QString>

#include <vector>

// The review as plain text, for people who would rather read: the same
// figures as the window, a line per turn and the costliest decisions.
namespace kwintessa::review {

struct ReviewFigures
{
    const advisor::GameReview &review;
    const std::vector<advisor::Decision> &decisions;
    const std::vector<advisor::Rating> &ratings;
    bool complete = true;                                     // no decision went unseen
    const advisor::ScoreDistribution *distribution = nullptr; // null while it is computed
};

// The window's headline and the line of points given up and luck.
QString headline(const ReviewFigures &figures, Language language);
QString givenUpLine(const ReviewFigures &figures, Language language);
// The grade of the decisions weighed so far; empty while there is none.
QString gradeLine(const ReviewFigures &figures, Language language);
// The bounds of the grade's classes, in expected points.
QString gradeBounds(Language language);
// The heading of the costliest decisions, or why there are none: no
// decision yet, or none gave up points.
QString costliestTitle(const ReviewFigures &figures, Language language);
// One of the costliest decisions in four lines: where, what was done, the
// best choice, what it gave up.
QString decisionText(const ReviewFigures &figures, int decision, Language language);
// The histogram's title: the games it counts, or that it is exact (also
// while the exact one is worked out).
QString distributionTitle(const advisor::ScoreDistribution *distribution, Language language);
// The player's percentile, or why there is none yet.
QString percentileLine(const ReviewFigures &figures, Language language);

QString summaryText(const ReviewFigures &figures, Language language);

} // namespace kwintessa::review
