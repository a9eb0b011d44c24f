#include "scoresheet.h"

#include "bevel.h"
#include "controltexts.h"
#include "diepainter.h"
#include "game.h"
#include "imagebutton.h"
#include "shadowlabel.h"
#include "stepbar.h"
#include "tablecolour.h"
#include "windowfont.h"

namespace kwintessa {

namespace {

struct CategoryRow
{
    const char *button;
    const char *caption;
    const char *result;
};

// Ids 1..13 in order: image button, caption label, result label.
const CategoryRow kCategoryRows[13] = {
    {"ScoreAce", "ace", "ACEr"},
    {"Scoretwo", "two", "TWOr"},
    {"Scorethree", "three", "THREEr"},
    {"scorefour", "four", "FOURr"},
    {"scorefive", "five", "FIVEr"},
    {"Scoresix", "six", "SIXr"},
    {"scorebrelanr", "brelan", "brelanr"},
    {"scorecarrer", "carre", "Carrer"},
    {"Scorefullr", "full", "fullr"},
    {"Scoresmallsuiter", "smallstraight", "smallsuiter"},
    {"Scorebigsuiter", "largestraight", "bigsuiter"},
    {"scorequintakr", "quintak", "quintakr"},
    {"scoreluckr", "chance", "luckr"},
};

} // namespace

ScoreSheet::ScoreSheet(QWidget *parent) : QGroupBox(parent)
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
    auto captioned = [&label, &result](const QString &caption, int x, const QString &value,
                                       int right, int y) {
        ShadowLabel *c = label(caption, x, y);
        ShadowLabel *v = result(value, right, y);
        c->setBuddy(v);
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

    label(QStringLiteral("RxLabel12"), 16, 32);
    label(QStringLiteral("RxLabel20"), 152, 32);

    for (int id = 1; id <= 13; ++id) {
        const CategoryRow &row = kCategoryRows[id - 1];
        const bool upper = id <= 6;
        const int r = upper ? id - 1 : id - 7;
        auto *button = new ImageButton(this);
        button->setObjectName(QLatin1String(row.button));
        if (upper)
            button->setGeometry(56, 48 + 32 * r, 23, 22);
        else
            button->setGeometry(224, 48 + 32 * r, 97, 22);
        button->setPictureProvider(
            [id](qreal dpr, bool greyed) { return categoryPicture(id, dpr, greyed); });
        connect(button, &ImageButton::clicked, this, [this, id] { emit categoryClicked(id); });
        m_categoryButtons[id - 1] = button;

        m_results[id - 1] = captioned(QLatin1String(row.caption), upper ? 16 : 152,
                                      QLatin1String(row.result), upper ? 112 : 352, 56 + 32 * r);
    }

    ShadowLabel *rule1 = label(QStringLiteral("RxLabel11"), 16, 232);
    rule1->setText(QString(16, QLatin1Char('_')));
    m_tot1 = captioned(QStringLiteral("RxLabel8"), 24, QStringLiteral("TOT1"), 112, 248);
    m_bonus = captioned(QStringLiteral("RxLabel9"), 24, QStringLiteral("BONUS"), 112, 264);
    m_tot2 = captioned(QStringLiteral("RxLabel10"), 24, QStringLiteral("TOT2"), 112, 280);
    ShadowLabel *extraCaption = label(QStringLiteral("RxLabel24"), 8, 304);

    // Each extra moves the bar one visible step, up by an entry and down by
    // an undo.
    m_quintakextra = new StepBar(this);
    m_quintakextra->setObjectName(QStringLiteral("Quintakextra"));
    m_quintakextra->setGeometry(8, 320, 97, 13);
    m_quintakextra->setRange(0, kMaxExtraQuintaks);
    m_quintakextra->setValue(0);
    extraCaption->setBuddy(m_quintakextra);

    ShadowLabel *rule2 = label(QStringLiteral("RxLabel27"), 152, 264);
    rule2->setText(QString(36, QLatin1Char('_')));
    m_tot3 = captioned(QStringLiteral("RxLabel21"), 216, QStringLiteral("TOT3"), 352, 280);
    m_tot2bis = captioned(QStringLiteral("RxLabel22"), 216, QStringLiteral("TOT2bis"), 352, 296);
    m_tot4 = captioned(QStringLiteral("RxLabel23"), 216, QStringLiteral("TOT4"), 352, 312);
    title->raise();
}

void ScoreSheet::refresh(const Game &game)
{
    const GameFields &f = game.fields();
    for (int id = 1; id <= 13; ++id) {
        const CategorySlot &slot = game.category(id);
        m_categoryButtons[id - 1]->setEnabled(slot.open);
        m_results[id - 1]->setText(QString::number(slot.score));
    }
    m_tot1->setText(QString::number(f.topsum));
    m_bonus->setText(QString::number(f.topbonus));
    m_tot2->setText(QString::number(f.toptotal));
    m_tot2bis->setText(QString::number(f.toptotal));
    m_tot3->setText(QString::number(f.bottomtotal));
    m_tot4->setText(QString::number(f.finalscore));
    m_quintakextra->setValue(game.extraCount());
}

QString ScoreSheet::finalScoreText() const
{
    return m_tot4->text();
}

void ScoreSheet::setLanguage(Language language)
{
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
