#pragma once
// The voice that speaks one of the program's languages: what the station says of itself is
// spoken in the operator's language, whichever voice a project chose for its files.
#include <QByteArray>
#include <QString>

namespace talvo {

// The engine's voice for a language file's locale ("de", "pt_BR"; for a locale with a
// region, the voice of its language when the region has none). Empty, which speaks with
// the engine's default voice, when no installed voice speaks it. Any thread may ask.
QByteArray VoiceOfLanguage(const QString& locale);

} // namespace talvo
