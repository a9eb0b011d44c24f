#pragma once

#include "fileerror.h"
#include "game.h"
#include "language.h"

#include <QString>

// The texts of the program in every interface language, as data that needs no
// window. Each text has an id that says what it is; a window asks for the id
// and the language. An id without a text in every language does not compile,
// so a misspelt or missing text cannot silently show nothing.
//
// Which control shows which text is the windows' business: the main window
// keeps that in a table of its own (controltexts.h). The roll captions and
// prompts follow the model's roll state and roll count.
//
// A further language is a further value of Language (language.h) and a
// further column in texts.cpp, advisortexts.cpp and reviewtexts.cpp; nothing
// here branches on a particular language.
namespace kwintessa::texts {

enum class TextId : int
{
    // --- The main window: what the language switch puts on its controls.
    // Score sheet captions, ids 1..11 of the categories; the five-of-a-kind
    // and chance read the same in every language.
    Ace,
    Two,
    Three,
    Four,
    Five,
    Six,
    ThreeOfAKind,
    FourOfAKind,
    FullHouse,
    SmallStraight,
    LargeStraight,
    Quintak,
    Chance,
    Hold,
    ScoreBoard,
    TopHalf,
    BottomHalf,
    UpperSum,        // the sum of the upper half
    UpperBonus,      // the upper bonus
    UpperTotal,      // sum and bonus, under the upper half
    CheatBox,        // title of the cheat box
    LowerTotal,      // the sum of the lower half
    UpperTotalAgain, // sum and bonus, in the final sum of the lower half's side
    FinalScore,
    ExtraQuintak, // the bar of extra five-of-a-kinds
    DoIt,         // cheat box: put the faces on, stay open
    Close,        // cheat box and hall of fame: close the window
    Ok,           // cheat box and hall of fame: confirm
    TurnCounter,
    RollCounter,
    FileMenu,
    NewGameItem,
    ExitItem,
    UndoMenu,
    UndoItem,
    OptionsMenu,
    ShowHintsItem,
    StatusBarItem,
    BackgroundColourItem,
    ResetColourItem,
    LanguageMenu,
    EnglishItem,
    FrenchItem,
    ShowHighestScoreItem,
    AboutMenu,
    AboutItem,
    NewGame, // the button that ends a finished game
             // Hints of the main window.
    AceHint,
    TwoHint,
    ThreeHint,
    FourHint,
    FiveHint,
    SixHint,
    UpperSumHint,
    UpperBonusHint,
    UpperTotalHint,
    ExtraQuintakHint,
    ThreeOfAKindHint,
    FourOfAKindHint,
    FullHouseHint,
    SmallStraightHint,
    LargeStraightHint,
    QuintakHint,
    ChanceHint,
    LowerTotalHint,
    UpperTotalAgainHint,
    FinalScoreHint, // a small sum, its lines aligned by leading spaces
    CloseHint,
    CheatDie1Hint,
    CheatDie2Hint,
    CheatDie3Hint,
    CheatDie4Hint,
    CheatDie5Hint,
    CheatSliderHint, // "%1": the slider's number
    DoItHint,
    OkHint,
    NewGameHint,
    RollHint,
    // What a screen reader calls the cheat dice and sliders; "%1": the die's
    // number.
    CheatDieName,
    // The keys of the dice and holds, shown only in the status bar and told
    // by a screen reader; "%1": the die's number.
    DieKeyHint,
    HoldKeyHint,

    // --- What a screen reader hears of the game as it goes: a value with
    // its caption, the faces in words, the state of a die, a hold or a
    // category, the five dice together.
    DieName,    // "%1": the die's number
    NamedValue, // "%1": a caption (without a colon of its own), "%2": its value
    FaceOne,    // the faces in words, one to six
    FaceTwo,
    FaceThree,
    FaceFour,
    FaceFive,
    FaceSix,
    DieRolling,       // a die still turning, in place of its face
    DieHeld,          // "%1": the die and its face
    HoldDieName,      // "%1": the die's number
    CategoryOpen,     // "%1": the category's caption
    Dice,             // the five dice together
    TitleDescription, // the score sheet's title: what opens the cheat box
    MakerPicture,     // the about box's picture of the maker

