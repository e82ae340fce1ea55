// Every message number the code asks for must exist in the English language file, which
// is also the fallback for every other language.
#include "support/IniDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

// Numbers passed straight to a message function, and constants named as messages.
const QRegularExpression
    kMessageUse(QStringLiteral(R"((?:Mesg\w*|\w+Mesgs?)\s*\(\s*\{?\s*(\d{4})\b|)"
                               R"(\bk\w*(?:Message|Question)\w*\s*=\s*(\d{4})\b)"));

QMap<int, QString> MessageNumbersInSources() {
    QMap<int, QString> numbers;
    QDirIterator it(QStringLiteral(TALVO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = kMessageUse.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString number =
                match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            numbers.insert(number.toInt(), it.fileName());
        }
    }
    return numbers;
}

} // namespace

TEST(MessageNumbers, EveryNumberUsedInTheCodeIsInEnglishLng) {
    QFile file(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    IniDocument lng;
    lng.SetUtf8(file.readAll());
    const QMap<int, QString> used = MessageNumbersInSources();
    ASSERT_FALSE(used.isEmpty()) << "the scan found no message numbers at all";
    for (auto it = used.begin(); it != used.end(); ++it)
        EXPECT_TRUE(lng.KeyExists("Messages", QString::number(it.key())))
            << "message " << it.key() << " used in " << it.value().toStdString();
}

TEST(MessageNumbers, EnglishLngHasTheDialogCaptions) {
    QFile file(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    IniDocument lng;
    lng.SetUtf8(file.readAll());
    for (const char* key : {"Error", "Warning", "Information", "Confirm", "Close", "OK", "Retry",
                            "Cancel", "Yes", "No", "Add", "Update", "Refresh", "Append", "Replace"})
        EXPECT_TRUE(lng.KeyExists("Dialogs", key)) << key;
}
