// A locale whose numbers have a comma for the decimal point, as a player's
// French desktop gives a windowed program: made with localedef in a folder
// of the test's own (LOCPATH), taken for the numbers while the fixture lives.
#pragma once

#include "tempfolder.h"

#include <clocale>
#include <cstdlib>
#include <string>

class CommaLocale
{
public:
    CommaLocale()
    {
        if (!m_folder.isValid())
            return;
        const std::string command =
            "localedef -i fr_FR -f UTF-8 '" + m_folder.file("fr_FR.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        ::setenv("LOCPATH", m_folder.path().c_str(), 1);
        m_taken = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    // Whether the numbers now use the comma (localedef and the French
    // sources, from the package "locales", were there).
    bool taken() const { return m_taken && *std::localeconv()->decimal_point == ','; }

private:
    TempFolder m_folder;
    bool m_taken = false;
};
