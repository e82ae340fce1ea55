#include "drivelist/DeleteQuestion.h"

#include "support/Translation.h"

#include <QDir>

namespace talvo {

namespace {

constexpr int kDeleteFoldersQuestion = 2010;
constexpr int kEraseQuestion = 2011;
constexpr int kDeleteThemQuestion = 2012;
constexpr int kDriveCountMessage = 1646;
constexpr int kDrivesCountMessage = 1647;

} // namespace

bool HoldsEntries(const QString& folder) {
    return !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
}

QString DestinationEntry(const QString& drive, const QString& label) {
    return label.isEmpty() ? drive : drive + QStringLiteral(" [") + label + u']';
}

ModalResult AskBeforeDeleting(DriveInitialization initializeDrive, const QStringList& entries) {
    const int question = initializeDrive == DriveInitialization::DeleteFolders
                             ? kDeleteFoldersQuestion
                             : kEraseQuestion;
    QString inserted = entries.value(0);
    if (entries.size() > 1) {
        QStringList lines;
        for (const QString& entry : entries)
            lines << u' ' + entry;
        inserted = MesgCount(entries.size(), kDriveCountMessage, kDrivesCountMessage) +
                   QStringLiteral(" -\x1f\x1f\x1f\x1f\n\r\n") + lines.join(u'\n');
    }
    return AskYesNoCancelMesgs({question, kDeleteThemQuestion}, {inserted});
}

} // namespace talvo
