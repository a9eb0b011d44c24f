#include "tform2.h"

#include "accessiblename.h"
#include "announcer.h"
#include "bevel.h"
#include "centreonscreen.h"
#include "errorreport.h"
#include "game.h"
#include "highscorefile.h"
#include "highscorelocation.h"
#include "linefieldaccessible.h"
#include "marquee.h"
#include "picturepanel.h"
#include "shadowlabel.h"
#include "svgart.h"
#include "texts.h"
#include "windowfont.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace kwintessa {

namespace {

// A name label is 167 pixels wide: a few thousand characters are far more
// than it can ever show, and keep a file of absurd names from slowing the
// window down (the store keeps every name whole).
constexpr int kShownCharacters = 4096;
// A message box grows with its text, up to the width of the screen, and
// lays out every character first: a score text of megabytes froze it for
// minutes. A line of digits this long still shows whole.
constexpr int kMessageCharacters = 64;

// A label of fixed place and size whatever its text.
void placeFixed(ShadowLabel *label, const QRect &geometry)
{
    label->setProperty("fixedGeometry", geometry);
    label->setFixedSize(geometry.size());
    label->setGeometry(geometry);
}

// `text` cut to at most `limit` characters, never inside a surrogate pair.
QString cut(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
}

QString shownForm(const QString &text)
{
    return cut(text, kShownCharacters);
}

// A cut text in a message ends with an ellipsis, so that it reads as cut.
QString messageForm(const QString &text)
{
    return text.size() > kMessageCharacters ? cut(text, kMessageCharacters) + QChar(0x2026) : text;
}

using texts::TextId;

QString textOf(TextId id, Language language)
{
    return texts::text(id, language);
}

// The name field's filter: one line of at most TForm2::kNameLength characters
// that the file can hold, typed or pasted. Control characters (line breaks,
// tabs, escapes) and characters outside the file's code page are dropped and
// the rest is kept, so that the name shown is the name stored; a name still
// too long loses the end of what was just put in, as a length limit would.
// The field's own placeholder, in either language, may be longer and stays
// whole. The limit is kept here rather than as the field's maximum length,
// which would cut a paste before its line breaks are dropped.
class NameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    static bool keeps(QChar ch)
    {
        return ch.category() != QChar::Other_Control && HighScoreFile::canHold(ch);
    }

    State validate(QString &input, int &pos) const override
    {
        for (const Language l : kLanguages) {
            if (input == textOf(TextId::NameFieldDefault, l))
                return Acceptable;
        }
        QString kept;
        kept.reserve(input.size());
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (keeps(input.at(i)))
                kept.append(input.at(i));
            else if (i < pos)
                --keptPos;
        }
        const int excess = int(kept.size()) - TForm2::kNameLength;
        if (excess > 0) {
            // What was just typed or pasted ends at the cursor.
            const int beforeCursor = std::min(excess, keptPos);
            kept.remove(keptPos - beforeCursor, beforeCursor);
            keptPos -= beforeCursor;
            kept.truncate(TForm2::kNameLength);
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }
};

} // namespace

