#include "aboutbox.h"
#include "bevel.h"
#include "emaillabel.h"
#include "marquee.h"
#include "picturepanel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using kwintessa::Bevel;
using kwintessa::Marquee;
using kwintessa::TAboutBox;

// Takes the mail addresses the desktop is asked to open, so that no mail
// program starts.
class MailSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &) {}
};

// The about box: its layout, its hints, and how it is put away.
class TestAboutBox : public QObject
{
    Q_OBJECT

public slots:
    void recordUrl(const QUrl &url) { m_opened.append(url); }

private:
    QList<QUrl> m_opened;

    static QWidget *element(const TAboutBox &box, const char *name)
    {
        return box.findChild<QWidget *>(QLatin1String(name));
    }

private slots:
    // A fixed client area of 298 x 184 in an 11-pixel Liberation Sans.
    void clientAreaAndFont()
    {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.size(), QSize(298, 184));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(QFontInfo(box.font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(box.font()).pixelSize(), 11);
    }

    // Each element at its place in its container: the box, or Panel1 for those inside it.
    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("Panel1") << "Panel1"
                                << "AboutBox" << QRect(8, 8, 281, 137);
        QTest::newRow("Image1") << "Image1"
                                << "Panel1" << QRect(8, 8, 97, 121);
        QTest::newRow("ProductName") << "ProductName"
                                     << "Panel1" << QRect(128, 8, 129, 29);
        QTest::newRow("Version") << "Version"
                                 << "Panel1" << QRect(128, 40, 135, 24);
        QTest::newRow("Copyright") << "Copyright"
                                   << "Panel1" << QRect(128, 64, 128, 13);
        QTest::newRow("Email") << "Email"
                               << "Panel1" << QRect(128, 80, 129, 13);
        QTest::newRow("Bevel1") << "Bevel1"
                                << "Panel1" << QRect(112, 96, 163, 20);
        QTest::newRow("ALScrollingText1") << "ALScrollingText1"
                                          << "Panel1" << QRect(112, 96, 161, 18);
        QTest::newRow("Comments") << "Comments"
                                  << "Panel1" << QRect(112, 120, 161, 13);
        QTest::newRow("OKButton") << "OKButton"
                                  << "AboutBox" << QRect(111, 156, 75, 25);
    }
    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, expected);
        TAboutBox box;
        QWidget *widget = box.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->geometry(), expected);
    }

    // Panel1 is framed by a lowered outer and a raised inner bevel; the strip's bevel is lowered.
    void bevels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<int>("shape");
        QTest::newRow("outer") << "Panel1Outer" << QRect(0, 0, 281, 137) << int(Bevel::Lowered);
        QTest::newRow("inner") << "Panel1Inner" << QRect(1, 1, 279, 135) << int(Bevel::Raised);
        QTest::newRow("Bevel1") << "Bevel1" << QRect(112, 96, 163, 20) << int(Bevel::Lowered);
    }
    void bevels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        QFETCH(int, shape);
        TAboutBox box;
        auto *bevel = element(box, "Panel1")->findChild<Bevel *>(name);
        QVERIFY(bevel);
        QCOMPARE(bevel->geometry(), expected);
        QCOMPARE(int(bevel->shape()), shape);
    }

    // The texts of the box, exactly.
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ProductName") << "ProductName"
                                     << "Kwintessa";
        QTest::newRow("Version") << "Version"
                                 << "V 1.0.0.1 EN/FR";
        QTest::newRow("Comments") << "Comments"
                                  << "FREEWARE";
        QTest::newRow("OKButton") << "OKButton"
                                  << "OK";
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TAboutBox box;
        QWidget *widget = box.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->property("text").toString(), expected);
    }

    // Every label's text fits its place in the label's own font, so nothing is cut.
    void labelsFitTheirText_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"ProductName", "Version", "Copyright", "Email", "Comments"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void labelsFitTheirText()
    {
        QFETCH(QString, name);
        TAboutBox box;
        auto *label = box.findChild<QLabel *>(name);
        QVERIFY(label);
        QVERIFY(!label->text().isEmpty());
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QString::number(metrics.horizontalAdvance(label->text()))));
        QVERIFY2(metrics.height() <= label->height(),
                 qPrintable(QString::number(metrics.height())));
    }

    // Hints shown as tooltips and kept in the "hint" property for the status bar.
    // An empty expected line is one of ours: any text will do.
    void hints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Image1") << "Image1"
                                << QStringList{"",
                                               "Thank you for playing my game.",
                                               "By the way, if you double-click",
                                               "the label SCORE BOARD you'll",
                                               "activate the Cheat box.",
                                               "Please, Email me to report any bug."};
        QTest::newRow("Email") << "Email"
                               << QStringList{"Please, Email me to report any bug. ",
                                              "Double click to open your Email Client."};
        QTest::newRow("Bevel1") << "Bevel1" << QStringList{"G'Day all !"};
        QTest::newRow("ALScrollingText1") << "ALScrollingText1" << QStringList{""};
    }
    void hints()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        TAboutBox box;
        QWidget *widget = box.findChild<QWidget *>(name);
        QVERIFY(widget);
        const QString hint = widget->property("hint").toString();
        QCOMPARE(widget->toolTip(), hint);
        const QStringList lines = hint.split(QLatin1Char('\n'));
        if (expected == QStringList{""}) {
            QVERIFY(!hint.trimmed().isEmpty());
            return;
        }
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            if (expected.at(i).isEmpty())
                QVERIFY(!lines.at(i).trimmed().isEmpty());
            else
                QCOMPARE(lines.at(i), expected.at(i));
        }
    }

    // The pointer finds the element whose hint should show, also on the strip of
    // Bevel1 that the marquee leaves uncovered.
    void pointerFindsTheHintedElement_data()
    {
        QTest::addColumn<QPoint>("inPanel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("photograph") << QPoint(50, 60) << "Image1";
        QTest::newRow("address") << QPoint(192, 86) << "Email";
        QTest::newRow("marquee") << QPoint(190, 104) << "ALScrollingText1";
        QTest::newRow("bevel's right edge") << QPoint(274, 104) << "Bevel1";
        QTest::newRow("bevel's bottom edge") << QPoint(190, 115) << "Bevel1";
    }
    void pointerFindsTheHintedElement()
    {
        QFETCH(QPoint, inPanel);
        QFETCH(QString, expected);
        TAboutBox box;
        QWidget *hit = element(box, "Panel1")->childAt(inPanel);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), expected);
    }

    // OK and Enter hide the box, Escape does not; the box opens again after it.
    // OK is the box's only button: Enter presses it whether it has the focus
    // or no control has.
    void putAway_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("okFocused");
        QTest::addColumn<bool>("hides");
        QTest::newRow("OK clicked") << 0 << true << true;
        QTest::newRow("Return on OK") << int(Qt::Key_Return) << true << true;
        QTest::newRow("Enter on OK") << int(Qt::Key_Enter) << true << true;
        QTest::newRow("Return, no control focused") << int(Qt::Key_Return) << false << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true << false;
    }
    void putAway()
    {
        QFETCH(int, key);
        QFETCH(bool, okFocused);
        QFETCH(bool, hides);
        TAboutBox box;
        auto *ok = box.findChild<QPushButton *>(QStringLiteral("OKButton"));
        QCOMPARE(box.findChildren<QAbstractButton *>(), QList<QAbstractButton *>{ok});
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        if (okFocused) {
            ok->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), ok);
        } else if (QWidget *focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        QSignalSpy pressed(ok, &QPushButton::clicked);
        if (key == 0) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &box, Qt::Key(key));
        }
        QCOMPARE(pressed.count(), hides ? 1 : 0);
        QCOMPARE(box.isVisible(), !hides);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.isVisible());
    }

    // From the keyboard: OK has it when the box opens, Tab walks the address
    // and OK as they are laid out, Space on the address opens it, and Enter
    // there still presses OK, the box's only button.
    void keyboard()
    {
        TAboutBox box;
        auto *ok = box.findChild<QPushButton *>(QStringLiteral("OKButton"));
        auto *email = box.findChild<kwintessa::EmailLabel *>(QStringLiteral("Email"));
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTRY_COMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), email);
        QTest::keyClick(email, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), email);

        QSignalSpy opened(email, &kwintessa::EmailLabel::openRequested);
        MailSink sink;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &sink, "open");
        const auto cleanup = qScopeGuard([] { QDesktopServices::unsetUrlHandler("mailto"); });
        QTest::keyClick(email, Qt::Key_Space);
        QCOMPARE(opened.count(), 1);
        QVERIFY(box.isVisible());
        QSignalSpy pressed(ok, &QPushButton::clicked);
        QTest::keyClick(email, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(!box.isVisible());
    }

    // Centred on the screen, and not modal.
    void centredAndNotModal()
    {
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.frameGeometry().center(), box.screen()->geometry().center());
        QVERIFY(!box.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The marquee moves only while the box is shown.
    void marqueeRunsOnlyWhileShown()
    {
        TAboutBox box;
        auto *marquee = box.findChild<Marquee *>(QStringLiteral("ALScrollingText1"));
        QVERIFY(marquee);
        QVERIFY(!marquee->text().isEmpty());
        QVERIFY(!marquee->isRunning());
        box.show();
        QVERIFY(marquee->isRunning());
        box.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        QVERIFY(!marquee->isRunning());
        box.show();
        QVERIFY(marquee->isRunning());
    }

    // A double click on the address asks the desktop to open "Mailto:" and the address.
    void emailDoubleClickOpensMailto()
    {
        m_opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "recordUrl");
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *email = box.findChild<kwintessa::EmailLabel *>(QStringLiteral("Email"));
        QVERIFY(email);
        QTest::mouseDClick(email, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("Mailto:") + email->text())});
        QVERIFY(email->text().contains(QLatin1Char('@')));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
