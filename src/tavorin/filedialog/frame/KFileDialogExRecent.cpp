#include <tavorin/filedialog/frame/KFileDialogEx.h>

bool KFileDialogEx::updateRecentPage()
{
    return false;
}

bool KFileDialogEx::isRecentPageShown() const
{
    return false;
}

void KFileDialogEx::onSigRecentFileListChanged() { }

void KFileDialogEx::onSigRecentRecordsAdded(const RecordInfoList &) { }

void KFileDialogEx::onSigRecentRecordsRemoved(const RecordInfoList &) { }

int KFileDialogEx::confirmRecentItem()
{
    return 0;
}

void KFileDialogEx::onRecentItemChosen() { }
