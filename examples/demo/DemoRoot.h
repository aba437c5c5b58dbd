#pragma once

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/webview/widgets/KxUtilWebWidget.h>

/// What the demo's pages know as "external". The dialogs that a page opens are the library's web dialogs, and its
/// utility windows, through "common.util", those of DemoUtilWidgetFactory.
class DemoRoot : public tavorin::KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;

    void initHandlers() override;

    /// For the web widgets, which make a root object for each of their containers.
    static tavorin::KxCommonJsApi *make(KxWebViewContainer *container);

    QWidget *newWidgetParent() override;
    tavorin::KxCommonWebDialog *createNewWidget(QWidget *parent, int width, int height, bool modal,
                                                bool hasCloseButton) override;

protected:
    QString getLocalStoragePath() const override;
};

/// Makes the demo's utility web windows: a web widget that shows the startup URL.
class DemoUtilWidgetFactory final : public KxUtilWebWidgetFactoryBase
{
public:
    KxUtilWebWidget *createWidget(QWidget *parent) override;
};
