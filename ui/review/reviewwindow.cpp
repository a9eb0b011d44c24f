#include "reviewwindow.h"

#include "advisorterms.h"
#include "decisioncsv.h"
#include "filewriter.h"
#include "historypanel.h"
#include "historytexts.h"
#include "positionadvice.h"
#include "reviewcharts.h"
#include "reviewsummary.h"
#include "reviewtexts.h"
#include "textlabel.h"
#include "texts.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kwintessa::review {

using texts::ReviewText;

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ReviewWindow::ReviewWindow(advisor::AdviceEngine &engine, const advisor::GameRecord &record,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_engine(engine)
{
    setObjectName(QStringLiteral("ReviewWindow"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);

    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("ReviewSheet"));
    m_sheet->setAutoFillBackground(true);
    m_headline = makeTextLabel(m_sheet, QStringLiteral("ReviewHeadline"));
    QFont big = font;
    big.setPixelSize(16);
    big.setBold(true);
    m_headline->setFont(big);
    m_summary = makeTextLabel(m_sheet, QStringLiteral("ReviewSummary"));
    m_grade = makeTextLabel(m_sheet, QStringLiteral("ReviewGrade"));
    m_course = new CourseChart(m_sheet);
    m_turns = new TurnLossChart(m_sheet);
    m_scores = new DistributionChart(m_sheet);
    // The position panel takes the room below, not the histogram's.
    m_scores->setMinimumHeight(m_scores->sizeHint().height());
    m_costliestTitle = makeTextLabel(m_sheet, QStringLiteral("ReviewCostliestTitle"));
    QFont bold = font;
    bold.setBold(true);
    m_costliestTitle->setFont(bold);
    m_position = makeTextLabel(m_sheet, QStringLiteral("ReviewPosition"));
    m_position->setFrameShape(QFrame::StyledPanel);
    m_position->setMargin(6);
    m_position->hide();

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_scores, 3);
    right->addWidget(m_costliestTitle);
    for (int n = 0; n < advisor::GameReview::kCostliest; ++n) {
        m_decisions[n] = makeTextLabel(m_sheet, QString());
        m_decisions[n]->setObjectName(QStringLiteral("ReviewDecision%1").arg(n + 1));
        m_showButtons[n] = makeButton(m_sheet, QStringLiteral("ReviewShowPosition%1").arg(n + 1));
        connect(m_showButtons[n], &QPushButton::clicked, this, [this, n] { showPosition(n); });
        auto *row = new QHBoxLayout;
        row->addWidget(m_decisions[n], 1);
        row->addWidget(m_showButtons[n], 0, Qt::AlignTop);
        right->addLayout(row);
    }
    right->addWidget(m_position);
    right->addStretch(1);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_course, 3);
    left->addWidget(m_turns, 2);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    auto *sheet = new QVBoxLayout(m_sheet);
    sheet->setContentsMargins(12, 12, 12, 12);
    sheet->setSpacing(6);
    sheet->addWidget(m_headline);
    sheet->addWidget(m_summary);
    sheet->addWidget(m_grade);
    sheet->addLayout(columns, 1);

    m_saveImage = makeButton(this, QStringLiteral("ReviewSaveImage"));
    m_saveText = makeButton(this, QStringLiteral("ReviewSaveText"));
    m_saveCsv = makeButton(this, QStringLiteral("ReviewSaveCsv"));
    m_close = makeButton(this, QStringLiteral("ReviewClose"));
    connect(m_saveImage, &QPushButton::clicked, this, &ReviewWindow::saveImageAs);
    connect(m_saveText, &QPushButton::clicked, this, &ReviewWindow::saveTextAs);
    connect(m_saveCsv, &QPushButton::clicked, this, &ReviewWindow::saveCsvAs);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 12);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_saveImage);
    buttons->addWidget(m_saveText);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The game's page and the history's.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("ReviewPages"));
    m_pages->setDocumentMode(true);
    m_historyPanel = new HistoryPanel(this);
    m_pages->addTab(m_sheet, QString());
    m_pages->addTab(m_historyPanel, QString());
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    resize(980, 700);
    m_record = record;
    // The engine may tell from its own thread: what it has is taken on this one.
    m_subscription = m_engine.subscribe(
        [this] { QMetaObject::invokeMethod(this, &ReviewWindow::adopt, Qt::QueuedConnection); });
    m_engine.requestDistribution();
    adopt();
    setLanguage(Language::English);
}

ReviewWindow::~ReviewWindow()
{
    m_engine.unsubscribe(m_subscription);
}

void ReviewWindow::adopt()
{
    bool scoresArrived = false;
    if (!m_table) {
        m_table = m_engine.table();
        if (m_table) {
            m_advisor = std::make_unique<advisor::Advisor>(*m_table);
            m_record.rate(*m_advisor);
        }
    }
    if (!m_distribution) {
        m_distribution = m_engine.distribution();
        scoresArrived = m_distribution != nullptr;
        if (scoresArrived)
            m_historyPanel->setDistribution(m_distribution);
    }
    refresh();
    if (scoresArrived)
        emit distributionReady();
}

