/*
 * Helpers for the yes/no/cancel question asked before a copy clears destinations, and for turning
 * its answer into a DeleteAnswer.
 */
#include "drivelist/DeleteQuestion.h"

#include "support/Translation.h"

#include <QDir>

namespace talvo {

bool HoldsEntries(const QString& folder) {
    // NoDotAndDotDot keeps "." and ".." from counting, so an empty folder reads as empty. Hidden
    // and System take in entries that a plain listing skips.
    return !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
}

QString DestinationEntry(const QString& drive, const QString& label) {
    return label.isEmpty() ? drive : drive + QStringLiteral(" [") + label + u']';
}

Question DeleteQuestion(DriveInitialization initializeDrive, const QStringList& entries) {
    const Msg question = initializeDrive == DriveInitialization::DeleteFolders
                             ? Msg::DeleteFoldersFirst
                             : Msg::EraseFirst;
    // A single destination is inserted as it is. For three, the text is the counted drives
    // message, then " -", then each entry on its own line indented by one space.
    QString inserted = entries.value(0);
    if (entries.size() > 1) {
        QStringList lines;
        for (const QString& entry : entries)
            lines << u' ' + entry;
        inserted = MesgCount(entries.size(), Msg::DriveCount, Msg::DrivesCount) +
                   QStringLiteral(" -\n") + lines.join(u'\n');
    }
    return YesNoCancelQuestion({question, Msg::DeleteThemQuestion}, {inserted});
}

// Cancel and any other result map to Cancelled, so the copy does not run.
DeleteAnswer DeleteAnswerOf(ModalResult answer) {
    return answer == mrYes  ? DeleteAnswer::Delete
           : answer == mrNo ? DeleteAnswer::Keep
                            : DeleteAnswer::Cancelled;
}

} // namespace talvo
