#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/KFileDlgBorderWnd_p.h>

#include "FrameInput_p.h"

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/WindowDrag_p.h>

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::frameinput;

namespace {

/// The hot keys: Alt with a letter, and the control that each reaches.
struct HotKey
{
    Qt::Key key;
    int id;
};
constexpr HotKey kHotKeys[] = {
    {Qt::Key_E, EncryptButton}, {Qt::Key_O, OpenSavedCheck}, {Qt::Key_N, NameCombo},
    {Qt::Key_I, PathCombo},     {Qt::Key_T, FileTypeCombo},  {Qt::Key_R, SearchPage},
};

bool isWithin(const QWidget *widget, const QWidget *ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

Qt::CursorShape edgeCursor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

/// Whether a control of `window` can take the focus: it is shown with the window, and enabled.
bool canTakeFocus(const QWidget *widget, const QWidget *window)
{
    return widget && widget->isVisibleTo(window) && widget->isEnabled();
}

/// The cloud page while it covers the folder view.
KCloudCtrl *activeCloudPage(const KFileDialogEx *dialog)
{
    KCloudCtrl *page = dialog ? dialog->cloudPage() : nullptr;
    return page && page->isActive() ? page : nullptr;
}

/// The cloud page's content takes the focus, as it does when asked for it.
void focusCloudPage(KCloudCtrl *page)
{
    page->setViewIndex(KCloudCtrl::kTakeFocus, false);
    if (QWidget *content = page->webViewWindow())
        content->setFocus(Qt::OtherFocusReason);
}

bool isEnterKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

void KFileDialogFrame::toggleMaximize()
{
    if (m_maximized) {
        m_maximized = false;
        QRect normal = m_restoreRect;
        if (!normal.isValid()) {
            // Started maximised without a normal size stored: the smallest window, centred.
            const QRect area = screen()->availableGeometry();
            normal = QRect(QPoint(), minimumFrameSize(m_scale, area.size()));
            normal.moveCenter(area.center());
        }
        setGeometry(normal);
    } else {
        m_restoreRect = geometry();
        m_maximized = true;
        setGeometry(screen()->availableGeometry());
    }
    showMaximizedState();
}

void KFileDialogFrame::showMaximizedState()
{
    if (auto *button = qobject_cast<KDrawButton *>(control(MaximizeButton))) {
        button->setAlternateImage(m_maximized);
        button->setToolTip(m_maximized ? tr("Restore") : tr("Maximum"));
    }
}

bool KFileDialogFrame::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == KDialogMessageEvent::eventType()) {
        auto *message = static_cast<KDialogMessageEvent *>(event);
        const bool handled = m_dialog && m_dialog->onDialogMessage(*message);
        message->setAccepted(handled);
        return handled;
    }
    switch (type) {
    case QEvent::Show:
        if (!m_placed)
            onFirstShow();
        qApp->installEventFilter(this);
        break;
    case QEvent::Hide:
        qApp->removeEventFilter(this);
        showEdgeCursor({});
        break;
    case QEvent::Leave:
        showEdgeCursor({});
        if (m_dialog)
            m_dialog->onMouseLeave();
        break;
    case QEvent::WindowActivate:
        setActive(true);
        break;
    case QEvent::WindowDeactivate:
        setActive(false);
        break;
    case QEvent::ScreenChangeInternal:
        if (screen())
            setMinimumSize(minimumFrameSize(m_scale, screen()->size()));
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void KFileDialogFrame::onFirstShow()
{
    m_placed = true;
    const FileDialogOptions &options = m_dialog->options();
    setProperty(kReturnFilePathProperty, options.returnFilePath);

    if (screen())
        setMinimumSize(minimumFrameSize(m_scale, screen()->size()));
    createShortcuts();
    if (m_border)
        m_border->show(true);
    m_dialog->onFirstShown();

    // A save dialog visits the type first, so that the name box ends with the focus, its text selected.
    if (!options.open && isFolderViewShown())
        focusControl(FileTypeCombo, Qt::OtherFocusReason);
    if (!focusControl(NameCombo, Qt::TabFocusReason))
        focusControl(ShellList, Qt::OtherFocusReason);

    // A host of the new shell learns which window is the dialog.
    if (options.helioMode && parentWidget())
        postDialogMessage(parentWidget()->window(), FDM_DIALOGSHOWN, winId(), 0);
}

void KFileDialogFrame::createShortcuts()
{
    const FileDialogOptions &options = m_dialog->options();
    for (const HotKey &hotKey : kHotKeys) {
        if ((hotKey.id == EncryptButton && !options.showEncryptButton)
            || (hotKey.id == OpenSavedCheck && options.openSavedText.isEmpty()))
            continue;
        auto *shortcut = new QShortcut(QKeySequence(int(Qt::ALT) | int(hotKey.key)), this);
        shortcut->setEnabled(isActiveWindow());
        const int id = hotKey.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] {
            if (id == EncryptButton) {
                m_dialog->onCommand(EncryptButton);
            } else if (id == OpenSavedCheck) {
                if (auto *check = qobject_cast<QAbstractButton *>(control(OpenSavedCheck)))
                    check->setChecked(!check->isChecked());
            } else {
                focusControl(id, Qt::ShortcutFocusReason);
            }
        });
        m_shortcuts.append(shortcut);
    }
}

