#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

/// Answers whether a usable copy of one configured plug-in version is on disk, and where. It has no lock.
class TAVORIN_AUTOTEST_EXPORT KPluginStorage
{
public:
    virtual ~KPluginStorage() = default;

    [[nodiscard]] const Attribute &attribute() const { return m_configured; }

    /// The folder to load the plug-in from.
    [[nodiscard]] virtual const QString &workPath() const = 0;
    /// The folder of the configured version, which is workPath() unless another copy stands in.
    [[nodiscard]] virtual const QString &poolPath() const = 0;
    /// Whether workPath() can be used.
    [[nodiscard]] virtual bool isValid() = 0;
    [[nodiscard]] virtual bool isAbandoned() = 0;
    /// Whether poolPath() cannot be used. So a copy that stands in is both valid and invalid.
    [[nodiscard]] virtual bool isInvalid() = 0;
    /// Marks the configured version as not to be used again, by any process.
    virtual void abandon() = 0;
    /// Deletes the code, settings and packages at the top of poolPath(). True when none is left.
    virtual bool removeFiles() = 0;
    /// The disk is looked at once; this has it looked at again.
    virtual void resetCheck() = 0;
    [[nodiscard]] virtual QString lastUrl() = 0;
    /// Whether the last check found files that were changed after their installation. Runs no check.
    [[nodiscard]] virtual bool isModified() const = 0;

protected:
    explicit KPluginStorage(Attribute configured);

    Attribute m_configured;

private:
    Q_DISABLE_COPY_MOVE(KPluginStorage)
};

/// The configured version itself.
class TAVORIN_AUTOTEST_EXPORT KPluginPoolStorage : public KPluginStorage
{
public:
    /// A `setup` plug-in lies among the suite's own files and an `online` one in memory. Both are always valid.
    KPluginPoolStorage(const Attribute &configured, bool setup, bool online);

    const QString &workPath() const override { return m_folder; }
    const QString &poolPath() const override { return m_folder; }
    bool isValid() override;
    bool isAbandoned() override;
    bool isInvalid() override;
    void abandon() override;
    bool removeFiles() override;
    void resetCheck() override;
    QString lastUrl() override;
    bool isModified() const override { return m_modified; }

private:
    void ensureChecked();

    const QString m_folder;
    const bool m_setup;
    const bool m_online;
    Attribute m_stored;
    bool m_checked = false;
    bool m_valid = false;
    bool m_modified = false;
};

/// Another folder that stands in for the configured version. It is chosen once.
class TAVORIN_AUTOTEST_EXPORT KPluginSubstituteStorage : public KPluginPoolStorage
{
public:
    const QString &workPath() const override { return m_substitute; }
    bool isValid() override;
    void resetCheck() override { }

protected:
    KPluginSubstituteStorage(const Attribute &configured, bool setup, bool online, QString substitute);

private:
    const QString m_substitute;
};

/// The copy that was installed with the suite.
class TAVORIN_AUTOTEST_EXPORT KPluginSetupStorage : public KPluginSubstituteStorage
{
public:
    KPluginSetupStorage(const Attribute &configured, bool setup, bool online);
};

/// The first of the record's fallback versions that is intact in the pool.
class TAVORIN_AUTOTEST_EXPORT KFallBackPoolStorage : public KPluginSubstituteStorage
{
public:
    KFallBackPoolStorage(const Attribute &configured, bool setup, bool online);
};
