#pragma once

#include "game.h"
#include "language.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// The texts of the program in every interface language, as data that needs no
// window. The main window's language switch walks switchTable(); every other
// text (state-dependent captions, messages, the high-score window) is looked
// up by a stable key with text(), the roll captions and prompts, which follow
// the model's roll state and roll count, among them.
//
// A further language is a further column in texts.cpp; nothing here branches
// on a particular language.
namespace kwintessa::texts {

enum class Property
{
    Caption,
    Hint
};

// One text that the language switch puts on a control of the main window.
struct SwitchEntry
{
    int row;         // row number of the main window's text table, 1..70
    QString control; // objectName of the control or menu item, e.g. "ace", "Box3", "File1"
    Property property;
    std::array<QString, kLanguageCount> texts; // one per language, indexed by Language

    // The text in that language; empty for an unknown language.
    QString text(Language language) const;
};

// The main window's text table in the order the language switch applies it.
// Rows that name several controls (Box1 .. Box5, Slider1 .. Slider5) are
// expanded to one entry per control, in control order, keeping their row
// number.
const std::vector<SwitchEntry> &switchTable();

// The entry of the switch table for that control and property, or nullptr.
const SwitchEntry *findSwitchEntry(QStringView control, Property property);

// Every other text, by a stable key such as "Form2.BitBtn3" or "msg.fileMissing";
// an unknown key or language gives an empty QString. Multi-line texts hold
// "\n" between their lines.
QString text(QStringView key, Language language);

// Every key that text() knows, in catalogue order.
const QStringList &keys();

// The caption of the roll button for a roll state, and the roll prompt for a
// roll count 0..3 (empty outside that range).
QString rollCaption(RollState state, Language language);
QString rollPrompt(int rollcounter, Language language);

// The roll button's caption after a switch to the target language: a ready
// caption of any language becomes the target's ready caption, a turning
// caption its turning caption; any other caption is returned unchanged.
QString switchedRollCaption(const QString &caption, Language target);

} // namespace kwintessa::texts
