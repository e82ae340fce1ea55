// The check rules engine on projects built entry by entry: types, tones, exceptions,
// exclusions, partner windows, template fields and patterns that fail.
#include "TestFiles.h"
#include "app/ProgramLog.h"
#include "project/CheckRulesFixture.h"
#include "support/Regex.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <set>

using namespace talvo;

namespace {

// Expected text for one failing entry. It is built from the loaded English messages, so the
// expectations follow the language file.
QString FileFailed(const QString& path) {
    return MesgFormat(Msg::FileFailed, {path});
}

// Expected text when a rule fails a first entry plus `more` others. For example,
// FilesFailed(kFirst, 1) means two failures, the first at kFirst.
QString FilesFailed(const QString& path, int more) {
    return MesgFormat(Msg::FileAndMoreFailed, {path, more});
}

QString FolderFailed(const QString& path) {
    return MesgFormat(Msg::FolderFailed, {path});
}

// Expected text when a counting rule finds the wrong number of matches, e.g. ANY or ONE with none.
QString Matching(int count) {
    return MesgFormat(Msg::MatchingEntries, {count});
}

// "Check1Type=<type>", "Check1Rule=<rule>" and further keys of rule 1.
QByteArray Rule(const char* type, const char* rule, const char* more = "") {
    // `more` is appended as extra lines, so it can carry Check1Also, Check1Test, Check1Tone or
    // Check1Kind.
    return QByteArray("Check1Type=") + type + "\nCheck1Rule=" + rule + "\n" + more + "\n";
}

class CheckRulesTest : public test::CheckRulesFixture {
protected:
    // Two tracks in an album, then one in the root.
    void AddSongs() {
        // The order matters for the neighbour types: the .wav sits between the first .mp3 and
        // Solo.mp3.
        AddFile(kFirst);
        AddFile(kWave);
        AddFile(kSolo);
    }

    const QString kFirst = QStringLiteral("Album\\01 Song.mp3");
    const QString kWave = QStringLiteral("Album\\02 Song.wav");
    const QString kSolo = QStringLiteral("Solo.mp3");
};

} // namespace

