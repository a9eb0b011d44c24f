#pragma once

#include "language.h"

#include <QGroupBox>

#include <array>

class QColor;
class QProgressBar;

namespace kwintessa {

class Game;
class ImageButton;
class ShadowLabel;

// The score sheet of the main window (GroupBox1): under the title "Score
// Board", the thirteen categories, each with its button, caption and entered
// score, the totals of both halves, the upper bonus, the final score and the
// bar of extra five-of-a-kinds.
//
// It shows the game (refresh) and reports the player's clicks on a category
// and on the title; what they do is the main window's business.
class ScoreSheet : public QGroupBox
{
    Q_OBJECT
public:
    explicit ScoreSheet(QWidget *parent = nullptr);

    // Shows which categories are open, the entered scores, the totals and
    // the extra bar.
    void refresh(const Game &game);
    // The final score as the sheet shows it (TOT4), which the hall of fame
    // reads.
    QString finalScoreText() const;
    void setLanguage(Language language);
    void setColour(const QColor &colour);

signals:
    void categoryClicked(int id); // id 1..13
    void titleDoubleClicked();

private:
    std::array<ImageButton *, 13> m_categoryButtons{};
    std::array<ShadowLabel *, 13> m_results{};
    ShadowLabel *m_tot1 = nullptr;
    ShadowLabel *m_bonus = nullptr;
    ShadowLabel *m_tot2 = nullptr;
    ShadowLabel *m_tot3 = nullptr;
    ShadowLabel *m_tot2bis = nullptr;
    ShadowLabel *m_tot4 = nullptr;
    QProgressBar *m_quintakextra = nullptr;
};

} // namespace kwintessa
