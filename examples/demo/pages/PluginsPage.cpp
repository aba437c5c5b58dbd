/*
 * Installs a plug-in with its dependency, upgrades it and runs a script plug-in, and lists what
 * happened. The manager's signed list has to arrive before the buttons are enabled. The loader
 * then installs the spelling checker, whose module is loaded and called at once, and the upgrade
 * manager's signal leads to the same call for the next version. The script host reports progress,
 * result and end by signals. Buttons are disabled while their work runs, and the walks read
 * progress from those states and from the version and prime count that the handlers store.
 */
#include "PluginsPage.h"

#include "ScriptHost.h"
#include "ThemedButton.h"
#include "Walkthrough.h"
#include "plugins/speller/Speller.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginLoader.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/KPluginUpgradeManager.h>

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QStorageInfo>

namespace {

constexpr char kPlugin[] = "speller";
constexpr char kDependency[] = "wordlist";
constexpr int kEventSpacing = 4;
/// The script's count for a user, and the number of primes below it.
constexpr qint64 kCountLimit = 200'000;
constexpr qint64 kPrimesBelowLimit = 17'984;
/// A count that outlasts any wait: the script runs until it is stopped.
constexpr qint64 kEndlessLimit = 1'000'000'000'000'000;
/// Less free room than this on the disk of the plug-ins is a full disk: a plug-in's files may well take more. The
/// plug-ins do not tell why they failed, and the log, which does, is no place for the user.
constexpr qint64 kLeastRoom = 8 * 1024 * 1024;

KPluginManager *manager()
{
    return KPluginManager::getInstance();
}

} // namespace

PluginsPage::PluginsPage()
    : Page(tr("Plug-ins"),
           tr("A server on this machine offers signed plug-ins. Install the spelling checker, which needs a word list, "
              "and then let the publisher release its next version. Below, a signed script plug-in counts primes in "
              "Ruby."))
    , m_loader(new KPluginLoader(this, kPlugin, kPlugin))
    , m_installButton(new ThemedButton(tr("Install"), "AccentButton"))
    , m_upgradeButton(new ThemedButton(tr("Release an update")))
    , m_progress(new QProgressBar)
    , m_events(new QListWidget)
    , m_script(new ScriptHost)
    , m_countButton(new ThemedButton(tr("Count the primes below %L1").arg(kCountLimit)))
    , m_scriptProgress(new QProgressBar)
{
    // The install and count buttons wait for the signed list, and the update button for an
    // installed plug-in.
    m_installButton->setEnabled(false);
    m_upgradeButton->setEnabled(false);
    m_countButton->setEnabled(false);
    m_events->setSelectionMode(QAbstractItemView::NoSelection);
    m_events->setSpacing(kEventSpacing);
    // A failure says its cause, which may be long.
    m_events->setWordWrap(true);
    m_events->setResizeMode(QListView::Adjust);
    m_events->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_installButton);
    actions->addWidget(m_upgradeButton);
    actions->addWidget(m_progress);
    addHeading(tr("Spelling checker"));
    column()->addLayout(actions);
    auto *scriptActions = new QHBoxLayout;
    scriptActions->addWidget(m_countButton);
    scriptActions->addWidget(m_scriptProgress);
    addHeading(tr("Script plug-in"));
    column()->addLayout(scriptActions);
    addHeading(tr("What happened"));
    column()->addWidget(m_events);

    connect(m_installButton, &QAbstractButton::clicked, this, &PluginsPage::install);
    connect(m_upgradeButton, &QAbstractButton::clicked, this, &PluginsPage::publishUpdate);
    connect(m_countButton, &QAbstractButton::clicked, this, [this] { count(kCountLimit); });

    // The script runs on this thread: the bar moves, and the page shows it, once it has ended.
    connect(m_script, &ScriptHost::progressed, this,
            [this](double fraction) { m_scriptProgress->setValue(qRound(fraction * m_scriptProgress->maximum())); });
    // The number is kept as well as shown, because the walk compares it with the known count.
    connect(m_script, &ScriptHost::counted, this, [this](qint64 primes) {
        m_primes = primes;
        note(tr("The script counted %L1 primes.").arg(primes));
    });
    connect(m_script, &ScriptHost::ended, this, [this](const QString &stoppedBy) {
        // An empty name means that nobody stopped the script.
        if (!stoppedBy.isEmpty())
            note(tr("The script was stopped by %1.").arg(stoppedBy));
        m_countButton->setEnabled(true);
    });
    // No end is waited for in this case, so the button that count has disabled is enabled here
    // too.
    connect(m_script, &ScriptHost::unavailable, this, [this] {
        note(tr("The script plug-in is not to be had."));
        m_countButton->setEnabled(true);
    });

    // Set before the button can start a load, so that the word list is there when the speller's
    // module asks for it.
    m_loader->setDependPlugin({kDependency});
    connect(m_loader, &KPluginLoader::loadProgress, this, &PluginsPage::showProgress);
    connect(m_loader, &KPluginLoader::pluginLoadSuccess, this, [this] {
        runModule(m_loader->pluginFullPath());
        m_upgradeButton->setEnabled(true);
    });
    connect(m_loader, &KPluginLoader::pluginLoadFailed, this, [this] {
        // Kept for walkFullDisk, which checks that a cause was found.
        m_failureCause = failureCause();
        note(m_failureCause.isEmpty() ? tr("The installation failed.")
                                      : tr("The installation failed: %1").arg(m_failureCause));
        // Only a failure enables the button again. After a success it stays disabled, as the
        // plug-in is installed.
        m_installButton->setEnabled(true);
    });

    connect(manager()->getPluginUpgradeManager(), &KPluginUpgradeManager::upgradePluginFinished, this,
            [this](const QString &name) { upgrade(manager()->getPluginUpgradeManager()->getUpgradedPlugin(name)); });
    // The list may have arrived before this page was built. Its signal would not come again then,
    // so the handler is called directly.
    if (manager()->isLoadFinished())
        onListLoaded();
    else
        connect(manager(), &KPluginManager::loadFinished, this, &PluginsPage::onListLoaded);
}

