/*
 * Turns a game's decisions into CSV text and reads such text back, with one table of column names
 * serving both directions. Writing fills a row of strings per decision and escapes each one as it
 * is joined. Reading goes in three passes: the text is split into records, the header tells where
 * each known column lies, and each row, rearranged to that order, is checked and converted. The
 * checks on a row throw, and the reader turns the first throw into a problem with its line and
 * column. Figures that can be worked out again are written but not read.
 */
#include "decisioncsv.h"

#include "dicesets.h"
#include "rulebook.h"
#include "valuetable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kwintessa::advisor {

namespace {

// The order here is the order in the file. The enum below indexes this table, so a name added,
// removed or moved here needs the same change there.
constexpr std::array<const char *, 20> kColumns = {
    "turn",
    "roll",
    "dice",
    "decision",
    "held",
    "category",
    "points",
    "extra",
    "choice",
    "best",
    "expected_choice",
    "expected_best",
    "given_up",
    "deviation_choice",
    "deviation_best",
    "open",
    "upper",
    "quintak50",
    "sheet_points",
    "set_by_hand",
};

enum Column
{
    // Counts from 0 in step with kColumns: Open is 15, and kColumns[15] is "open".
    Turn,
    Roll,
    Dice,
    Kind,
    Held,
    CategoryId,
    Points,
    Extra,
    ChoiceText,
    BestText,
    ExpectedChoice,
    ExpectedBest,
    GivenUp,
    DeviationChoice,
    DeviationBest,
    Open,
    Upper,
    Quintak50,
    SheetPoints,
    SetByHand,
};

// With a '.' for the decimal point, whatever the locale the program runs in
// (a windowed program takes the user's, where a figure may read "254,1438").
std::string figure(double value)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built up to result.ptr. Four decimals
    // are kept even when they are zeros: 12.5 gives 12.5000.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

// Text without a comma, quote or line break passes through as it is. Otherwise it is wrapped in
// quotes and each quote inside is doubled, so a"b becomes "a""b", which splitRecords() undoes.
std::string field(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quotedText = "\"";
    for (char c : text) {
        quotedText += c;
        if (c == '"')
            quotedText += '"';
    }
    return quotedText + '"';
}

std::string diceText(const DiceValues &dice)
{
    std::string text;
    for (int d : dice)
        text += static_cast<char>('0' + d);
    return text;
}

// Ids come out in ascending order with one space between them and none at the ends, such as "1 4
// 12". decisionOf() refuses doubled, leading or trailing spaces, so the separator must stay a
// single space.
std::string openText(unsigned open)
{
    std::string text;
    for (int id = 1; id <= kCategoryCount; ++id) {
        if (open & categoryBit(id))
            text += (text.empty() ? "" : " ") + std::to_string(id);
    }
    return text;
}

std::string headerRow()
{
    std::string header;
    for (const char *column : kColumns)
        header += (header.empty() ? "" : ",") + std::string(column);
    return header;
}

// The value of up to nine decimal digits; -1 for anything else.
int numberOf(const std::string &text)
{
    // Nine digits are at most 999999999, which fits an int of 32 bits, so the sum below cannot
    // overflow. A sign or a space is refused, while leading zeros pass: "007" is 7.
    if (text.empty() || text.size() > 9)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

// Columns that files written before them lack: such files are read as well.
bool addedLater(std::size_t column)
{
    // placesOf() lets just these columns be absent. A new column must be listed here too, or files
    // written before it will be refused.
    return column == DeviationChoice || column == DeviationBest || column == SetByHand;
}

// A deviation where it is known; empty otherwise.
std::string deviationFigure(bool known, double deviation)
{
    // Not known covers two cases: the flag is off, or the deviation itself is NaN.
    return known && !std::isnan(deviation) ? figure(deviation) : std::string();
}

} // namespace

std::string describeChoice(const Choice &choice)
{
    if (choice.kind == Choice::Enter)
        return std::string("enter ") + RuleBook::caption(choice.category);
    // An index into the keeps has lost the order of the dice, so the words list them ascending,
    // whatever order they lay in.
    const std::vector<int> dice = DiceSets::instance().dice(choice.keep);
    if (dice.empty())
        return "hold nothing";
    std::string text = "hold";
    for (int d : dice)
        text += ' ' + std::to_string(d);
    return text;
}

std::string describeDecision(const Decision &decision)
{
    // Goes through a Choice so that the player's decision and the best choice are worded by the
    // same code and can be compared as text.
    Choice choice;
    if (decision.kind == Decision::Enter) {
        choice.kind = Choice::Enter;
        choice.category = decision.category;
    } else {
        choice.keep = DiceSets::instance().indexOfDice(decision.heldValues());
    }
    return describeChoice(choice);
}

std::string decisionsCsv(const std::vector<Decision> &decisions, const std::vector<Rating> &ratings)
{
    std::string csv = headerRow() + "\r\n";
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        const Decision &d = decisions[i];
        // The ratings may be fewer than the decisions. A decision beyond their end is still
        // written, with a default Rating.
        const Rating r = i < ratings.size() ? ratings[i] : Rating{};
        const bool enter = d.kind == Decision::Enter;
        std::array<std::string, kColumns.size()> row;
        row[Turn] = std::to_string(d.turn);
        // Rolls left turn into the number of the roll just made: 2 left is roll 1, and 0 left is
        // roll 3. decisionOf() reverses this.
        row[Roll] = std::to_string(3 - d.rollsLeft);
        row[Dice] = d.diceSeen ? diceText(d.dice) : std::string();
        row[Kind] = enter ? "enter" : "hold";
        if (enter) {
            row[CategoryId] = std::to_string(d.category);
            row[Points] = std::to_string(d.score);
            row[Extra] = yesNo(d.extra);
        } else {
            // Bit 0 is the first die and is written first, so a held value of 3 gives 11000, the
            // reverse of the usual binary notation.
            for (int b = 0; b < 5; ++b)
                row[Held] += (d.held & (1u << b)) ? '1' : '0';
        }
        row[ChoiceText] = describeDecision(d);
        // Two flags decide which figures appear: the best choice and the points given up need
        // rated, the player's own figures need reached. A row can therefore hold one set without
        // the other.
        if (r.rated) {
            row[BestText] = describeChoice(r.best);
            row[ExpectedBest] = figure(r.bestExpected);
            row[GivenUp] = figure(r.givenUp);
        }
        row[DeviationBest] = deviationFigure(r.rated, r.bestDeviation);
        if (r.reached)
            row[ExpectedChoice] = figure(r.chosenExpected);
        row[DeviationChoice] = deviationFigure(r.reached, r.chosenDeviation);
        row[Open] = openText(d.position.open);
        row[Upper] = std::to_string(d.position.upper);
        row[Quintak50] = yesNo(d.position.bonus50);
        row[SheetPoints] = std::to_string(d.sheetPoints);
        row[SetByHand] = d.setByHand ? "yes" : "";
        for (std::size_t c = 0; c < row.size(); ++c)
            csv += (c == 0 ? "" : ",") + field(row[c]);
        csv += "\r\n";
    }
    return csv;
}

