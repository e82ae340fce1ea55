/*
 * Keeps the player profile and rewrite-set documents in one store shared by the whole process.
 * LoadPlayerProfiles builds them from a main file and then overlays, taken in name order, whose
 * keys replace the main file's. Reads follow a chain: Common, then the player's section, then its
 * "key#structure" entry, and each value found and converted replaces the one before.
 * LoadPlayerList has to run after loading to fill the selectable list and the archived count,
 * which depend on the archive overrides in the program settings and on the showArchived flag.
 * Image paths prefer the shared data folder to the program folder.
 */
#include "players/PlayerProfiles.h"

#include "app/ProgramSettings.h"
#include "support/FolderMacros.h"
#include "support/Hooks.h"
#include "support/OrvoIniFile.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace talvo {

namespace {

// Every player inherits from this section, and it holds the RedirectPlayer entries. LoadPlayerList
// drops it from the list unless it is the name kept.
const QString kCommon = QStringLiteral("Common");
// The only entry of the player list when LoadPlayerList's filtering leaves no section.
const QString kCustom = QStringLiteral("Custom");

// players and archivedCount are filled only by LoadPlayerList and emptied by LoadPlayerProfiles,
// so they are stale between a reload and the next list build.
struct ProfileStore {
    IniDocument profiles;
    IniDocument rewrites;
    QStringList players;
    int archivedCount = 0;
    bool showArchived = false;
};

ProfileStore& Store() {
    static ProfileStore store;
    return store;
}

// A failed load is only reported through the error hook. The callers go on with the next file.
void LoadInto(const QString& file, IniDocument& doc) {
    QString error;
    if (!LoadIniDocument(file, doc, &error))
        CallErrorHook(QStringLiteral("ERROR: Cannot read the file %1: %2").arg(file, error));
}

// Overlays are merged in name order (ASCII case folded): a later one wins.
void MergeOverlays(const QString& pattern, IniDocument& doc) {
    QDir dir(ProgDataDir());
    // The pattern also matches hidden and system files in the program data folder.
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    for (const QString& name : names) {
        IniDocument overlay;
        LoadInto(dir.filePath(name), overlay);
        // Each key in the overlay is written over the same section and key of doc. Keys the
        // overlay lacks keep their earlier values.
        for (const QString& section : overlay.SectionNames())
            for (const QString& key : overlay.SectionKeys(section))
                doc.SetValue(section, key, overlay.Value(section, key));
    }
}

// Tells a key that is present but empty from one that is absent, so an empty string value still
// replaces an inherited one in ReadChain.
std::optional<QString> Lookup(const QString& section, const QString& key) {
    bool found = false;
    const QString value = Store().profiles.Value(section, key, &found);
    return found ? std::optional<QString>(value) : std::nullopt;
}

// For example, key "Folders" with structure 2 gives "Folders#2".
QString StructureKey(const QString& key, int structure) {
    return key + u'#' + QString::number(structure);
}

// The inheritance chain for any value type: each step that has a usable value replaces
// the result of the step before.
template <typename T, typename Convert>
T ReadChain(const QString& code, const QString& key, int structure, T def, Convert convert) {
    // Worked example: Common has 5, the player has "x", which convert rejects, and Folders#1 has
    // 7. The result goes 5, stays 5, then becomes 7.
    T result = def;
    const auto apply = [&](const std::optional<QString>& raw) {
        if (raw)
            if (const auto value = convert(*raw))
                result = *value;
    };
    apply(Lookup(kCommon, key));
    apply(Lookup(code, key));
    // A negative structure skips the most specific step.
    if (structure >= 0)
        apply(Lookup(code, StructureKey(key, structure)));
    return result;
}

// Every raw text counts as usable, even an empty one.
std::optional<QString> AsText(const QString& raw) {
    return raw;
}

// Uses the first settings line of the form "code=value" whose code matches, comparing
// case-insensitively after trimming. A value that does not parse counts as 1, so "X=abc" archives
// X. found tells whether any line matched.
int ArchiveOverride(const QString& code, bool* found) {
    for (const QString& line : Settings().ArchivedPlayers) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && SameText(line.left(eq).trimmed(), code)) {
            *found = true;
            return ParseIniInteger(line.mid(eq + 1)).value_or(1);
        }
    }
    *found = false;
    return 0;
}

// folder must end in a delimiter, because the name is appended directly.
QString JpegIn(const QString& folder, const QString& name) {
    return folder + name + QStringLiteral(".jpg");
}

} // namespace

QString MainProfileFile() {
    return ProgFilesDir() + u'/' + AppTitle() + QStringLiteral(".ctl");
}

QString RewriteFile() {
    return ProgFilesDir() + u'/' + AppTitle() + QStringLiteral("_rewrites.ctl");
}