    // --- What the main window announces where neither the focus nor a name
    // on the screen carries it: the dice after a roll, a hold by its key, an
    // undo, a new game, the language switched to.
    DiceFaceHeld,    // "%1": the face of a held die, among the dice told
    DieHeldNews,     // "%1": the die's number
    DieReleasedNews, // "%1": the die's number
    UndoneNews,      // "%1": the category taken back
    NewGameNews,
    LanguageNews, // the language switched to, in that language

    // --- The main window's other texts.
    ProgramName,       // its caption, and the caption of the program's message boxes
    RollReady,         // the roll button while a press starts the dice
    RollTurning,       // the roll button while a press stops them
    PromptRoll,        // the prompt under the dice at roll count 0
    PromptRollOrScore, // at roll count 1 and 2
    PromptEnterScore,  // at roll count 3
    RollDiceFirst,     // an entry before the first roll of a turn

    // --- The high-score window and its messages.
    HighScoreCaption,
    HallOfFameTitle,
    NameHeading,
    PointsHeading,
    NameFieldDefault,
    Congratulation, // the banner over the name field
    ResetScores,
    Print,
    FinalScorePrefix,
    CurrentScorePrefix,
    PointSingular,
    PointPlural,
    PrintTitle,
    PrintJob,
    PrintFailed,
    FileMissing,
    SaveFailed,
    ResetQuestion,
    NotInteger,   // "%1": the text read
    CannotCreate, // "%1": the file's path
                  // What a screen reader hears of a place: "%1" its number, "%2" the name,
                  // "%3" the score.
    HallOfFamePlace,
    SavedWithoutLock,    // a save that could not lock the file
    TableFolderUnusable, // "%1": the folder of the table

    // --- Why a file could not be written or read: a sentence of its own,
    // shown under the message that names the file (fileErrorText()).
    FileErrorNoSpace,
    FileErrorReadOnly,
    FileErrorNotAllowed,
    FileErrorNotAFile,
    FileErrorNoFolder,
    FileErrorOther, // "%1": the system's own words

    // --- The advisor: its menu item and window (advisortexts.cpp). "%1" and
    // "%2" are filled in by the window.
    AdviceItem,
    AdvisorCaption,
    AdvisorComputing,
    AdvisorReady,
    AdvisorGameOver,
    AdvisorRolling,
    AdvisorTurnStart,
    AdvisorHoldBest,
    AdvisorEnterBest,
    AdvisorBestEntry,
    AdvisorCategories,
    AdvisorHold,
    AdvisorRollAll,
    AdvisorEnter,
    AdvisorUnrated,
    AdvisorBestChoice,
    AdvisorGaveUp,
    AdvisorTotal,
    AdvisorReview, // the button that opens the review of the game

    Count
};

constexpr int kTextCount = static_cast<int>(TextId::Count);

// The text in that language; empty for an unknown language. Multi-line texts
// hold "\n" between their lines.
QString text(TextId id, Language language);

// The caption of score-sheet category `category` and the hint of its button;
// TextId::Count, whose text is empty, for a value that names no category.
TextId categoryCaption(Category category);
TextId categoryHint(Category category);

// The caption of the roll button for a roll state, and the roll prompt for a
// roll count 0..3 (empty outside that range).
QString rollCaption(RollState state, Language language);
QString rollPrompt(int rollcounter, Language language);

// Why a file could not be written or read, as one sentence in `language`.
QString fileErrorText(const files::FileError &error, Language language);

// The roll button's caption after a switch to the target language: a ready
// caption of any language becomes the target's ready caption, a turning
// caption its turning caption; any other caption is returned unchanged.
QString switchedRollCaption(const QString &caption, Language target);

} // namespace kwintessa::texts
