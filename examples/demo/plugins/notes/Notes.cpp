/*
 * Opens an empty text editor in a window that deletes itself, with its text, when closed.
 */
#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppObj.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QCoreApplication>
#include <QPlainTextEdit>

extern "C" Q_DECL_EXPORT bool RunApp(const KAppObj &app, const KAppContext &context)
{
    constexpr QSize kSize(320, 220);

    auto *window = new QPlainTextEdit(context.parentWidget);
    window->setObjectName(app.id());
    // Without this flag an editor with a parent would be embedded in it and not be a window.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(app.getStringProp("name"));
    window->setPlaceholderText(QCoreApplication::translate("Notes", "Write a note..."));
    window->resize(KLiteStyle::dpiScaledSize(kSize));
    window->show();
    return true;
}
