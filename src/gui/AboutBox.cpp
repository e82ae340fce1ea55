/*
 * Builds the about dialog. A text browser shows the about page for the program folder and chosen
 * language, and its links go to the desktop instead of opening inside it. The guide button opens
 * the local user guide, or the program's web page when no guide is found, and then closes the
 * dialog as accepted.
 */
#include "gui/AboutBox.h"

#include "app/AboutPage.h"
#include "app/ProgramSettings.h"
#include "gui/WindowTranslation.h"
#include "support/FolderMacros.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace talvo {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TalvoAboutForm"));
    setWindowTitle(tr("About TalvoCopy"));
    resize(676, 442);
    auto* page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("AboutView"));
    // With links not followed inside the browser, anchorClicked passes each one to the desktop's
    // handler.
    page->setOpenLinks(false);
    page->setHtml(AboutPageText(ProgFilesDir(), Settings().LanguageName));
    connect(page, &QTextBrowser::anchorClicked, this,
            [](const QUrl& link) { QDesktopServices::openUrl(link); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* guide = buttons->addButton(tr("User &Guide"), QDialogButtonBox::HelpRole);
    guide->setObjectName(QStringLiteral("GuideButton"));
    QPushButton* close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(guide, &QPushButton::clicked, this, [this] {
        const QString file = UserGuidePath(ProgFilesDir(), Settings().LanguageName);
        // An empty path means no local guide for the language, so the web page is opened instead.
        QDesktopServices::openUrl(file.isEmpty() ? QUrl(Settings().WebPage)
                                                 : QUrl::fromLocalFile(file));
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addWidget(buttons);
    // Called last, once every child widget and button exists.
    TranslateWindow(this);
}

} // namespace talvo
