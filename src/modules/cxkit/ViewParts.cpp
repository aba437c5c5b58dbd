/*
 * Translates between QtWebEngine's types and the library's for requests, downloads, keys and
 * context menus. The conversion functions copy values out once, while the small objects keep a
 * reference or weak pointer to the engine's object and pass calls on to it. A context menu goes
 * through ContextMenuModel in a fixed order: the constructor fills it from the page, the host may
 * change it, exec() shows it and run() triggers the chosen command.
 */
#include "ViewParts.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWebEngineUrlRequestJob>

#include <algorithm>
#include <cstring>

namespace cxkit {
namespace {

struct KeyCode
{
    int key;
    unsigned int virtualKey;
};

// Keys whose Qt code differs from the Windows one and that virtualKeyOf() does not compute. Return
// and the keypad's Enter share 0x0D, so a receiver cannot tell them apart.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},   {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},    {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},    {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
};
constexpr unsigned int kVirtualKeyF1 = 0x70;

struct StandardItem
{
    QWebEnginePage::WebAction action;
    const char *label;
};

// The order here is the order in the menu.
constexpr StandardItem kStandardItems[] = {
    {QWebEnginePage::Back, "Back"},
    {QWebEnginePage::Forward, "Forward"},
    {QWebEnginePage::Reload, "Reload"},
    {QWebEnginePage::Cut, "Cut"},
    {QWebEnginePage::Copy, "Copy"},
    {QWebEnginePage::Paste, "Paste"},
    {QWebEnginePage::SelectAll, "Select all"},
};

} // namespace

// The base class is not called, so the engine's own menu stays away. The position is in the view's
// coordinates, not the screen's.
void EngineView::contextMenuEvent(QContextMenuEvent *event)
{
    m_showMenu(event->pos());
}

void Request::setHeaderMap(const QMap<QString, QString> &headers)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        // The engine would drop the whole request, silently, for one header that it cannot send.
        const QByteArray name = it.key().toUtf8(), value = it.value().toUtf8();
        if (isSendableHeader(name, value))
            m_info.setHttpHeader(name, value);
    }
}

// An empty name fails and an empty value passes. "X-Id" is a valid name, while "X Id" fails
// because of the blank.
bool isSendableHeader(const QByteArray &name, const QByteArray &value)
{
    // strchr() also finds the terminating NUL of this string, which is why the lambda rules out
    // '\0' before it searches.
    static constexpr char kTokenPunctuation[] = "!#$%&'*+-.^_`|~";
    const auto isTokenCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || (c != '\0' && std::strchr(kTokenPunctuation, c));
    };
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isTokenCharacter)
        && std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString url = job->requestUrl().toString();
    // The job is the buffer's parent: the engine reads the body after this method has returned, so
    // the buffer has to live as long as the job.
    auto *body = new QBuffer(job);
    body->setData(m_handler->content(url));
    job->reply(m_handler->mimeType(url).toUtf8(), body);
}

void DownloadAcceptor::accept(const QString &path)
{
    // The download may have been destroyed before the host answers; the QPointer is then null and
    // the answer is dropped.
    if (!m_download)
        return;
    const QFileInfo file(path);
    // Directory and name have to be set before accept(), which starts the transfer. "/tmp/a.zip"
    // is split into "/tmp" and "a.zip"; a relative path is resolved against the current directory.
    m_download->setDownloadDirectory(file.absolutePath());
    m_download->setDownloadFileName(file.fileName());
    m_download->accept();
}

void DownloadControl::cancel()
{
    if (m_download)
        m_download->cancel();
}

void DownloadControl::pause()
{
    if (m_download)
        m_download->pause();
}

void DownloadControl::resume()
{
    if (m_download)
        m_download->resume();
}

