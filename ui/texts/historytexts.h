#pragma once

#include "language.h"

#include <QString>

// The texts of the player's history of games, as the review shows it, in
// every language, keyed by an enumeration: a missing text is a compile
// error, not an empty string at run time.
namespace kwintessa::texts {

enum class HistoryText
{
    Title,
    Page,
    NotKept,
    Empty,
    Games,
    Trend,
    Best,
    BestNone,
    MoreThan,
    LessThan,
    ChanceWaiting,
    Damaged,
    ReadFailed,
    SaveFailed,
    ScoresTitle,
    GivenUpTitle,
    GameAxis,
    Average,
    Clear,
    ClearTitle,
    ClearQuestion,
    ClearYes,
    ClearNo,
    ClearFailed,
    ScoresDescription,
    GivenUpDescription,
    RunningGrade,
    ListName,
    ListDescription,
    ColumnGame,
    ColumnEnded,
    ColumnFinal,
    ColumnGivenUp,
    ColumnLuck,
    ColumnPerDecision,
    ColumnBest,
    ColumnInaccuracies,
    ColumnMistakes,
    ColumnBlunders,
    ColumnPercentile,
    Count
};

// The text in that language; "%1", "%2" ... are filled in by the caller
// (numbers already in the language's own format). Empty for an unknown
// language.
QString historyText(HistoryText id, Language language);

} // namespace kwintessa::texts
