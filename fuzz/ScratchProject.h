#pragma once
// A project of the scratch folder's music for a player, scanned, laid out and checked as
// the program does when a project opens, with its reports made: what a profile, its
// rules and its rewrite sets change is then run through.
#include <QString>

namespace talvo::fuzz {

struct ScratchProjectOptions {
    QString player;
    int structure = 0;
    QString sourceRewriteSet;
    QString targetRewriteSet;
};

void ScanScratchProject(const ScratchProjectOptions& options);

} // namespace talvo::fuzz
