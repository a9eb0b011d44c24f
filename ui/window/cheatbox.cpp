/*
 * Builds a column of five dice, each with a slider that sets its face, and three buttons whose
 * clicks leave the box as signals. A slider's value goes to its die and the die's spoken name;
 * faces() then reads the dice, not the sliders. The constructor gives the controls object names
 * but no text: applyLanguage() finds them by those names in the control table, so the two must
 * agree and it must run before captions appear.
 */
#include "cheatbox.h"

#include "accessiblename.h"
#include "controltexts.h"
#include "dieview.h"
#include "spokentexts.h"
#include "svgart.h"
#include "tablecolour.h"
#include "texts.h"
#include "tickslider.h"

#include <QIcon>
#include <QPushButton>

namespace kwintessa {

CheatBox::CheatBox(const InterfaceLanguage &language, QWidget *parent)
    : QGroupBox(parent), m_languageInUse(language)
{
    setObjectName(QStringLiteral("Cheatbox"));
    setGeometry(128, 128, 161, 385);
    setAutoFillBackground(true);

    for (int i = 0; i < 5; ++i) {
        auto *die = new DieView(this);
        die->setObjectName(QStringLiteral("Dice%1C").arg(i + 1));
        die->setGeometry(8, 24 + 64 * i, 66, 66);
        die->setColor(kDefaultColour);
        m_dice[i] = die;

        auto *slider = new TickSlider(this);
        slider->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
        slider->setGeometry(80, i < 4 ? 40 + 64 * i : 288, 65, 40);
        slider->setRange(1, 6);
        slider->setSingleStep(1);
        // QSlider's default page step of 10 would jump from 1 straight to 6.
        slider->setPageStep(1);
        slider->setValue(1);
        slider->setColor(kDefaultColour);
        // SliderNChange: the cheat die of the same number shows the value.
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            // The die takes its face before nameDie() runs, because the name is made from the face
            // just set.
            if (value >= 1 && value <= 6) {
                m_dice[i]->setFace(value);
                nameDie(i);
            }
        });
        m_sliders[i] = slider;
    }

    auto button = [this](const char *name, int x, int y, int w, const char *picture) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, 25);
        b->setIcon(SvgArt::icon(QLatin1String(picture)));
        b->setIconSize(QSize(16, 16));
        return b;
    };
    QPushButton *close = button("BitBtn1", 80, 16, 65, ":/buttons/close.svg");
    QPushButton *doIt = button("BitBtn3", 8, 352, 73, ":/buttons/doit.svg");
    m_ok = button("BitBtn2", 88, 352, 67, ":/buttons/ok.svg");
    m_ok->setDefault(true);
    // A focused Close or Do It takes Enter itself, as buttons do.
    close->setAutoDefault(true);
    doIt->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &CheatBox::closeClicked);
    connect(doIt, &QPushButton::clicked, this, &CheatBox::doItClicked);
    connect(m_ok, &QPushButton::clicked, this, &CheatBox::okClicked);

    // Tab walks the box as it is laid out: Close at the top, the sliders
    // down the column, then Do It and OK.
    QWidget *previous = close;
    // Each call links one pair, so the chain holds only if the pairs run in order. The casts give
    // the braced list a single element type.
    for (QWidget *next :
         {static_cast<QWidget *>(m_sliders[0]), static_cast<QWidget *>(m_sliders[1]),
          static_cast<QWidget *>(m_sliders[2]), static_cast<QWidget *>(m_sliders[3]),
          static_cast<QWidget *>(m_sliders[4]), static_cast<QWidget *>(doIt),
          static_cast<QWidget *>(m_ok)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_close = close;

    // A child hidden explicitly stays hidden when its parent is shown.
    hide();
}

DiceValues CheatBox::faces() const
{
    DiceValues faces{};
    for (int i = 0; i < 5; ++i)
        faces[i] = m_dice[i]->face();
    return faces;
}

void CheatBox::focusFirstControl()
{
    m_close->setFocus(Qt::OtherFocusReason);
}

void CheatBox::pressDefaultButton()
{
    // A click made in code emits clicked as the mouse does, so okClicked goes out by the same
    // route; a disabled button would ignore it.
    m_ok->click();
}

void CheatBox::applyLanguage()
{
    const Language language = this->language();
    // The table gives the dice their hints but no names, as those change with the face; the loop
    // below renews them in the new language.
    applyControlTexts(this, language);
    for (int i = 0; i < 5; ++i)
        nameDie(i);
}

void CheatBox::nameDie(int index)
{
    // Indexes run from 0 and spoken numbers from 1: index 1 showing a four is told as die 2.
    setSpokenName(
        m_dice[index],
        spoken::namedValue(texts::text(texts::TextId::CheatDieName, language()).arg(index + 1),
                           spoken::faceWord(m_dice[index]->face(), language()), language()));
}

void CheatBox::setColour(const QColor &colour)
{
    fillBackground(this, colour);
    for (TickSlider *s : m_sliders)
        s->setColor(colour);
    for (DieView *d : m_dice)
        d->setColor(colour);
}

} // namespace kwintessa