namespace {

// The records of a CSV text, each a list of fields; false at the first
// quote left open or text after a closing quote.
struct Records
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> lines; // the line each record starts on
};

// Walks the text once with i as the position and line as the current line. Each inner step stops
// at a comma, a line end or the end of the text, so the code after it handles those alone.
bool splitRecords(const std::string &text, Records *records, CsvProblem *problem)
{
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> fields;
        // Kept apart from line because a quoted field may contain line breaks: the record is
        // reported by the line it starts on.
        const std::size_t start = line;
        for (;;) {
            std::string value;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        *problem = {start, "", "a quoted field is never closed", "", false};
                        return false;
                    }
                    if (text[i] == '"') {
                        // A doubled quote stands for one quote and the field goes on; a single one
                        // closes it.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            value += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    line += text[i] == '\n' ? 1 : 0;
                    value += text[i++];
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    *problem = {line, "", "text follows a closing quote", "", false};
                    return false;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        *problem = {line, "", "a quote inside a field that is not quoted", "",
                                    false};
                        return false;
                    }
                    value += text[i++];
                }
            }
            fields.push_back(std::move(value));
            // Checked as fields arrive, so a line with endless commas is refused early rather than
            // collected whole.
            if (fields.size() > kColumns.size()) {
                *problem = {start, "",
                            "has more than " + std::to_string(kColumns.size()) + " fields", "",
                            false};
                return false;
            }
            // After a comma the loop runs again even at the end of the text, so a trailing comma
            // yields a last, empty field.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // Each half of the line end is optional, so CRLF, LF and a lone CR all end a record. A
        // line end closing the text starts no further record, but a blank line gives a record with
        // one empty field.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        ++line;
        records->rows.push_back(std::move(fields));
        records->lines.push_back(start);
        // The one extra row is the header.
        if (records->rows.size() > kMaxCsvDecisions + 1) {
            *problem = {start, "", "more than " + std::to_string(kMaxCsvDecisions) + " decisions",
                        "", false};
            return false;
        }
    }
    return true;
}

