#pragma once
// Cleaning of names so that they are legal on a removable drive. Replaced characters
// become one blank each; "collapse" trims and folds runs of blanks.
#include <QString>

namespace talvo {

QString SanitizePath(const QString& text, bool collapse);
QString SanitizeFileName(const QString& text, bool collapse);
QString SanitizeFatLabel(const QString& text, bool collapse);
QString SanitizePlainLabel(const QString& text, bool collapse);
QString SanitizeVolumeLabel(const QString& label, const QString& fileSystem, bool collapse);
QString CleanTargetSpec(const QString& path);

} // namespace talvo
