#pragma once
// A project of the scratch folder's music for a player, scanned, laid out and checked as
// the program does when a project opens, with its reports made: what a profile, its
// rules and its rewrite sets change is then run through.
#include <QString>

namespace talvo::fuzz {

void ScanScratchProject(const QString& player, int structure,
                        const QString& sourceRewriteSet = QString(),
                        const QString& targetRewriteSet = QString());

} // namespace talvo::fuzz