// A problem with one field of a row.
struct BadField
{
    // Indexes both kColumns and the rearranged row when readDecisionsCsv() builds its message, so
    // the text found need not be carried here.
    Column column;
    std::string problem;
};

int wholeNumber(const std::string &text, Column column, int low, int high)
{
    const int value = numberOf(text);
    // The text that is not a number arrives as -1 and is refused here with the same message as a
    // number out of range.
    if (value < 0 || value < low || value > high)
        throw BadField{column, "expects a whole number from " + std::to_string(low) + " to " +
                                   std::to_string(high)};
    return value;
}

bool yesOrNo(const std::string &text, Column column)
{
    if (text == "yes" || text == "no")
        return text == "yes";
    throw BadField{column, "expects yes or no"};
}

// Where each column lies in a file's rows.
constexpr std::size_t kMissing = ~std::size_t{0};
using ColumnPlaces = std::array<std::size_t, kColumns.size()>;

// The places of the columns from a file's header: this version's columns in
// their order, of which a file written before some were added lacks those
// (kMissing). False for any other header.
bool placesOf(const std::vector<std::string> &header, ColumnPlaces *places)
{
    // Walks the header and the known columns together. In a file without the two deviation
    // columns, at stays at 13 while c passes 13 and 14, and "open" is then found at place 13.
    std::size_t at = 0;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        if (at < header.size() && header[at] == kColumns[c])
            (*places)[c] = at++;
        else if (addedLater(c))
            (*places)[c] = kMissing;
        else
            return false;
    }
    // Anything left over in the header is an unknown, repeated or misplaced column.
    return at == header.size();
}