// Traced on the three songs: ALL and EVERY fail each non-match (the .wav). An unknown type word,
// or none, acts as ALL, so \.wav$ fails both .mp3 files. The type word ignores case, and only its
// first word counts (" none  of them" is NONE). ANY needs one match and ONE exactly one. FIRST
// judges entry 0 only. TEST fails matches whose test is false: "02 < 2". ALSO and NOTSO look for a
// partner anywhere, PREV and NEXT at the entry before or after, and NEAR at either. Every check
// yields 99 lines.
TEST_F(CheckRulesTest, EveryTypeJudgesItsEntries) {
    const struct {
        QByteArray keys;
        QString expected;
    } cases[] = {
        {Rule("ALL", "\\.mp3$"), FileFailed(kWave)},
        {Rule("SOMETIMES", "\\.wav$"), FilesFailed(kFirst, 1)}, // unknown word: ALL
        {"Check1Rule=\\.wav$", FilesFailed(kFirst, 1)},         // no type: ALL
        {Rule("EVERY", "\\.(?:mp3|wav)$"), ""},
        {Rule("every", "\\.mp3$"), FileFailed(kWave)},
        {Rule("ANY", "\\.wav$"), ""},
        {Rule("ANY", "\\.ogg$"), Matching(0)},
        {Rule("ONE", "\\.wav$"), ""},
        {Rule("ONE", "\\.mp3$"), Matching(2)},
        {Rule("ONE", "\\.ogg$"), Matching(0)},
        {Rule("FIRST", "^Album"), ""},
        {Rule("FIRST", "^Solo"), FileFailed(kFirst)},
        {Rule(" none  of them", "\\.wav$"), FileFailed(kWave)},
        {Rule("NONE", "\\.wav$", "Check1Test=1 = 0"), ""},
        {Rule("TEST", "^Album\\\\(\\d+)", "Check1Test={{1}} < 2"), FileFailed(kWave)},
        {Rule("ALSO", "^(.*\\\\)\\d+ Song\\.wav$", "Check1Also=^{{1}}\\d+ Song\\.mp3$"), ""},
        {Rule("NOTSO", "^(.*\\\\)\\d+ Song\\.wav$", "Check1Also=^{{1}}\\d+ Song\\.mp3$"),
         FileFailed(kWave)},
        {Rule("PREV", "\\.wav$", "Check1Also=\\.mp3$"), ""},
        {Rule("NOTPREV", "\\.wav$", "Check1Also=\\.mp3$"), FileFailed(kWave)},
        {Rule("NEXT", "\\.wav$", "Check1Also=^Solo"), ""},
        {Rule("NOTNEXT", "\\.wav$", "Check1Also=^Solo"), FileFailed(kWave)},
        {Rule("NEAR", "^Solo", "Check1Also=\\.wav$"), ""},
        {Rule("NOTNEAR", "^Solo", "Check1Also=\\.wav$"), FileFailed(kSolo)},
        {Rule("EXCEPT", "."), ""},
        {Rule("INFO", "."), ""},
        {Rule("ALERT", "."), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        UseRules(c.keys);
        AddSongs();
        EXPECT_EQ(Check(), c.expected);
        EXPECT_EQ(project_->FCheckResultList.size(), 99);
    }
}

// On an empty list ALL, ANY and ONE report zero matches while the other types pass. So ALL, unlike
// EVERY, also needs at least one match.
TEST_F(CheckRulesTest, AnEmptyProjectHasNoMatchingEntries) {
    const struct {
        const char* type;
        QString expected;
    } cases[] = {
        {"ALL", Matching(0)}, {"EVERY", ""}, {"ANY", Matching(0)}, {"ONE", Matching(0)},
        {"FIRST", ""},        {"NONE", ""},  {"NEAR", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        UseRules(Rule(c.type, "\\.mp3$"));
        EXPECT_EQ(Check(), c.expected);
    }
    UseRules(Rule("ALL", "\\.mp3$"));
    AddFile("a.wav");
    EXPECT_EQ(Check(), FileFailed("a.wav"));
}

// "^(x+x+)+y" backtracks without end on 40 x's. ANY is satisfied by "a" and never tries the second
// entry. EVERY tries both, so its line becomes kBadRegex.
TEST_F(CheckRulesTest, AnyStopsAtTheFirstPassingEntry) {
    // The second entry would make the pattern run past its match limit.
    const QString runaway = QString(40, u'x');
    for (const char* type : {"ANY", "EVERY"}) {
        SCOPED_TRACE(type);
        UseRules(Rule(type, "^a$|^(x+x+)+y"));
        AddFile("a");
        AddFile(runaway);
        EXPECT_EQ(Check(), QLatin1String(type) == QLatin1String("ANY") ? QString() : kBadRegex);
    }
}

TEST_F(CheckRulesTest, FirstLooksAtTheFirstEntryOnlyEvenADuplicate) {
    UseRules(Rule("FIRST", "\\.mp3$"));
    AddFile("a.mp3");
    AddFile("b.wav");
    EXPECT_EQ(Check(), "");
    UseRules(Rule("FIRST", "\\.mp3$"));
    AddDuplicate("a.wav");
    AddFile("b.wav");
    EXPECT_EQ(Check(), "");
}

// The duplicate b.wav would fail ALL, yet it neither fails the line nor gets a failure counted.
TEST_F(CheckRulesTest, DuplicatesAreNeverExamined) {
    UseRules(Rule("ALL", "\\.mp3$"));
    AddFile("a.mp3");
    AddDuplicate("b.wav");
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(project_->FSourceList[1]->Failures, 0);
}

// The fail text gets a "● " bullet, and the markup of Check1Text is stripped. With a test, NONE
// fails only the matches whose test is true: 01 is not > 5, 07 is.
TEST_F(CheckRulesTest, NoneFailsEveryMatchUnlessItsTestIsFalse) {
    UseRules(Rule("NONE", "desktop\\.ini$", "Check1Text=<b>System</b> file"));
    TSourceRec& litter = AddFile("Album\\desktop.ini");
    AddFile("Album\\01.mp3");
    EXPECT_EQ(Check(), FileFailed("Album\\desktop.ini"));
    EXPECT_EQ(litter.Failures, 1);
    EXPECT_EQ(litter.FailText, "● System file");
    EXPECT_EQ(project_->FSourceList[1]->Failures, 0);

    UseRules(Rule("NONE", "(\\d+)\\.mp3$", "Check1Test={{1}} > 5"));
    AddFile("Album\\01.mp3");
    AddFile("Album\\07.mp3");
    EXPECT_EQ(Check(), FileFailed("Album\\07.mp3"));
}

// DEBUG rules run only when Settings().Debug is set, and then record nothing. INFO prefixes the
// line with '!' and records no failure. WARN prefixes '?'. ERROR, CRITICAL and unknown tones have
// no prefix. EXCLUDE also leaves the entry out, adds its 300 bytes to FExcludedSize and writes one
// change line.
TEST_F(CheckRulesTest, TonesDecideTheMarkAndWhatIsRecordedOnEntries) {
    const struct {
        const char* tone;
        int debug;
        const char* mark; // nullptr: the rule does not run
        int failures;
        bool excluded;
    } cases[] = {
        {"DEBUG", 0, nullptr, 0, false}, {"DEBUG", 1, "", 0, false}, {"INFO", 0, "!", 0, false},
        {"WARN", 0, "?", 1, false},      {"ERROR", 0, "", 1, false}, {"CRITICAL", 0, "", 1, false},
        {"EXCLUDE", 0, "", 1, true},     {"LOUD", 0, "", 1, false}, // unknown: ERROR
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tone) + " debug " + std::to_string(c.debug));
        Settings().Debug = c.debug;
        UseRules(Rule("ALL", "\\.mp3$", (QByteArray("Check1Tone=") + c.tone).constData()));
        AddFile("a.mp3");
        TSourceRec& wave = AddFile("b.wav", 300);
        const QString line = Check();
        EXPECT_EQ(line, c.mark ? QLatin1String(c.mark) + FileFailed("b.wav") : QString());
        EXPECT_EQ(wave.Failures, c.failures);
        EXPECT_EQ(wave.Excluded, c.excluded);
        EXPECT_EQ(project_->FExcludedCount, c.excluded ? 1 : 0);
        EXPECT_EQ(project_->FExcludedSize, c.excluded ? 300 : 0);
        EXPECT_EQ(project_->FChangeResultList.size(), c.excluded ? 1 : 0);
    }
}

