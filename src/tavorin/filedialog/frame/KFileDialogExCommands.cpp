#include <tavorin/filedialog/frame/KFileDialogEx.h>

int KFileDialogEx::onCommand(int id, int code)
{
    Q_UNUSED(id)
    Q_UNUSED(code)
    return 0;
}

int KFileDialogEx::onConfirm()
{
    return 0;
}

void KFileDialogEx::setupTypeBox() { }

void KFileDialogEx::onFileTypeChanged(bool reselect)
{
    Q_UNUSED(reselect)
}
