#pragma once

#include "gamerecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kwintessa::advisor {

// Every decision of a game as comma-separated values, one row a decision
// after a header row, for a spreadsheet and for `kwintessa-advisor review`,
// which reads the rows back and weighs them again. UTF-8, a '.' for the
// decimal point, fields quoted where they hold a comma, a quote or a line
// break. The columns, in order:
//   turn             1..13
//   roll             the roll the decision followed: 1 or 2 for a hold, 1..3 for an entry
//   dice             the five dice as they lay, such as 62616; empty for an
//                    entry whose dice went unseen
//   decision         hold or enter
//   held             hold: a 1 for each die kept and a 0 for each rolled, such as 10101
//   category         enter: the category's id, 1..13
//   points           enter: what the category scored
//   extra            enter: yes when it also counted an extra QUINTAK bonus
//   choice           what the player did, in words ("hold 6 6 6", "enter Sixes")
//   best             the best choice, in the same words; empty when not weighed
//   expected_choice  expected final score after the player's choice
//   expected_best    expected final score after the best choice
//   given_up         expected points given up (expected_best - expected_choice)
//   deviation_choice standard deviation of the final score after the player's choice
//   deviation_best   standard deviation of the final score after the best choice
//   open             the categories still open before the decision, ids separated by spaces
//   upper            the upper half's sum before the decision
//   quintak50        yes when QUINTAK holds 50
//   sheet_points     the points on the sheet before the decision, the upper bonus left out
//   set_by_hand      yes when the dice were set by hand (the cheat box), otherwise empty
// Figures not known (a decision not weighed, a deviation where the table has
// no second moments) are empty.
std::string decisionsCsv(const std::vector<Decision> &decisions,
                         const std::vector<Rating> &ratings);

// A decision in words: "hold 3 3 5", "hold nothing", "enter Full House".
std::string describeChoice(const Choice &choice);
std::string describeDecision(const Decision &decision);

// What is wrong with a CSV file of decisions: the line, the column (empty
// for the line as a whole), the problem and the text found there.
struct CsvProblem
{
    std::size_t line = 0;
    std::string column;
    std::string problem;
    std::string found;
    bool hasFound = false;
};

inline constexpr std::size_t kMaxCsvBytes = 1024 * 1024;
inline constexpr std::size_t kMaxCsvDecisions = 1000;

// Reads the decisions back from `text`, as decisionsCsv() writes them (a
// byte-order mark before it is let through), or as it wrote them before the
// deviations' and set_by_hand columns; the columns of figures are left aside, to be weighed
// again. False, with the
// first problem in `problem` and `decisions` untouched, when the text is not
// such a file or a row is not a position the game can reach.
bool readDecisionsCsv(const std::string &text, std::vector<Decision> *decisions,
                      CsvProblem *problem);

} // namespace kwintessa::advisor
