#pragma once

#include "halloffame.h"
#include "halloffamedialogs.h"
#include "halloffamehost.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace kwintessa {

namespace texts {
enum class TextId : int;
}

class Announcer;
class Bevel;
class Marquee;
class PicturePanel;
class ShadowLabel;

// The high-score window: shows the hall of fame and takes the player's name.
//
// It is a view over a HallOfFame store, which holds the table, its file and
// the rank search; the window mirrors the store's shown table on its ten
// labels and its panel flag on the name-entry panel (welcomescroll, Edit1,
// BitBtn1), and supplies the store's messages, question and print.
//
// Each showing hides the main window, takes the language from the caption
// (the main window's switch sets the caption), writes the score line, runs
// the rank search when the game is over and then re-reads the file. Closing
// it in any way shows the main window again. The main window tells it of a
// new game, which clears `scoresaved`, and of each switch of the language.
class TForm2 : public QWidget, private HallOfFameDialogs
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 482;
    static constexpr int kClientHeight = 313;
    static constexpr int kNameLength = 11; // the most a player may type

    // Creates the window and loads the table: highscore.txt in
    // `programFolder` (by default the folder of the program file) when that
    // folder or file can be written, otherwise in `userFolder` (by default the
    // player's data folder), which a first start fills with the program's
    // default table.
    explicit TForm2(HallOfFameHost *host, QWidget *parent = nullptr,
                    const QString &programFolder = QString(),
                    const QString &userFolder = QString());
    ~TForm2() override;

    const HallOfFame &store() const { return m_store; }
    Language language() const { return m_language; }
    // This game's final score is recorded.
    bool scoresaved() const { return m_store.fields().scoresaved; }

    // The main window started a new game: its score may be recorded again.
    void newGameStarted();
    // The main window switched to `target`: the caption and texts of that
    // language. `language` follows at the next showing, from the caption.
    void languageSwitched(Language target);

    // The texts of one language, without touching the caption or `language`.
    void applyLanguage(Language language);
    void languageenglish() { applyLanguage(Language::English); }
    void languagefrench() { applyLanguage(Language::French); }

    void FormCreate();
    void FormShow();
    void testlanguage();
    // The score line, and on a finished game the rank search; false when
    // the search stopped on a score that is no integer.
    bool testendofgame();
    bool findhighscore();

    void BitBtn1Click(); // OK: record the name
    void BitBtn2Click(); // Close
    void BitBtn3Click(); // Reset scores
    void BitBtn4Click(); // Print

    // Prints `lines` on the default printer as one job, top left, in the
    // window's 8-point font; false when there is no default printer or the
    // printer fails.
    bool printLines(const QStringList &lines);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose
    void keyPressEvent(QKeyEvent *event) override;

private:
    // HallOfFameDialogs
    void fileMissing() override;
    bool confirmReset() override;
    void saveFailed(const files::FileError &why) override;
    void print() override;
    void notAnInteger(const QString &text) override;
    void cannotCreate(const QString &path, const files::FileError &why) override;
    void savedWithoutLock() override;
    void folderUnusable(const QString &folder, const files::FileError &why) override;

    void buildControls();
    // A plain message box; `detail`, the reason when there is one, under it.
    void showMessage(const QString &text, const QString &detail = QString());
    void showTable();
    void nameTable(Language language);
    void showPanel(bool visible);
    // The window's description: the score line and the banner.
    void describe();
    QString scoreLine(texts::TextId prefix, Language language) const;

    HallOfFame m_store;
    Language m_language = Language::English; // taken from the caption at each showing
    HallOfFameHost *m_host;
    QString m_programFolder;
    QString m_userFolder;
    QString m_folder; // where the table is kept, chosen once at creation

    Bevel *m_bevel1 = nullptr;
    ShadowLabel *m_rxLabel11 = nullptr;
    ShadowLabel *m_rxLabel12 = nullptr;
    ShadowLabel *m_rxLabel13 = nullptr;
    ShadowLabel *m_rxLabel14 = nullptr;
    std::array<ShadowLabel *, HallOfFame::kShownTexts> m_table{}; // RxLabel1 .. RxLabel10
    PicturePanel *m_bmpPanel1 = nullptr;
    Marquee *m_welcomescroll = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    QPushButton *m_bitBtn2 = nullptr;
    QPushButton *m_bitBtn3 = nullptr;
    QPushButton *m_bitBtn4 = nullptr;
    Announcer *m_announcer = nullptr;
};

} // namespace kwintessa
