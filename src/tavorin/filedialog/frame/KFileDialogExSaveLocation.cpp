#include <tavorin/filedialog/frame/KFileDialogEx.h>

bool KFileDialogEx::isFusionSaveLogicSupported() const
{
    return false;
}

bool KFileDialogEx::isPdfSaveDialog() const
{
    return false;
}

bool KFileDialogEx::openFusionStartFolder()
{
    return false;
}

void KFileDialogEx::initLastOriginButton() { }

bool KFileDialogEx::initFusionOriginButton()
{
    return false;
}

void KFileDialogEx::createLastOriginButton(const QString &) { }

void KFileDialogEx::rememberChosenFolder(const QString &) { }

void KFileDialogEx::storeFusionLastSaveFolder(const QString &, const QStringList &) { }

void KFileDialogEx::finishSaveLocation() { }
