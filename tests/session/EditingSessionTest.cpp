// The editing session of a project: OK writes every setting of the working copy into the
// project, Cancel leaves it as it was, and scans run off the event loop, where only the
// newest request's results land, whenever the session ends.
#include "session/EditingSession.h"

#include "EventLoop.h"
#include "app/ProgramSettings.h"
#include "project/ProjectOptions.h"
#include "session/FileSpecTableModel.h"
#include "session/TalkFolders.h"

#include <functional>

namespace talvo {
namespace {

// Another value of the same kind, whatever the value is.
void ChangeValue(bool& value) {
    value = !value;
}
void ChangeValue(int& value) {
    value += 1;
}
// Appending "x" changes every string, the empty one too.
void ChangeValue(QString& value) {
    value += QStringLiteral("x");
}
// Choice types go through their stored number: 0 becomes 1 and anything else becomes 0, so the new
// value always differs from the old one.
template <class Choice> void ChangeValue(Choice& value) {
    SetFromNumber(value, StoredNumber(value) == 0 ? 1 : 0);
}

// TalkFoldersFixture puts three files in talks and one in more, which is where the counts 3 and 4
// below come from.
class EditingSessionTest : public test::TalkFoldersFixture {
protected:
    void SetUp() override {
        TalkFoldersFixture::SetUp();
        // The project's one specification takes the talks folder into the root, with no target
        // folder.
        project_ = Load("TargetPlayer=Custom\n", folders_.Path("/talks").toUtf8() + " | =\n");
    }
    static bool WaitForScan(const EditingSession& session) {
        // Scans finish off the event loop, so the test waits on IsScanned through RunUntil rather
        // than checking it once.
        return test::RunUntil([&] { return session.IsScanned(); }, 20000);
    }

