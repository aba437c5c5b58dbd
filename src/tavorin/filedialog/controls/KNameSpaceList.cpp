#include <tavorin/filedialog/controls/KNameSpaceList.h>

KNameSpaceList::KNameSpaceList(QWidget *parent)
    : QWidget(parent)
{
}

KNameSpaceList::~KNameSpaceList() = default;
