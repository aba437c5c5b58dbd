/*
 * Chooses a stored form for a variant and turns it back. Integers are stored as numbers, and other
 * variants as plain text where that loses nothing; the rest is streamed, Base64-encoded and
 * wrapped in "@Variant(...)". Reading recognizes that wrapper, so a plain text that begins like it
 * has to be streamed itself.
 */
#include "RegistryVariant_p.h"

#include <tavorin/platform/VariantStream_p.h>

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QStringList>

namespace tavorin::platform {
namespace {

const QLatin1String kStreamPrefix("@Variant(");
const QLatin1String kStreamSuffix(")");
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;

/// The text of `variant`, if that text can be stored and read back as the same thing.
std::optional<QString> losslessText(const QVariant &variant)
{
    // QStringList counts as convertible to QString, yet its items would not survive that. Such a
    // list gets here as an item of another list.
    if (variant.userType() == QMetaType::QStringList || !variant.canConvert<QString>())
        return std::nullopt;
    const QString text = variant.toString();
    // Reading stops at the first null, and a text with the prefix could be taken for a stream.
    if (text.contains(QChar::Null) || text.startsWith(kStreamPrefix))
        return std::nullopt;
    // Bytes that are not valid UTF-8, such as a lone 0xFF, turn into replacement characters and no
    // longer compare equal.
    if (variant.userType() == QMetaType::QByteArray && text.toUtf8() != variant.toByteArray())
        return std::nullopt;
    return text;
}

RegistryValue streamed(const QVariant &variant)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Has to match the version that fromStoredText() reads with, or stored streams would be
    // decoded by other rules.
    stream.setVersion(kStreamVersion);
    stream << variant;
    const QString text = kStreamPrefix + QString::fromLatin1(bytes.toBase64()) + kStreamSuffix;
    return RegistryValue::fromText(text.toStdString());
}

RegistryValue fromList(const QVariant &list)
{
    std::vector<std::string> texts;
    for (const QVariant &item : list.toList()) {
        const auto text = losslessText(item);
        // One item without a lossless text makes the whole list a stream. Otherwise the item types
        // are lost: {1, true} reads back as "1" and "true".
        if (!text)
            return streamed(list);
        texts.push_back(text->toStdString());
    }
    return RegistryValue::fromTextList(texts);
}

QString nonNullString(std::u16string_view units)
{
    return units.empty() ? QStringLiteral("") : QStringView(units.data(), std::ssize(units)).toString();
}

QVariant fromStoredText(const RegistryValue &value)
{
    const std::u16string units = value.units();
    const QString text = nonNullString(units.c_str());
    if (!text.startsWith(kStreamPrefix) || !text.endsWith(kStreamSuffix))
        return text;

    // Any process of the user may write the hive, and Qt's reader of a variant believes the counts in its bytes.
    const QByteArray bytes =
        QByteArray::fromBase64(text.mid(kStreamPrefix.size()).chopped(kStreamSuffix.size()).toLatin1());
    const variantstream::Reading reading = variantstream::read(bytes, kStreamVersion, variantstream::Pictures::Decode);
    // When the stream gives no value or a pixmap was left out, the caller gets the stored text
    // instead.
    return reading.value && !reading.leftOutAPixmap ? *reading.value : QVariant(text);
}

QStringList fromStoredList(const RegistryValue &value)
{
    QStringList texts;
    for (const std::string &text : value.textList())
        texts.append(QString::fromStdString(text));
    return texts;
}

} // namespace

RegistryValue toRegistryValue(const QVariant &variant)
{
    switch (variant.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        // -1 is stored as 0xFFFFFFFF, and the cast to int in fromRegistryValue() gives -1 back.
        return RegistryValue::fromDword(variant.toUInt());
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return RegistryValue::fromQword(variant.toULongLong());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return fromList(variant);
    default:
        const auto text = losslessText(variant);
        return text ? RegistryValue::fromText(text->toStdString()) : streamed(variant);
    }
}

std::optional<QVariant> fromRegistryValue(const RegistryValue &value)
{
    switch (value.type) {
    case RegistryType::Untyped:
    case RegistryType::Binary:
        // Unlike the text types, these keep their nulls and whatever follows them.
        return nonNullString(value.units());
    case RegistryType::String:
    case RegistryType::ExpandString:
        return fromStoredText(value);
    case RegistryType::Dword:
    case RegistryType::DwordBigEndian:
        return static_cast<int>(value.dword());
    case RegistryType::MultiString:
        return fromStoredList(value);
    case RegistryType::Qword:
        return static_cast<qlonglong>(value.qword());
    }
    return std::nullopt;
}

} // namespace tavorin::platform
