// A capture module that shows nothing. It puts the file "picture.png" of the working directory, if there is one, on
// the clipboard as the picture (else it empties the clipboard), notes the call's arguments in the file "trigger" and
// answers that a picture was taken. Meanwhile, as a capture dialog's event loop would, it lets the application's child
// "captureHook" run its slot "during", after it has filled the clipboard.

#include <tavorin/diag/capture/KscrnGrabHelper.h>

#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariant>

namespace {

constexpr int kPictureTaken = 1;

} // namespace

extern "C" Q_DECL_EXPORT int trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args)
{
    QFile notes(QStringLiteral("trigger"));
    if (notes.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QDataStream stream(&notes);
        stream << args.params;
    }
    auto *data = new QMimeData;
    QFile picture(QStringLiteral("picture.png"));
    if (picture.open(QIODevice::ReadOnly))
        data->setData(QStringLiteral("image/png"), picture.readAll());
    QGuiApplication::clipboard()->setMimeData(data);
    if (QObject *hook = qApp->findChild<QObject *>(QStringLiteral("captureHook"), Qt::FindDirectChildrenOnly))
        QMetaObject::invokeMethod(hook, "during", Qt::DirectConnection);
    return kPictureTaken;
}
