// The cloud extension: the view of the user's cloud documents that the file dialog shows in its cloud places.

#include "NseView.h"

#include <tavorin/filedialog/cloud/NseViewApi.h>

KNseView *CreateNseView(QWidget *parent)
{
    return new NseView(parent);
}