void KFileDialogFrame::setActive(bool active)
{
    m_activationState = active ? 1 : 0;
    for (QShortcut *shortcut : qAsConst(m_shortcuts))
        shortcut->setEnabled(active);
    if (!active) {
        m_lastFocus = focusWidget();
        showEdgeCursor({});
        return;
    }
    if (KCloudCtrl *page = activeCloudPage(m_dialog); page && isWithin(m_lastFocus, page))
        focusCloudPage(page);
    else if (m_lastFocus && m_lastFocus->isVisible() && m_lastFocus->isEnabled())
        m_lastFocus->setFocus(Qt::ActiveWindowFocusReason);
}

// The focus order.

bool KFileDialogFrame::isFolderViewShown() const
{
    return static_cast<FocusPage>(m_dialog->activePage()) == FocusPage::FolderView;
}

QWidget *KFileDialogFrame::focusTarget(int id) const
{
    switch (id) {
    case ShellList:
        if (QWidget *cloud = m_dialog->cloudShellView())
            return cloud;
        return m_folderView ? m_folderView->focusWidget() : nullptr;
    case FolderViewHost:
        return m_folderView;
    case NameCombo:
        return m_nameBox ? m_nameBox : control(id);
    case FileTypeCombo:
        return m_typeBox ? m_typeBox : control(id);
    case PathCombo:
        return m_pathBox ? m_pathBox : control(id);
    case kCloudPageId: {
        const KCloudCtrl *page = activeCloudPage(m_dialog);
        return page ? page->webViewWindow() : nullptr;
    }
    case FolderBackButton:
        // The tool bar counts as one stop: its first button that can take the focus.
        for (int button : toolbarRing()) {
            if (QWidget *widget = control(button); canTakeFocus(widget, this))
                return widget;
        }
        return nullptr;
    default:
        return control(id);
    }
}

bool KFileDialogFrame::isAvailable(int id) const
{
    return canTakeFocus(focusTarget(id), this);
}

int KFileDialogFrame::focusedControlId() const
{
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return -1;
    if (isWithin(focused, m_folderView) || isWithin(focused, m_dialog->cloudShellView()))
        return ShellList;
    if (isWithin(focused, activeCloudPage(m_dialog)))
        return kCloudPageId;
    if (isToolbarButton(focused))
        return FolderBackButton;
    for (const QWidget *widget = focused; widget && widget != this; widget = widget->parentWidget()) {
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            if (it.value() == widget)
                return it.key();
        }
        if (widget == m_nameBox)
            return NameCombo;
        if (widget == m_typeBox)
            return FileTypeCombo;
        if (widget == m_pathBox)
            return PathCombo;
    }
    return -1;
}

bool KFileDialogFrame::focusControl(int id, Qt::FocusReason reason)
{
    if (!isAvailable(id))
        return false;
    focusTarget(id)->setFocus(reason);
    return true;
}

bool KFileDialogFrame::isToolbarButton(const QWidget *widget) const
{
    if (!widget)
        return false;
    for (int button : toolbarRing()) {
        if (control(button) == widget)
            return true;
    }
    return false;
}

