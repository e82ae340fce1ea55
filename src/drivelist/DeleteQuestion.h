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
// What the operator answered before a copy deletes what a destination holds.
enum class DeleteAnswer { NotAsked, Delete, Keep, Cancelled };

Question DeleteQuestion(DriveInitialization initializeDrive, const QStringList& entries);
// Yes: delete, then copy; No: copy without deleting; anything else: do not copy.
DeleteAnswer DeleteAnswerOf(ModalResult answer);

} // namespace talvo
