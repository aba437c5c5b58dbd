#pragma once

#include <tavorin/Export.h>

#include <QString>

class QStyle;

/// Makes the styles of one class. It is deleted through its own class, never through this one.
class TAVORIN_EXPORT KStyleFactoryItemBase
{
public:
    /// Registers the entry under `className`.
    explicit KStyleFactoryItemBase(const QString &className);

    /// The name under which the style is made.
    [[nodiscard]] const QString &className() const { return m_className; }
    /// A new style, which the caller owns.
    [[nodiscard]] virtual QStyle *create() = 0;

protected:
    ~KStyleFactoryItemBase() = default;

private:
    Q_DISABLE_COPY_MOVE(KStyleFactoryItemBase)

    QString m_className;
};

/// The application styles that a skin can name. It does not own its items. Use it on the GUI thread.
class TAVORIN_EXPORT KStyleFactory
{
public:
    KStyleFactory() = delete;

    /// Replaces any other item of the same name.
    static void registerCommand(KStyleFactoryItemBase *item);
    /// Does nothing when another item has taken the name meanwhile.
    static void unregisterCommand(KStyleFactoryItemBase *item);
    /// Forgets every entry.
    static void clearFactory();

    /// A new style that the caller owns; null for an unknown name. A proxy style has no base style yet.
    [[nodiscard]] static QStyle *createStyle(const QString &name);
};

/// The item for a proxy style. Its owner registers it; it unregisters itself.
template<typename Style>
class KStyleFactoryItem final : public KStyleFactoryItemBase
{
public:
    /// Registers the style under `className`.
    using KStyleFactoryItemBase::KStyleFactoryItemBase;
    ~KStyleFactoryItem() { KStyleFactory::unregisterCommand(this); }

    /// A new Style over the application's style.
    [[nodiscard]] QStyle *create() override { return new Style(static_cast<QStyle *>(nullptr)); }
};
