#pragma once

#include "language.h"

#include <QObject>

#include <utility>

namespace kwintessa {

// The language the interface speaks: one for the program, held by the main
// window, whose switch sets it. It is the one place the other windows learn
// the language from: each follow()s it, and is told the language at once and
// again at every switch, in the order the windows began to follow.
class InterfaceLanguage : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Language language() const { return m_language; }
    // Switches to `language` and tells every follower, even when it is the
    // language in use; a value that names no language is ignored.
    void setLanguage(Language language);

    // Calls `apply` with the language now and after every switch, for as
    // long as `receiver` lives.
    template <class Apply> void follow(const QObject *receiver, Apply apply) const
    {
        apply(m_language);
        connect(this, &InterfaceLanguage::changed, receiver, std::move(apply));
    }

signals:
    void changed(Language language);

private:
    Language m_language = Language::English;
};

} // namespace kwintessa
