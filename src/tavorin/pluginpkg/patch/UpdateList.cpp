#include "UpdateList_p.h"

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/File.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/pluginpkg/patch/UpdateSupport_p.h>

#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace tavorin::update {
namespace {

constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint64_t kShortestList = 11;
// Room for a few hundred thousand files. A longer list could only serve to exhaust the memory.
constexpr std::uint64_t kLongestList = 64 << 20;

enum Field { TypeField, OperationField, PathField, PatchNameField };
constexpr int kLeastFields = 3;
constexpr int kFieldsWithPatchName = 5;

UpdateItem::Op operationNamed(const QString &word)
{
    static constexpr std::pair<QStringView, UpdateItem::Op> kOperations[] = {
        {u"add", UpdateItem::otAdd},           {u"delete", UpdateItem::otDelete}, {u"change", UpdateItem::otChange},
        {u"forceadd", UpdateItem::otForceAdd}, {u"copy", UpdateItem::otCopy},
    };
    for (const auto &[name, operation] : kOperations) {
        if (word == name)
            return operation;
    }
    return UpdateItem::otInvalid;
}

UpdateItem::Md5 parseDigest(const QString &field)
{
    UpdateItem::Md5 digest = {};
    const QByteArray bytes = QByteArray::fromHex(field.toLatin1());
    if (bytes.size() == std::ssize(digest) && field.size() == 2 * bytes.size())
        std::ranges::copy(asBytes(bytes), digest.begin());
    return digest;
}

bool staysInItsFolder(const QString &path)
{
    return platform::joinBelow("/", path).has_value();
}

std::optional<UpdateItem> parseLine(const QString &line)
{
    const QStringList fields = line.split(u'|', Qt::SkipEmptyParts);
    if (fields.size() < kLeastFields)
        return std::nullopt;

    UpdateItem item;
    item.op = operationNamed(fields[OperationField]);
    if (fields[TypeField] == u"dir") {
        if (fields.size() != kLeastFields || (item.op != UpdateItem::otAdd && item.op != UpdateItem::otDelete))
            return std::nullopt;
    } else if (fields[TypeField] == u"file" && item.op != UpdateItem::otInvalid) {
        item.type = UpdateItem::Type::File;
    } else {
        return std::nullopt;
    }

    const bool namesItsPatch = item.op == UpdateItem::otChange && fields.size() == kFieldsWithPatchName;
    const QString filename = platform::withForwardSlashes(fields[PathField]);
    const QString fakename = namesItsPatch ? platform::withForwardSlashes(fields[PatchNameField]) : filename;
    if (!staysInItsFolder(filename) || !staysInItsFolder(fakename))
        return std::nullopt;
    item.filename = filename.toStdWString();
    item.fakename = fakename.toStdWString();

    if (fields.size() > kLeastFields)
        item.newMd5 = parseDigest(fields.last());
    if (item.op == UpdateItem::otCopy)
        item.oldMd5 = item.newMd5;
    return item;
}

} // namespace

bool readList(const std::filesystem::path &path, std::vector<UpdateItem> &items)
{
    const std::wstring name = toText(path);
    auto file = platform::File::open(path, platform::File::Mode::Read);
    if (!file)
        return fail(CUpdatePatchStatus::ListNotOpened, name, errno);
    if (const std::uint64_t size = file->size().value_or(0); size < kShortestList)
        return fail(CUpdatePatchStatus::ListTooShort, name, size);

    std::array<std::uint8_t, sizeof(kByteOrderMark)> mark;
    if (file->read(mark) != mark.size())
        return fail(CUpdatePatchStatus::ListMarkNotRead, name, errno);
    if (ByteReader(mark).read<std::uint16_t>() != kByteOrderMark)
        return fail(CUpdatePatchStatus::ListMarkWrong, name);

    const auto content = platform::MappedFile::map(*file);
    if (!content || content->bytes().size() > kLongestList)
        return fail(CUpdatePatchStatus::ListBodyNotRead, name);
    return parseList(ByteReader(content->bytes(), mark.size()).rest(), items);
}

bool parseList(Bytes body, std::vector<UpdateItem> &items)
{
    const QString text = QStringView(platform::fromUtf16Le(body)).toString();
    for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts)) {
        std::optional<UpdateItem> item = parseLine(line);
        if (!item)
            return fail(CUpdatePatchStatus::ListLineRejected, line.toStdWString());
        items.push_back(std::move(*item));
    }
    return true;
}

} // namespace tavorin::update
