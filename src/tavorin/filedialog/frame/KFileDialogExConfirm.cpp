#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/filedialog/controls/ControlId.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NameRules_p.h>
#include <tavorin/runtime/HostCloudService_p.h>

#include <QAbstractButton>
#include <QFileInfo>

using namespace tavorin::filedialog;

namespace {

/// What the host's not-found callback answers.
enum NotFoundAnswer : int {
    ShowDialogMessage = -1,
    CancelDialog = 2,
};

/// A translation may break its lines with the two characters "\n"; names filled in later keep theirs.
QString lineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

/// Fills `%1` of a translated text that has one; where a translation leaves it out, the name goes above the text.
QString naming(const QString &text, const QString &name)
{
    return text.contains(QLatin1String("%1")) ? text.arg(name) : QStringLiteral("%1\n%2").arg(name, text);
}

} // namespace

int KFileDialogEx::onConfirm()
{
    KFileDialogFrame *window = m_frame;
    if (!window)
        return 0;
    m_closedByCloud = isDialogFlagSet(window, kCloseByQpxCloudProperty);
    if (isRecentPageShown()) {
        if (const std::optional<int> handled = confirmRecentItem())
            return *handled;
    }
    // The cloud page confirms its own rows.
    if (activePage() == CloudPage)
        return 0;
    if (activePage() == SearchResultsPage)
        return confirmSearchResult();

    if (!m_options.open) {
        // Also before the cloud extension's view confirms: it shows the team folders whose rule the host is told.
        handSecureSaveToHost();
        // An encrypted document can only be saved by a user of the cloud service.
        const auto *encrypted = qobject_cast<QAbstractButton *>(window->control(EncryptedDocCheck));
        KCloudSvrProxy *cloud = tavorin::hostCloudService();
        if (encrypted && encrypted->isChecked() && cloud && !cloud->isLogined()) {
            cloud->login(KCloudSvrProxy::Default, {}, {});
            return 0;
        }
    }
    // A save dialog without its name boxes picks the folder to save in, in the cloud documents too.
    if (m_options.folderPick || m_options.hideNameBoxes)
        return confirmFolderPick();
    if (cloudShellView())
        return confirmInCloudView();

    KFolderView *view = window->folderView();
    const Location shown = view ? view->location() : Location::computer();
    const NameRules::Request request =
        nameRequest(shown.isFolder() ? shown.path : QString(), view ? view->selectedPaths() : QStringList());
    const NameRules::Decision decision = NameRules::decide(request);
    using Action = NameRules::Decision::Action;
    switch (decision.action) {
    case Action::Nothing:
        return 0;
    case Action::Navigate: {
        const QFileInfo folder(decision.paths.constFirst());
        // The view reports a folder that may not be opened and stays where it was; the name stays to be mended.
        if (browseTo(folder.filePath()) && folder.isReadable() && folder.isExecutable())
            window->setFileNameText({});
        return 0;
    }
    case Action::Filter:
        if (!decision.paths.isEmpty()) {
            if (!browseTo(decision.paths.constFirst()))
                return 0;
            // The folder is shown: the name box keeps the mask alone.
            const QString typed = request.typed.trimmed();
            window->setFileNameText(typed.mid(typed.lastIndexOf(QLatin1Char('/')) + 1));
        }
        if (view)
            view->setNameFilters(decision.masks);
        return 0;
    case Action::NotFound:
        onFileNotFound(decision.subject);
        return 0;
    case Action::Refuse:
        showRefusal(decision);
        return 0;
    case Action::Accept:
        return acceptPaths(decision.paths, decision.overwrite, decision.quoted) ? 1 : 0;
    }
    return 0;
}

NameRules::Request KFileDialogEx::nameRequest(const QString &folder, const QStringList &selected) const
{
    NameRules::Request request;
    request.open = m_options.open;
    request.multiSelect = m_options.multiSelect;
    request.confirmOverwrite = m_options.confirmOverwrite;
    request.typed = m_frame ? m_frame->fileNameText() : QString();
    request.folder = folder;
    request.selected = selected;
    request.filters = typeFilters();
    request.filterIndex = chosenFilterIndex();
    request.defaultExt = m_options.defaultExt;
    return request;
}

void KFileDialogEx::showRefusal(const NameRules::Decision &decision)
{
    switch (decision.refusal) {
    case NameRules::Refusal::InvalidName:
        showMessage(lineBreaks(tr("Invalid file name, please enter the correct file name")), tr("Title Save"));
        break;
    case NameRules::Refusal::OneNameOnly:
        showMessage(lineBreaks(tr("Only one file can be chosen here.")));
        break;
    case NameRules::Refusal::NoSuchFolder:
        showMessage(lineBreaks(tr("The folder %1 does not exist.")).arg(decision.subject));
        break;
    case NameRules::Refusal::FolderNotWritable:
        showMessage(lineBreaks(tr("Files cannot be saved in the folder %1.")).arg(decision.subject));
        break;
    case NameRules::Refusal::NoFolder:
        showMessage(lineBreaks(tr("Choose a folder for %1 first.")).arg(decision.subject));
        break;
    case NameRules::Refusal::NotAFile:
        showMessage(lineBreaks(tr("%1 is a folder, not a file.")).arg(decision.subject));
        break;
    case NameRules::Refusal::None:
        break;
    }
}

bool KFileDialogEx::acceptPaths(const QStringList &paths, const QString &overwrite, bool quoted)
{
    const QString first = paths.constFirst();
    if (!mayReplace(overwrite))
        return false;
    m_result.paths = paths;
    m_result.fileNameHasQuotes = !m_options.open && quoted;
    if (const QFileInfo file(first); file.isAbsolute())
        rememberChosenFolder(file.absolutePath());
    return true;
}

bool KFileDialogEx::mayReplace(const QString &overwrite)
{
    if (overwrite.isEmpty())
        return true;
    // The question names the file that would be replaced, extension and all, and so does the name box.
    const QString name = QFileInfo(overwrite).fileName();
    if (!m_frame->fileNameText().contains(QLatin1Char('/')))
        m_frame->setFileNameText(name);
    return showMessage(naming(lineBreaks(tr("The file already exists. Is it replaced?")), name), {}, true);
}

void KFileDialogEx::onFileNotFound(const QString &path)
{
    const int answer = m_options.notFound ? m_options.notFound(this, m_frame, path) : ShowDialogMessage;
    if (answer == ShowDialogMessage)
        showMessage(lineBreaks(tr("%1 Path is not exist.Please check that the path is valid")).arg(path));
    else if (answer == CancelDialog)
        cancelDialog();
}

bool KFileDialogEx::showMessage(const QString &text, const QString &caption, bool question)
{
    // Without its window the dialog has ended: there is nobody to tell or to ask.
    if (!m_frame)
        return false;
    return m_frame->showMessage(text, caption, question);
}