bool KFileDialogFrame::focusNextPrevChild(bool next)
{
    if (!m_dialog)
        return QDialog::focusNextPrevChild(next);
    const auto page = static_cast<FocusPage>(m_dialog->activePage());
    const QVector<int> row = focusRow(page, m_dialog->options().open);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int id = nextInRing(row, focusedControlId(), next, [this](int candidate) { return isAvailable(candidate); });
    // On the cloud page the content takes the focus wherever the row does not lead.
    if (KCloudCtrl *cloud = activeCloudPage(m_dialog); cloud && (id == kCloudPageId || id < 0)) {
        focusCloudPage(cloud);
        return true;
    }
    if (id >= 0 && focusControl(id, reason))
        return true;
    // From outside the row, Tab goes to the search box and Shift+Tab to the path box, else to either end of the row.
    if (focusControl(next ? SearchBox : PathCombo, reason))
        return true;
    if (page == FocusPage::FolderView) {
        const auto ends = next ? row : QVector<int>(row.crbegin(), row.crend());
        for (int candidate : ends) {
            if (focusControl(candidate, reason))
                return true;
        }
    }
    return QDialog::focusNextPrevChild(next);
}

// Keys that the frame routes before its controls see them.

bool KFileDialogFrame::routeKey(QWidget *receiver, QKeyEvent *event)
{
    // Only the first delivery counts: an ignored key comes again for each parent of the focus.
    if (m_forwardingKey || receiver != QApplication::focusWidget())
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (event->modifiers() == Qt::NoModifier && isToolbarButton(receiver) && isFolderViewShown())
            return moveToolbarFocus(receiver, event);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return isEnterKey(event) && routeEnterKey(receiver);
    default:
        return false;
    }
}

bool KFileDialogFrame::moveToolbarFocus(QWidget *button, QKeyEvent *event)
{
    const int key = event->key();
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    if (vertical && qobject_cast<KDrawButton *>(button)) {
        // A button that clicks on Up and Down keeps the focus.
        m_forwardingKey = true;
        QKeyEvent copy(event->type(), key, event->modifiers(), event->text());
        QCoreApplication::sendEvent(button, &copy);
        m_forwardingKey = false;
        if (copy.isAccepted())
            return true;
    }
    int current = -1;
    for (int id : toolbarRing()) {
        if (control(id) == button)
            current = id;
    }
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const int next =
        nextInRing(toolbarRing(), current, forward, [this](int id) { return canTakeFocus(control(id), this); });
    if (QWidget *target = control(next))
        target->setFocus(Qt::TabFocusReason);
    return true;
}

bool KFileDialogFrame::routeEnterKey(QWidget *receiver)
{
    // While the cloud page shows, Enter is its content's, except in the navigation pane.
    if (KCloudCtrl *page = activeCloudPage(m_dialog)) {
        if (isWithin(receiver, page) || isWithin(receiver, navigationPane()))
            return false;
        focusCloudPage(page);
        if (QWidget *content = page->webViewWindow()) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            m_forwardingKey = true;
            QCoreApplication::sendEvent(content, &enter);
            m_forwardingKey = false;
        }
        return true;
    }
    // The folder view and the navigation pane open what is current; an editor other than the name box keeps Enter.
    if (isWithin(receiver, m_folderView) || isWithin(receiver, m_dialog->cloudShellView())
        || isWithin(receiver, navigationPane())
        || (qobject_cast<QLineEdit *>(receiver) && !isWithin(receiver, focusTarget(NameCombo))))
        return false;
    // A drawn button with the focus is pressed: Enter on Cancel cancels, on Encrypt encrypts.
    if (auto *button = qobject_cast<KDrawButton *>(receiver)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    // Anywhere else (the name box, the type and path boxes, the check boxes) Enter confirms, as the Open button does.
    confirmByKey();
    return true;
}

void KFileDialogFrame::confirmByKey()
{
    const QWidget *confirm = control(ConfirmButton);
    if (m_dialog && (!confirm || confirm->isEnabled()))
        m_dialog->onCommand(ConfirmButton);
}

bool KFileDialogFrame::isNameCompletionList(const QObject *watched) const
{
    const QCompleter *completer = m_nameBox ? m_nameBox->completer() : nullptr;
    return completer && watched == completer->popup();
}

