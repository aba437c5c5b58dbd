#include <tavorin/comm/ipc/KIPCClientChannel.h>
#include <tavorin/comm/ipc/KIpcFrame.h>

#include <QTextStream>

// Links Tavorin::Ipc, whose headers include Thrift's.
int main()
{
    QTextStream(stdout) << tavorin::ipc::frameHeader({}, 0).size();
}
