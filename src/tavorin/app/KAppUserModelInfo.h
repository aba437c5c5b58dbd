#pragma once

#include <QString>

/// What a module hands to KCoreApplication::setAppUserModel(). The library only carries it: the meaning of the
/// members is agreed between that module and the host.
struct KAppUserModelInfo
{
    /// The fields that the module and the host agree on.
    ///@{
    qint32 number = 0;
    QString text1;
    QString text2;
    QString text3;
    QString text4;
    ///@}
};
