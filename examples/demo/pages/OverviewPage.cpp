/*
 * Builds a page of labelled rows, filled from the library's product, folder, language and cloud
 * calls, and can operate that page by itself and check what comes of it. Opening a section stores
 * a new form that the following rows go into, so a section has to be opened before its rows are
 * added. The cloud service's signal drives the account rows, and the unattended walk clicks the
 * same buttons as a user and waits for the states that follow. Choosing a language records the
 * choice and ends the application with its restart code.
 */
#include "OverviewPage.h"

#include "DemoApplication.h"
#include "PdfExportControl.h"
#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/comm/services/KBackupCenterMgr.h>
#include <tavorin/i18n/I18n.h>
#include <tavorin/i18n/Locale.h>
#include <tavorin/i18n/LocaleIds.h>
#include <tavorin/platform/CommandLine.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KProcessLauncher.h>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDirIterator>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

// Multiplied by the width of an x in the page's font, so that the column of names grows with the
// font.
constexpr int kNameWidthInLetters = 22;

/// Adds up the files of a folder on a pool thread, and shows the sum.
class MeasureTask : public tavorin::KAsyncTask
{
public:
    MeasureTask(const QString &folder, QLabel *result)
        : m_folder(folder)
        , m_result(result)
    {
    }

    // Touches the task's own members and leaves the label alone, since widgets may be used on the
    // GUI thread only.
    void doRun() override
    {
        // Hidden files are left out, as the filter does not ask for them. A folder without files
        // leaves the sum at zero, which still gives the label a text, so a wait for that text
        // ends.
        for (QDirIterator files(m_folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            m_bytes += QFileInfo(files.next()).size();
    }

    void onRunComplete() override
    {
        // The page may be gone before the sum is ready. The guarded pointer is null then, and the
        // result is dropped.
        if (m_result)
            m_result->setText(QLocale().formattedDataSize(m_bytes));
    }

private:
    const QString m_folder;
    const QPointer<QLabel> m_result;
    qint64 m_bytes = 0;
};

/// Backups as the suite's applications name them: document, identifier, time, own extension.
void seedBackups()
{
    const QString folder = zrt::dirs::backup();
    for (const char *name : {"Quarterly report.qpx.3f2a9c4b7d1e4f60a8b5c2d9e7f1a3b4.20261224093015.bak",
                             "Quarterly report.qpx.3f2a9c4b7d1e4f60a8b5c2d9e7f1a3b4.20261228174502.bak",
                             "Budget 2027.vcs.9b8e7d6c5f4a4b3c2d1e0f9a8b7c6d5e.20261227110744512.bak",
                             "Team offsite.pzx.0a1b2c3d4e5f46a7b8c9d0e1f2a3b4c5.20261226150230.bak"}) {
        QFile file(folder + u'/' + QString::fromUtf8(name));
        // A backup that exists is left as it is, so repeated runs do not rewrite the samples, and
        // one that cannot be opened is passed over.
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write("backup");
    }
}

// Quotes the path because the arguments travel as one string: "/started by the demo" would
// otherwise fall apart into four arguments.
void startWithPath(const QString &program, const QString &path)
{
    tavorin::startProcess(program, tavorin::platform::quoteArgument(path));
}

} // namespace

OverviewPage::OverviewPage()
    : Page(tr("Overview"), tr("What every process of the suite knows as soon as its application object exists."))
{
    addProduct();
    addFolders();
    addLanguages();
    addDocuments();
    addAccount();
    column()->addStretch();
}

void OverviewPage::walk(Walkthrough &walkthrough)
{
    walkthrough.expect("the enciphered configuration names the edition", m_edition->text() == u"Demonstration");
    // Compares two answers: the title is the English "Overview" exactly when the language is the
    // default one. In another language the title has to differ, so a missing translation of it
    // fails the check.
    walkthrough.expect("the texts are in the user's language, " + zrt::i18n::language(),
                       (windowTitle() == u"Overview") == (zrt::i18n::language() == zrt::i18n::defautLanguage()));
    walkthrough.await("a background task measures the installation",
                      [this] { return !m_installationSize->text().isEmpty(); });

    // The blanks in the name put the quoting to the test. The file of an earlier run is removed
    // first, as it would pass for the new one.
    const QString trace = zrt::dirs::cache() + "/started by the demo";
    QFile::remove(trace);
    startWithPath("touch", trace);
    walkthrough.await("a program starts", [&] { return QFile::exists(trace); });
    m_pdfExport->walk(walkthrough);

    walkAccount(walkthrough);
    walkBackupCentre(walkthrough);
}

void OverviewPage::walkBackupCentre(Walkthrough &walkthrough)
{
    // Looks the window up afresh on each call, by its object name among the top-level widgets. A
    // hidden window counts as none, so the wait ends only once the centre is on the screen.
    const auto backupCentre = [] {
        const auto windows = QApplication::topLevelWidgets();
        const auto centre = std::find_if(windows.begin(), windows.end(),
                                         [](const QWidget *window) { return window->objectName() == u"backupCenter"; });
        return centre == windows.end() || !(*centre)->isVisible() ? nullptr : *centre;
    };
    // The samples have to be in the folder before the centre opens and lists it.
    seedBackups();
    KBackupCenterMgr::instance()->openBackupCenter(KBackupCenterMgr::Backup_Home, {});
    if (walkthrough.await("the backup centre opens", backupCentre)) {
        walkthrough.screenshot("backup-centre", backupCentre());
        backupCentre()->close();
    }
}

void OverviewPage::walkAccount(Walkthrough &walkthrough)
{
    walkthrough.expect("nobody is logged in to the cloud at first", !m_cloud->isLogined() && m_logIn->isEnabled());
    m_logIn->click();
    walkthrough.await("the login starts the cloud client", [this] { return m_cloud->checkDravoRunning(); });

    // Comes after the wait for a running client, which the click on the login button has set off.
    DemoApplication::instance()->logInToCloud();
    walkthrough.await("the cloud client logs in", [this] { return m_cloud->isLogined(); });
    walkthrough.expect("the page shows the account",
                       m_account->text().contains(m_cloud->queryLoginInfo("userName").toString())
                           && m_logOut->isEnabled());
    walkthrough.screenshot("overview", this);

    m_logOut->click();
    // The button is enabled by showAccount, so this waits for the page to have caught up as well
    // as for the service.
    walkthrough.await("the cloud client logs out", [this] { return !m_cloud->isLogined() && m_logIn->isEnabled(); });
}

bool OverviewPage::walkLanguageChange(Walkthrough &walkthrough, bool afterRestart)
{
    // The two halves run in different processes. The first leaves the cloud login in place on
    // purpose, so that the second can find it, and the second logs out at its end.
    if (afterRestart) {
        walkthrough.expect("the demo speaks the language chosen, " + zrt::i18n::language(),
                           zrt::i18n::language() != zrt::i18n::defautLanguage());
        // Takes the login of the client that runs.
        walkthrough.await("the cloud login outlives the restart", [this] { return m_cloud->isLogined(); });
        walkthrough.screenshot("overview-after-language-change", this);
        m_logOut->click();
        walkthrough.await("the cloud client logs out", [this] { return !m_cloud->isLogined(); });
        return false;
    }
    m_logIn->click();
    walkthrough.await("the login finds the cloud client", [this] { return m_cloud->checkDravoRunning(); });
    DemoApplication::instance()->logInToCloud();
    if (!walkthrough.await("the cloud client logs in", [this] { return m_cloud->isLogined(); }))
        return false;
    // The choice asks for the restart.
    const int other = m_language->currentIndex() == 0 ? 1 : 0;
    // With a single language the current index is 0 and the other 1, which is not below the count
    // of 1, so there is nothing to switch to and no restart is asked for.
    if (!walkthrough.expect("another language is installed", other < m_language->count()))
        return false;
    // Changing the index runs the handler set up in addLanguages, which records the choice and
    // asks for the exit, before this function answers.
    m_language->setCurrentIndex(other);
    return true;
}

void OverviewPage::addProduct()
{
    addSection(tr("Product"));
    m_edition = addRow(tr("Edition"), zrt::product::versionName());
    addRow(tr("Version"), zrt::info::version());
    addRow(tr("Distribution channel"), zrt::product::distribNumber());
    addRow(tr("Session"), zrt::info::sessionId());

    // Stays empty until the task has run; the walk takes the first text in it as the sign that the
    // measuring is over.
    m_installationSize = addRow(tr("Size on disk"), QString());
    DemoApplication::instance()->asyncScheduler()->addTask(new MeasureTask(zrt::dirs::office(), m_installationSize));
}

void OverviewPage::addFolders()
{
    addSection(tr("Folders"));
    addFolderRow(tr("Program"), zrt::dirs::office());
    addFolderRow(tr("Configuration"), zrt::dirs::officeConfigs());
    addFolderRow(tr("User data"), zrt::dirs::officeData(false));
    addFolderRow(tr("Cache"), zrt::dirs::cache());

    // The target "open" is only a placeholder that makes the text a link. The handler ignores it
    // and decides itself what to open.
    const QLabel *backups = addRow(tr("Backups"), QStringLiteral("<a href='open'>%1</a>").arg(tr("Backup centre")));
    connect(backups, &QLabel::linkActivated, this,
            [] { KBackupCenterMgr::instance()->openBackupCenter(KBackupCenterMgr::Backup_Home, {}); });
}

void OverviewPage::addLanguages()
{
    m_language = new QComboBox;
    m_language->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each entry shows the language's name in that language and carries the locale name as its
    // data, which is what the lookup below and the handler work with.
    for (const QString &name : zrt::i18n::installedLanguages())
        m_language->addItem(zrt::locale::toNativeName(zrt::locale::toLCID(name, 0), name), name);
    // Has to come before the connection: filling the box and selecting the present language both
    // change its text, and would otherwise end the application while the page is being built.
    m_language->setCurrentIndex(m_language->findData(zrt::i18n::language()));
    // The page's texts are translated once, as it is built, so a new language takes effect through
    // a restart. The choice is recorded before the exit is asked for.
    connect(m_language, &QComboBox::currentTextChanged, this, [this] {
        DemoApplication::chooseLanguage(m_language->currentData().toString());
        DemoApplication::exit(DemoApplication::kRestart);
    });

    addSection(tr("Languages"));
    addRow(tr("Display language"), m_language);
    addRow(tr("Search order"), zrt::i18n::languages().join(", "));
    addRow(tr("Desktop languages"), zrt::i18n::systemUiLanguages().join(", "));
}

void OverviewPage::addDocuments()
{
    m_pdfExport = new PdfExportControl;
    addSection(tr("Documents"));
    addRow(tr("A sample letter"), m_pdfExport);
}

void OverviewPage::addAccount()
{
    m_cloud = DemoApplication::instance()->cloudService();
    m_account = new QLabel;
    m_logIn = new ThemedButton(tr("Log in"));
    m_logOut = new ThemedButton(tr("Log out"));
    // The service is the context object, so the connection ends with it and a click can no longer
    // reach it.
    connect(m_logIn, &ThemedButton::clicked, m_cloud, [this] { m_cloud->login(KCloudSvrProxy::Normal, {}, {}); });
    connect(m_logOut, &ThemedButton::clicked, m_cloud, &KCloudSvrProxy::logout);
    connect(m_cloud, &KCloudSvrProxy::userInfoChange, this, &OverviewPage::showAccount);

    auto *buttons = new QWidget;
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins({});
    layout->addWidget(m_logIn);
    layout->addWidget(m_logOut);
    layout->addStretch();

    addSection(tr("Cloud"));
    addRow(tr("Account"), m_account);
    addRow(QString(), buttons);
    // The signal reports later changes only, so the first state is shown by hand, once the label
    // and both buttons exist.
    showAccount();
    // Takes the login of a cloud client that runs already; starts none.
    static_cast<void>(m_cloud->checkDravoAutoLogin());
}

// The only place that sets the account's text and buttons. Exactly one of the two buttons is
// enabled at a time, and the user's name is asked for only while somebody is logged in.
void OverviewPage::showAccount()
{
    const bool isLoggedIn = m_cloud->isLogined();
    m_account->setText(isLoggedIn ? tr("%1, logged in").arg(m_cloud->queryLoginInfo("userName").toString())
                                  : tr("Not logged in"));
    m_logIn->setEnabled(!isLoggedIn);
    m_logOut->setEnabled(isLoggedIn);
}

// Replaces the form that addRow fills. The earlier one stays in the column, but gets no more rows.
void OverviewPage::addSection(const QString &heading)
{
    addHeading(heading);
    m_section = new QFormLayout;
    column()->addLayout(m_section);
}

void OverviewPage::addRow(const QString &name, QWidget *field)
{
    // One width for all sections, so that their values line up.
    auto *label = new QLabel(name);
    // A minimum, not a fixed width: with an x of 7 pixels it is 22 * 7 = 154 pixels, and a longer
    // name still widens its own section.
    label->setMinimumWidth(kNameWidthInLetters * fontMetrics().horizontalAdvance(u'x'));
    // The form puts a name near the top of a taller field, such as a button; as tall as its field, it is centred on
    // the field's line.
    label->setMinimumHeight(field->sizeHint().height());
    m_section->addRow(label, field);
}

QLabel *OverviewPage::addRow(const QString &name, const QString &value)
{
    auto *label = new QLabel(value);
    // Lets the user select and copy a value, and makes links in it work by mouse and keyboard.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    addRow(name, label);
    return label;
}

void OverviewPage::addFolderRow(const QString &name, const QString &folder)
{
    // The label reads its text as rich text, so characters such as & or < in a folder's name have
    // to be escaped. The handler keeps the plain path by value, as the click comes long after this
    // call.
    const QLabel *link = addRow(name, QStringLiteral("<a href='open'>%1</a>").arg(folder.toHtmlEscaped()));
    connect(link, &QLabel::linkActivated, this, [folder] { startWithPath("xdg-open", folder); });
}

#include "moc_OverviewPage.cpp"