void ReviewWindow::setRecord(const advisor::GameRecord &record)
{
    m_record = record;
    if (m_advisor)
        m_record.rate(*m_advisor);
    m_shownDecision = -1;
    refresh();
}

void ReviewWindow::setLanguage(Language language)
{
    if (!isKnownLanguage(language))
        return;
    m_language = language;
    setWindowTitle(texts::reviewText(ReviewText::Caption, language));
    m_saveImage->setText(texts::reviewText(ReviewText::SaveImage, language));
    m_saveText->setText(texts::reviewText(ReviewText::SaveText, language));
    m_saveCsv->setText(texts::reviewText(ReviewText::SaveCsv, language));
    m_close->setText(texts::reviewText(ReviewText::Close, language));
    for (QPushButton *b : m_showButtons)
        b->setText(texts::reviewText(ReviewText::ShowPosition, language));
    m_course->setLanguage(language);
    m_turns->setLanguage(language);
    m_scores->setLanguage(language);
    m_pages->setTabText(m_pages->indexOf(m_sheet),
                        texts::reviewText(ReviewText::GamePage, language));
    m_pages->setTabText(m_pages->indexOf(m_historyPanel),
                        texts::historyText(texts::HistoryText::Page, language));
    m_historyPanel->setLanguage(language);
    refresh();
}

void ReviewWindow::showHistory(bool history)
{
    m_pages->setCurrentWidget(history ? static_cast<QWidget *>(m_historyPanel) : m_sheet);
}

void ReviewWindow::refresh()
{
    const double start = m_table ? m_table->startValue() : 0;
    m_review =
        std::make_unique<advisor::GameReview>(m_record.decisions(), m_record.ratings(), start);
    const ReviewFigures figures{*m_review, m_record.decisions(), m_record.ratings(),
                                m_record.complete(), m_distribution.get()};

    // Without the table nothing can be weighed yet: the review says it waits,
    // in the advisor window's words.
    m_headline->setText(m_table ? headline(figures, m_language)
                                : texts::text(texts::TextId::AdvisorComputing, m_language));
    QString summary = m_table ? givenUpLine(figures, m_language) : QString();
    if (m_table && !m_record.complete())
        summary += QLatin1Char('\n') + texts::reviewText(ReviewText::Unseen, m_language);
    m_summary->setText(summary);
    // The grade, and under the pointer or to a screen reader its classes' bounds.
    const QString grade = m_table ? gradeLine(figures, m_language) : QString();
    m_grade->setText(grade);
    m_grade->setVisible(!grade.isEmpty());
    m_grade->setToolTip(gradeBounds(m_language));
    m_grade->setAccessibleDescription(gradeBounds(m_language));

    m_course->setCourse(m_review->course, start,
                        m_review->over ? std::optional<int>(m_review->finalScore) : std::nullopt);
    m_turns->setTurns(m_review->turns);
    m_scores->setDistribution(m_distribution);
    m_scores->setPlayerScore(m_review->over ? std::optional<int>(m_review->finalScore)
                                            : std::nullopt);
    m_scores->setCaption(percentileLine(figures, m_language));

    m_costliestTitle->setVisible(m_table != nullptr);
    m_costliestTitle->setText(costliestTitle(figures, m_language));
    for (int n = 0; n < advisor::GameReview::kCostliest; ++n) {
        const bool shown = n < static_cast<int>(m_review->costliest.size());
        m_decisions[n]->setVisible(shown);
        m_showButtons[n]->setVisible(shown);
        if (shown)
            m_decisions[n]->setText(QStringLiteral("%1. ").arg(n + 1) +
                                    decisionText(figures, m_review->costliest[n], m_language));
    }
    if (m_shownDecision >= 0 && m_shownDecision < static_cast<int>(m_record.decisions().size()))
        m_position->setText(positionText(m_shownDecision));
    else
        m_position->hide();
}

void ReviewWindow::showPosition(int n)
{
    if (n < 0 || n >= static_cast<int>(m_review->costliest.size()))
        return;
    m_shownDecision = m_review->costliest[n];
    m_position->setText(positionText(m_shownDecision));
    m_position->show();
}