// The trailing slash lets JpegIn append names directly.
QString ProgramPlayersFolder() {
    return QFileInfo(MainProfileFile()).absolutePath() + QStringLiteral("/Players/");
}

QString SharedPlayersFolder() {
    return ProgDataDir() + QStringLiteral("/Players/");
}

void LoadPlayerProfiles() {
    ProfileStore& s = Store();
    // A missing main file is only reported. Loading still goes ahead, so the overlays can supply
    // sections.
    if (!QFileInfo::exists(MainProfileFile()))
        CallErrorHook(QStringLiteral("ERROR: The player profile file %1 is missing: only the "
                                     "Custom player is available")
                          .arg(MainProfileFile()));
    // The main file is loaded before its overlays, so the overlays win, and profiles are loaded
    // before rewrites. Each document has its own overlay pattern.
    LoadInto(MainProfileFile(), s.profiles);
    MergeOverlays(AppTitle() + QStringLiteral("-*.ctl"), s.profiles);
    LoadInto(RewriteFile(), s.rewrites);
    MergeOverlays(AppTitle() + QStringLiteral("_rewrites-*.ctl"), s.rewrites);
    // Cleared until LoadPlayerList runs again, because both depend on the sections just loaded.
    s.players.clear();
    s.archivedCount = 0;
}

const IniDocument& PlayerProfileDocument() {
    return Store().profiles;
}
const IniDocument& RewriteSetDocument() {
    return Store().rewrites;
}

QStringList RewriteSetChoices(bool forTarget) {
    // The test is made on the upper-cased name, so the marks match in any case. A name with
    // neither mark is offered for both sides.
    const QString excluded = forTarget ? QStringLiteral("(SOURCE R") : QStringLiteral("(TARGET R");
    QStringList choices{QString()};
    for (const QString& name : RewriteSetDocument().SectionNames())
        if (!AsciiUpper(name).contains(excluded))
            choices << name;
    return choices;
}

QString ReadPlayerString(const QString& code, const QString& key, int structure,
                         const QString& def) {
    return ReadChain<QString>(code, key, structure, def, AsText);
}

int ReadPlayerInteger(const QString& code, const QString& key, int structure, int def) {
    // A step whose text ParseIniInteger rejects leaves the previous step's value in place.
    return ReadChain<int>(code, key, structure, def, ParseIniInteger);
}

bool ReadPlayerBool(const QString& code, const QString& key, int structure, bool def) {
    // Any non-zero integer reads as true. def goes through the chain as 1 or 0.
    return ReadPlayerInteger(code, key, structure, def ? 1 : 0) != 0;
}

QString ReadPlayerText(const QString& code, const QString& key, int structure, const QString& def) {
    // The language key runs the whole chain on its own, so a localised value in Common beats a
    // plain one in the player's section. An empty localised result counts as absent.
    const QString localised =
        ReadPlayerString(code, key + u'-' + Settings().LanguageName, structure, QString());
    return localised.isEmpty() ? ReadPlayerString(code, key, structure, def) : localised;
}

// Follows the same chain as the reads, but only asks whether some step has the key, not whether
// its value converts.
bool PlayerValueExists(const QString& code, const QString& key, int structure) {
    const IniDocument& doc = Store().profiles;
    return (structure >= 0 && doc.KeyExists(code, StructureKey(key, structure))) ||
           doc.KeyExists(code, key) || doc.KeyExists(kCommon, key);
}

bool PlayerCheckExists(const QString& code, int rule, int structure) {
    // Rule 3, for example, exists when Check3Rule or Check3Text appears at any step of the chain.
    const QString prefix = QStringLiteral("Check") + QString::number(rule);
    for (const char* suffix : {"Rule", "Text"})
        if (PlayerValueExists(code, prefix + QLatin1String(suffix), structure))
            return true;
    return false;
}

QString ReadOwnPlayerString(const QString& code, const QString& key, const QString& def) {
    return Lookup(code, key).value_or(def);
}

bool OwnPlayerValueExists(const QString& code, const QString& key) {
    return Store().profiles.KeyExists(code, key);
}

const QStringList& PlayerList() {
    return Store().players;
}

void LoadPlayerList(const QString& keep) {
    ProfileStore& s = Store();
    QStringList names = s.profiles.SectionNames();
    s.archivedCount = 0;
    // Walking backwards keeps removeAt from shifting the indices still to be visited.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const QString& name = names[i];
        const bool common = SameText(name, kCommon);
        const bool archived = PlayerIsArchived(name);
        // Archived sections are counted whether they are shown, hidden or kept.
        if (archived && !common)
            ++s.archivedCount;
        const bool drop = (archived && !s.showArchived) || PlayerIsHidden(name) || common;
        // A section with the same name as keep always stays, even if it is archived, hidden or
        // Common.
        if (drop && !SameText(name, keep))
            names.removeAt(i);
    }
    // When nothing is left, Custom is offered alone, and one is taken off the archived count if
    // any was counted.
    if (names.isEmpty()) {
        names.append(kCustom);
        if (s.archivedCount > 0)
            --s.archivedCount;
    }
    s.players = names;
}