// Expects a row with an entry for each of kColumns. The order of the checks matters: the open
// categories are read before the upper sum, the bonus flag and the category entered, which are all
// tested against them.
Decision decisionOf(const std::vector<std::string> &row)
{
    Decision d;
    d.turn = wholeNumber(row[Turn], Turn, 1, kCategoryCount);
    if (row[Kind] != "hold" && row[Kind] != "enter")
        throw BadField{Kind, "expects hold or enter"};
    d.kind = row[Kind] == "enter" ? Decision::Enter : Decision::Hold;
    // A hold must leave a roll to come, so it can follow roll 1 or 2 only; an entry may follow any
    // of the three.
    d.rollsLeft = 3 - wholeNumber(row[Roll], Roll, 1, d.kind == Decision::Hold ? 2 : 3);

    d.position.open = 0;
    std::size_t from = 0;
    const std::string &open = row[Open];
    // The bound includes open.size() so that an empty column, or a space at the end, gives an
    // empty id and is refused. After the last id, from is one past the size and the loop ends.
    while (from <= open.size()) {
        const std::size_t space = std::min(open.find(' ', from), open.size());
        const std::string id = open.substr(from, space - from);
        const int category = id.size() <= 2 ? numberOf(id) : -1;
        if (category < 1 || category > kCategoryCount)
            throw BadField{Open, "expects category ids 1 to 13 separated by spaces"};
        d.position.open |= categoryBit(category);
        from = space + 1;
    }
    d.position.upper = wholeNumber(row[Upper], Upper, 0, 105);
    if (!ValueTable::upperReachable(d.position.open, d.position.upper))
        throw BadField{Upper, "cannot be the sum of the filled upper categories"};
    d.position.bonus50 = yesOrNo(row[Quintak50], Quintak50);
    if (d.position.bonus50 && (d.position.open & categoryBit(Category::Quintak)))
        throw BadField{Quintak50, "yes needs the QUINTAK category (12) filled, not open"};
    d.sheetPoints = wholeNumber(row[SheetPoints], SheetPoints, 0, 100000);

    const std::string &dice = row[Dice];
    d.diceSeen = !dice.empty();
    // A hold needs its dice, while an entry may leave them empty; dice that are given must be well
    // formed in both cases.
    if (d.diceSeen || d.kind == Decision::Hold) {
        if (dice.size() != 5 ||
            !std::all_of(dice.begin(), dice.end(), [](char c) { return c >= '1' && c <= '6'; }))
            throw BadField{Dice, d.kind == Decision::Hold
                                     ? "expects five digits from 1 to 6"
                                     : "expects five digits from 1 to 6, or nothing"};
        for (int i = 0; i < 5; ++i)
            d.dice[i] = dice[i] - '0';
    }
    if (d.kind == Decision::Hold) {
        const std::string &held = row[Held];
        if (held.size() != 5 ||
            !std::all_of(held.begin(), held.end(), [](char c) { return c == '0' || c == '1'; }))
            throw BadField{Held, "expects five digits 0 or 1, a 1 for each die kept"};
        // The first character sets bit 0, as decisionsCsv() writes it: 11000 gives 3.
        for (int i = 0; i < 5; ++i)
            d.held |= held[i] == '1' ? 1u << i : 0;
    } else {
        d.category = wholeNumber(row[CategoryId], CategoryId, 1, kCategoryCount);
        if (!(d.position.open & categoryBit(d.category)))
            throw BadField{CategoryId, "is not open in the open column"};
        d.score = wholeNumber(row[Points], Points, 0, kQuintakPoints);
        d.extra = yesOrNo(row[Extra], Extra);
        // Has no column of its own and follows from the dice being unseen.
        d.whileRolling = !d.diceSeen;
    }
    // Empty also stands for a file without this column, since the row is then filled with an empty
    // string.
    if (!row[SetByHand].empty() && row[SetByHand] != "yes")
        throw BadField{SetByHand, "expects yes or nothing"};
    d.setByHand = row[SetByHand] == "yes";
    return d;
}

} // namespace

bool readDecisionsCsv(const std::string &text, std::vector<Decision> *decisions,
                      CsvProblem *problem)
{
    CsvProblem found;
    Records records;
    // A spreadsheet that saves UTF-8 may put a byte-order mark first.
    const std::string bom = "\xEF\xBB\xBF";
    const bool marked = text.compare(0, bom.size(), bom) == 0;
    if (!splitRecords(marked ? text.substr(bom.size()) : text, &records, &found)) {
        *problem = found;
        return false;
    }
    ColumnPlaces places;
    if (records.rows.empty() || !placesOf(records.rows.front(), &places)) {
        *problem = {1, "", "expects the header row " + headerRow(), "", false};
        return false;
    }
    // Rows are measured against the file's own header, not kColumns, so that older, narrower files
    // pass.
    const std::size_t width = records.rows.front().size();
    // Collected aside and moved out after the last row, which leaves the caller's list untouched
    // by a failure halfway. A file with just a header gives an empty list.
    std::vector<Decision> read;
    for (std::size_t r = 1; r < records.rows.size(); ++r) {
        const std::vector<std::string> &given = records.rows[r];
        if (given.size() != width) {
            *problem = {records.lines[r], "",
                        "has " + std::to_string(given.size()) + " fields, not " +
                            std::to_string(width),
                        "", false};
            return false;
        }
        // The row in this version's columns; those the file lacks are empty.
        std::vector<std::string> row(kColumns.size());
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            if (places[c] != kMissing)
                row[c] = given[places[c]];
        }
        try {
            read.push_back(decisionOf(row));
        } catch (const BadField &bad) {
            *problem = {records.lines[r], kColumns[bad.column], bad.problem, row[bad.column], true};
            return false;
        }
    }
    *decisions = std::move(read);
    return true;
}

} // namespace kwintessa::advisor
