/*
 * Stores the interface's language and announces each accepted switch by signal.
 */
#include "interfacelanguage.h"

namespace kwintessa {

void InterfaceLanguage::setLanguage(Language language)
{
    if (!isKnownLanguage(language))
        return;
    // Stored before the signal, so a slot that asks language() gets the new one.
    m_language = language;
    emit changed(language);
}

} // namespace kwintessa
