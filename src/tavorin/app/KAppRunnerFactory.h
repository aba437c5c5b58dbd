#pragma once

#include <tavorin/Export.h>

#include <QString>

class KBaseAppRunner;
class QObject;

/// Makes the runners for one type of app.
class TAVORIN_EXPORT KAppRunnerFactoryItemBase
{
public:
    /// A copy is an item of the same type.
    ///@{
    KAppRunnerFactoryItemBase(const KAppRunnerFactoryItemBase &other) = default;
    KAppRunnerFactoryItemBase &operator=(const KAppRunnerFactoryItemBase &other) = default;
    ///@}

    /// A new runner with that parent.
    [[nodiscard]] virtual KBaseAppRunner *create(QObject *parent) = 0;
    /// The type.
    [[nodiscard]] QString id() const;

protected:
    /// An item for `type`; registering it is the caller's step.
    explicit KAppRunnerFactoryItemBase(const QString &type);
    virtual ~KAppRunnerFactoryItemBase();

private:
    QString m_type;
};

/// The process's types of app. It does not own the items. For the GUI thread.
///
///     static KAppRunnerFactoryItem<ScriptRunner> item("scriptApp");
///     KAppRunnerFactory::registerRunner(&item);
class TAVORIN_EXPORT KAppRunnerFactory
{
public:
    KAppRunnerFactory() = delete;

    /// Ignored if the item's type is registered already.
    static void registerRunner(KAppRunnerFactoryItemBase *item);
    /// Removes the item's type, whichever item has registered it.
    static void unRegisterRunner(KAppRunnerFactoryItemBase *item);
    /// Forgets every type.
    static void clearFactory();
    /// Null for a type that is not registered.
    [[nodiscard]] static KBaseAppRunner *createRunner(const QString &type, QObject *parent);
};

/// The item for the class `Runner`. Its type is unregistered when it is destroyed.
template<typename Runner>
class KAppRunnerFactoryItem : public KAppRunnerFactoryItemBase
{
public:
    /// An item for `type`.
    explicit KAppRunnerFactoryItem(const QString &type)
        : KAppRunnerFactoryItemBase(type)
    {
    }

    ~KAppRunnerFactoryItem() override { KAppRunnerFactory::unRegisterRunner(this); }

    /// A new Runner with that parent.
    [[nodiscard]] KBaseAppRunner *create(QObject *parent) override { return new Runner(parent); }
};
