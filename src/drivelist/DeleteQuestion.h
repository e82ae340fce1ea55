#pragma once
// The question asked before a copy deletes what destinations hold: once for one drive,
// and once for all of them when a project is copied to many.
#include "project/OptionChoices.h"
#include "support/MessageDialogs.h"

#include <QStringList>

namespace talvo {

// The destination holds files or folders (hidden ones too) that a copy may delete first.
bool HoldsEntries(const QString& folder);
// "E:\ [LABEL]": a destination as the question names it.
QString DestinationEntry(const QString& drive, const QString& label);
// Yes: delete, then copy; No: copy without deleting; anything else: do not copy.
ModalResult AskBeforeDeleting(DriveInitialization initializeDrive, const QStringList& entries);

} // namespace talvo
