/*
 * Builds the sheet at fixed positions, copies a game's state into it and moves the keyboard about
 * inside it. Buttons and results sit in arrays indexed by category id minus one; refresh fills
 * them from the game, then composes the spoken names from the texts just set. Key presses on the
 * title and buttons come through eventFilter, which finds the stop number of the widget, asks
 * stopAfterKey for the next stop and passes it to focusStop. The enabled flag that refresh sets on
 * a button is also what the key handling reads as "open".
 */
#include "scoresheet.h"

#include "accessiblename.h"
#include "bevel.h"
#include "categorycontrols.h"
#include "controltexts.h"
#include "diepainter.h"
#include "game.h"
#include "imagebutton.h"
#include "shadowlabel.h"
#include "spokentexts.h"
#include "stepbar.h"
#include "tablecolour.h"
#include "texts.h"
#include "windowfont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>

namespace kwintessa {

ScoreSheet::ScoreSheet(const InterfaceLanguage &language, QWidget *parent)
    : QGroupBox(parent), m_languageInUse(language)
{
    setObjectName(QStringLiteral("GroupBox1"));
    setGeometry(8, 168, 385, 345);
    setAutoFillBackground(true);

    auto label = [this](const QString &name, int x, int y) {
        auto *l = new ShadowLabel(this);
        l->setObjectName(name);
        l->move(x, y);
        return l;
    };
    // A result label keeps its right edge: it grows to the left.
    auto result = [this](const QString &name, int right, int y) {
        auto *l = new ShadowLabel(this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setText(QStringLiteral("0"));
        l->move(right - l->width(), y);
        return l;
    };
    // A caption and the value beside it, which a screen reader reads with it.
    auto captioned = [this, &label, &result](const QString &caption, int x, const QString &value,
                                             int right, int y) {
        ShadowLabel *c = label(caption, x, y);
        ShadowLabel *v = result(value, right, y);
        c->setBuddy(v);
        // The pair is kept because refresh names each value from its caption's text.
        m_captioned.push_back({c, v});
        return v;
    };

    auto *bevel2 = new Bevel(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setShape(Bevel::Lowered);
    bevel2->setGeometry(8, 40, 113, 257);
    auto *bevel3 = new Bevel(this);
    bevel3->setObjectName(QStringLiteral("Bevel3"));
    bevel3->setShape(Bevel::Lowered);
    bevel3->setGeometry(144, 40, 233, 289);

    ShadowLabel *title = label(QStringLiteral("RxLabel1"), 8, 0);
    title->setFont(windowFont(24, QFont::Bold));
    title->setTextColor(Qt::blue);
    title->setShadowColor(Qt::cyan);
    connect(title, &ShadowLabel::doubleClicked, this, &ScoreSheet::titleDoubleClicked);
    // Not a stop of Tab: the arrows reach it from the categories.
    title->installEventFilter(this);
    m_title = title;

    label(QStringLiteral("RxLabel12"), 16, 32);
    label(QStringLiteral("RxLabel20"), 152, 32);

    for (Category category : kAllCategories) {
        const int id = categoryId(category);
        const CategoryControls &row = categoryControls(category);
        const bool upper = isUpperCategory(category);
        // The row within its half: id 6 gives row 5 at y = 48 + 160 = 208, and id 7 starts the
        // right half again at row 0.
        const int r = upper ? id - 1 : id - 7;
        auto *button = new ImageButton(this);
        button->setObjectName(QLatin1String(row.button));
        if (upper)
            button->setGeometry(56, 48 + 32 * r, 23, 22);
        else
            button->setGeometry(224, 48 + 32 * r, 97, 22);
        // The id is captured by value, since the picture is asked for after this loop has ended.
        button->setPictureProvider(
            [id](qreal dpr, bool greyed) { return categoryPicture(id, dpr, greyed); });
        connect(button, &ImageButton::clicked, this,
                [this, category] { emit categoryClicked(category); });
        button->setFocusPolicy(Qt::TabFocus); // a click takes no focus, as before
        // The filter sees the arrow keys before the button does; without it they would not follow
        // the sheet's own order.
        button->installEventFilter(this);
        m_categoryButtons[id - 1] = button;

        m_results[id - 1] = captioned(QLatin1String(row.caption), upper ? 16 : 152,
                                      QLatin1String(row.result), upper ? 112 : 352, 56 + 32 * r);
    }

    // The rules of underscores are drawing, not text: a reader passes them
    // as separators.
    ShadowLabel *rule1 = label(QStringLiteral("RxLabel11"), 16, 232);
    setAccessibleRole(rule1, QAccessible::Separator);
    rule1->setText(QString(16, QLatin1Char('_')));
    m_tot1 = captioned(QStringLiteral("RxLabel8"), 24, QStringLiteral("TOT1"), 112, 248);
    m_bonus = captioned(QStringLiteral("RxLabel9"), 24, QStringLiteral("BONUS"), 112, 264);
    m_tot2 = captioned(QStringLiteral("RxLabel10"), 24, QStringLiteral("TOT2"), 112, 280);
    ShadowLabel *extraCaption = label(QStringLiteral("RxLabel24"), 8, 304);
    m_extraCaption = extraCaption;

    // Each extra moves the bar one visible step, up by an entry and down by
    // an undo.
    m_quintakextra = new StepBar(this);
    m_quintakextra->setObjectName(QStringLiteral("Quintakextra"));
    m_quintakextra->setGeometry(8, 320, 97, 13);
    m_quintakextra->setRange(0, kMaxExtraQuintaks);
    m_quintakextra->setValue(0);
    extraCaption->setBuddy(m_quintakextra);

    ShadowLabel *rule2 = label(QStringLiteral("RxLabel27"), 152, 264);
    setAccessibleRole(rule2, QAccessible::Separator);
    rule2->setText(QString(36, QLatin1Char('_')));
    m_tot3 = captioned(QStringLiteral("RxLabel21"), 216, QStringLiteral("TOT3"), 352, 280);
    m_tot2bis = captioned(QStringLiteral("RxLabel22"), 216, QStringLiteral("TOT2bis"), 352, 296);
    m_tot4 = captioned(QStringLiteral("RxLabel23"), 216, QStringLiteral("TOT4"), 352, 312);
    // Widgets created later lie above earlier ones, so the title, made near the start, is lifted
    // over any it overlaps.
    title->raise();
}

// The order matters: texts first, then the spoken names made from them, then the title's
// description, which gathers those names. Gathering earlier would read out the state of the
// previous refresh.
void ScoreSheet::refresh(const Game &game)
{
    const GameFields &f = game.fields();
    for (Category category : kAllCategories) {
        const CategorySlot &slot = game.category(category);
        m_categoryButtons[categoryId(category) - 1]->setEnabled(slot.open);
        m_results[categoryId(category) - 1]->setText(QString::number(slot.score));
    }
    m_tot1->setText(QString::number(f.topsum));
    m_bonus->setText(QString::number(f.topbonus));
    m_tot2->setText(QString::number(f.toptotal));
    // The upper total is shown a second time here, in the right half between the lower total and
    // the final score.
    m_tot2bis->setText(QString::number(f.toptotal));
    m_tot3->setText(QString::number(f.bottomtotal));
    m_tot4->setText(QString::number(f.finalscore));
    // The bar is named with its count before it moves, so that a reader told
    // of the move reads the new count.
    setSpokenName(
        m_quintakextra,
        spoken::namedValue(m_extraCaption->text(), QString::number(game.extraCount()), language()));
    m_quintakextra->setValue(game.extraCount());

    for (Category category : kAllCategories)
        setSpokenName(m_categoryButtons[categoryId(category) - 1],
                      spoken::categoryName(game, category, language()));
    // A value is named with its caption: "TOP TOTAL: 63".
    for (const auto &[caption, value] : m_captioned)
        setSpokenName(value, spoken::namedValue(caption->text(), value->text(), language()));
    // The title, which the arrows reach from the categories, reads the sheet
    // as it stands: the categories entered, then the totals.
    QStringList entered;
    for (Category category : kAllCategories) {
        if (!game.category(category).open)
            entered << m_categoryButtons[categoryId(category) - 1]->accessibleName();
    }
    // TOT2bis is left out, as it would only repeat TOT2.
    QStringList totals;
    for (ShadowLabel *total : {m_tot1, m_bonus, m_tot2, m_tot3, m_tot4})
        totals << total->accessibleName();
    QStringList told;
    // Before the first entry this part is skipped, so that the description starts with the totals
    // and not with an empty sentence.
    if (!entered.isEmpty())
        told << entered.join(QLatin1String(", "));
    told << totals.join(QLatin1String(", "))
         << texts::text(texts::TextId::TitleDescription, language());
    setSpokenDescription(m_title, told.join(QLatin1String(". ")));
    // This rewrites the description of every category button, and so drops any news that
    // tellReopened had put in front.
    refreshDice(game);
}

void ScoreSheet::refreshDice(const Game &game)
{
    // What an entry would take, told on the category that has the keyboard
    // when the dice settle.
    const QString dice = spoken::diceSummary(game, language());
    for (ImageButton *button : m_categoryButtons)
        setSpokenDescription(button, dice);
}

// --- The keyboard's path ------------------------------------------------

int ScoreSheet::keyboardStop(const QObject *widget) const
{
    if (widget && widget == m_title)
        return 0;
    for (int id = 1; id <= 13; ++id) {
        if (widget == m_categoryButtons[id - 1])
            return id;
    }
    return -1;
}

bool ScoreSheet::isOpen(int id) const
{
    // The range is tested before the array is indexed, so the title (0) and "nowhere" (-1) simply
    // count as not open. A button is also disabled while the sheet around it is, and then no
    // category counts as open.
    return id >= 1 && id <= 13 && m_categoryButtons[id - 1]->isEnabled();
}

int ScoreSheet::stopAfterKey(int from, int key) const
{
    // Both ends are included, and a range that is already used up gives -1. The loop ends only on
    // meeting last + step exactly, so `first` must lie no further than that in the direction of
    // `step`.
    auto firstOpen = [this](int first, int last, int step) {
        for (int id = first; id != last + step; id += step) {
            if (isOpen(id))
                return id;
        }
        return -1;
    };
    switch (key) {
    case Qt::Key_Down:
        // From the title (0) the search starts at id 1, so Down leads to the first open category.
        return from == 13 ? -1 : firstOpen(from + 1, 13, 1);
    case Qt::Key_Up: {
        if (from <= 0)
            return -1;
        const int previous = from == 1 ? -1 : firstOpen(from - 1, 1, -1);
        // With nothing open above, Up falls back to the title: from 3 with 1 and 2 entered, the
        // result is 0.
        return previous == -1 ? 0 : previous;
    }
    case Qt::Key_Home:
        return firstOpen(1, 13, 1);
    case Qt::Key_End:
        return firstOpen(13, 1, -1);
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Right leads on only from ids 1 to 6 and Left only from 7 to 13; the title belongs to
        // neither half.
        if (from <= 0 || (key == Qt::Key_Right) != (from <= 6))
            return -1;
        // The nearest open row of the other half.
        const int row = from <= 6 ? from - 1 : from - 7;
        const int first = from <= 6 ? 7 : 1;
        const int rows = from <= 6 ? 7 : 6;
        // The same row is tried first, then the rows around it, the lower one on screen before the
        // upper. From 6 (row 5) Right tries 12, then 13, 11, 10 and so on up to 7. A distance of 6
        // is enough to span the seven rows of the right half.
        for (int distance = 0; distance < 7; ++distance) {
            for (int r : {row + distance, row - distance}) {
                if (r >= 0 && r < rows && isOpen(first + r))
                    return first + r;
            }
        }
        return -1;
    }
    default:
        return -1;
    }
}

// A stop of -1 does nothing, so a key that leads nowhere leaves the keyboard where it is.
void ScoreSheet::focusStop(int stop)
{
    if (stop == 0)
        m_title->setFocus(Qt::OtherFocusReason);
    else if (stop > 0)
        m_categoryButtons[stop - 1]->setFocus(Qt::OtherFocusReason);
}

// Call this after refresh: the news goes in front of the dice text that refresh wrote, and a
// button that is still disabled would not take the focus. A second call without a refresh between
// puts its news before the first. The description is set before the focus moves, so that it is in
// place when a reader arrives at the button.
void ScoreSheet::tellReopened(Category category, const QString &news, bool giveKeyboard)
{
    ImageButton *button = m_categoryButtons[categoryId(category) - 1];
    setSpokenDescription(button, news + QLatin1String(". ") + button->accessibleDescription());
    if (giveKeyboard)
        button->setFocus(Qt::OtherFocusReason);
}

bool ScoreSheet::focusFirstCategory()
{
    // Home does not depend on the starting stop, so the 0 is arbitrary. With every category
    // entered the result is -1, the focus stays put and the caller gets false.
    const int first = stopAfterKey(0, Qt::Key_Home);
    focusStop(first);
    return first > 0;
}

bool ScoreSheet::isTitle(const QWidget *widget) const
{
    return widget && widget == m_title;
}

bool ScoreSheet::eventFilter(QObject *watched, QEvent *event)
{
    const int stop = keyboardStop(watched);
    if (stop < 0 || event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is ignored, so that the arrows and Enter of the number pad work too. With
    // Shift, Ctrl or Alt held, the key goes on to the widget itself.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The key is consumed even when there is no next stop; otherwise the default handling
        // could carry the focus elsewhere.
        focusStop(stopAfterKey(stop, key->key()));
        return true; // never past the sheet's edge
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (stop == 0) {
            emit titleDoubleClicked();
            return true;
        }
        return false; // the button presses itself
    default:
        return false;
    }
}

// Tab on a child arrives here because QWidget's own version hands the request up to the parent.
// Skipping the whole sheet is what makes it a single stop, although each category button accepts
// Tab.
bool ScoreSheet::focusNextPrevChild(bool next)
{
    // Tab from inside the sheet goes to the first control outside it that
    // takes Tab, in either direction.
    QWidget *from = QApplication::focusWidget();
    // When the focus is not on a child of the sheet, the usual order applies.
    if (!from || !isAncestorOf(from))
        return QGroupBox::focusNextPrevChild(next);
    // The focus chain is a ring, so the search ends on coming back to `from`; then nothing else
    // takes Tab and the focus stays.
    for (QWidget *w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // A widget with a focus proxy is passed over, since focusing it would send the keyboard to
        // another widget, possibly one inside the sheet.
        if (w != this && !isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible() && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QString ScoreSheet::finalScoreText() const
{
    return m_tot4->text();
}

void ScoreSheet::applyLanguage()
{
    // Only the control texts change here; the names and descriptions that refresh composed keep
    // the former language until it runs again.
    const Language language = this->language();
    applyControlTexts(this, language);
}

void ScoreSheet::setColour(const QColor &colour)
{
    fillBackground(this, colour);
    // Every label of the sheet, the rules under the halves included, takes
    // the sheet's colour.
    for (ShadowLabel *l : findChildren<ShadowLabel *>())
        l->setColor(colour);
}

} // namespace kwintessa
