#pragma once

#include <tavorin/Export.h>

#include <QWidget>

/// The base of the free-standing web windows that a page opens through "common.util". The host's subclass shows the
/// startup URL and emits initFinshed() once it is ready.
class TAVORIN_EXPORT KxUtilWebWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KxUtilWebWidget(QWidget *parent = nullptr);

    void setStartupUrl(const QString &url);
    /// Empty until set.
    [[nodiscard]] QString startupUrl() const;

Q_SIGNALS:
    // Hosts connect to it under this spelling.
    void initFinshed();

private:
    QString m_startupUrl;
};

/// What the host registers to make its utility web widgets.
class TAVORIN_EXPORT KxUtilWebWidgetFactoryBase
{
public:
    /// A new widget, never null, with `parent`: the calling page's top-level window.
    virtual KxUtilWebWidget *createWidget(QWidget *parent) = 0;

protected:
    ~KxUtilWebWidgetFactoryBase() = default;
};
