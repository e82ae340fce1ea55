// Every message the code names must exist in the English language file, which is also the
// fallback for every other language. The code reaches messages only through the table of
// names (the message functions take nothing else), so checking the table checks the code.
#include "support/IniDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

IniDocument EnglishLng() {
    QFile file(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    IniDocument lng;
    lng.SetUtf8(file.readAll());
    return lng;
}

// The table's entries, name to number, read from its header.
QMap<QString, int> MessageTable() {
    QFile file(QStringLiteral(TALVO_SOURCE_DIR "/src/support/MessageNumbers.h"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QMap<QString, int> table;
    auto entries = QRegularExpression(QStringLiteral(R"(^\s+(\w+) = (\d+),)"),
                                      QRegularExpression::MultilineOption)
                       .globalMatch(text);
    while (entries.hasNext()) {
        const auto entry = entries.next();
        table.insert(entry.captured(1), entry.captured(2).toInt());
    }
    return table;
}

bool HasMessage(const IniDocument& lng, int number) {
    return lng.KeyExists(QStringLiteral("Messages"), QString::number(number));
}

} // namespace

TEST(MessageNumbers, EveryMessageOfTheTableIsInEnglishLng) {
    const IniDocument lng = EnglishLng();
    const QMap<QString, int> table = MessageTable();
    ASSERT_TRUE(table.contains("StateUnknown")) << "the table could not be read";
    for (auto it = table.begin(); it != table.end(); ++it)
        EXPECT_TRUE(HasMessage(lng, it.value())) << it.key().toStdString() << " = " << it.value();
}

// A computed message may be any number of its range.
TEST(MessageNumbers, EveryRangeIsInEnglishLngWhole) {
    const IniDocument lng = EnglishLng();
    const QMap<QString, int> table = MessageTable();
    int ranges = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.key().startsWith("First"))
            continue;
        const QString last = "Last" + it.key().mid(5);
        ASSERT_TRUE(table.contains(last))
            << it.key().toStdString() << " has no " << last.toStdString();
        ++ranges;
        for (int number = it.value(); number <= table.value(last); ++number)
            EXPECT_TRUE(HasMessage(lng, number)) << it.key().toStdString() << " range: " << number;
    }
    EXPECT_GT(ranges, 0);
}

TEST(MessageNumbers, EnglishLngHasTheDialogCaptions) {
    const IniDocument lng = EnglishLng();
    for (const char* key : {"Error", "Warning", "Information", "Confirm", "Close", "OK", "Retry",
                            "Cancel", "Yes", "No", "Add", "Update", "Refresh", "Append", "Replace"})
        EXPECT_TRUE(lng.KeyExists("Dialogs", key)) << key;
}
