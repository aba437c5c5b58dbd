// The dialog's place between runs, and its view menu.

#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include "FrameRules_p.h"
#include "FrameSettings_p.h"

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawMenu.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using namespace tavorin::filedialog;

namespace {

constexpr char kGeometryKey[] = "FileDialogGeometry";
constexpr char kRestoreKey[] = "FileDialogRestore";

/// The screen that shows most of a stored rectangle: the one under its centre, else the primary one.
QScreen *screenFor(const QString &stored)
{
    const std::optional<QRect> rect = parseGeometry(stored);
    QScreen *screen = rect ? QGuiApplication::screenAt(rect->center()) : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

/// A view mode of the menu, with the letter that chooses it from the keyboard.
struct ViewModeEntry
{
    int id;
    const char *text;
    char mnemonic;
};

constexpr ViewModeEntry kViewModes[] = {
    {KFolderView::SuperIconMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Super Icon"), 'x'},
    {KFolderView::BigIconMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Big Icon"), 'r'},
    {KFolderView::MiddleIconMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Middle Icon"), 'm'},
    {KFolderView::SmallIconMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Small Icon"), 'n'},
    {KFolderView::ListMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Report View"), 'l'},
    {KFolderView::DetailMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Detail View"), 'd'},
    {KFolderView::TileMode, QT_TRANSLATE_NOOP("KFileDialogFrame", "Tile"), 's'},
};

/// Chooses a mode by its letter, which the texts need not hold: the letter makes its item active and Enter takes it,
/// as a click would.
class MnemonicKeys : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent *>(event)->text().toLower();
        if (text.size() != 1)
            return false;
        for (QAction *action : menu->actions()) {
            const int id = action->data().toInt();
            for (const ViewModeEntry &entry : kViewModes) {
                if (entry.id == id && text.at(0) == QLatin1Char(entry.mnemonic)) {
                    menu->setActiveAction(action);
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(menu, &enter);
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

QRect KFileDialogFrame::restoreGeometry() const
{
    const QString stored = fileDialogSetting(QLatin1String(kGeometryKey));
    QScreen *screen = screenFor(stored);
    if (!screen)
        return {};
    if (storedMaximized())
        return screen->availableGeometry();
    return placementRect(stored, screen->geometry(), screen->availableGeometry(), m_scale);
}

void KFileDialogFrame::readRestoreRect()
{
    QScreen *screen = screenFor(fileDialogSetting(QLatin1String(kGeometryKey)));
    if (!screen)
        return;
    m_restoreRect = restoredNormalRect(fileDialogSetting(QLatin1String(kRestoreKey)), screen->geometry(),
                                       screen->availableGeometry(), m_scale);
}

void KFileDialogFrame::saveGeometry() const
{
    // A window that was never built was never placed: what it would store is no place of the user's.
    if (!control(ConfirmButton))
        return;
    // The window is frameless, and is placed by its geometry when it opens: Qt's frame extents can be wrong for good
    // when it read them while the window manager was still taking the window in.
    setFileDialogSetting(QLatin1String(kGeometryKey), formatGeometry(geometry()));
    setFileDialogSetting(QLatin1String(kRestoreKey), formatGeometry(m_maximized ? m_restoreRect : geometry()));
    storeMaximized(m_maximized);
}

int KFileDialogFrame::showViewModeMenu()
{
    QWidget *button = control(ViewMenuButton);
    if (!m_folderView || !button)
        return 0;
    KDrawMenu menu(this);
    menu.setCheckable(true);
    // The cloud extension's view, while it searches, lists or tiles its results, and says which it does.
    const bool searching = m_dialog->searchMode();
    const int current = !searching                                              ? m_folderView->viewMode()
        : sendDialogMessage(m_dialog->cloudShellView(), FDM_QUERYVIEWMODE) != 0 ? KFolderView::TileMode
                                                                                : KFolderView::ListMode;
    for (const ViewModeEntry &entry : kViewModes) {
        if (!searching || entry.id == KFolderView::ListMode || entry.id == KFolderView::TileMode)
            menu.addItem(entry.id, tr(entry.text), entry.id == current);
    }
    MnemonicKeys mnemonics;
    menu.installEventFilter(&mnemonics);
    const int chosen = static_cast<int>(
        menu.popup(button->mapToGlobal(QPoint(0, button->height())), this, true, m_smallFont, m_scale));
    if (chosen != 0)
        m_folderView->setViewMode(chosen);
    return chosen;
}
