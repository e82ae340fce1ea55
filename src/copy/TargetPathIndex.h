#pragma once
// The target paths of a project's source list, sorted with ASCII letters folded, so that
// a drive walk can ask for every entry it meets whether the project has it, in
// logarithmic time: drives hold tens of thousands of files.
#include <QString>
#include <QStringList>

namespace talvo {

class TTalvoProject;

class TargetPathIndex {
public:
    explicit TargetPathIndex(const TTalvoProject& project);

    // Some target path equals the path, letters folded.
    bool Contains(const QString& targetPath) const;
    // Some target path starts with the prefix, letters folded.
    bool HasPrefix(const QString& prefix) const;

private:
    QStringList sorted_;
};

} // namespace talvo