TForm2::TForm2(HallOfFameHost *host, QWidget *parent, const QString &programFolder,
               const QString &userFolder)
    : QWidget(parent, Qt::Window), m_store(this), m_host(host),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : programFolder),
      m_userFolder(userFolder.isEmpty() ? HighScoreLocation::userDataFolder() : userFolder)
{
    setObjectName(QStringLiteral("Form2"));
    // A reader hears it as the dialog it is, named by its caption (set
    // before anything is told of the window).
    setAccessibleRole(this, QAccessible::Dialog);
    // The main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(windowFont(11));
    setWindowTitle(textOf(TextId::HighScoreCaption, Language::English));
    setWindowIcon(SvgArt::icon(QStringLiteral(":/icons/halloffame.svg")));
    setFixedSize(kClientWidth, kClientHeight);
    centreOnScreen(this, ScreenArea::Available);
    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("Announcer"));

    buildControls();
    connect(&m_store, &HallOfFame::shownTableChanged, this, &TForm2::showTable);
    connect(&m_store, &HallOfFame::panelVisibleChanged, this, &TForm2::showPanel);
    showTable();
    showPanel(false);
    applyLanguage(Language::English);

    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::buildControls()
{
    auto label = [this](const char *name, QWidget *parent, int pixelSize) {
        auto *l = new ShadowLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(windowFont(pixelSize));
        return l;
    };
    auto button = [this](const char *name, QWidget *parent, const char *picture,
                         const QRect &geometry) {
        auto *b = new QPushButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(SvgArt::icon(QString::fromLatin1(picture)));
        b->setIconSize(QSize(16, 16));
        b->setGeometry(geometry);
        return b;
    };

    m_bevel1 = new Bevel(Bevel::Lowered, this);
    m_bevel1->setObjectName(QStringLiteral("Bevel1"));
    m_bevel1->setGeometry(0, 8, 241, 265);

    m_rxLabel11 = label("RxLabel11", this, 21);
    m_rxLabel11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeFixed(m_rxLabel11, QRect(8, 16, 225, 25));
    m_rxLabel13 = label("RxLabel13", this, 16);
    m_rxLabel13->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeFixed(m_rxLabel13, QRect(24, 48, 137, 21));
    m_rxLabel14 = label("RxLabel14", this, 16);
    placeFixed(m_rxLabel14, QRect(168, 48, 65, 25));
    m_rxLabel14->setText(textOf(TextId::PointsHeading, Language::English));

    for (int place = 1; place <= HallOfFame::kPlaces; ++place) {
        const int y = 80 + 32 * (place - 1);
        ShadowLabel *name =
            label(QStringLiteral("RxLabel%1").arg(2 * place - 1).toLatin1().constData(), this, 16);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        placeFixed(name, QRect(8, y, 167, 20));
        ShadowLabel *score =
            label(QStringLiteral("RxLabel%1").arg(2 * place).toLatin1().constData(), this, 16);
        score->setAlignment(Qt::AlignRight | Qt::AlignTop);
        placeFixed(score, QRect(192, y, 38, 20));
        m_table[2 * place - 2] = name;
        m_table[2 * place - 1] = score;
    }
    m_bitBtn3 = button("BitBtn3", this, ":/buttons/reset.svg", QRect(8, 240, 121, 25));
    m_bitBtn4 = button("BitBtn4", this, ":/buttons/print.svg", QRect(136, 240, 97, 25));

    m_bmpPanel1 = new PicturePanel(this);
    m_bmpPanel1->setObjectName(QStringLiteral("bmpPanel1"));
    m_bmpPanel1->setPicture(QStringLiteral(":/pictures/halloffame.svg"));
    m_bmpPanel1->setGeometry(248, 8, 233, 265);

    m_welcomescroll = new Marquee(m_bmpPanel1);
    m_welcomescroll->setObjectName(QStringLiteral("welcomescroll"));
    m_welcomescroll->setBackgroundColor(Qt::white);
    m_welcomescroll->setGeometry(120, 8, 105, 18);

    m_edit1 = new WholeTextField(m_bmpPanel1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(120, 32, 105, 21);
    m_edit1->setValidator(new NameValidator(m_edit1));

    m_bitBtn1 = button("BitBtn1", m_bmpPanel1, ":/buttons/ok.svg", QRect(152, 56, 73, 25));
    m_bitBtn1->setText(textOf(TextId::Ok, Language::English));
    m_bitBtn1->setDefault(true);

    m_rxLabel12 = label("RxLabel12", this, 16);
    m_rxLabel12->move(0, 288);

    m_bitBtn2 = button("BitBtn2", this, ":/buttons/close.svg", QRect(400, 280, 75, 25));

    // A focused button takes Enter itself; Enter anywhere else reaches the
    // window, which presses OK (keyPressEvent).
    for (QPushButton *b : {m_bitBtn2, m_bitBtn3, m_bitBtn4})
        b->setAutoDefault(true);

    connect(m_bitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(m_bitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    connect(m_bitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
    connect(m_bitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
    // Tab walks the window top to bottom: the name field and OK, Reset
    // scores and Print under the table, Close at the bottom.
    setTabOrder(m_edit1, m_bitBtn1);
    setTabOrder(m_bitBtn1, m_bitBtn3);
    setTabOrder(m_bitBtn3, m_bitBtn4);
    setTabOrder(m_bitBtn4, m_bitBtn2);
}

// --- Mirrors of the store ------------------------------------------------

void TForm2::showTable()
{
    for (int n = 1; n <= HallOfFame::kShownTexts; ++n) {
        ShadowLabel *l = m_table[n - 1];
        l->setText(shownForm(m_store.shownText(n)));
        // A right-aligned label moves to keep its right edge; put it back.
        l->setGeometry(l->property("fixedGeometry").toRect());
    }
    nameTable(language());
}

void TForm2::nameTable(Language language)
{
    // A screen reader hears each place whole on its name: "Place 1: Ann, 100".
    for (int place = 1; place <= HallOfFame::kPlaces; ++place) {
        ShadowLabel *name = m_table[2 * place - 2];
        name->setAccessibleName(
            textOf(TextId::HallOfFamePlace, language)
                .arg(QString::number(place), name->text(), m_table[2 * place - 1]->text()));
    }
}

void TForm2::showPanel(bool visible)
{
    // A name just recorded: Close, where the keyboard goes, tells its place.
    const int rank = m_store.fields().rank;
    const bool recorded =
        !visible && m_store.fields().scoresaved && rank >= 1 && rank <= HallOfFame::kPlaces;
    setSpokenDescription(m_bitBtn2, recorded ? m_table[2 * rank - 2]->accessibleName() : QString());
    // The panel had the keyboard: it goes to Close, the most harmless
    // button, before the panel hides (which would hand it to Reset scores),
    // so that Enter pressed once too often closes the window and nothing
    // else.
    if (!visible && m_bmpPanel1->isAncestorOf(focusWidget()))
        m_bitBtn2->setFocus(Qt::OtherFocusReason);
    m_welcomescroll->setVisible(visible);
    m_edit1->setVisible(visible);
    m_bitBtn1->setVisible(visible);
    if (visible) {
        // The placeholder is selected so that typing replaces it.
        m_edit1->selectAll();
        m_edit1->setFocus();
    }
    describe();
}

void TForm2::describe()
{
    // What the window says as it opens: the score line, and the banner while
    // it shows.
    QString description = m_rxLabel12->text();
    if (m_welcomescroll->isVisibleTo(this))
        description += QLatin1String(". ") + m_welcomescroll->text();
    setSpokenDescription(this, description);
}

// --- Language ------------------------------------------------------------

QString TForm2::scoreLine(TextId prefix, Language language) const
{
    const QString total = m_host->finalScoreText();
    const QString unit = total == QLatin1String("0") ? textOf(TextId::PointSingular, language)
                                                     : textOf(TextId::PointPlural, language);
    return textOf(prefix, language) + total + u' ' + unit;
}

void TForm2::applyLanguage(Language language)
{
    const bool over = isGameOver(m_host->turncounter());
    m_rxLabel12->setText(
        scoreLine(over ? TextId::FinalScorePrefix : TextId::CurrentScorePrefix, language));
    m_edit1->setText(textOf(TextId::NameFieldDefault, language));
    m_welcomescroll->setText(textOf(TextId::Congratulation, language));
    m_rxLabel11->setText(textOf(TextId::HallOfFameTitle, language));
    m_rxLabel13->setText(textOf(TextId::NameHeading, language));
    m_bitBtn2->setText(textOf(TextId::Close, language));
    m_bitBtn3->setText(textOf(TextId::ResetScores, language));
    m_bitBtn4->setText(textOf(TextId::Print, language));
    m_edit1->setAccessibleName(textOf(TextId::NameHeading, language));
    nameTable(language);
    describe();
}

void TForm2::testlanguage()
{
    for (const Language l : kLanguages) {
        if (windowTitle() == textOf(TextId::HighScoreCaption, l))
            m_language = l;
    }
    applyLanguage(language());
}

void TForm2::languageSwitched(Language target)
{
    setWindowTitle(textOf(TextId::HighScoreCaption, target));
    applyLanguage(target);
}

void TForm2::newGameStarted()
{
    m_store.setScoresaved(false);
}

// --- Showing -------------------------------------------------------------

void TForm2::FormCreate()
{
    // Beside the program when it can be written there, else the player's own.
    m_folder = HighScoreLocation::prepare(m_programFolder, m_userFolder);
    m_store.create(m_folder);
}

void TForm2::FormShow()
{
    m_host->hideMainWindow();
    if (!scoresaved())
        setSpokenDescription(m_bitBtn2, QString());
    m_store.hidePanel();
    testlanguage();
    // A score that is no integer ends the showing here: the window opens
    // with the table as it was.
    if (!testendofgame())
        return;
    m_store.locate(m_folder);
    m_store.loadStep();
}

bool TForm2::testendofgame()
{
    if (isGameOver(m_host->turncounter())) {
        m_rxLabel12->setText(scoreLine(TextId::FinalScorePrefix, language()));
        const bool ranked = findhighscore();
        describe();
        return ranked;
    }
    m_rxLabel12->setText(scoreLine(TextId::CurrentScorePrefix, language()));
    describe();
    return true;
}

bool TForm2::findhighscore()
{
    return m_store.findhighscore(m_host->finalScoreText(), m_edit1->text());
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the program's own showing; a window restored by the desktop is
    // not shown anew.
    if (event->spontaneous())
        return;
    FormShow();
    // The final score and the banner are the window's description; a screen
    // reader that reads a new window's name without it hears them all the
    // same (where the Qt in use can announce).
    if (isGameOver(m_host->turncounter()))
        m_announcer->announce(accessibleDescription());
    // The keyboard starts in the name field, or on Close.
    if (m_edit1->isVisibleTo(this))
        m_edit1->setFocus();
    else
        m_bitBtn2->setFocus();
    // The main window has just been hidden: take the keyboard over from it,
    // also on desktops that give a new window no focus of their own.
    activateWindow();
}

// --- Buttons and closing ---------------------------------------------------

void TForm2::BitBtn1Click()
{
    m_store.record(m_edit1->text());
    if (m_store.fields().scoresaved)
        m_announcer->announce(m_bitBtn2->accessibleDescription());
}

void TForm2::BitBtn2Click()
{
    hide();
    m_host->showMainWindow();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    m_host->showMainWindow();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as Close does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BitBtn2Click();
        return;
    }
    // OK is the window's default button: Enter presses it while it is shown,
    // unless a focused button took the key first.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_bitBtn1->isVisibleTo(this) && m_bitBtn1->isEnabled()) {
        m_bitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::BitBtn3Click()
{
    m_store.reset();
}

void TForm2::BitBtn4Click()
{
    const QStringList lines = m_store.printLines(textOf(TextId::PrintTitle, m_host->language()));
    if (!printLines(lines))
        showMessage(textOf(TextId::PrintFailed, language()));
}

bool TForm2::printLines(const QStringList &lines)
{
    // Without a default printer Qt would quietly switch to a PDF file with no
    // name; ask for the printer and check the painter instead.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(textOf(TextId::PrintJob, language()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(this->font().family());
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &printer);
    qreal y = 0;
    for (const QString &line : lines) {
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// --- Messages --------------------------------------------------------------

void TForm2::showMessage(const QString &text, const QString &detail)
{
    QMessageBox box(QMessageBox::NoIcon, textOf(TextId::ProgramName, language()), text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    box.exec();
}

void TForm2::fileMissing()
{
    showMessage(textOf(TextId::FileMissing, language()));
}

bool TForm2::confirmReset()
{
    const Language l = m_host->language();
    QMessageBox box(QMessageBox::Question, textOf(TextId::ProgramName, l),
                    textOf(TextId::ResetQuestion, l), QMessageBox::Yes | QMessageBox::Abort, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without an answer refuses the reset, like Abort.
    box.setEscapeButton(QMessageBox::Abort);
    return box.exec() == QMessageBox::Yes;
}

void TForm2::saveFailed(const files::FileError &why)
{
    showMessage(textOf(TextId::SaveFailed, language()), texts::fileErrorText(why, language()));
}

void TForm2::print()
{
    BitBtn4Click();
}

void TForm2::notAnInteger(const QString &text)
{
    showErrorReport(this, textOf(TextId::NotInteger, language()).arg(messageForm(text)));
}

void TForm2::cannotCreate(const QString &path, const files::FileError &why)
{
    showErrorReport(this,
                    textOf(TextId::CannotCreate, language()).arg(QDir::toNativeSeparators(path)),
                    texts::fileErrorText(why, language()));
}

void TForm2::savedWithoutLock()
{
    showMessage(textOf(TextId::SavedWithoutLock, language()));
}

void TForm2::folderUnusable(const QString &folder, const files::FileError &why)
{
    showMessage(
        textOf(TextId::TableFolderUnusable, language()).arg(QDir::toNativeSeparators(folder)),
        texts::fileErrorText(why, language()));
}

} // namespace kwintessa
