#include "UpdateTypes.h"

#include <QByteArray>
#include <QString>

namespace {

const wchar_t *nameOf(UpdateItem::Op op)
{
    switch (op) {
    case UpdateItem::otInvalid:
        break;
    case UpdateItem::otAdd:
        return L"otAdd";
    case UpdateItem::otDelete:
        return L"otDelete";
    case UpdateItem::otChange:
        return L"otChange";
    case UpdateItem::otForceAdd:
        return L"otForceAdd";
    case UpdateItem::otCopy:
        return L"otCopy";
    }
    return L"otInvalid";
}

std::wstring toHex(const UpdateItem::Md5 &digest)
{
    const QByteArray bytes(reinterpret_cast<const char *>(digest.data()), static_cast<int>(digest.size()));
    return QString::fromLatin1(bytes.toHex()).toStdWString();
}

} // namespace

std::wstring UpdateItem::description() const
{
    return std::wstring(L"type: ") + (type == Type::Dir ? L"dir" : L"file") + L"|op: " + nameOf(op) + L"|oldMd5: "
        + toHex(oldMd5) + L"|newMd5: " + toHex(newMd5) + L"|filename: " + filename + L"|fakename: " + fakename;
}
