#include "KxJSApiWebviewHandler.h"

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/platform/BoundedImage.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace {

const QString kHtml = QStringLiteral("text/html");
const QString kText = QStringLiteral("text/plain");
// No registered MIME type: an image carried as Base64 text.
const QString kImage = QStringLiteral("image/base64");
constexpr char kPng[] = "PNG";
/// The image that a page hands over, within the bounds of readBoundedImage().
QImage pageImage(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return tavorin::platform::readBoundedImage(reader);
}

Json::Value entry(const QString &type, const QByteArray &bytes)
{
    Json::Value value(Json::objectValue);
    value["type"] = type.toStdString();
    value["data"] = bytes.toBase64().toStdString();
    return value;
}

} // namespace

KxJSApiWebviewHandler::KxJSApiWebviewHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiWebviewHandler::setFullScreen(KxWebViewJSContext &context)
{
    if (KxWebViewContainer *web = container())
        web->fullScreen(tavorin::jsbridge::paramsOf(context).value("fullScreen").toBool());
}

void KxJSApiWebviewHandler::refresh(KxWebViewJSContext &)
{
    if (KxWebViewContainer *web = container())
        web->refresh();
}

void KxJSApiWebviewHandler::setClipboardData(KxWebViewJSContext &context)
{
    auto *mimeData = new QMimeData;
    const QVariantList entries = tavorin::jsbridge::paramsOf(context).value("dataArray").toList();
    for (const QVariant &item : entries) {
        const QVariantMap fields = item.toMap();
        if (fields.isEmpty())
            continue;
        const QString type = fields.value("type").toString();
        const QString data = fields.value("data").toString();
        if (type == kHtml)
            mimeData->setHtml(data);
        else if (type == kText)
            mimeData->setText(data);
        else if (type == kImage)
            mimeData->setImageData(pageImage(QByteArray::fromBase64(data.toUtf8())));
        else
            mimeData->setData(type, data.toUtf8());
    }
    QApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
    context.setDefaultPublishResult(true);
}

void KxJSApiWebviewHandler::getClipboardData(KxWebViewJSContext &context)
{
    Json::Value entries(Json::arrayValue);
    if (const QMimeData *mimeData = QApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
        if (mimeData->hasHtml())
            entries.append(entry(kHtml, mimeData->html().toUtf8()));
        if (mimeData->hasText())
            entries.append(entry(kText, mimeData->text().toUtf8()));
        if (mimeData->hasImage()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            qvariant_cast<QImage>(mimeData->imageData()).save(&buffer, kPng);
            entries.append(entry(kImage, png));
        }
    }
    context.result["dataArray"] = entries;
}

void KxJSApiWebviewHandler::addDragArea(KxWebViewJSContext &context)
{
    const QVariantMap params = tavorin::jsbridge::paramsOf(context);
    if (KxWebViewContainer *web = container()) {
        using tavorin::jsbridge::pagePixels;
        web->addDragArea(QRect(pagePixels(params.value("left")), pagePixels(params.value("top")),
                               pagePixels(params.value("width")), pagePixels(params.value("height"))));
    }
}

void KxJSApiWebviewHandler::clearDragArea(KxWebViewJSContext &)
{
    if (KxWebViewContainer *web = container())
        web->clearDragArea();
}

void KxJSApiWebviewHandler::minimize(KxWebViewJSContext &)
{
    if (QWidget *top = window())
        top->showMinimized();
}

void KxJSApiWebviewHandler::maximize(KxWebViewJSContext &)
{
    if (QWidget *top = window())
        top->showMaximized();
}

void KxJSApiWebviewHandler::close(KxWebViewJSContext &)
{
    if (QWidget *top = window())
        top->close();
}

QWidget *KxJSApiWebviewHandler::window() const
{
    const KxWebViewContainer *web = container();
    QWidget *view = web ? web->getWebView() : nullptr;
    return view ? view->window() : nullptr;
}

#include "moc_KxJSApiWebviewHandler.cpp"
