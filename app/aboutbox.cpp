/*
 * Builds a fixed-size dialog whose widgets are all made in the constructor, at pixel positions,
 * and owned through their Qt parents. The helpers above the class make the labels, colour them and
 * attach hints; the constructor calls them from the frames outwards to the front, since siblings
 * made later are drawn over earlier ones. It ends by setting the spoken name of the picture and
 * running FormCreate(), which reads a hint stored earlier. After that the contents stay put:
 * showing the box only centres it and resets the focus, and closing it only hides it.
 */
#include "aboutbox.h"

#include "accessiblename.h"
#include "bevel.h"
#include "centreonscreen.h"
#include "emaillabel.h"
#include "marquee.h"
#include "picturepanel.h"
#include "texts.h"
#include "windowfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

namespace kwintessa {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

const char kMakerPicture[] = ":/pictures/maker.svg";
const char kAddress[] = "remy@kwintessa.example";

// Line breaks go between the parts only, so three parts give two breaks and no empty line at the
// end.
QString lines(const QStringList &parts)
{
    return parts.join(QLatin1Char('\n'));
}

QString makerHint()
{
    return lines({QStringLiteral("Hi, I'm Remy Quillon, the maker of Kwintessa."),
                  QStringLiteral("Thank you for playing my game."),
                  QStringLiteral("By the way, if you double-click"),
                  QStringLiteral("the label SCORE BOARD you'll"),
                  QStringLiteral("activate the Cheat box."),
                  QStringLiteral("Please, Email me to report any bug.")});
}

QString emailHint()
{
    return lines({QStringLiteral("Please, Email me to report any bug. "),
                  QStringLiteral("Double click to open your Email Client.")});
}

QString testersHint()
{
    return lines({QStringLiteral("Rolled, scored and re-rolled by:"),
                  QStringLiteral("Northvale: Ansel Brody, Mira Tannock"),
                  QStringLiteral("Port Selwyn: Ottilie Fenn, Jory Castell"),
                  QStringLiteral("The Lowmarsh: Pim Vandry, Sabeline Orr"),
                  QStringLiteral("Thank you all for the many evenings of dice!")});
}

QString dedication()
{
    return QStringLiteral("For Lisette, for Bram and little Oona, and for grandpa Teodor, "
                          "who taught us all to count the pips twice.");
}

// Sets what the status bar shows for `widget`; `asTooltip` also shows it on hover.
void setHint(QWidget *widget, const QString &hint, bool asTooltip)
{
    // "hint" is a dynamic property, found by its name alone: FormCreate() reads it back with the
    // same spelling, and a misspelt name would give an empty text instead of an error.
    widget->setProperty("hint", hint);
    if (asTooltip)
        widget->setToolTip(hint);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from guessing the format and reading a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    // Callers pass the horizontal alignment only; the vertical one is added here for every label.
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// Works on copies of the widget's palette and font, so whatever else they hold is kept. A
// pixelSize of 0, the default, leaves the font alone.
void colourText(QWidget *widget, const QColor &colour, int pixelSize = 0)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
    if (pixelSize > 0) {
        QFont font = widget->font();
        font.setPixelSize(pixelSize);
        widget->setFont(font);
    }
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(298, 184);
    // Set before the children exist; they inherit it, and colourText() later changes just the size
    // of the copy it takes.
    setFont(windowFont());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The children of Panel1 are placed relative to it: Email at (128, 80) lies at (136, 88) in
    // the box.
    Panel1->setGeometry(8, 8, 281, 137);
    auto *outer = new Bevel(Panel1);
    outer->setObjectName(QStringLiteral("Panel1Outer"));
    setAccessibleRole(outer, QAccessible::Separator);
    outer->setShape(Bevel::Lowered);
    outer->setGeometry(Panel1->rect());
    auto *inner = new Bevel(Panel1);
    inner->setObjectName(QStringLiteral("Panel1Inner"));
    setAccessibleRole(inner, QAccessible::Separator);
    inner->setShape(Bevel::Raised);
    // One pixel in on each side: the 281 x 137 panel gives a raised frame of 279 x 135 inside the
    // lowered one.
    inner->setGeometry(Panel1->rect().adjusted(1, 1, -1, -1));

    Image1 = new PicturePanel(Panel1);
    setAccessibleRole(Image1, QAccessible::Graphic);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 97, 121);
    Image1->setPicture(QLatin1String(kMakerPicture));
    setHint(Image1, makerHint(), true);

