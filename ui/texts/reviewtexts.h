#pragma once

#include "language.h"

#include <QString>

// The texts of the game's review window and of its plain-text summary, in
// every language, keyed by an enumeration: a missing text is a compile
// error, not an empty string at run time.
namespace kwintessa::texts {

enum class ReviewText
{
    Caption,
    Title,
    ImageTitle,
    Headline,
    HeadlineInProgress,
    GivenUp,
    Luck,
    Grade,
    GradeBounds,
    Unseen,
    CourseTitle,
    CourseOptimal,
    CourseFinal,
    TurnAxis,
    LossTitle,
    LossHolds,
    LossEntry,
    CostliestTitle,
    CostliestNone,
    CostliestNoDecision,
    DecisionWhere,
    DecisionYours,
    DecisionBest,
    DecisionGaveUp,
    ShowPosition,
    PositionTitle,
    PositionYours,
    DistributionTitle,
    DistributionTitleExact,
    DistributionComputing,
    Percentile,
    LegendBelow,
    LegendAbove,
    NotOver,
    SaveImage,
    SaveText,
    SaveCsv,
    Close,
    ImageFilter,
    TextFilter,
    CsvFilter,
    SaveFailed,
    TableTurns,
    TableTurn,
    TableEntry,
    TableScore,
    TableHolds,
    TableEntryLoss,
    TableExpected,
    TableBonus,
    TableExtra,
    TableTotal,
    Percent, // "%1": a number in the language's format
    GamePage,
    ListName,
    ListDescription,
    ColumnTurn,
    ColumnRoll,
    ColumnDice,
    ColumnChoice,
    ColumnBest,
    ColumnExpectedChoice,
    ColumnExpectedBest,
    ColumnGivenUp,
    ColumnSpreadChoice,
    ColumnSpreadBest,
    ColumnNote,
    SetByHand,
    Unknown,
    DiceHeld,
    CourseDescription,
    CourseDescriptionStart,
    LossDescription,
    LossDescriptionTurn,
    LossDescriptionSeparator,
    LossDescriptionNone,
    ScoresDescription,
    ShowPositionOf,
    Count
};

// The text in that language; "%1", "%2" ... are filled in by the caller
// (numbers already in the language's own format). Empty for an unknown
// language.
QString reviewText(ReviewText id, Language language);

} // namespace kwintessa::texts
