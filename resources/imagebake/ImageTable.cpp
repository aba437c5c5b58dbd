#include "ImageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

struct Variant
{
    QString suffix;
    QColor accent;
};

// A tag or an application name that is empty in the file names is written "-" in the table.
constexpr QStringView kEmptyVariant = u"-";

std::optional<ImageJob::Place> placeFromName(const QString &name)
{
    if (name == u"plain")
        return ImageJob::Place::Plain;
    if (name == u"scaled")
        return ImageJob::Place::Scaled;
    if (name == u"icons")
        return ImageJob::Place::Icons;
    return std::nullopt;
}

bool parseSize(const QString &text, ImageJob *job)
{
    static const QRegularExpression box(QStringLiteral("^(\\d+)x(\\d+)$"));
    if (const auto match = box.match(text); match.hasMatch()) {
        job->frame = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        return !job->frame.isEmpty();
    }
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const int size = part.toInt(&ok);
        if (!ok || size <= 0)
            return false;
        job->iconSizes.append(size);
    }
    return true;
}

bool parseFrames(const QString &text, ImageJob *job)
{
    static const QRegularExpression frames(QStringLiteral("^(\\d+)(?:@(\\d+)ms)?$"));
    const auto match = frames.match(text);
    if (!match.hasMatch())
        return false;
    job->frames = match.captured(1).toInt();
    job->frameDelayMs = match.captured(2).toInt();
    return job->frames > 0;
}

} // namespace

std::optional<QList<ImageJob>> readImageTable(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot be read").arg(path);
        return std::nullopt;
    }
    QList<Variant> tags;
    QList<Variant> apps;
    QList<ImageJob> jobs;
    QTextStream in(&file);
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const auto fail = [&](const QString &what) {
            *error = QStringLiteral("%1:%2: %3").arg(path, QString::number(lineNumber), what);
            return std::nullopt;
        };
        if (fields.first() == u"tag" || fields.first() == u"app") {
            const QColor accent(fields.value(2));
            if (fields.size() != 3 || !accent.isValid())
                return fail(QStringLiteral("a variant is \"tag|app suffix #rrggbb\""));
            const QString suffix = fields[1] == kEmptyVariant ? QString() : fields[1];
            (fields.first() == u"tag" ? tags : apps).append({suffix, accent});
            continue;
        }
        if (fields.size() != 5)
            return fail(QStringLiteral("an image is \"name source size frames place\""));
        ImageJob job;
        job.source = fields[1];
        const auto place = placeFromName(fields[4]);
        if (!place)
            return fail(QStringLiteral("the place is plain, scaled or icons"));
        job.place = *place;
        if (!parseSize(fields[2], &job))
            return fail(QStringLiteral("the size is WxH or a list of square sizes"));
        if (!parseFrames(fields[3], &job))
            return fail(QStringLiteral("the frames are N or N@Dms"));
        const bool isIcon = fields[0].endsWith(u".ico");
        if (isIcon == job.iconSizes.isEmpty())
            return fail(QStringLiteral("an .ico file has a list of sizes, other images one frame size"));
        if (job.place == ImageJob::Place::Icons && !isIcon)
            return fail(QStringLiteral("only .ico files go into the library's icons"));
        if (fields[0].endsWith(u".gif") != (job.frameDelayMs > 0)
            || (job.frameDelayMs > 0 && job.place != ImageJob::Place::Plain))
            return fail(QStringLiteral("a GIF, and only a GIF, has a frame time, and it is not scaled"));

        const bool perTag = fields[0].contains(u"{tag}");
        const bool perApp = fields[0].contains(u"{app}");
        const QList<Variant> variants = perTag ? tags : perApp ? apps : QList<Variant>{{QString(), kDesignAccent}};
        if (variants.isEmpty())
            return fail(QStringLiteral("variants must be listed before they are used"));
        for (const Variant &variant : variants) {
            ImageJob one = job;
            one.name = QString(fields[0])
                           .replace(QStringLiteral("{tag}"), variant.suffix)
                           .replace(QStringLiteral("{app}"), variant.suffix);
            one.accent = variant.accent;
            jobs.append(one);
        }
    }
    return jobs;
}