// Counting types have no single entry to blame, so even EXCLUDE marks nothing.
TEST_F(CheckRulesTest, AnyAndOneNeverMarkEntries) {
    for (const char* type : {"ANY", "ONE"}) {
        SCOPED_TRACE(type);
        UseRules(Rule(type, "\\.ogg$", "Check1Tone=EXCLUDE"));
        TSourceRec& file = AddFile("a.mp3");
        EXPECT_EQ(Check(), Matching(0));
        EXPECT_EQ(file.Failures, 0);
        EXPECT_FALSE(file.Excluded);
    }
}

// The excepted cover.jpg escapes rule 1, leaving notes.txt as the only failure. It still counts as
// a match for rule 2: three matches where ONE wants one. The unreadable EXCEPT pattern is ignored
// and leaves rule 4's line empty. The DEBUG-toned exception does not run with Debug 0, so
// notes.txt stays unexcepted.
TEST_F(CheckRulesTest, ExceptedEntriesNeverCountAsFailing) {
    UseRules("Check1Type=ALL\nCheck1Rule=\\.mp3$\n"
             "Check2Type=ONE\nCheck2Rule=.\n"
             "Check3Type=EXCEPT\nCheck3Rule=\\.jpg$\n"
             "Check4Type=EXCEPT\nCheck4Rule=(\n" // unreadable: ignored
             "Check5Type=EXCEPT\nCheck5Tone=DEBUG\nCheck5Rule=\\.txt$\n");
    AddFile("a.mp3");
    TSourceRec& cover = AddFile("cover.jpg");
    TSourceRec& notes = AddFile("notes.txt");
    CheckTargetList(*project_);
    EXPECT_EQ(project_->FCheckResultList[0], FileFailed("notes.txt"));
    EXPECT_EQ(project_->FCheckResultList[1], Matching(3)) << "excepted entries still pass";
    EXPECT_EQ(project_->FCheckResultList[3], "");
    EXPECT_TRUE(cover.Excepted);
    EXPECT_EQ(cover.Failures, 0);
    EXPECT_FALSE(notes.Excepted);
}