// Moving and resizing by the mouse.

bool KFileDialogFrame::isInCaption(QPoint point) const
{
    // The tool-bar buttons and the path box in the band are pressed, not dragged.
    const QWidget *controls[] = {control(FolderBackButton), control(UpButton), control(NewFolderButton),
                                 control(ViewMenuButton), focusTarget(PathCombo)};
    for (const QWidget *widget : controls) {
        if (widget && widget->isVisibleTo(this) && widget->geometry().contains(point))
            return false;
    }
    return isInCaptionBand(size(), point);
}

QRect KFileDialogFrame::sizeGrip() const
{
    return m_sizeGrip.isNull() ? QRect() : sizeGripRect(size(), m_sizeGrip.size());
}

void KFileDialogFrame::showEdgeCursor(Qt::Edges edges)
{
    if (edges == m_cursorEdges)
        return;
    // The window's cursor, which the controls without one of their own show too; it ends with the window.
    if (edges)
        setCursor(edgeCursor(edges));
    else
        unsetCursor();
    m_cursorEdges = edges;
}

void KFileDialogFrame::beginResize(Qt::Edges edges, QPoint pressedAt)
{
    showEdgeCursor({});
    m_drag->begin(edges, pressedAt);
}

void KFileDialogFrame::beginMove()
{
    m_movePending = false;
    m_drag->begin({}, m_pressedAt);
}

bool KFileDialogFrame::routeWindowMouse(QWidget *receiver, QMouseEvent *event)
{
    // The borders resize the window wherever a control reaches them, except the window's own buttons, which are
    // always pressed, and except while it is maximised.
    const bool resizable =
        !m_maximized && !isWithin(receiver, control(CloseButton)) && !isWithin(receiver, control(MaximizeButton));
    // By the event's own position in the window: the screen's goes through where Qt believes the window to be, which
    // the window manager may not have told it yet after a move.
    const QPoint point = receiver->mapTo(this, event->pos());
    const Qt::Edges edges = resizable ? resizeEdges(rect(), point, m_scale) : Qt::Edges();
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_drag->follow(event))
            return true;
        if (event->buttons() == Qt::NoButton) {
            showEdgeCursor(edges);
            // Also over the controls, which see no motion themselves, so that what lit up goes dark again.
            m_dialog->onMouseMove(point);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton || !edges)
            return false;
        // A second click on a border resizes again rather than reaching the control below.
        beginResize(edges, event->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            m_drag->end();
        return false;
    default:
        return false;
    }
}

bool KFileDialogFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return QDialog::eventFilter(watched, event);
    }
    // The list of completions is a window of its own, which takes the keys while it is open. Enter there closes it
    // and puts the chosen name into the box, which is then confirmed, as Enter in the box itself would.
    if (event->type() == QEvent::KeyPress && isNameCompletionList(watched)
        && isEnterKey(static_cast<QKeyEvent *>(event))) {
        QMetaObject::invokeMethod(this, &KFileDialogFrame::confirmByKey, Qt::QueuedConnection);
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWidgetType() || widget->window() != this || !m_dialog)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return routeKey(widget, static_cast<QKeyEvent *>(event));
    // The cloud page's content is watched for the page's edges where the pointer reaches it.
    if (KCloudCtrl *page = m_dialog->cloudPage(); page && page->isActive())
        page->subclassChild(widget);
    return routeWindowMouse(widget, static_cast<QMouseEvent *>(event));
}

void KFileDialogFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_maximized) {
        if (sizeGrip().contains(event->pos())) {
            beginResize(Qt::BottomEdge | Qt::RightEdge, event->globalPos());
            return;
        }
        // The move starts with the first motion, so that a double click stays the window's own.
        if (isInCaption(event->pos())) {
            m_movePending = true;
            m_pressedAt = event->globalPos();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void KFileDialogFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        m_movePending = false;
    } else if (m_movePending) {
        beginMove();
        m_drag->follow(event);
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void KFileDialogFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (isInCaption(event->pos()) || sizeGrip().contains(event->pos()))) {
        m_movePending = false;
        m_drag->end();
        toggleMaximize();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}
