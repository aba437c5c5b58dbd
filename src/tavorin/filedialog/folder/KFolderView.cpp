#include <tavorin/filedialog/folder/KFolderView.h>

#include <tavorin/filedialog/folder/KFolderModel.h>

using tavorin::filedialog::Location;

KFolderView::KFolderView(QWidget *parent)
    : QWidget(parent)
{
}

KFolderView::~KFolderView() = default;

KFolderModel *KFolderView::model() const
{
    return nullptr;
}

bool KFolderView::browseTo(const Location &location)
{
    Q_UNUSED(location)
    return false;
}

Location KFolderView::location() const
{
    return {};
}

bool KFolderView::back()
{
    return false;
}

bool KFolderView::canGoBack() const
{
    return false;
}

bool KFolderView::up()
{
    return false;
}

bool KFolderView::canGoUp() const
{
    return false;
}

void KFolderView::newFolder() { }

bool KFolderView::canMakeFolder() const
{
    return false;
}

void KFolderView::setViewMode(int mode)
{
    Q_UNUSED(mode)
}

int KFolderView::viewMode() const
{
    return DetailMode;
}

void KFolderView::setNameFilters(const QStringList &masks)
{
    Q_UNUSED(masks)
}

void KFolderView::setMultiSelect(bool multi)
{
    Q_UNUSED(multi)
}

void KFolderView::setFoldersOnly(bool foldersOnly)
{
    Q_UNUSED(foldersOnly)
}

QStringList KFolderView::selectedPaths() const
{
    return {};
}

void KFolderView::selectName(const QString &name)
{
    Q_UNUSED(name)
}

QCompleter *KFolderView::completer() const
{
    return nullptr;
}

QWidget *KFolderView::focusWidget() const
{
    return nullptr;
}