bool PlayerListContains(const QString& code) {
    // The comparison ignores case, as the section look-ups do.
    return std::any_of(Store().players.begin(), Store().players.end(),
                       [&](const QString& p) { return SameText(p, code); });
}

int ArchivedPlayerCount() {
    return Store().archivedCount;
}
bool ShowArchivedPlayers() {
    return Store().showArchived;
}
void SetShowArchivedPlayers(bool show) {
    Store().showArchived = show;
}

QString PlayerTitle(const QString& code) {
    // Only the player's own section is read, so a Title in Common is never inherited. The order is
    // the localised title, then the plain title, then the code itself.
    QString title =
        ReadOwnPlayerString(code, QStringLiteral("Title-") + Settings().LanguageName, QString());
    if (title.isEmpty())
        title = ReadOwnPlayerString(code, QStringLiteral("Title"), QString());
    if (title.isEmpty())
        title = code;
    if (PlayerIsArchived(code))
        title += QStringLiteral(" (") + MesgText(Msg::ArchivedSuffix) + u')';
    return title;
}

bool PlayerIsArchived(const QString& code) {
    bool overridden = false;
    // A settings override decides in either direction. Without one, the profile's Deprecated key
    // decides, and a value that does not parse counts as not archived.
    const int value = ArchiveOverride(code, &overridden);
    if (overridden)
        return value > 0;
    return ParseIniInteger(ReadOwnPlayerString(code, QStringLiteral("Deprecated"), QString()))
               .value_or(0) != 0;
}

void SetPlayerArchived(const QString& code, bool archived) {
    QStringList& overrides = Settings().ArchivedPlayers;
    // Every earlier line for code is removed before the new one is appended, so these writes leave
    // one line per player.
    overrides.removeIf(
        [&](const QString& line) { return SameText(line.section(u'=', 0, 0).trimmed(), code); });
    overrides << code + (archived ? QStringLiteral("=1") : QStringLiteral("=0"));
}

bool PlayerIsHidden(const QString& code) {
    // A missing or empty Title of its own hides the player, even though PlayerTitle would fall
    // back to the code.
    return ReadOwnPlayerString(code, QStringLiteral("Title"), QString()).isEmpty();
}

QStringList PlayerStructureNames(const QString& code) {
    QStringList names;
    // Stops at the first StructureN missing from the player's own section, so Structure0,
    // Structure1 and Structure3 give two names. Each name is read localised through Common without
    // a structure.
    for (int n = 0; OwnPlayerValueExists(code, QStringLiteral("Structure") + QString::number(n));
         ++n)
        names.append(
            ReadPlayerText(code, QStringLiteral("Structure") + QString::number(n), -1, QString()));
    return names;
}

QString PlayerImageFile(const QString& code) {
    const QString image = ReadOwnPlayerString(code, QStringLiteral("Image"), QString());
    // The order is the named image in the shared folder, then the named image (or Default, when
    // there is no Image key) in the program folder, and then the program folder's Default.jpg,
    // which is returned even if it does not exist.
    const QString shared = JpegIn(SharedPlayersFolder(), image);
    if (!image.isEmpty() && QFileInfo::exists(shared))
        return shared;
    const QString own =
        JpegIn(ProgramPlayersFolder(), image.isEmpty() ? QStringLiteral("Default") : image);
    if (QFileInfo::exists(own))
        return own;
    return JpegIn(ProgramPlayersFolder(), QStringLiteral("Default"));
}

QString PlayerLargeImageFile(const QString& code) {
    // Has no Default fallback: without an Image key the name is just " Large". The program-folder
    // path is returned whether or not it exists.
    const QString large =
        ReadOwnPlayerString(code, QStringLiteral("Image"), QString()) + QStringLiteral(" Large");
    const QString shared = JpegIn(SharedPlayersFolder(), large);
    return QFileInfo::exists(shared) ? shared : JpegIn(ProgramPlayersFolder(), large);
}

QString RedirectedPlayer(const QString& code) {
    // Looked up in Common only. Without a matching key, code comes back unchanged.
    return Lookup(kCommon, QStringLiteral("RedirectPlayer:") + code).value_or(code);
}

QString CleanExtList(const QString& text) {
    QString t = AsciiLower(text);
    // Dots, commas, semicolons and bars become blanks. CollapseSpaces then has to leave one blank
    // between words, and each blank becomes a semicolon.
    for (QChar& c : t)
        if (c == u'.' || c == u',' || c == u';' || c == u'|')
            c = u' ';
    return CollapseSpaces(t).replace(u' ', u';');
}

} // namespace talvo
