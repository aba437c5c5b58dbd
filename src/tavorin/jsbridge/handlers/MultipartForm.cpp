#include "MultipartForm_p.h"

#include <tavorin/jsbridge/PageHttp_p.h>

#include <QRandomGenerator>
#include <QVector>

#include <algorithm>

namespace tavorin::jsbridge {
namespace {

constexpr char kBoundary[] = "--------http_post_form_data_boundary";
constexpr char kLineEnd[] = "\r\n";
constexpr char kDashes[] = "--";
constexpr char kDisposition[] = "Content-Disposition: form-data; name=\"";
constexpr char kFileFieldName[] = "file";
constexpr char kFileType[] = "application/octet-stream";

struct Part
{
    QByteArray headers;
    QByteArray content;
};

bool holds(const QVector<Part> &parts, const QByteArray &boundary)
{
    return std::any_of(parts.begin(), parts.end(), [&boundary](const Part &part) {
        return part.headers.contains(boundary) || part.content.contains(boundary);
    });
}

} // namespace

MultipartForm multipartForm(const QVariantMap &fields, const QString &fileName, const QByteArray &file)
{
    QVector<Part> parts;
    parts.reserve(fields.size() + 1);
    for (auto field = fields.begin(); field != fields.end(); ++field)
        parts.append({kDisposition + field.key().toLatin1() + '"', pageValueText(field.value()).toUtf8()});
    if (!fileName.isEmpty() && !file.isEmpty()) {
        parts.append({kDisposition + QByteArray(kFileFieldName) + "\"; filename=\"" + fileName.toUtf8() + '"' + kLineEnd
                          + "Content-Type: " + kFileType,
                      file});
    }

    // A file may well be a form itself, sent with the usual boundary.
    MultipartForm form{kBoundary, {}};
    while (holds(parts, form.boundary))
        form.boundary = kBoundary + QByteArray::number(QRandomGenerator::global()->generate64(), 16);

    const QByteArray delimiter = kDashes + form.boundary;
    qsizetype size = delimiter.size() + int(sizeof(kDashes) + sizeof(kLineEnd));
    for (const Part &part : std::as_const(parts))
        size += delimiter.size() + part.headers.size() + part.content.size() + 4 * int(sizeof(kLineEnd));
    form.body.reserve(int(size));
    for (const Part &part : std::as_const(parts)) {
        form.body.append(delimiter).append(kLineEnd).append(part.headers).append(kLineEnd).append(kLineEnd);
        form.body.append(part.content).append(kLineEnd);
    }
    if (!parts.isEmpty())
        form.body.append(delimiter).append(kDashes).append(kLineEnd);
    return form;
}

} // namespace tavorin::jsbridge
