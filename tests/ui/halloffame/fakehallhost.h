// The main window as the high-score window sees it, set by the test.
#pragma once

#include "halloffamehost.h"

class FakeHallHost : public kwintessa::HallOfFameHost
{
public:
    int turns = 0;
    QString total = QStringLiteral("0");
    kwintessa::Language lang = kwintessa::Language::English;
    bool mainVisible = true;

    int turncounter() const override { return turns; }
    QString finalScoreText() const override { return total; }
    kwintessa::Language language() const override { return lang; }
    void hideMainWindow() override { mainVisible = false; }
    void showMainWindow() override { mainVisible = true; }
};
