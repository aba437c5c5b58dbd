// A capture module of another make. It shows nothing: it notes what each call brought in the file "trigger" of the
// working directory, answers 7, and offers the ability 3 alone.

#include <tavorin/diag/capture/KscrnGrabHelper.h>

#include <QDataStream>
#include <QFile>

namespace {

constexpr int kAnswer = 7;
constexpr int kOfferedAbility = 3;

} // namespace

extern "C" Q_DECL_EXPORT int trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args)
{
    QFile notes(QStringLiteral("trigger"));
    if (notes.open(QIODevice::WriteOnly | QIODevice::Append))
        QDataStream(&notes) << int(args.type) << quintptr(args.parent) << args.params;
    return kAnswer;
}

extern "C" Q_DECL_EXPORT bool queryAbility(int ability)
{
    return ability == kOfferedAbility;
}
