// An SDK without data handles and most else. It notes its calls in a file of the working directory.

#include <tavorin/diag/usage/UsageStatApi.h>

#include <QString>

#include <fstream>

void dc_Uninit()
{
    std::ofstream("calls", std::ios::app) << "uninit";
}

void dc_SendCommonEventInfoc(const ushort *event, DcDataHandle, qint64, qint64)
{
    std::ofstream("calls", std::ios::app) << QString::fromUtf16(event).toStdString() << ' ';
}
