/*
 * Turns the state of a game into sentences for a screen reader, without changing the game or
 * keeping anything between calls. The wording comes from the text catalogue as patterns whose
 * places are filled in here, and namedValue joins a caption to its value for most of the others.
 * Each text tells the game as it is at the call, so callers change the game first and ask
 * afterwards.
 */
#include "spokentexts.h"

#include "texts.h"

#include <QStringList>

namespace kwintessa::spoken {

namespace {

using texts::TextId;

QString textOf(TextId id, Language language)
{
    return texts::text(id, language);
}

} // namespace

QString namedValue(const QString &caption, const QString &value, Language language)
{
    // "TOTAL Sup. :" loses its colon and then the space before it, leaving "TOTAL Sup."; the loop
    // also removes repeated colons.
    QString bare = caption.simplified();
    while (bare.endsWith(QLatin1Char(':')))
        bare = bare.chopped(1).trimmed();
    // Both places are filled in one call, so a "%1" inside the caption would not be replaced by
    // the value.
    return textOf(TextId::NamedValue, language).arg(bare, value);
}

QString faceWord(int face, Language language)
{
    static const TextId kWords[6] = {TextId::FaceOne,  TextId::FaceTwo,  TextId::FaceThree,
                                     TextId::FaceFour, TextId::FaceFive, TextId::FaceSix};
    return face >= 1 && face <= 6 ? textOf(kWords[face - 1], language) : QString();
}

namespace {

QString faceOrRolling(const Game &game, int index, Language language)
{
    const Die &die = game.die(index);
    return die.moving() ? textOf(TextId::DieRolling, language) : faceWord(die.face(), language);
}

} // namespace

QString dieName(const Game &game, int index, Language language)
{
    // Dice are counted from 0 in the game and from 1 in speech: index 2 is "Die 3".
    const QString name = namedValue(textOf(TextId::DieName, language).arg(index + 1),
                                    faceOrRolling(game, index, language), language);
    return game.hold(index).ticked ? textOf(TextId::DieHeld, language).arg(name) : name;
}

QString holdName(const Game &game, int index, Language language)
{
    return namedValue(textOf(TextId::HoldDieName, language).arg(index + 1),
                      faceOrRolling(game, index, language), language);
}

QString categoryName(const Game &game, Category category, Language language)
{
    const QString caption = textOf(texts::categoryCaption(category), language);
    const CategorySlot &slot = game.category(category);
    // The open flag decides, not the score, so a category entered for nothing is read with its 0
    // and not as open.
    if (slot.open)
        return textOf(TextId::CategoryOpen, language).arg(caption);
    return namedValue(caption, QString::number(slot.score), language);
}

QString diceSummary(const Game &game, Language language)
{
    QStringList faces;
    for (int i = 0; i < 5; ++i) {
        const Die &die = game.die(i);
        faces << (die.moving() ? textOf(TextId::DieRolling, language)
                               : QString::number(die.face()));
    }
    return namedValue(textOf(TextId::Dice, language), faces.join(QLatin1String(", ")), language);
}

QString tableNews(const Game &game, Language language)
{
    const GameFields &f = game.fields();
    // Undo stays possible from an entry until the next press of Roll.
    const std::optional<Category> entered = categoryOfId(f.scoretype);
    // The entry is told only while it can be undone, no roll has followed and scoretype is the id
    // of a category; in any other case the dice are told.
    if (!game.undoEnabled() || f.rollcounter != 0 || !entered)
        return diceSummary(game, language);
    QStringList news{categoryName(game, *entered, language)};
    // The number told is the game's running count, not what this entry added.
    if (f.extrathisturn)
        news << namedValue(textOf(TextId::ExtraQuintak, language),
                           QString::number(game.extraCount()), language);
    news << namedValue(textOf(TextId::FinalScore, language), QString::number(f.finalscore),
                       language);
    return news.join(QLatin1String(". "));
}

QString diceNews(const Game &game, Language language)
{
    // Unlike diceSummary, this does not ask whether a die is moving, so it suits dice that have
    // come to rest.
    QStringList faces;
    for (int i = 0; i < 5; ++i) {
        const QString face = QString::number(game.die(i).face());
        faces << (game.hold(i).ticked ? textOf(TextId::DiceFaceHeld, language).arg(face) : face);
    }
    return namedValue(textOf(TextId::Dice, language), faces.join(QLatin1String(", ")), language);
}

QString holdNews(const Game &game, int index, Language language)
{
    // The tick is read after the change: call this once the hold has been switched.
    return textOf(game.hold(index).ticked ? TextId::DieHeldNews : TextId::DieReleasedNews, language)
        .arg(index + 1);
}

QString undoNews(const Game &game, Category category, Language language)
{
    // The score is the game's present one, so the undo must already have been carried out.
    return textOf(TextId::UndoneNews, language)
               .arg(textOf(texts::categoryCaption(category), language)) +
           QLatin1String(". ") +
           namedValue(textOf(TextId::FinalScore, language),
                      QString::number(game.fields().finalscore), language);
}

} // namespace kwintessa::spoken
