#pragma once
// The engine's identifier of the voice selected in the voice list (Speech.h); empty when
// none is selected, so the engine speaks with its default voice.
#include <QByteArray>

namespace talvo {

QByteArray SelectedVoiceIdentifier();

} // namespace talvo
