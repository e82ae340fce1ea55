#pragma once
// The player profiles: every supported player model is a section of the profile
// document, loaded once at start from {ProgFiles}/TalvoCopy.ctl and the overlays
// {ProgData}/TalvoCopy-*.ctl, and then only read. Look-ups inherit along
// Common → player section → "key#structure" of the player section.
#include "support/IniDocument.h"

#include <QString>
#include <QStringList>

namespace talvo {

// Loads (or reloads) the profile and rewrite-set documents and empties the player list.
void LoadPlayerProfiles();
const IniDocument& PlayerProfileDocument();
const IniDocument& RewriteSetDocument();
// The rewrite sets offered for source or target paths, after an empty choice (no
// rewriting): a set marked "(Target R…" is not offered for sources, nor one marked
// "(Source R…" for targets.
QStringList RewriteSetChoices(bool forTarget);
QString MainProfileFile();
QString RewriteFile();
QString ProgramPlayersFolder();
QString SharedPlayersFolder();

// structure < 0 means no structure.
QString ReadPlayerString(const QString& code, const QString& key, int structure,
                         const QString& def);
int ReadPlayerInteger(const QString& code, const QString& key, int structure, int def);
bool ReadPlayerBool(const QString& code, const QString& key, int structure, bool def);
// Localised: "key-<language>" first, then key.
QString ReadPlayerText(const QString& code, const QString& key, int structure, const QString& def);
bool PlayerValueExists(const QString& code, const QString& key, int structure);
bool PlayerCheckExists(const QString& code, int rule, int structure);
// A value of the player's own section only, without inheritance.
QString ReadOwnPlayerString(const QString& code, const QString& key, const QString& def);
bool OwnPlayerValueExists(const QString& code, const QString& key);

// The selectable players, in document order; rebuilt by LoadPlayerList.
const QStringList& PlayerList();
void LoadPlayerList(const QString& keep);
bool PlayerListContains(const QString& code);
int ArchivedPlayerCount();
bool ShowArchivedPlayers();
void SetShowArchivedPlayers(bool show);

QString PlayerTitle(const QString& code);
bool PlayerIsArchived(const QString& code);
// The operator's word on whether a player is archived, kept with the program settings over
// what its profile says.
void SetPlayerArchived(const QString& code, bool archived);
bool PlayerIsHidden(const QString& code);
// Display names of the player's structures, numbered from 0 without gaps.
QStringList PlayerStructureNames(const QString& code);
QString PlayerImageFile(const QString& code);
QString PlayerLargeImageFile(const QString& code);
// The code that replaces an old one ("RedirectPlayer:old=new" in Common), one step only.
QString RedirectedPlayer(const QString& code);

// ".MP3, .Wav|ogg" -> "mp3;wav;ogg"
QString CleanExtList(const QString& text);

} // namespace talvo