    ProductName = makeLabel(Panel1, "ProductName", QStringLiteral("Kwintessa"),
                            QRect(128, 8, 129, 29), Qt::AlignLeft);
    colourText(ProductName, kBlue, 24);
    Version = makeLabel(Panel1, "Version", QStringLiteral("V 1.0.0.1 EN/FR"),
                        QRect(128, 40, 135, 24), Qt::AlignLeft);
    colourText(Version, kBlue, 19);
    // Liberation Sans runs a little wider than the face this line was laid out
    // for; a fifth of a pixel less between letters keeps it inside its width.
    QFont tracked = Version->font();
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    Version->setFont(tracked);
    Copyright = makeLabel(Panel1, "Copyright", QStringLiteral("(c) 2026 Remy Quillon"),
                          QRect(128, 64, 128, 13), Qt::AlignHCenter);

    Email = new EmailLabel(Panel1);
    Email->setObjectName(QStringLiteral("Email"));
    Email->setText(QLatin1String(kAddress));
    Email->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Email->setGeometry(128, 80, 129, 13);
    setHint(Email, emailHint(), true);

    // The bevel frames the strip; it answers the pointer so that its hint
    // shows over the edge it leaves uncovered.
    Bevel1 = new Bevel(Panel1);
    setAccessibleRole(Bevel1, QAccessible::Separator);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setShape(Bevel::Lowered);
    Bevel1->setGeometry(112, 96, 163, 20);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setHint(Bevel1, QStringLiteral("G'Day all !"), true);

    ALScrollingText1 = new Marquee(Panel1);
    ALScrollingText1->setObjectName(QStringLiteral("ALScrollingText1"));
    // Shares its top left corner with Bevel1 but is 2 pixels narrower and lower (161 x 18 against
    // 163 x 20), so the bevel shows along the right and bottom edges. Being made after Bevel1, it
    // lies on top.
    ALScrollingText1->setGeometry(112, 96, 161, 18);
    QFont digits(QStringLiteral("Liberation Mono"));
    digits.setPixelSize(11);
    digits.setBold(true);
    ALScrollingText1->setFont(digits);
    ALScrollingText1->setTextColor(kYellow);
    ALScrollingText1->setBackgroundColor(kNavy);
    ALScrollingText1->setText(dedication());
    // Only the property is set here; FormCreate() makes the tooltip from it.
    setHint(ALScrollingText1, testersHint(), false);

    Comments = makeLabel(Panel1, "Comments", QStringLiteral("FREEWARE"), QRect(112, 120, 161, 13),
                         Qt::AlignHCenter);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 156, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // A reader hears the box as it reads: its lines in order, the picture
    // by what it shows, the frames as separators (their roles are given as
    // they are made, before anything is told of them).
    setAccessibleDescription(lines({ProductName->text(), Version->text(), Copyright->text(),
                                    Email->text(), ALScrollingText1->text(), Comments->text()}));
    // Needs Image1, so it follows the making of the picture. The description set just before is a
    // snapshot of the texts: changing a label later would not update it.
    setLanguage(Language::English);

    FormCreate();
}

void TAboutBox::setLanguage(Language language)
{
    setSpokenName(Image1, texts::text(texts::TextId::MakerPicture, language));
}

void TAboutBox::FormCreate()
{
    // Must run after the marquee's hint is set, or the tooltip would be empty.
    ALScrollingText1->setToolTip(ALScrollingText1->property("hint").toString());
}

void TAboutBox::OKButtonClick()
{
    // The box does not set WA_DeleteOnClose, so closing hides it and its widgets survive for the
    // next showing.
    close();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // leave the box where the player moved it and the focus where it was.
    if (!event->spontaneous()) {
        centreOnScreen(this, ScreenArea::Whole);
        // The keyboard starts on OK; Tab reaches the address too.
        OKButton->setFocus();
    }
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Only OK and Enter put the box away; Escape is not a way out of it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted without reaching QDialog, which would reject the dialog on Escape. Other keys
        // go on to it, so Enter still clicks the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kwintessa
