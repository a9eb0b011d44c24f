#pragma once

#include "language.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kwintessa {

class Bevel;
class EmailLabel;
class Marquee;
class PicturePanel;

// The about box: who made the game, its version, a contact address and a
// scrolling dedication.
//
// Created once, hidden, at start-up and shown without blocking the game; OK or
// Enter hides it again and the next opening shows the same contents. It shows
// the same texts in every interface language. Hints travel in each element's
// "hint" property for the status bar and as its tooltip. A screen reader
// hears it as a dialog that tells what it shows, line by line.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // What a screen reader adds to the box (the name of its picture), in
    // `language`; the box's own texts stay as they are.
    void setLanguage(Language language);

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();

    QWidget *Panel1;
    PicturePanel *Image1;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Copyright;
    EmailLabel *Email;
    Bevel *Bevel1;
    Marquee *ALScrollingText1;
    QLabel *Comments;
    QPushButton *OKButton;
};

} // namespace kwintessa