// Each step needs the one before it, so the walk ends at the first wait that fails. The versions
// it waits for are stored by runModule, after the module has really counted words.
void PluginsPage::walk(Walkthrough &walkthrough)
{
    if (!walkthrough.await("the signed list arrives", [this] { return m_installButton->isEnabled(); }))
        return;
    m_installButton->click();
    if (!walkthrough.await("a plug-in installs after its dependency, and its module runs",
                           [this] { return m_runningVersion == u"1.0.0.1"; }))
        return;
    m_upgradeButton->click();
    if (!walkthrough.await("its upgrade runs", [this] { return m_runningVersion == u"1.0.0.2"; }))
        return;
    m_countButton->click();
    // Both conditions matter: the number alone would not show that the script has ended and the
    // page is ready for another count.
    walkthrough.await("a signed script plug-in counts the primes in Ruby",
                      [this] { return m_primes == kPrimesBelowLimit && m_countButton->isEnabled(); });
    walkthrough.screenshot("plugins", this);
}

bool PluginsPage::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    if (work == u"script") {
        // The answer says whether the page has the work, not whether it could be started, so a
        // wait that fails still answers true.
        if (!walkthrough.await("the signed list arrives", [this] { return m_countButton->isEnabled(); }))
            return true;
        // Called from within the script, as it tells how far it has come: the script holds the event loop.
        const QObject watching;
        bool busy = false;
        connect(m_script, &ScriptHost::progressed, &watching, [&busy, &whileBusy] {
            // The exchange gives back the old value, so the callback runs at the first report of
            // progress and not at the later ones.
            if (!std::exchange(busy, true))
                whileBusy();
        });
        // Comes after the connection, since progress is told from within the script and the first
        // report must not be missed.
        count(kEndlessLimit);
        walkthrough.await("the script counts", [&busy] { return busy; });
        return true;
    }
    if (work != u"unpack")
        return false;
    if (!walkthrough.await("the signed list arrives", [this] { return m_installButton->isEnabled(); }))
        return true;
    KPlugin *words = manager()->getPlugin(kDependency);
    bool downloaded = false;
    // The context object of the connection below. It ends with this function, and the connection
    // with it, so the handler cannot write to a local variable that is gone.
    const QObject watching;
    // A total of 0 must not count as complete, although 0 received of 0 would satisfy the
    // comparison alone.
    connect(words, &KPlugin::loadProgress, &watching,
            [&downloaded](qint64 total, qint64 received) { downloaded = total > 0 && received >= total; });
    m_installButton->click();
    // All bytes are here but the state is still loading, so what remains is the installation. That
    // is the moment the caller wants.
    if (walkthrough.await("the word list is downloaded and being installed",
                          [&] { return downloaded && words->state() == KPlugin::Loading; }))
        whileBusy();
    return true;
}

void PluginsPage::walkFullDisk(Walkthrough &walkthrough)
{
    if (!walkthrough.await("the signed list arrives", [this] { return m_installButton->isEnabled(); }))
        return;
    // The click disables the button and only a failed load enables it again, so the wait below
    // ends on failure and runs out on success.
    m_installButton->click();
    if (walkthrough.await("the installation fails", [this] { return m_installButton->isEnabled(); }))
        walkthrough.expect("the page says why: " + m_failureCause, !m_failureCause.isEmpty());
    walkthrough.screenshot("plugins-full-disk", this);
}