// Folder subjects end with a backslash, "Art\". Excluding a folder excludes the files under it at
// any depth, but not the excepted keep.jpg, the duplicate, or "Art 2". Count 2, size 10+20=30.
// Only the folder gets a change line, and the unmarked failure gives level 3.
TEST_F(CheckRulesTest, ExcludedFolderTakesItsFilesWithIt) {
    UseRules("Check1Kind=FOLDER\nCheck1Type=NONE\nCheck1Tone=EXCLUDE\nCheck1Rule=^Art\\\\$\n"
             "Check2Type=EXCEPT\nCheck2Rule=keep\\.jpg$\n");
    AddFolder("");
    TSourceDirRec& art = AddFolder("Art");
    AddFolder("Art 2");
    TSourceRec& scan = AddFile("Art\\scan.jpg", 10);
    TSourceRec& deep = AddFile("Art\\Back\\scan.jpg", 20);
    TSourceRec& kept = AddFile("Art\\keep.jpg", 40);
    TSourceRec& other = AddFile("Art 2\\scan.jpg", 80);
    AddDuplicate("Art\\scan.jpg");
    EXPECT_EQ(Check(), FolderFailed("Art\\"));
    EXPECT_TRUE(art.Excluded);
    EXPECT_EQ(art.Failures, 1);
    EXPECT_TRUE(scan.Excluded);
    EXPECT_TRUE(deep.Excluded);
    EXPECT_FALSE(kept.Excluded);
    EXPECT_FALSE(other.Excluded) << "a folder whose name only begins like it";
    EXPECT_FALSE(project_->FSourceList[4]->Excluded) << "duplicate";
    EXPECT_EQ(project_->FExcludedCount, 2);
    EXPECT_EQ(project_->FExcludedSize, 30);
    EXPECT_EQ(project_->FChangeResultList,
              QStringList({MesgFormat(Msg::LeftOutFolderByCheck, {"Art"})}));
    EXPECT_EQ(CheckResultLevel(*project_), 3);
}

// Each check clears what earlier ones set. The stale Excepted flag is dropped, and two runs leave
// one failure, one bullet and one exclusion, not two.
TEST_F(CheckRulesTest, CheckingAgainStartsFromNothing) {
    StartProgramLog();
    UseRules(Rule("ALL", "\\.mp3$", "Check1Tone=EXCLUDE"));
    TSourceRec& wave = AddFile("b.wav", 300);
    wave.Excepted = true; // left over from an earlier check
    CheckTargetList(*project_);
    CheckTargetList(*project_);
    EXPECT_EQ(wave.Failures, 1);
    EXPECT_EQ(wave.FailText.count(u'●'), 1);
    EXPECT_EQ(project_->FExcludedCount, 1);
    EXPECT_EQ(project_->FExcludedSize, 300);
    EXPECT_EQ(project_->FCheckResultList.size(), 99);
    EXPECT_TRUE(ProgramLogLines().last().endsWith(
        "Checking destination folder and file structure for project Songs"));
    // With Debug set, the last log line gives the duration as m:ss.mmm.
    Settings().Debug = 1; // then the log tells how long the check took
    CheckTargetList(*project_);
    EXPECT_TRUE(ProgramLogLines().last().contains(QRegularExpression(
        " Checked 1 files and 0 folders of project Songs in \\d+:\\d\\d\\.\\d{3} "
        "seconds$")))
        << ProgramLogLines().last().toStdString();
    EndProgramLog();
}

