#include <tavorin/filedialog/frame/KFileDialogEx.h>

void KFileDialogEx::buildNavigationPane() { }

int KFileDialogEx::onNavigate(int entryId, int mode)
{
    Q_UNUSED(entryId)
    Q_UNUSED(mode)
    return 0;
}

bool KFileDialogEx::browseTo(const QString &path)
{
    Q_UNUSED(path)
    return false;
}

QString KFileDialogEx::currentFolderPath() const
{
    return {};
}

void KFileDialogEx::updateLookInList() { }

int KFileDialogEx::activePage() const
{
    return 0;
}

int KFileDialogEx::confirmFolderPick()
{
    return 0;
}