// Infers the cause from the free room. With 5 MiB left it names the folder and the rest, with
// exactly 8 MiB or more it answers an empty string, and so it does when the disk cannot be
// examined.
QString PluginsPage::failureCause()
{
    const QString folder = zrt::addonsRootPath(zrt::AddonsPool, false);
    const QStorageInfo disk(folder);
    if (!disk.isValid() || disk.bytesAvailable() >= kLeastRoom)
        return {};
    return tr("the disk of %1 is full, with %2 free.")
        .arg(QDir::toNativeSeparators(folder), QLocale().formattedDataSize(disk.bytesAvailable()));
}

// Loading can finish without a list. The buttons stay disabled then, as there is nothing to
// install or run.
void PluginsPage::onListLoaded()
{
    note(manager()->loaded() ? tr("Plug-ins on the signed list: %1.").arg(manager()->count())
                             : tr("The server has no list."));
    m_installButton->setEnabled(manager()->loaded());
    m_countButton->setEnabled(manager()->loaded());
}

void PluginsPage::install()
{
    m_installButton->setEnabled(false);
    m_loader->load(KPluginLoader::Manual);
}

void PluginsPage::publishUpdate()
{
    m_upgradeButton->setEnabled(false);

    // The publisher's side of the story. A real host would notice the new list at its next regular check.
    auto *publisher = new QProcess(this);
    // The list is read again only after the publisher's process has ended, whatever its exit code.
    connect(publisher, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [] { manager()->getPluginUpgradeManager()->reload(); });
    // The first word is the program and the rest are its arguments, with quoted parts kept
    // together. If the variable is not set, value gives an empty name instead of reaching past the
    // end of the list.
    const QStringList command = QProcess::splitCommand(qEnvironmentVariable("TAVORIN_DEMO_RELEASE_COMMAND"));
    publisher->start(command.value(0), command.mid(1));
}

void PluginsPage::upgrade(KPlugin *plugin)
{
    note(tr("A newer list brings version %1.").arg(plugin->getProp("version").toString()));

    connect(plugin, &KPlugin::loadProgress, this, [this](qint64 total, qint64 received) {
        // Without a known total the bar stays at zero, which also avoids a division by zero.
        showProgress(total > 0 ? static_cast<double>(received) / static_cast<double>(total) : 0);
    });
    connect(plugin, &KPlugin::loadFailed, this, [this] { note(tr("The upgrade failed.")); });
    connect(plugin, &KPlugin::loadSuccess, this, [this, plugin] {
        if (const QString base = plugin->getProp("diffVersion").toString(); !base.isEmpty())
            note(tr("Only its difference from version %1 was downloaded.").arg(base));
        runModule(plugin->localPath() + "/speller.dll");
    });
    // Starts only now that the handlers are connected, so that no progress or outcome is missed.
    plugin->load();
}

void PluginsPage::runModule(const QString &path)
{
    QString error;
    const auto module = tavorin::platform::Module::load(path, &error);
    // The pointer types are taken from the plug-in's own header, so a changed signature there
    // changes the calls here.
    decltype(&spellerVersion) version = nullptr;
    decltype(&spellerCountWords) countWords = nullptr;
    // The functions are looked up only in a module that has loaded. On any failure the running
    // version stays what it was.
    if (!module || !module->resolve("spellerVersion", version) || !module->resolve("spellerCountWords", countWords)) {
        note(tr("The module does not load: %1").arg(error));
        return;
    }

    const QString wordList = manager()->getPluginPath(kDependency, true) + "/words.txt";
    // The module takes a C string, so the path is encoded as the file system expects it. The
    // encoded bytes live until the call returns.
    const long words = countWords(QFile::encodeName(wordList).constData());
    // A count of zero or less means that the word list was not usable. The version is left empty
    // then, so that the walk does not take the module for running. The text is copied, and so does
    // not depend on the module staying loaded.
    m_runningVersion = words > 0 ? QString::fromLatin1(version()) : QString();
    showProgress(1);
    note(tr("Version %1 runs and knows %2 words.").arg(QLatin1String(version()), QLocale().toString(qint64(words))));
}

void PluginsPage::count(qint64 limit)
{
    m_countButton->setEnabled(false);
    // Cleared before the start, as the script may report progress before start returns.
    m_scriptProgress->setValue(0);
    m_script->start(limit);
}

void PluginsPage::showProgress(double fraction)
{
    // Expects a fraction from 0 to 1. With the bar's default maximum of 100, 0.256 becomes 26.
    m_progress->setValue(qRound(fraction * m_progress->maximum()));
}

void PluginsPage::note(const QString &event)
{
    m_events->addItem(event);
}

#include "moc_PluginsPage.cpp"