KxWebViewDownloadItem downloadItemOf(const QWebEngineDownloadItem &download)
{
    KxWebViewDownloadItem item;
    const auto state = download.state();
    item.isValid = true;
    // An interrupted download, or one not yet accepted, leaves all three of these flags false.
    item.isInProgress = state == QWebEngineDownloadItem::DownloadInProgress;
    item.isComplete = state == QWebEngineDownloadItem::DownloadCompleted;
    item.isCanceled = state == QWebEngineDownloadItem::DownloadCancelled;
    item.totalBytes = download.totalBytes();
    item.receivedBytes = download.receivedBytes();
    constexpr int kPercent = 100;
    // Whole percent, rounded down: 150 of 400 bytes give 15000 / 400 = 37. The test avoids a
    // division by zero and gives 0 when the total is not known.
    item.percentComplete = item.totalBytes > 0 ? int(item.receivedBytes * kPercent / item.totalBytes) : 0;
    item.fullPath = download.downloadDirectory() + u'/' + download.downloadFileName();
    item.id = download.id();
    item.url = download.url().toString();
    item.urlBeforeRedirects = download.url().toString();
    item.suggestedFileName = download.suggestedFileName();
    item.mimeType = download.mimeType();
    return item;
}

unsigned int virtualKeyOf(const QKeyEvent &event)
{
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return unsigned(key); // The Windows codes of letters and digits are their upper-case ASCII.
    // The function keys are consecutive in both numberings: F5 is 4 after F1, which gives 0x70 + 4
    // = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kVirtualKeyF1 + unsigned(key - Qt::Key_F1);
    for (const KeyCode &code : kKeyCodes) {
        if (code.key == key)
            return code.virtualKey;
    }
    return 0;
}

KxWebViewContextParams contextParamsOf(const QWebEngineContextMenuData &data, const QPoint &position)
{
    KxWebViewContextParams params;
    params.x = position.x();
    params.y = position.y();
    params.linkUrl = data.linkUrl().toString();
    params.unfilteredLinkUrl = params.linkUrl;
    params.sourceUrl = data.mediaUrl().toString();
    params.hasImageContents = data.mediaType() == QWebEngineContextMenuData::MediaTypeImage;
    // The engine's enum value is passed on as its number, without a mapping; the flags below
    // likewise.
    params.mediaType = data.mediaType();
    params.mediaStateFlags = int(data.mediaFlags());
    params.selectionText = data.selectedText();
    params.misspelledWord = data.misspelledWord();
    params.isEditable = data.isContentEditable();
    params.editStateFlags = int(data.editFlags());
    return params;
}

ContextMenuModel::ContextMenuModel(QWebEnginePage &page)
    : m_page(page)
{
    for (const StandardItem &item : kStandardItems) {
        // Actions that are disabled now are left out, not greyed. The page is asked only here, so
        // a later change of its state does not alter the model.
        if (QAction *action = page.action(item.action); action && action->isEnabled())
            m_items.append({int(item.action), QString::fromLatin1(item.label)});
    }
}

// An index out of range gives the same -1 as a separator, so a caller has to go by count() to tell
// them apart.
int ContextMenuModel::commandAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).command : kSeparator;
}

void ContextMenuModel::addItem(int command, const QString &label)
{
    m_items.append({command, label});
}

void ContextMenuModel::addSeparator()
{
    m_items.append({kSeparator, QString()});
}

// Takes out all entries with this command; -1 therefore removes the separators.
void ContextMenuModel::remove(int command)
{
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(), [command](const Item &item) { return item.command == command; }),
        m_items.end());
}

void ContextMenuModel::setEnabled(int command, bool enabled)
{
    for (Item &item : m_items) {
        if (item.command == command)
            item.enabled = enabled;
    }
}

// Blocks until the menu closes. Nothing is returned when the user dismisses it, which keeps that
// apart from command 0, a valid page action.
std::optional<int> ContextMenuModel::exec(const QPoint &globalPosition) const
{
    QMenu menu;
    for (const Item &item : m_items) {
        if (item.command == kSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(item.label);
        // The command travels with the action because labels need not be unique.
        action->setData(item.command);
        action->setEnabled(item.enabled);
    }
    const QAction *chosen = menu.exec(globalPosition);
    return chosen ? std::optional<int>(chosen->data().toInt()) : std::nullopt;
}

void ContextMenuModel::run(int command)
{
    // Commands outside the engine's range, such as the host's own, are ignored here. A host item
    // whose number lies within the range would trigger the page action of that number.
    if (command >= 0 && command < QWebEnginePage::WebActionCount)
        m_page.triggerAction(QWebEnginePage::WebAction(command));
}

} // namespace cxkit
