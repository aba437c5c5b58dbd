#pragma once

#include <tavorin/Export.h>

#include <QWidget>

enum class KxWebViewSecurityLevel : int;

/// The base of the free-standing web windows that a page opens through "common.util". The host's subclass shows the
/// startup URL, gives the root objects of its pages no more trust than securityLevel(), and emits initFinshed() once it
/// is ready.
class TAVORIN_EXPORT KxUtilWebWidget : public QWidget
{
    Q_OBJECT

public:
    /// A widget without a startup URL.
    explicit KxUtilWebWidget(QWidget *parent = nullptr);

    /// The page that the host loads first.
    void setStartupUrl(const QString &url);
    /// Empty until set.
    [[nodiscard]] QString startupUrl() const;
    /// The least trust that the host gives the root objects of this widget's pages: the level of the page that opened
    /// it, so that a page gains nothing by opening its own address here. Level 0 (full trust) unless set.
    ///@{
    void setSecurityLevel(KxWebViewSecurityLevel level);
    [[nodiscard]] KxWebViewSecurityLevel securityLevel() const;
    ///@}

Q_SIGNALS:
    // Hosts connect to it under this spelling.
    /// The widget is ready.
    void initFinshed();

private:
    QString m_startupUrl;
    KxWebViewSecurityLevel m_securityLevel{};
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