QString ReviewWindow::positionText(int i)
{
    if (!m_advisor || i < 0 || i >= static_cast<int>(m_record.decisions().size()))
        return QString();
    const advisor::Decision &d = m_record.decisions()[i];
    const advisor::Rating &r = m_record.ratings()[i];
    const advisor::PositionAdvice advice =
        advisor::adviseOn(*m_advisor, d.position, d.rollsLeft, d.dice);
    const auto isChosen = [&](const advisor::Choice &c) {
        return r.rated && c.kind == r.chosen.kind && c.keep == r.chosen.keep &&
               c.category == r.chosen.category;
    };

    // As the advisor window words them: the choice, a dash, the expected
    // final score; holding all five is entering now and is left out.
    constexpr int kRows = 6;
    QStringList lines;
    lines << texts::reviewText(ReviewText::PositionTitle, m_language)
                 .arg(QString::number(d.turn), QString::number(rollOf(d)), diceText(d.dice));
    int rows = 0;
    bool chosenShown = false;
    const advisor::Choice *chosen = nullptr;
    for (const advisor::Choice &c : advice.choices) {
        const bool mine = isChosen(c);
        if (mine)
            chosen = &c;
        if (advisor::holdsAllFive(c) && !mine)
            continue;
        if (rows == kRows)
            continue;
        ++rows;
        chosenShown = chosenShown || mine;
        QString row =
            QStringLiteral("%1 \u2014 %2")
                .arg(describeChoice(c, m_language), number(d.sheetPoints + c.value, m_language));
        if (mine)
            row += QLatin1Char(' ') + texts::reviewText(ReviewText::PositionYours, m_language);
        lines << row;
    }
    if (chosen && !chosenShown) {
        lines << QStringLiteral("\u2026");
        lines << QStringLiteral("%1 \u2014 %2 %3")
                     .arg(describeChoice(*chosen, m_language),
                          number(d.sheetPoints + chosen->value, m_language),
                          texts::reviewText(ReviewText::PositionYours, m_language));
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReviewWindow::imageTitle(const QDate &date) const
{
    return texts::reviewText(ReviewText::ImageTitle, m_language)
        .arg(localeOf(m_language).toString(date, QLocale::LongFormat));
}

int ReviewWindow::imageTitleHeight() const
{
    return QFontMetrics(m_headline->font()).height() + 12;
}

QImage ReviewWindow::image(qreal ratio) const
{
    const int band = imageTitleHeight();
    QImage image((m_sheet->size() + QSize(0, band)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(m_sheet->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(m_headline->font());
    painter.setPen(m_sheet->palette().color(QPalette::WindowText));
    painter.drawText(QRect(12, 12, m_sheet->width() - 24, band - 12),
                     Qt::AlignLeft | Qt::AlignVCenter, imageTitle(QDate::currentDate()));
    painter.translate(0, band);
    m_sheet->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

QString ReviewWindow::summaryText() const
{
    const ReviewFigures figures{*m_review, m_record.decisions(), m_record.ratings(),
                                m_record.complete(), m_distribution.get()};
    return review::summaryText(figures, m_language);
}

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes, files::FileError *error)
{
    const files::FileError failure =
        files::writeFile(QFile::encodeName(path).toStdString(),
                         std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (error)
        *error = failure;
    return !failure.failed();
}

// The file at `path` could not be written, for the reason `error`.
void tellWriteFailed(QWidget *parent, const QString &path, const files::FileError &error,
                     Language language)
{
    QMessageBox box(
        QMessageBox::Warning, parent->windowTitle(),
        texts::reviewText(ReviewText::SaveFailed, language).arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(texts::fileErrorText(error, language));
    box.exec();
}

} // namespace

bool ReviewWindow::saveImage(const QString &path, files::FileError *error) const
{
    // Encoded in memory first, so that the file gets the whole image or
    // nothing.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image(2).save(&buffer, "PNG")) {
        if (error)
            *error = {files::FileError::Step::Write, EIO};
        return false;
    }
    return writeBytes(path, png, error);
}

bool ReviewWindow::saveText(const QString &path, files::FileError *error) const
{
    return writeBytes(path, summaryText().toUtf8(), error);
}

bool ReviewWindow::saveCsv(const QString &path, files::FileError *error) const
{
    const std::string csv = advisor::decisionsCsv(m_record.decisions(), m_record.ratings());
    return writeBytes(path, QByteArray::fromStdString(csv), error);
}

bool ReviewWindow::exportImage(const QString &path)
{
    files::FileError error;
    if (saveImage(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

bool ReviewWindow::exportText(const QString &path)
{
    files::FileError error;
    if (saveText(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

bool ReviewWindow::exportCsv(const QString &path)
{
    files::FileError error;
    if (saveCsv(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

namespace {

// The file to save to, asked of the player: a name typed without a suffix
// gets `suffix`. Empty when the player cancels.
QString askSavePath(QWidget *parent, ReviewText caption, ReviewText filter, const QString &suffix,
                    Language language)
{
    QFileDialog dialog(parent, texts::reviewText(caption, language).remove(QLatin1Char('&')),
                       QDir::home().filePath(QStringLiteral("kwintessa-review.") + suffix),
                       texts::reviewText(filter, language));
    dialog.setObjectName(QStringLiteral("ReviewSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return withSuffix(dialog.selectedFiles().constFirst(), suffix);
}

} // namespace

void ReviewWindow::saveImageAs()
{
    const QString path = askSavePath(this, ReviewText::SaveImage, ReviewText::ImageFilter,
                                     QStringLiteral("png"), m_language);
    if (!path.isEmpty())
        exportImage(path);
}

void ReviewWindow::saveTextAs()
{
    const QString path = askSavePath(this, ReviewText::SaveText, ReviewText::TextFilter,
                                     QStringLiteral("txt"), m_language);
    if (!path.isEmpty())
        exportText(path);
}

void ReviewWindow::saveCsvAs()
{
    const QString path = askSavePath(this, ReviewText::SaveCsv, ReviewText::CsvFilter,
                                     QStringLiteral("csv"), m_language);
    if (!path.isEmpty())
        exportCsv(path);
}

} // namespace kwintessa::review
