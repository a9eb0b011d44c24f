#include "dicetray.h"

#include "accessiblename.h"
#include "bevel.h"
#include "controltexts.h"
#include "dieview.h"
#include "game.h"
#include "holdbox.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "spokentexts.h"
#include "tablecolour.h"
#include "texts.h"
#include "windowfont.h"

namespace kwintessa {

DiceTray::DiceTray(const InterfaceLanguage &language, QWidget *parent)
    : QWidget(parent), m_languageInUse(language)
{
    setObjectName(QStringLiteral("DiceTray"));
    setGeometry(0, 0, 402, 168);

    auto *bevel1 = new Bevel(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setShape(Bevel::Raised);
    bevel1->setGeometry(8, 8, 385, 153);

    static const int boxLeft[5] = {32, 104, 176, 248, 312};
    for (int i = 0; i < 5; ++i) {
        auto *die = new DieView(this);
        die->setObjectName(QStringLiteral("Dice%1").arg(i + 1));
        die->setGeometry(24 + 72 * i, 16, 66, 66);
        die->setColor(kDefaultColour);
        connect(die, &DieView::clicked, this, [this, i] { emit dieClicked(i); });
        m_dice[i] = die;

        auto *box = new HoldBox(this);
        box->setObjectName(QStringLiteral("Box%1").arg(i + 1));
        box->setGeometry(boxLeft[i], 88, i < 3 ? 65 : 57, 22);
        box->setColor(kDefaultColour);
        connect(box, &HoldBox::clicked, this, [this, i] { emit holdClicked(i); });
        m_boxes[i] = box;
    }

    m_rolllabel = new ShadowLabel(this);
    m_rolllabel->setObjectName(QStringLiteral("Rolllabel"));
    m_rolllabel->setShadowEnabled(false);
    m_rolllabel->move(16, 128);

    m_roll = new RoundedButton(this);
    m_roll->setObjectName(QStringLiteral("Roll"));
    m_roll->setGeometry(144, 120, 137, 33);
    m_roll->setFlat(true);
    m_roll->setFont(windowFont(16, QFont::Bold));
    m_roll->setTextColor(Qt::yellow);
    m_roll->setHotTrackColor(QColor(0, 0, 128));
    m_roll->setColor(kDefaultColour);
    // Tab reaches the two buttons; a click takes no focus, as before.
    m_roll->setFocusPolicy(Qt::TabFocus);
    connect(m_roll, &RoundedButton::clicked, this, &DiceTray::rollClicked);

    m_newgame = new RoundedButton(this);
    m_newgame->setObjectName(QStringLiteral("newgame"));
    m_newgame->setGeometry(88, 120, 233, 33);
    m_newgame->setFlat(false);
    m_newgame->setFont(windowFont(35, QFont::Bold));
    m_newgame->setTextColor(Qt::red);
    m_newgame->setHotTrackColor(QColor(0, 0, 128));
    m_newgame->setColor(kDefaultColour);
    m_newgame->setFocusPolicy(Qt::TabFocus);
    m_newgame->raise();
    connect(m_newgame, &RoundedButton::clicked, this, &DiceTray::newGameClicked);

    auto plainLabel = [this](const char *name, int x, int y) {
        auto *l = new ShadowLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setShadowEnabled(false);
        l->move(x, y);
        return l;
    };
    // Liberation Sans runs a little wider than the face these captions were
    // laid out for: "Lancé N°:" would run into its number at 368. Three
    // tenths of a pixel less between letters leave the width of a space
    // before both counters, in every language.
    QFont tracked = windowFont();
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    m_label2 = plainLabel("Label2", 320, 128);
    m_label2->setFont(tracked);
    m_label1 = plainLabel("Label1", 368, 128);
    m_label3 = plainLabel("Label3", 320, 144);
    m_label3->setFont(tracked);
    m_label4 = plainLabel("Label4", 368, 144);
    // A screen reader reads each counter with its caption.
    m_label2->setBuddy(m_label1);
    m_label3->setBuddy(m_label4);
}

void DiceTray::refresh(const Game &game)
{
    const GameFields &f = game.fields();
    for (int i = 0; i < 5; ++i) {
        m_boxes[i]->setChecked(game.hold(i).ticked);
        m_boxes[i]->setEnabled(game.hold(i).enabled);
        refreshDie(game, i);
    }
    m_roll->setText(texts::rollCaption(game.rollState(), language()));
    // When one of the two buttons gives way to the other, the keyboard goes
    // with it, before the first is hidden (which would send it elsewhere).
    RoundedButton *shown = pressButton(game);
    if (shown && (m_roll->hasFocus() || m_newgame->hasFocus())) {
        shown->show();
        shown->setFocus();
    }
    m_roll->setVisible(game.rollShown());
    m_newgame->setVisible(game.newgameShown()); // created after Roll, so it lies above it
    m_rolllabel->setText(texts::rollPrompt(f.rollcounter, language()));
    m_label1->setText(QString::number(f.turncounter));
    m_label4->setText(QString::number(f.rollcounter));
    setSpokenName(m_label1, spoken::namedValue(m_label2->text(), m_label1->text(), language()));
    setSpokenName(m_label4, spoken::namedValue(m_label3->text(), m_label4->text(), language()));
    refreshNews(game);
}

void DiceTray::refreshNews(const Game &game)
{
    // Told on the button shown; the hidden one stays quiet until it shows.
    if (RoundedButton *shown = pressButton(game))
        setSpokenDescription(shown, spoken::tableNews(game, language()));
}

RoundedButton *DiceTray::pressButton(const Game &game) const
{
    if (game.rollShown())
        return m_roll;
    return game.newgameShown() ? m_newgame : nullptr;
}

bool DiceTray::focusPressButton(const Game &game)
{
    RoundedButton *button = pressButton(game);
    if (button)
        button->setFocus();
    return button != nullptr;
}

void DiceTray::refreshDie(const Game &game, int index)
{
    m_dice[index]->setFace(game.die(index).face());
    // A turning die is "rolling" until it settles: its ticks tell a reader
    // nothing.
    setSpokenName(m_dice[index], spoken::dieName(game, index, language()));
    setSpokenName(m_boxes[index], spoken::holdName(game, index, language()));
}

void DiceTray::setAdviceMarks(unsigned mask)
{
    for (int i = 0; i < 5; ++i)
        m_dice[i]->setAdviceMark(mask & (1u << i));
}

void DiceTray::applyLanguage()
{
    const Language language = this->language();
    applyControlTexts(this, language);
    setSpokenName(this, texts::text(texts::TextId::Dice, language));
}

void DiceTray::setColour(const QColor &colour)
{
    for (DieView *d : m_dice)
        d->setColor(colour);
    for (HoldBox *b : m_boxes)
        b->setColor(colour);
    m_roll->setColor(colour);
    m_newgame->setColor(colour);
    for (ShadowLabel *l : findChildren<ShadowLabel *>()) // the prompt and the counters
        l->setColor(colour);
}

} // namespace kwintessa
