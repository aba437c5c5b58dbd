#include "KLiteVersionHelper.h"

#include <QGuiApplication>
#include <QMessageBox>

int tavorin::KLiteVersionHelper::showNeedUpateFullPackMsgBox(QWidget *parent)
{
    const QString text = QCoreApplication::translate("UpdateFullPacketMsgBox",
                                                     "The feature you want to use is being downloaded and installed, "
                                                     "please be patient and wait for the installation to complete.");
    return QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}
