#include <tavorin/filedialog/frame/KFileDialogEx.h>

#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

bool KFileDialogEx::onDialogMessage(KDialogMessageEvent &message)
{
    Q_UNUSED(message)
    return false;
}