// Folders A, B and C, the file C\1.mp3 and a duplicate B\1.mp3. C has no next folder and A no
// previous, so NEXT and PREV fail them. An entry never partners itself. NEAR from A sees only B.
// Check1Akin=FILE searches the file list, where the duplicate never partners.
TEST_F(CheckRulesTest, PartnerWindows) {
    const struct {
        const char* name;
        QByteArray keys;
        QString expected;
    } cases[] = {
        {"the last folder has no next", Rule("NEXT", "\\\\$", "Check1Kind=FOLDER\nCheck1Also=."),
         FolderFailed("C\\")},
        {"a last folder the rule does not match passes",
         Rule("NEXT", "^[AB]\\\\$", "Check1Kind=FOLDER\nCheck1Also=."), ""},
        {"the first folder has no previous",
         Rule("PREV", "\\\\$", "Check1Kind=FOLDER\nCheck1Also=."), FolderFailed("A\\")},
        {"an entry is not its own partner", Rule("ALSO", "^B", "Check1Kind=FOLDER\nCheck1Also=^B"),
         FolderFailed("B\\")},
        {"NEAR looks one either side", Rule("NEAR", "^A", "Check1Kind=FOLDER\nCheck1Also=^C"),
         FolderFailed("A\\")},
        {"NEAR from the middle", Rule("NEAR", "^B", "Check1Kind=FOLDER\nCheck1Also=^[AC]"), ""},
        {"another kind: the whole list",
         Rule("ALSO", "^A", "Check1Kind=FOLDER\nCheck1Akin=FILE\nCheck1Also=^C\\\\"), ""},
        {"a duplicate is never a partner",
         Rule("ALSO", "^A", "Check1Kind=FOLDER\nCheck1Akin=FILE\nCheck1Also=^B\\\\"),
         FolderFailed("A\\")},
        {"the root folder's subject is empty", Rule("NONE", "^$", "Check1Kind=FOLDER"),
         FolderFailed("\\")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(c.keys);
        AddFolder("A");
        AddFolder("B");
        AddFolder("C");
        AddFile("C\\1.mp3");
        AddDuplicate("B\\1.mp3");
        // The root folder is added last; its subject is empty but it is reported as "\".
        if (QByteArray(c.name).contains("root"))
            AddFolder("");
        EXPECT_EQ(Check(), c.expected);
    }
}

// "Mix (1)" goes into the partner pattern escaped, so the parentheses match literally. "a.b"
// escapes its dot, so axb.txt is no partner and a.b.mp3 fails.
TEST_F(CheckRulesTest, CapturedTextIsLiteralInThePartnerPattern) {
    UseRules(Rule("NEAR", "^(.+)\\.mp3$", "Check1Also=^{{1}}\\.txt$"));
    AddFile("Mix (1).mp3");
    AddFile("Mix (1).txt");
    AddFile("a.b.mp3");
    AddFile("axb.txt");
    EXPECT_EQ(Check(), FileFailed("a.b.mp3"));
}

// {{A1}} (any case) is the partner's group 1. CD2's previous folder CD1 gives 1 = 2 - 1, but CD4's
// CD2 gives 2 ≠ 3. {{AFileCount}}: 3 < 5 passes for CD2, 5 < 1 fails CD4. With compositions, "Song
// (2)" gives "Song", the partner's name "Song" matches, and NOTSO fails.
TEST_F(CheckRulesTest, PartnerGroupsAndFieldsInTests) {
    const struct {
        const char* name;
        QByteArray keys;
        QString expected;
    } cases[] = {
        {"partner group",
         Rule("PREV", "^(.*\\\\)CD([2-9])\\\\$",
              "Check1Kind=FOLDER\nCheck1Also=^{{1}}CD(\\d)\\\\$\n"
              "Check1Test={{A1}} = {{2}} - 1"),
         FolderFailed("Album\\CD4\\")},
        {"partner group in lower case",
         Rule("PREV", "^(.*\\\\)CD([2-9])\\\\$",
              "Check1Kind=FOLDER\nCheck1Also=^{{1}}CD(\\d)\\\\$\n"
              "Check1Test={{a1}} = {{2}} - 1"),
         FolderFailed("Album\\CD4\\")},
        {"partner fields",
         Rule("PREV", "CD([2-9])\\\\$",
              "Check1Kind=FOLDER\nCheck1Also=.\n"
              "Check1Test={{AFileCount}} < {{FileCount}}"),
         FolderFailed("Album\\CD4\\")},
        {"partner composition",
         Rule("NOTSO", "^(.+) \\(2\\)$",
              "Check1Comp={{FileName}}\nCheck1ACom={{AFileName}}\n"
              "Check1Also=^{{1}}$"),
         FileFailed("Album\\CD1\\Song (2)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(c.keys);
        AddFolder("Album\\CD1", 3);
        AddFolder("Album\\CD2", 5);
        AddFolder("Album\\CD4", 1);
        AddFile("Album\\CD1\\Song (2)");
        AddFile("Album\\CD2\\Song (3)");
        AddFile("Album\\Song");
        EXPECT_EQ(Check(), c.expected);
    }
}

// Check1Comp makes the folder's file count the subject: Many's 3 breaks "<= 2". Project fields
// work in tests too: with SequenceFileNames false, a name not starting with a digit fails rule 2.
// With it true, the test is false and nothing fails.
TEST_F(CheckRulesTest, CompositionsAndTestsSeeEntryAndProjectFields) {
    UseRules("Check1Kind=FOLDER\nCheck1Type=TEST\nCheck1Comp={{FileCount}}\n"
             "Check1Rule=^(\\d+)$\nCheck1Test={{1}} <= 2\n"
             "Check2Type=NONE\nCheck2Rule=^[^\\d\\\\][^\\\\]*$\n"
             "Check2Test={{SequenceFileNames}} = 0\n");
    AddFolder("Few", 2);
    AddFolder("Many", 3);
    AddFile("Song.mp3");
    project_->FSequenceFileNames = false;
    EXPECT_EQ(Check(1), FolderFailed("Many\\"));
    EXPECT_EQ(project_->FCheckResultList[1], FileFailed("Song.mp3"));
    project_->FSequenceFileNames = true;
    EXPECT_EQ(Check(2), "");
}

// An unreadable pattern, or one that backtracks on 5000 a's, gives kBadRegex with its tone's mark,
// well within five seconds. Such a line counts as level 1, or 2 when marked '?', never as an
// error.
TEST_F(CheckRulesTest, PatternsThatFailMakeTheLineBadregex) {
    const QString runaway = QString(5000, u'a') + u'b';
    const struct {
        const char* name;
        QByteArray keys;
        QString expected;
        int level;
    } cases[] = {
        {"error", Rule("ALL", "("), kBadRegex, 1},
        {"warning", Rule("ALL", "(", "Check1Tone=WARN"), u'?' + kBadRegex, 2},
        {"note", Rule("ALL", "(", "Check1Tone=INFO"), u'!' + kBadRegex, 1},
        {"partner pattern", Rule("NEAR", ".", "Check1Also=["), kBadRegex, 1},
        {"backtracking", Rule("NONE", "(a+)+$"), kBadRegex, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(c.keys);
        AddFile("x.mp3");
        AddFile(runaway);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(Check(), c.expected);
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(CheckResultLevel(*project_), c.level);
    }
}

// Work done before the pattern ran away is kept: "b" stays excluded.
TEST_F(CheckRulesTest, ChangesBeforeABadMatchStay) {
    UseRules(Rule("ALL", "^a$|^(x+x+)+y", "Check1Tone=EXCLUDE"));
    TSourceRec& first = AddFile("b");
    AddFile(QString(40, u'x'));
    EXPECT_EQ(Check(), kBadRegex);
    EXPECT_TRUE(first.Excluded);
}

// Long lists are walked a stretch at a time by several threads; what the rules find is
// applied in rule and list order, as one walk from the first entry to the last applies it.
TEST_F(CheckRulesTest, LongListsGiveWhatOneWalkInListOrderGives) {
    // Worked case: the wave pairs 255/256 and 511/512 sit either side of multiples of 256. 900 is
    // excepted, so rule 1 fails 255 and three more. ANY matches 0300 before reaching 800. FIRST
    // fails entry 0. NONE fails 100 and 700, then becomes kBadRegex at 800. PREV fails 256 and
    // 512, whose previous entries are waves.
    UseRules("Check1Rule=\\.mp3$\nCheck1Tone=EXCLUDE\nCheck1Text=MP3\n"
             "Check2Type=ANY\nCheck2Rule=^Album\\\\0300 |^(x+x+)+y\n"
             "Check3Type=ONE\nCheck3Rule=0700 \n"
             "Check4Type=FIRST\nCheck4Rule=\\.wav$\n"
             "Check5Type=NONE\nCheck5Rule=^Album\\\\0[17]00 |^(x+x+)+y\n"
             "Check6Type=PREV\nCheck6Rule=\\.wav$\nCheck6Also=\\.mp3$\nCheck6Text=After MP3\n"
             "Check7Type=EXCEPT\nCheck7Rule=0900 \n");
    const std::set<int> waves = {255, 256, 511, 512, 900};
    for (int i = 0; i < 1000; ++i)
        AddFile(i == 800 ? QString(40, u'x') + ".mp3"
                         : QStringLiteral("Album\\%1 Song.%2")
                               .arg(i, 4, 10, QLatin1Char('0'))
                               .arg(waves.count(i) ? "wav" : "mp3"));
    const auto name = [&](int i) { return project_->FSourceList[size_t(i)]->DerivePath; };
    CheckTargetList(*project_);
    const QStringList& lines = project_->FCheckResultList;
    EXPECT_EQ(lines[0], FilesFailed(name(255), 3)) << "the exception keeps 900 out";
    EXPECT_EQ(lines[1], "") << "ANY stops before the pattern runs away";
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], FileFailed(name(0)));
    EXPECT_EQ(lines[4], kBadRegex);
    EXPECT_EQ(lines[5], FilesFailed(name(256), 1));
    QStringList excluded;
    for (int i : {255, 256, 511, 512})
        excluded << MesgFormat(Msg::LeftOutFileByCheck, {name(i)});
    EXPECT_EQ(project_->FChangeResultList, excluded);
    EXPECT_EQ(project_->FExcludedCount, 4);
    for (int i = 0; i < 1000; ++i) {
        const TSourceRec& file = *project_->FSourceList[size_t(i)];
        SCOPED_TRACE(file.DerivePath.toStdString());
        const bool wave = waves.count(i) && i != 900;
        const bool afterWave = i == 256 || i == 512;
        const bool first = i == 0;
        const bool none = i == 100 || i == 700; // failed NONE before it ran away at 800
        EXPECT_EQ(file.Excepted, i == 900);
        EXPECT_EQ(file.Excluded, wave);
        // The failures add up per rule, and each failing rule adds its own bulleted text line,
        // CRLF-separated.
        EXPECT_EQ(file.Failures, int(wave) + int(afterWave) + int(first) + int(none));
        if (afterWave) {
            EXPECT_EQ(file.FailText, QStringLiteral("● MP3\r\n● After MP3"));
        }
    }
}

// Tests written to be hostile end with a clear result: a value, or an invalid rule.
TEST_F(CheckRulesTest, LongAndDeepTestsAreJudgedOrInvalid) {
    const struct {
        const char* name;
        QByteArray test;
        QString expected;
    } cases[] = {
        {"bracketed terms", QByteArrayList(20000, "(1 OR 0)").join(" AND "), ""},
        {"deep brackets", QByteArray(50000, '(') + "{{1}} > 5" + QByteArray(50000, ')'),
         FilesFailed("Song 5.mp3", 4)},
        {"nested too deeply", QByteArray("5 BETWEEN 1,").repeated(400) + "{{1}}", kBadRegex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(Rule("TEST", "(\\d+)\\.mp3$", ("Check1Test=" + c.test).constData()));
        for (int i = 10; i >= 1; --i)
            AddFile(QStringLiteral("Song %1.mp3").arg(i));
        EXPECT_EQ(Check(), c.expected);
    }
}

// Each listed punctuation mark gets a backslash, NUL becomes \0, and only a CRLF pair is escaped.
// Lone LF and CR stay as they are. Every result, anchored, matches its source text.
TEST_F(CheckRulesTest, EscapeForRegexMakesCapturesLiteral) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"plain text 1", "plain text 1"},
        {"$&()*+-.<>?[\\]^{|}", "\\$\\&\\(\\)\\*\\+\\-\\.\\<\\>\\?\\[\\\\\\]\\^\\{\\|\\}"},
        {QString("a") + QChar(0) + "b", "a\\0b"},
        {"one\r\ntwo\nthree\r", "one\\r\\ntwo\nthree\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeForRegex(c.text), c.expected) << c.text.toStdString();
        const std::optional<RegexMatch> match =
            Regex(u'^' + EscapeForRegex(c.text) + u'$').Match(c.text);
        EXPECT_TRUE(match.has_value()) << c.text.toStdString();
    }
}

// Without file specs the level is 0 whatever the lines say. Empty, '!' and kBadRegex lines give 1,
// any '?' line gives 2, and any other text gives 3.
TEST_F(CheckRulesTest, CheckResultLevel) {
    const struct {
        QStringList lines;
        bool fileSpecs;
        int expected;
    } cases[] = {
        {{"File a failed"}, false, 0},
        {{}, true, 1},
        {{"", "!note", kBadRegex}, true, 1},
        {{"?warning", ""}, true, 2},
        {{"?" + kBadRegex}, true, 2},
        {{"?warning", "error", "?warning"}, true, 3},
        {{"error"}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        UseRules(QByteArray());
        if (!c.fileSpecs)
            project_->ClearFileSpecList();
        project_->FCheckResultList = c.lines;
        EXPECT_EQ(CheckResultLevel(*project_), c.expected);
    }
}

// Rules come from [Common] unless the player overrides them. An empty "Check2Rule#0" blanks rule 2
// for structure 0.
TEST_F(CheckRulesTest, RulesInheritFromCommonAndStructures) {
    UseRules("Check2Rule#0=\n", "Check1Rule=\\.mp3$\nCheck2Rule=\\.ogg$\n");
    AddFile("a.wav");
    CheckTargetList(*project_);
    EXPECT_EQ(project_->FCheckResultList[0], FileFailed("a.wav"));
    EXPECT_EQ(project_->FCheckResultList[1], "") << "emptied for structure 0";
}

// Each bundled player is checked in every structure, at least once, on a sample layout. Debug is
// set so that DEBUG-toned rules run as well. No line may hold kBadRegex.
TEST_F(CheckRulesTest, BundledProfilesHaveOnlyReadablePatterns) {
    LoadProfiles(test::ReadFile(TALVO_SOURCE_DIR "/data/TalvoCopy.ctl"));
    Settings().Debug = 1;
    const IniDocument& profiles = PlayerProfileDocument();
    int checked = 0;
    for (const QString& player : profiles.SectionNames()) {
        if (player == QLatin1String("Common"))
            continue;
        const int structures = std::max<int>(1, PlayerStructureNames(player).size());
        for (int structure = 0; structure < structures; ++structure) {
            SCOPED_TRACE(player.toStdString() + " structure " + std::to_string(structure));
            TTalvoProject project(QStringLiteral("Sample"));
            project.SetTargetPlayer(player, structure);
            project.AddFileSpec(QStringLiteral("/srv/music/*.*"), QString(), QString());
            for (const char* folder : {"", "001_Album", "001_Album\\CD1", "001_Album\\CD2",
                                       "002_Artwork", "Recordings"}) {
                project.FSourceDirList.push_back(std::make_unique<TSourceDirRec>());
                project.FSourceDirList.back()->TargetDir = folder;
                project.FSourceDirList.back()->FileCount = 2;
                project.FSourceDirList.back()->Dir1Id = 1;
            }
            for (const char* file :
                 {"PLAYER.INI", "001_Album\\CD1\\001_Intro.mp3", "001_Album\\CD1\\002_Song.mp3",
                  "001_Album\\CD2\\001_Song (2).mp3", "001_Album\\folder.jpg",
                  "002_Artwork\\scan.tif", "Chapter 2.mp3", "Chapter 10.mp3", "list.m3u"})
                project.FSourceList.push_back(
                    std::make_unique<TSourceRec>(0, QString(), QString::fromUtf8(file), 5000,
                                                 QDateTime(), QString(), false, false));
            CheckTargetList(project);
            ASSERT_EQ(project.FCheckResultList.size(), 99);
            for (int i = 0; i < 99; ++i)
                EXPECT_FALSE(project.FCheckResultList[i].contains(kBadRegex)) << "rule " << i + 1;
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
}
