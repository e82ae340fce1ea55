// Every language that comes with the program is complete: each entry of the English file
// is there, with the same placeholders, macros, line breaks and "|" parts, so that no
// message loses a name and no component a hint or shortcut.
#include "support/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

IniDocument Language(const QString& file) {
    QFile in(QStringLiteral(TALVO_SOURCE_DIR "/data/") + file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    IniDocument lng;
    lng.SetUtf8(in.readAll());
    return lng;
}

// What a translation must keep: placeholders in order, macros, breaks and parts.
QStringList Skeleton(const QString& value) {
    static const QRegularExpression kept(QStringLiteral(R"(%(\d+:)?[sd%]|\{\w+\}|\\n|\|)"));
    QStringList found;
    auto matches = kept.globalMatch(value);
    while (matches.hasNext())
        found << matches.next().captured(0);
    return found;
}

} // namespace

TEST(LanguageFiles, EveryLanguageHasEveryEnglishEntryWithItsPlaceholders) {
    const IniDocument english = Language(QStringLiteral("English.lng"));
    const QStringList others =
        QDir(QStringLiteral(TALVO_SOURCE_DIR "/data")).entryList({QStringLiteral("*.lng")});
    ASSERT_GE(others.size(), 2) << "English and at least one more language";
    for (const QString& file : others) {
        if (file == QLatin1String("English.lng"))
            continue;
        const IniDocument other = Language(file);
        for (const QString& section : english.SectionNames())
            for (const QString& key : english.SectionKeys(section)) {
                bool found = false;
                const QString value = other.Value(section, key, &found);
                EXPECT_TRUE(found) << file.toStdString() << " [" << section.toStdString() << "] "
                                   << key.toStdString();
                if (found) {
                    EXPECT_EQ(Skeleton(value), Skeleton(english.Value(section, key)))
                        << file.toStdString() << " [" << section.toStdString() << "] "
                        << key.toStdString();
                }
            }
    }
}
