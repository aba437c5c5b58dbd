#include <tavorin/filedialog/frame/KFileDialogEx.h>

void KFileDialogEx::probeCloudShellFolder() { }

bool KFileDialogEx::registerCloudNamespaceExtension()
{
    return false;
}

bool KFileDialogEx::writeNseFolderRecord(const QString &, bool)
{
    return false;
}

bool KFileDialogEx::writeNseEnterRecord(const QString &, const QString &, bool)
{
    return false;
}

void KFileDialogEx::readNseRecord() { }

void KFileDialogEx::onFirstFolderChange()
{
    m_firstFolderChangeDone = true;
}

QWidget *KFileDialogEx::cloudShellView() const
{
    return nullptr;
}

int KFileDialogEx::confirmInCloudView()
{
    return 0;
}