    std::unique_ptr<TTalvoProject> project_;
};

// Without file specifications the project's own scan at OK has nothing to read.
TEST_F(EditingSessionTest, CommitWritesEveryOptionOfTheTable) {
    const std::unique_ptr<TTalvoProject> project = Load("TargetPlayer=Custom\n", {}, "Bare.talvo");
    EditingSession session(*project);
    TTalvoProject& copy = session.WorkingCopy();
    QStringList before;
    // Each option's text is taken from the project before its member in the working copy is
    // changed; std::visit picks the ChangeValue overload that fits the member's type.
    for (const ProjectOption& option : ProjectOptions()) {
        before << OptionValueText(*project, option);
        std::visit([&](auto member) { ChangeValue(copy.*member); }, option.member);
    }
    session.Commit();
    // After Commit each option must differ from what the project had and equal the working copy's,
    // so an option that Commit leaves behind fails by its key.
    for (size_t i = 0; i < ProjectOptions().size(); ++i) {
        const ProjectOption& option = ProjectOptions()[i];
        EXPECT_NE(OptionValueText(*project, option), before[qsizetype(i)])
            << option.key.toStdString();
        EXPECT_EQ(OptionValueText(*project, option), OptionValueText(copy, option))
            << option.key.toStdString();
    }
    EXPECT_TRUE(project->Modified);
}

TEST_F(EditingSessionTest, CommitWritesTheSettingsBesideTheOptions) {
    EditingSession session(*project_);
    const QString more = folders_.Path("/more");
    const struct {
        const char* name;
        std::function<void(TTalvoProject&)> change;
        std::function<QString(const TTalvoProject&)> value;
    } fields[] = {
        {"untitled", [](TTalvoProject& p) { p.FProjectUntitled = !p.FProjectUntitled; },
         [](const TTalvoProject& p) { return QString::number(p.FProjectUntitled); }},
        {"last page", [](TTalvoProject& p) { p.LastUsedPage = 4; },
         [](const TTalvoProject& p) { return QString::number(p.LastUsedPage); }},
        {"voice change",
         [](TTalvoProject& p) { p.FVoiceChangeTime = QDateTime(QDate(2024, 5, 1), QTime(9, 0)); },
         [](const TTalvoProject& p) { return p.FVoiceChangeTime.toString(Qt::ISODate); }},
        {"USB models and sizes",
         [](TTalvoProject& p) {
             p.FUSBModels = "^Reader";
             p.FUSBSizes = "4 GB";
         },
         [](const TTalvoProject& p) { return p.FUSBModels + '|' + p.FUSBSizes; }},
        {"file specifications", [&](TTalvoProject&) { session.FileSpecs().AddSources({more}); },
         [](const TTalvoProject& p) {
             QStringList specs;
             for (const auto& spec : p.FFileSpecList)
                 specs << spec->SourceSpec() + '|' + spec->TargetSpec() + '|' + spec->Description;
             return specs.join('\n');
         }},
    };
    QStringList before;
    // Each field's value is read from the project before the working copy is changed, so before
    // holds the project's old values.
    for (const auto& field : fields) {
        before << field.value(*project_);
        field.change(session.WorkingCopy());
    }
    session.Commit();
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_NE(fields[i].value(*project_), before[i]) << fields[i].name;
        EXPECT_EQ(fields[i].value(*project_), fields[i].value(session.WorkingCopy()))
            << fields[i].name;
    }
}

TEST_F(EditingSessionTest, CancelLeavesTheProjectAsItWasButForTheBrowsedFolder) {
    const QString exts = project_->FOnlyExts;
    const QStringList checks = project_->FCheckResultList;
    EditingSession session(*project_);
    session.WorkingCopy().FOnlyExts = QStringLiteral("wav");
    session.FileSpecs().AddSources({folders_.Path("/more")});
    // With FOnlyExts set to "wav" the scan finds none of the mp3 files, so a count of 0 shows the
    // working copy was scanned with its own settings.
    session.RequestScan();
    ASSERT_TRUE(WaitForScan(session));
    ASSERT_EQ(session.WorkingCopy().TargetFileCount(), 0) << "the working copy was scanned";

    const QString browsed = folders_.Path("/more");
    // The browsed folder is the one thing Cancel keeps: it goes into both the project and the
    // program settings.
    session.Cancel(browsed);
    EXPECT_EQ(project_->FOnlyExts, exts);
    EXPECT_EQ(project_->FFileSpecList.size(), 1u);
    // The talks folder's three files: the working copy's count of 0 never reached the project.
    EXPECT_EQ(project_->TargetFileCount(), 3);
    EXPECT_EQ(project_->FCheckResultList, checks);
    EXPECT_FALSE(project_->Modified);
    EXPECT_EQ(project_->FLastSourceDir, browsed);
    EXPECT_EQ(Settings().LastSourceDir, browsed);
}

// A request made while a scan runs makes that scan's result stale: only the newest lands.
TEST_F(EditingSessionTest, OnlyTheNewestRequestsResultsLand) {
    EditingSession session(*project_);
    QList<int64_t> landed;
    QObject::connect(&session, &EditingSession::Scanned,
                     [&] { landed << session.WorkingCopy().TargetFileCount(); });
    // The first request is followed by a new source and a second request, which makes the first
    // scan's result stale.
    session.RequestScan();
    session.FileSpecs().AddSources({folders_.Path("/more")});
    session.RequestScan();
    // Results land later, off the event loop, so right after a request the session is not yet
    // scanned.
    EXPECT_FALSE(session.IsScanned());
    ASSERT_TRUE(WaitForScan(session));
    // Scanned fires only once, with 3 talks plus 1 from more; the stale first scan never lands.
    EXPECT_EQ(landed, QList<int64_t>{4});
    // Index 1 is the specification added for the more folder, whose one file the scan counted.
    EXPECT_EQ(session.WorkingCopy().FFileSpecList[1]->FileCount, 1u);
    EXPECT_EQ(project_->TargetFileCount(), 3) << "the project waits for OK";
}

TEST_F(EditingSessionTest, ASessionThatEndsWhileItsScanRunsDropsTheResult) {
    {
        EditingSession session(*project_);
        session.WorkingCopy().FOnlyExts = QStringLiteral("wav");
        session.RequestScan();
    }
    // The scan's end was posted to a session that is gone.
    test::RunUntil([] { return false; }, 200);
    EXPECT_EQ(project_->TargetFileCount(), 3);
    // The session never committed, so the working copy's "wav" never reached the project.
    EXPECT_TRUE(project_->FOnlyExts.isEmpty());
}

TEST_F(EditingSessionTest, CommitWhileAScanRunsGivesTheProjectThatScansResults) {
    EditingSession session(*project_);
    session.FileSpecs().AddSources({folders_.Path("/more")});
    session.RequestScan();
    // Commit is called with the scan still running and waits for it before it writes.
    session.Commit();
    EXPECT_EQ(session.WorkingCopy().TargetFileCount(), 4) << "the scan was waited for";
    EXPECT_EQ(project_->FFileSpecList.size(), 2u);
    EXPECT_EQ(project_->TargetFileCount(), 4);
    EXPECT_EQ(project_->FChangeResultList, session.WorkingCopy().FChangeResultList);
    EXPECT_TRUE(project_->Modified);
}

// OK stores what the controls hold last, some of which asks for no scan (the title): the
// working copy's results answer older settings then, and the project scans itself.
TEST_F(EditingSessionTest, CommitScansTheProjectWhenASettingChangedSinceTheLastScan) {
    EditingSession session(*project_);
    session.RequestScan();
    ASSERT_TRUE(WaitForScan(session));
    // The extension is changed after the scan without a new request, so the working copy's results
    // are for the old settings.
    session.WorkingCopy().FOnlyExts = QStringLiteral("wav");
    session.Commit();
    EXPECT_EQ(session.WorkingCopy().TargetFileCount(), 3) << "the results the session had";
    EXPECT_EQ(project_->FOnlyExts, "wav");
    // The project scanned itself with "wav" and found none of the mp3 files.
    EXPECT_EQ(project_->TargetFileCount(), 0);
}

} // namespace
} // namespace talvo
